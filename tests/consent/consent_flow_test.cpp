#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "frame_time.h"
#include "kalimo/consent/consent.h"

namespace {

using kalimo::Consent;
using kalimo::ConsentFormErrorCode;
using kalimo::ConsentFormStatus;
using kalimo::ConsentStatus;

// A platform whose hooks only count; the test answers each call from another thread.
class FakePlatform : public kalimo::ConsentDummy {
  public:
    FakePlatform() : ConsentDummy(nullptr) {}

    ConsentStatus nativeStatus() override { return statusAfterForm; }

    int requests = 0;
    int loads = 0;
    int shows = 0;
    int platformUpdates = 0;
    // All platform calls, read by the answering thread.
    std::atomic<int> calls{0};
    ConsentStatus statusAfterForm = ConsentStatus::OBTAINED;

  protected:
    void platformUpdate(float /*dt*/) override { ++platformUpdates; }
    void platformRequest() override {
        ++requests;
        ++calls;
    }
    void platformLoad() override {
        ++loads;
        ++calls;
    }
    void platformShow() override {
        ++shows;
        ++calls;
    }
};

// Runs the answer on a platform thread and waits for it, so the next step sees it.
void answerFromThread(const std::function<void()>& answer) {
    std::thread platform(answer);
    platform.join();
}

class ConsentFlow : public ::testing::Test {
  protected:
    // Steps frames until the state is reached; a bound keeps a broken machine from hanging.
    bool stepUntil(Consent::UpdateStates target, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && consent.getState() != target; ++i) {
            consent.update(kFrame);
        }
        return consent.getState() == target;
    }

    // Start, then the status answer arrives from the platform thread.
    void startWithAnswer(const ConsentStatus& status, bool formAvailable,
                         const ConsentFormErrorCode& error = ConsentFormErrorCode::ERROR_NONE) {
        consent.start();
        consent.update(kFrame);
        ASSERT_EQ(consent.getState(), Consent::RequestingInfo);
        answerFromThread([&] { EXPECT_TRUE(consent.answerRequest(status, formAvailable, error)); });
        consent.update(kFrame);
    }

    void loadFormWith(const ConsentFormErrorCode& error) {
        consent.update(kFrame);
        ASSERT_EQ(consent.getState(), Consent::LoadingForm);
        answerFromThread([&] { EXPECT_TRUE(consent.answerForm(error)); });
        consent.update(kFrame);
    }

    FakePlatform consent;
};

TEST_F(ConsentFlow, NothingHappensBeforeStart) {
    for (int i = 0; i < 10; ++i) {
        consent.update(kFrame);
    }
    EXPECT_EQ(consent.getState(), Consent::None);
    EXPECT_EQ(consent.requests, 0);
    EXPECT_EQ(consent.platformUpdates, 10);
    EXPECT_FALSE(consent.isInitialized());
}

TEST_F(ConsentFlow, StatusWithoutFormEndsInDone) {
    startWithAnswer(ConsentStatus::NOT_REQUIRED, false);
    EXPECT_TRUE(consent.isInitialized());
    EXPECT_TRUE(consent.isNotRequired());
    EXPECT_TRUE(consent.isOptIn());
    EXPECT_FALSE(consent.isRequired());
    EXPECT_FALSE(consent.isFormAvailable());
    EXPECT_EQ(consent.getState(), Consent::Done);
    EXPECT_EQ(consent.requests, 1);
    EXPECT_EQ(consent.loads, 0);
    // A second start changes nothing.
    consent.start();
    consent.update(kFrame);
    EXPECT_EQ(consent.getState(), Consent::Done);
    EXPECT_EQ(consent.requests, 1);
}

