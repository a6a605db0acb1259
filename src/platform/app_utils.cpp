/*
 * Forwards sharing to a static Java method without arguments and keeps one process-wide flag,
 * false at start.
 */
#include "platform/app_utils.h"

#include "platform/native_bridge.h"

bool AppUtils::testVersion = false;

void AppUtils::shareApp() {
    NativeBridge::callStaticVoidMethod("com/zirevudezidi/utils/SocialShare", "share");
}

void AppUtils::setTestVersion(bool flag) {
    testVersion = flag;
}

bool AppUtils::isTestVersion() {
    return testVersion;
}
