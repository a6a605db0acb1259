/*
 * Drives the Android consent module through its states by calling the exported JNI callbacks
 * directly. A typical test starts the module, lets update() make the first request, opens a fresh
 * record with Consent::request(), delivers an answer from a short-lived second thread and calls
 * update() again before reading the state. The callbacks are given no module object; the module
 * registers itself in the global g_instance_ConsentAndroid, so the tests keep one instance alive
 * at a time. An answer counts only while a matching request or form record is open.
 */
#include <gtest/gtest.h>

#include <jni.h>

#include <memory>
#include <thread>
#include <vector>

#include "frame_time.h"
#include "kalimo/consent/consent_android.h"

// The five callbacks the host's consent class calls (exported by the game library).
extern "C" {
// The names follow JNI's scheme of package, class and method, and C linkage keeps them unmangled,
// so each must match the exported symbol exactly. The last two arguments are the platform's status
// code and whether a form is available.
JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentInfoUpdateSuccess(JNIEnv*,
                                                                                      jclass, jint,
                                                                                      jboolean);
JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentInfoUpdateFailure(JNIEnv*,
                                                                                      jclass, jint);
JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadSuccess(JNIEnv*,
                                                                                    jclass);
JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadFailure(JNIEnv*, jclass,
                                                                                    jint);
JNIEXPORT void JNICALL
Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormDismissed(JNIEnv*, jclass,
                                                                                  jint, jstring);
}

