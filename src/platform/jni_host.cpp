/*
 * Holds the VM and activity in plain statics; the first read of either one runs a registered wait
 * before returning the value.
 */
#include "platform/jni_host.h"

#include <utility>

JavaVM* JniHost::vm_ = nullptr;
jobject JniHost::activity_ = nullptr;

namespace {
std::function<void()>& pendingWait() {
    static std::function<void()> wait;
    return wait;
}
}  // namespace

void JniHost::setPending(std::function<void()> wait) {
    pendingWait() = std::move(wait);
}

void JniHost::awaitPending() {
    // Taken out first: the wait itself may end in set() or setPending().
    if (std::function<void()> wait = std::move(pendingWait())) {
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
        // a later read could otherwise run the wait again.
        pendingWait() = nullptr;
        wait();
    }
}

void JniHost::set(JavaVM* vm, jobject activity) {
    vm_ = vm;
    activity_ = activity;
}

JavaVM* JniHost::javaVM() {
    awaitPending();
    return vm_;
}

jobject JniHost::activity() {
    awaitPending();
    return activity_;
}
