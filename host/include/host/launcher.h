// The desktop host process: creates the JVM in-process with the host classes on its class
// path, the activity object, binds the game library's exported native callbacks to the
// Java classes that declare them, and hands VM and activity to NativeBridge, as the
// engine's JNI layer does on the phone. One JVM per process.
// Depends on: the JDK's jni.h, a Java runtime's libjvm found and loaded at run time
// (jvm_library.h), platform/native_bridge.h, the engine (the leaderboard panel). The
// process links NativeBridge and the engine itself (libquarnel.so or the platform component).
#pragma once

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

#include "host/jvm_library.h"

namespace host {

// Simulated system bars, in pixels from each window edge.
struct SafeInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The launcher's settings; each reaches the Java classes as a "quarnel.*" system property.
struct HostSettings {
    // Jars and folders of Java classes; empty: HostLauncher::defaultClassPath().
    std::vector<std::string> classPath;
    // quarnel.writable.dir; empty: the Java side's default ($XDG_DATA_HOME/quarnel/).
    std::string writableDir;
    // quarnel.offscreen (also makes AWT headless).
    bool offscreen = false;
    // quarnel.screen.width/height: the window size, when known before the window exists.
    int screenWidth = 0;
    int screenHeight = 0;
    // quarnel.inset.left/top/right/bottom.
    SafeInsets insets;
    // quarnel.density: pixels per density-independent pixel.
    float density = 1.0f;
    // quarnel.consent.ump: the answer of Utils.isUseConsentUMP.
    bool useConsentUMP = true;
    // Further properties (key without "-D"), e.g. the consent platform's settings.
    std::vector<std::pair<std::string, std::string>> properties;
    // Raw JVM options, e.g. "-Xcheck:jni".
    std::vector<std::string> jvmOptions;
    // Where the JVM's library is looked for.
    JvmSearch jvm = JvmSearch::fromEnvironment();
};

class HostLauncher {
  public:
    // Loads the first JVM library found (unless loadJvm() did), creates the JVM and the
    // activity and hands both to
    // NativeBridge. false (with a message) when no JVM library loads, when the JVM or the
    // activity cannot be made, or when a JVM was already made in this process; only after
    // no library loaded may start() be called again.
    static bool start(const HostSettings& settings);
    // Loads the JVM's library now, once a process (start() does it when not done): false,
    // with a message, when no candidate loads. A process that starts the JVM on another
    // thread loads it first, so the dynamic loader's work for it is done before that
    // thread and the window's driver loading run side by side.
    static bool loadJvm(const JvmSearch& search);
    static bool isStarted();

    static JavaVM* javaVM();
    // A global reference to the activity object (com/zirevudezidi/quarnel/AppActivity).
    static jobject activity();

    // Tells the host's ScreenUtils the window now exists with this size in pixels; it then
    // reports the safe rectangle to the library from a host thread.
    static void windowCreated(int width, int height);

    // Moves the consent platform's manual clock ("quarnel.consent.manualClock") on and
    // returns once every answer due by then has been delivered. Nothing without a host.
    static void advanceConsentClock(double seconds);

    // "class.method" of each native method found on the class path with no exported
    // function to bind it to (a Java call of it throws UnsatisfiedLinkError).
    static const std::vector<std::string>& unboundNatives();

    // The host jar: $QUARNEL_HOST_JAR when set, else an installed game's
    // <prefix>/share/quarnel/quarnel-host.jar when it exists, else this build's.
    static std::string defaultClassPath();

    // The JVM options start() passes for these settings.
    static std::vector<std::string> jvmOptions(const HostSettings& settings);
};

}  // namespace host
