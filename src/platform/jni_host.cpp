#include "platform/jni_host.h"

JavaVM* JniHost::vm_ = nullptr;
jobject JniHost::activity_ = nullptr;

void JniHost::set(JavaVM* vm, jobject activity) {
    vm_ = vm;
    activity_ = activity;
}

JavaVM* JniHost::javaVM() {
    return vm_;
}

jobject JniHost::activity() {
    return activity_;
}