TEST_F(ConsentFlow, RequiredFormLoadsShowsAndReloadsAfterDismissal) {
    startWithAnswer(ConsentStatus::REQUIRED, true);
    EXPECT_TRUE(consent.isRequired());
    EXPECT_TRUE(consent.isFormAvailable());
    EXPECT_EQ(consent.getState(), Consent::LoadForm);

    loadFormWith(ConsentFormErrorCode::ERROR_NONE);
    EXPECT_TRUE(consent.isFormLoaded());
    EXPECT_EQ(consent.getState(), Consent::Done);
    EXPECT_EQ(consent.loads, 1);

    int dismissals = 0;
    consent.setOnFormDismissedCallback([&] { ++dismissals; });
    consent.showConsentForm();
    consent.update(kFrame);
    EXPECT_EQ(consent.getState(), Consent::ShowingForm);
    EXPECT_EQ(consent.shows, 1);
    // Waiting for the player: no time-out.
    for (int i = 0; i < 600; ++i) {
        consent.update(kFrame);
    }
    EXPECT_EQ(consent.getState(), Consent::ShowingForm);
    EXPECT_EQ(dismissals, 0);

    answerFromThread(
        [&] { EXPECT_TRUE(consent.answerForm(ConsentFormErrorCode::INTERNAL_ERROR, "closed")); });
    consent.update(kFrame);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(consent.isObtained());
    EXPECT_TRUE(consent.getInfo().formError == ConsentFormErrorCode::INTERNAL_ERROR);
    EXPECT_EQ(consent.getLastFormMessage(), "closed");
    EXPECT_TRUE(consent.isFormLoading());
    EXPECT_FALSE(consent.isFormLoaded());
    EXPECT_EQ(consent.getState(), Consent::LoadForm);

    loadFormWith(ConsentFormErrorCode::ERROR_NONE);
    EXPECT_TRUE(consent.isFormLoaded());
    EXPECT_EQ(consent.loads, 2);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(ConsentFlow, FailedRequestInitialisesAndRetriesAfterFiveSeconds) {
    startWithAnswer(ConsentStatus::UNKNOWN, false, ConsentFormErrorCode::INTERNET_ERROR);
    EXPECT_TRUE(consent.isInitialized());
    EXPECT_FALSE(consent.isRequired());
    EXPECT_FALSE(consent.isFormAvailable());
    EXPECT_TRUE(consent.getInfo().status == ConsentStatus::UNKNOWN);
    EXPECT_TRUE(consent.getInfo().requestError == ConsentFormErrorCode::INTERNET_ERROR);
    EXPECT_EQ(consent.getState(), Consent::RequestInfo);
    EXPECT_FLOAT_EQ(consent.getWait(), 5.0f);

    // 4.9 s of frames: still waiting; the request goes out once the wait is used up.
    for (int i = 0; i < 294; ++i) {
        consent.update(kFrame);
    }
    EXPECT_EQ(consent.requests, 1);
    EXPECT_TRUE(stepUntil(Consent::RequestingInfo, 10));
    EXPECT_EQ(consent.requests, 2);
}

TEST_F(ConsentFlow, FailedFormLoadRetriesAfterFiveSeconds) {
    startWithAnswer(ConsentStatus::REQUIRED, true);
    loadFormWith(ConsentFormErrorCode::TIME_OUT);
    EXPECT_TRUE(consent.isFormLoadFailed());
    EXPECT_EQ(consent.getState(), Consent::LoadForm);
    EXPECT_FLOAT_EQ(consent.getWait(), 5.0f);
    // The form cannot be shown meanwhile.
    consent.showConsentForm();
    EXPECT_EQ(consent.getState(), Consent::LoadForm);

    EXPECT_TRUE(stepUntil(Consent::LoadingForm, 400));
    EXPECT_EQ(consent.loads, 2);
    EXPECT_TRUE(consent.isFormLoading());
}

TEST_F(ConsentFlow, ShowWithoutLoadedFormDoesNothing) {
    consent.showConsentForm();
    EXPECT_EQ(consent.getState(), Consent::None);
    startWithAnswer(ConsentStatus::REQUIRED, true);
    consent.update(kFrame);  // the load is now in progress
    consent.showConsentForm();
    consent.update(kFrame);
    EXPECT_EQ(consent.getState(), Consent::LoadingForm);
    EXPECT_EQ(consent.shows, 0);
}

TEST_F(ConsentFlow, AnswersWithoutAMatchingRecordAreDropped) {
    // Before any request.
    EXPECT_FALSE(
        consent.answerRequest(ConsentStatus::REQUIRED, true, ConsentFormErrorCode::ERROR_NONE));
    EXPECT_FALSE(consent.answerForm(ConsentFormErrorCode::ERROR_NONE));
    consent.start();
    consent.update(kFrame);
    // A form answer while the status request is pending.
    EXPECT_FALSE(consent.answerForm(ConsentFormErrorCode::ERROR_NONE));
    for (int i = 0; i < 10; ++i) {
        consent.update(kFrame);
    }
    EXPECT_EQ(consent.getState(), Consent::RequestingInfo);
    EXPECT_FALSE(consent.isInitialized());
    // Once consumed, the record is gone: a late duplicate changes nothing.
    EXPECT_TRUE(consent.answerRequest(ConsentStatus::NOT_REQUIRED, false,
                                      ConsentFormErrorCode::ERROR_NONE));
    consent.update(kFrame);
    EXPECT_FALSE(
        consent.answerRequest(ConsentStatus::REQUIRED, true, ConsentFormErrorCode::ERROR_NONE));
    consent.update(kFrame);
    EXPECT_TRUE(consent.isNotRequired());
    EXPECT_EQ(consent.getState(), Consent::Done);
}

TEST_F(ConsentFlow, DismissalCallbackMayClearItselfWhileRunning) {
    startWithAnswer(ConsentStatus::REQUIRED, true);
    loadFormWith(ConsentFormErrorCode::ERROR_NONE);
    int calls = 0;
    auto selfClearing = [&, guard = std::make_shared<int>(7)] {
        consent.setOnFormDismissedCallback({});
        // The running callable (and what it captured) must still be alive here.
        calls += *guard;
    };
    consent.setOnFormDismissedCallback(selfClearing);
    consent.showConsentForm();
    consent.update(kFrame);
    answerFromThread([&] { consent.answerForm(ConsentFormErrorCode::ERROR_NONE); });
    consent.update(kFrame);
    EXPECT_EQ(calls, 7);

    // The next dismissal finds no callback.
    loadFormWith(ConsentFormErrorCode::ERROR_NONE);
    consent.showConsentForm();
    consent.update(kFrame);
    answerFromThread([&] { consent.answerForm(ConsentFormErrorCode::ERROR_NONE); });
    consent.update(kFrame);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(consent.getState(), Consent::LoadForm);
}

// The platform answers while the main thread keeps stepping: the hand-over must be clean
// (this is what ThreadSanitizer checks) and every answer consumed exactly once.
TEST_F(ConsentFlow, AnswersRacingTheFrameStepAreConsumedOnce) {
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    consent.start();
    // Answers each platform call once, as soon as it sees it.
    std::thread platform([&] {
        while (!stop.load()) {
            if (answered.load() < consent.calls.load()) {
                const bool taken = consent.answerRequest(ConsentStatus::REQUIRED, true,
                                                         ConsentFormErrorCode::ERROR_NONE) ||
                                   consent.answerForm(ConsentFormErrorCode::ERROR_NONE);
                EXPECT_TRUE(taken);
                answered.fetch_add(1);
            }
            std::this_thread::yield();
        }
    });
    int dismissals = 0;
    consent.setOnFormDismissedCallback([&] { ++dismissals; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (dismissals < 3 && std::chrono::steady_clock::now() < deadline) {
        if (consent.getState() == Consent::Done) {
            consent.showConsentForm();
        }
        consent.update(kFrame);
    }
    stop.store(true);
    platform.join();
    EXPECT_EQ(dismissals, 3);
    EXPECT_TRUE(consent.isObtained());
    EXPECT_EQ(consent.requests, 1);
    EXPECT_EQ(consent.shows, 3);
    EXPECT_GE(consent.loads, 3);
    EXPECT_LE(consent.loads, 4);
    // Only the last call may still be unanswered.
    EXPECT_GE(answered.load(), consent.calls.load() - 1);
}

}  // namespace
