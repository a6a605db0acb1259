// What the engine's JNI layer holds on the phone: the VM and the activity of the host
// process. Whoever creates them (the desktop launcher) sets them before the application
// starts; the application hands them to NativeBridge at start-up.
// Depends on: the JDK's jni.h only.
#pragma once

#include <jni.h>

#include <functional>

class JniHost {
  public:
    // activity must be a global reference.
    static void set(JavaVM* vm, jobject activity);
    // The host is still being started on another thread: the first reader of javaVM() or
    // activity() runs `wait`, which returns once set() was called (or the start failed).
    // Main thread only; null drops a wait nobody ran.
    static void setPending(std::function<void()> wait);
    // Null when the process has no host VM.
    static JavaVM* javaVM();
    static jobject activity();

  private:
    static JavaVM* vm_;
    static jobject activity_;
    static void awaitPending();
};