namespace {

using kalimo::Consent;
using kalimo::ConsentAndroid;
using kalimo::ConsentFormErrorCode;
using kalimo::ConsentStatus;

// These tests run without a Java VM: every outgoing call is a no-op and the callbacks are
// delivered by hand from another thread, as the host's thread would.
void onHostThread(void (*deliver)()) {
    // Joining before returning means the callback has finished when the test goes on, so the order
    // of events is fixed and no polling is needed.
    std::thread host(deliver);
    host.join();
}

// The module asks the (missing) platform and answers itself; the test replaces that
// record with a fresh one for the host's callback to answer: REQUIRED with a form.
void requiredWithFormLoading(ConsentAndroid& consent) {
    consent.start();
    consent.update(kFrame);
    // The qualified name calls the base class's version directly, without virtual dispatch, so the
    // new record stays open for the answer delivered below.
    consent.Consent::request();
    onHostThread([] {
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentInfoUpdateSuccess(
            nullptr, nullptr, 2, 7);  // any non-zero byte is true
    });
    // This update() takes in the answer and reaches LoadForm; the next one starts the loading and
    // leaves a form record open for the load callbacks.
    consent.update(kFrame);
    ASSERT_EQ(consent.getState(), Consent::LoadForm);
    consent.update(kFrame);
    ASSERT_EQ(consent.getState(), Consent::LoadingForm);
}

TEST(ConsentAndroid, RegistersItselfAsTheOneInstance) {
    EXPECT_EQ(g_instance_ConsentAndroid, nullptr);
    {
        ConsentAndroid consent(nullptr);
        EXPECT_EQ(g_instance_ConsentAndroid, &consent);
        // No VM, so the host cannot say to use its consent platform.
        EXPECT_EQ(consent.getClassName(), "");
    }
    // Destruction clears the global, so the callback below finds no instance and must return
    // without touching the destroyed object.
    EXPECT_EQ(g_instance_ConsentAndroid, nullptr);
    // A late host answer after destruction is dropped.
    onHostThread([] {
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadSuccess(
            nullptr, nullptr);
    });
}

TEST(ConsentAndroid, WithoutPlatformConsentIsNotRequiredAndAdsStayNonPersonalised) {
    ConsentAndroid consent(nullptr);
    consent.start();
    consent.update(kFrame);
    consent.update(kFrame);
    EXPECT_TRUE(consent.isInitialized());
    // NOT_REQUIRED grants nothing by itself: all four permission queries below stay false.
    EXPECT_TRUE(consent.isNotRequired());
    EXPECT_FALSE(consent.isFormAvailable());
    EXPECT_EQ(consent.getState(), Consent::Done);
    EXPECT_FALSE(consent.isPersonalAdAllowed());
    EXPECT_FALSE(consent.isNonPersonalAdAllowed());
    EXPECT_FALSE(consent.isAnalyticsAllowed());
    EXPECT_FALSE(consent.isCrashlyticsAllowed());
    // Queries of a missing platform give the bridge's defaults.
    EXPECT_TRUE(consent.nativeStatus() == ConsentStatus::UNKNOWN);
    EXPECT_FALSE(consent.getGeographyIsEuOrUnknow());
    consent.reset();
    consent.setDebug(true);
    consent.setGeography(kalimo::DebugGeography::DEBUG_GEOGRAPHY_EEA);
    consent.addTestDevice("device");
}

TEST(ConsentAndroid, MapsPlatformStatusCodes) {
    // Codes 0 to 3 have a status each; 5 and -1 lie outside that range and read as UNKNOWN.
    const std::vector<std::pair<int, const ConsentStatus*>> cases = {
        {0, &ConsentStatus::UNKNOWN},  {1, &ConsentStatus::NOT_REQUIRED},
        {2, &ConsentStatus::REQUIRED}, {3, &ConsentStatus::OBTAINED},
        {5, &ConsentStatus::UNKNOWN},  {-1, &ConsentStatus::UNKNOWN},
    };
    for (const auto& [code, status] : cases) {
        EXPECT_EQ(ConsentAndroid::convertStatusAndroidToCpp(code).name(), status->name()) << code;
    }
}

TEST(ConsentAndroid, SuccessCallbackWithFormLeadsToLoadingIt) {
    ConsentAndroid consent(nullptr);
    requiredWithFormLoading(consent);
    EXPECT_TRUE(consent.isRequired());
    EXPECT_TRUE(consent.isFormAvailable());
    EXPECT_TRUE(consent.isFormLoading());

    // A request answer while the form record is pending is dropped.
    onHostThread([] {
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentInfoUpdateFailure(
            nullptr, nullptr, 1);
    });
    // Had the failure been taken, the state would have gone back to RequestInfo, as in the failure
    // test; it stays LoadingForm because the open record is for a form answer.
    consent.update(kFrame);
    EXPECT_EQ(consent.getState(), Consent::LoadingForm);

    onHostThread([] {
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadSuccess(
            nullptr, nullptr);
    });
    consent.update(kFrame);
    EXPECT_TRUE(consent.isFormLoaded());
    EXPECT_EQ(consent.getState(), Consent::Done);
}

TEST(ConsentAndroid, FailureCallbackRepeatsTheRequestFiveSecondsLater) {
    ConsentAndroid consent(nullptr);
    consent.start();
    consent.update(kFrame);
    consent.Consent::request();
    onHostThread([] {
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentInfoUpdateFailure(
            nullptr, nullptr, 2);
    });
    // Code 2 becomes INTERNET_ERROR and the status stays UNKNOWN, yet the module counts as
    // initialized. It returns to RequestInfo with 5 seconds to wait, so the request is not
    // repeated at once.
    consent.update(kFrame);
    EXPECT_TRUE(consent.isInitialized());
    EXPECT_TRUE(consent.getInfo().requestError == ConsentFormErrorCode::INTERNET_ERROR);
    EXPECT_TRUE(consent.getInfo().status == ConsentStatus::UNKNOWN);
    EXPECT_EQ(consent.getState(), Consent::RequestInfo);
    EXPECT_FLOAT_EQ(consent.getWait(), 5.0f);
}

TEST(ConsentAndroid, LoadFailureCodesMapThroughFind) {
    struct Case {
        void (*deliver)();
        // True expects the state to end in Done, false expects it back in LoadForm.
        bool loaded;
    };
    const std::vector<Case> cases = {
        {[] {
             Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadFailure(
                 nullptr, nullptr, 4);
         },
         false},
        // Codes the platform does not list read as no error.
        {[] {
             Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadFailure(
                 nullptr, nullptr, 42);
         },
         true},
    };
    for (const auto& c : cases) {
        // Each case gets a new module, destroyed at the end of its pass, so no state carries over
        // and the global has one instance to name.
        ConsentAndroid consent(nullptr);
        requiredWithFormLoading(consent);
        onHostThread(c.deliver);
        consent.update(kFrame);
        EXPECT_EQ(consent.isFormLoaded(), c.loaded);
        EXPECT_EQ(consent.isFormLoadFailed(), !c.loaded);
        EXPECT_EQ(consent.getState(), c.loaded ? Consent::Done : Consent::LoadForm);
    }
}

TEST(ConsentAndroid, DismissalWithNullMessageEndsTheShowing) {
    ConsentAndroid consent(nullptr);
    requiredWithFormLoading(consent);
    onHostThread([] {
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormLoadSuccess(
            nullptr, nullptr);
    });
    // Takes in the load answer, so the form counts as loaded before it is shown.
    consent.update(kFrame);
    int dismissed = 0;
    consent.setOnFormDismissedCallback([&] { ++dismissed; });
    consent.showConsentForm();
    consent.update(kFrame);
    ASSERT_EQ(consent.getState(), Consent::ShowingForm);
    onHostThread([] {
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormDismissed(
            nullptr, nullptr, 3, nullptr);
    });
    // Code 3 becomes INVALID_OPERATION and the null message reads as empty. By the end of this
    // update() the dismissal callback has run once and the state is LoadForm again.
    consent.update(kFrame);
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(consent.getInfo().formError == ConsentFormErrorCode::INVALID_OPERATION);
    EXPECT_EQ(consent.getLastFormMessage(), "");
    EXPECT_EQ(consent.getState(), Consent::LoadForm);
}

TEST(ConsentAndroid, CallbackBeforeAnyRequestChangesNothing) {
    ConsentAndroid consent(nullptr);
    // Neither start() nor request() was called, so no record is open; status 2 with a form would
    // otherwise mean REQUIRED.
    onHostThread([] {
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentInfoUpdateSuccess(
            nullptr, nullptr, 2, 1);
        Java_com_zirevudezidi_utils_UserMessagingPlatformImp_nativeOnConsentFormDismissed(
            nullptr, nullptr, 0, nullptr);
    });
    // The answer methods return whether the answer was accepted; with no record open both give
    // false.
    EXPECT_FALSE(consent.answerForm(ConsentFormErrorCode::ERROR_NONE));
    EXPECT_FALSE(
        consent.answerRequest(ConsentStatus::REQUIRED, true, ConsentFormErrorCode::ERROR_NONE));
    EXPECT_FALSE(consent.isInitialized());
    EXPECT_EQ(consent.getState(), Consent::None);
}

}  // namespace
