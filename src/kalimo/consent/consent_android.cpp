/*
 * Connects the consent state machine to the host's Java consent class. Outgoing operations are
 * static Java calls on className; answers come back through exported C functions, which look up
 * the live module under instanceMutex and forward to its nativeOn methods. Those convert the
 * platform's codes and fill the pending record, leaving the state machine to act on it in a later
 * update. When the class cannot be used, platformRequest answers the request itself and no Java
 * consent operation is started.
 */
#include "kalimo/consent/consent_android.h"

#include <jni.h>

#include <mutex>

#include "platform/native_bridge.h"

kalimo::ConsentAndroid* g_instance_ConsentAndroid = nullptr;

namespace {

// Held while a callback uses the instance and while the instance is set or cleared, so a
// late host answer never reaches a module that is being destroyed.
std::mutex& instanceMutex() {
    // A function-local static is built on first use, thread-safely, so it is ready whichever
    // thread arrives first.
    static std::mutex mutex;
    return mutex;
}

// The lock is held while `forward` runs and is not recursive, so `forward` must not create or
// destroy a ConsentAndroid. With no live module the answer is dropped.
template <class F>
void withInstance(F&& forward) {
    std::lock_guard lock(instanceMutex());
    if (g_instance_ConsentAndroid != nullptr) {
        forward(*g_instance_ConsentAndroid);
    }
}

}  // namespace

namespace kalimo {

ConsentAndroid::ConsentAndroid(Firebase* host) : ConsentDummy(host) {
    // className stays empty when the host declines, which platformAvailable() later reads as no
    // platform.
    if (NativeBridge::callStaticBooleanMethod(UTILS_CLASS_NAME, "isUseConsentUMP")) {
        className = PLATFORM_CLASS_NAME;
    }
    // Registered last, once className is set, so a callback never meets a half-built module.
    std::lock_guard lock(instanceMutex());
    g_instance_ConsentAndroid = this;
}

ConsentAndroid::~ConsentAndroid() {
    // Waits for a callback in progress to finish, before the members and base classes it uses are
    // destroyed.
    std::lock_guard lock(instanceMutex());
    // Another module may have registered since; its pointer must survive this destructor.
    if (g_instance_ConsentAndroid == this) {
        g_instance_ConsentAndroid = nullptr;
    }
}

void ConsentAndroid::reset() {
    NativeBridge::callStaticVoidMethod(className, "reset");
}

void ConsentAndroid::setDebug(bool debug) {
    NativeBridge::callStaticVoidMethod(className, "setDebug", debug);
}

void ConsentAndroid::setGeography(const DebugGeography& geography) {
    NativeBridge::callStaticVoidMethod(className, "setGeography",
                                       static_cast<int>(geography.value()));
}

void ConsentAndroid::addTestDevice(const std::string& deviceId) {
    NativeBridge::callStaticVoidMethod(className, "addTestDevice", deviceId);
}

ConsentStatus ConsentAndroid::nativeStatus() {
    return convertStatusAndroidToCpp(
        NativeBridge::callStaticIntMethod(className, "getConsentStatus"));
}

bool ConsentAndroid::getGeographyIsEuOrUnknow() {
    return NativeBridge::callStaticBooleanMethod(className, "getGeographyIsEuOrUnknow");
}

ConsentStatus ConsentAndroid::convertStatusAndroidToCpp(int status) {
    // Any unlisted code becomes UNKNOWN, for example 0 or 7.
    switch (status) {
        case 1:
            return ConsentStatus::NOT_REQUIRED;
        case 2:
            return ConsentStatus::REQUIRED;
        case 3:
            return ConsentStatus::OBTAINED;
        default:
            return ConsentStatus::UNKNOWN;
    }
}

void ConsentAndroid::nativeOnConsentInfoUpdateSuccess(int status, bool formAvailable) {
    answerRequest(convertStatusAndroidToCpp(status), formAvailable,
                  ConsentFormErrorCode::ERROR_NONE);
}

void ConsentAndroid::nativeOnConsentInfoUpdateFailure(int errorCode) {
    // Code 2, for example, becomes INTERNET_ERROR, which makes requestingInfo() send the request
    // again after RETRY_WAIT.
    answerRequest(ConsentStatus::UNKNOWN, false, ConsentFormErrorCode::find(errorCode));
}

void ConsentAndroid::nativeOnConsentFormLoadSuccess() {
    answerForm(ConsentFormErrorCode::ERROR_NONE);
}

void ConsentAndroid::nativeOnConsentFormLoadFailure(int errorCode) {
    answerForm(ConsentFormErrorCode::find(errorCode));
}

void ConsentAndroid::nativeOnConsentFormDismissed(int errorCode, const std::string& message) {
    // Load and dismissal answers fill the same kind of record; whether the module is in
    // LoadingForm or ShowingForm decides how it is read.
    answerForm(ConsentFormErrorCode::find(errorCode), message);
}

void ConsentAndroid::platformRequest() {
    // ConsentDummy::request() has already left the pending record, so the immediate answer below
    // is accepted. It reports no form, so the next step goes straight to Done.
    if (!platformAvailable()) {
        // No platform will ever answer: treat consent as not required so start-up goes on;
        // with no TCF data every ad request stays non-personalised.
        answerRequest(ConsentStatus::NOT_REQUIRED, false, ConsentFormErrorCode::ERROR_NONE);
        return;
    }
    NativeBridge::callStaticVoidMethod(className, "requestConsentInfoUpdate");
}

void ConsentAndroid::platformLoad() {
    // Needs no availability check in the normal flow: LoadForm is entered only after an answer
    // that reported a form, which the answer given without a platform never does.
    NativeBridge::callStaticVoidMethod(className, "loadForm");
}

void ConsentAndroid::platformShow() {
    NativeBridge::callStaticVoidMethod(className, "showConsentForm");
}

bool ConsentAndroid::platformAvailable() const {
    if (className.empty()) {
        return false;
    }
    JNIEnv* env = NativeBridge::getEnv();
    if (env == nullptr) {
        return false;
    }
    const ClassInfo classInfo(NativeBridge::getJavaVM(), env, className);
    // The signature means no arguments and no result, matching the call in platformRequest(); the
    // method is looked up only when the class was found.
    return classInfo.isValid() && classInfo.findMethod("requestConsentInfoUpdate", "()V").isValid();
}

}  // namespace kalimo

// The host's consent class declares these as its static native methods.
extern "C" {

// The VM binds this function by its name, which spells out the Java package, class and method, so
// renaming either side breaks the link.
JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentInfoUpdateSuccess(
    JNIEnv* /*env*/, jclass /*clazz*/, jint status, jboolean formAvailable) {
    // Capturing by reference is fine here because withInstance runs the lambda before it returns.
    withInstance([&](kalimo::ConsentAndroid& consent) {
        consent.nativeOnConsentInfoUpdateSuccess(status, formAvailable != 0);
    });
}

JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentInfoUpdateFailure(
    JNIEnv* /*env*/, jclass /*clazz*/, jint errorCode) {
    withInstance([&](kalimo::ConsentAndroid& consent) {
        consent.nativeOnConsentInfoUpdateFailure(errorCode);
    });
}

JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadSuccess(
    JNIEnv* /*env*/, jclass /*clazz*/) {
    withInstance([](kalimo::ConsentAndroid& consent) { consent.nativeOnConsentFormLoadSuccess(); });
}

JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadFailure(
    JNIEnv* /*env*/, jclass /*clazz*/, jint errorCode) {
    withInstance([&](kalimo::ConsentAndroid& consent) {
        consent.nativeOnConsentFormLoadFailure(errorCode);
    });
}

JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormDismissed(JNIEnv* /*env*/,
                                                                                  jclass /*clazz*/,
                                                                                  jint errorCode,
                                                                                  jstring message) {
    // Converted before taking the lock: the conversion talks to the VM.
    const std::string text = NativeBridge::to_string(message);
    withInstance([&](kalimo::ConsentAndroid& consent) {
        consent.nativeOnConsentFormDismissed(errorCode, text);
    });
}

}  // extern "C"
