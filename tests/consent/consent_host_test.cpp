// The consent module against the desktop host's consent platform in a real JVM: answers
// come from the platform's thread, the player's answer is stored as TCF v2 purpose strings,
// and every ad request the simulated network receives follows those strings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "adsdk/network.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "frame_time.h"
#include "host/launcher.h"
#include "kalimo/admob.h"
#include "kalimo/consent/consent_android.h"
#include "kalimo/consent/consent_form_view.h"
#include "kalimo/firebase.h"
#include "platform/native_bridge.h"

namespace {

using kalimo::Consent;
using kalimo::ConsentAndroid;
using kalimo::ConsentFormErrorCode;
using kalimo::ConsentStatus;

constexpr const char* kPlatform = "com/zirevudezidi/utils/UserMessagingPlatformImp";

// Filled in once by HostEnvironment before the first test runs; storedTcf reads the platform's
// file from this directory.
std::string g_writableDir;

// Starts the host, and with it the JVM, once for the whole test program. Java system properties
// and platform state therefore outlive a single test, which is why HostConsent::SetUp clears them.
class HostEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char dir[] = "/tmp/quarnel-consent-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        g_writableDir = dir;
        host::HostSettings settings;
        settings.writableDir = g_writableDir;
        settings.offscreen = true;
        // Applies to all tests, since SetUp does not clear this property.
        settings.properties = {{"quarnel.consent.latencyMs", "5"}};
        // Makes the JVM check the arguments and state of JNI calls, so misuse of the bridge shows
        // up here.
        settings.jvmOptions = {"-Xcheck:jni"};
        ASSERT_TRUE(host::HostLauncher::start(settings));
    }
};

// The initializer runs before main, so the environment is registered in time for RUN_ALL_TESTS.
// googletest takes ownership of the object, so it must not be deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HostEnvironment);

// Call this after SetUp, which clears the consent properties, and before the step that should see
// the value.
void setProperty(const std::string& key, const std::string& value) {
    NativeBridge::callStaticStringMethod("java/lang/System", "setProperty", key, value);
}

// The stored strings as the platform wrote them (empty when there are none).
std::map<std::string, std::string> storedTcf() {
    std::map<std::string, std::string> values;
    // If the file does not exist the stream starts out failed, the loop ends at once and the map
    // stays empty.
    std::ifstream in(g_writableDir + "/iab_tcf_v2.properties");
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first equals sign, so "IABTCF_PurposeConsents=1011000000" gives that key
        // and the ten digits. Lines starting with # are comments in a Java properties file.
        const auto eq = line.find('=');
        if (!line.empty() && line[0] != '#' && eq != std::string::npos) {
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return values;
}

// Personalised ads need consent to purposes 1, 3, 4 and legitimate interest in 2, 7, 9, 10.
bool storedStringsGrantPersonalAds() {
    // A non-const copy, because operator[] inserts an empty string for a missing key. The second
    // lookup may insert too, but that leaves the first reference valid in a std::map.
    auto values = storedTcf();
    const std::string& c = values["IABTCF_PurposeConsents"];
    const std::string& li = values["IABTCF_PurposeLegitimateInterests"];
    const auto on = [](const std::string& s, std::size_t purpose) {
        // Purposes count from 1 and the string from 0: purpose 4 of "1110111111" is s[3], a '0',
        // so it is denied. A string that is too short or empty counts as no consent.
        return s.size() >= purpose && s[purpose - 1] == '1';
    };
    return on(c, 1) && on(c, 3) && on(c, 4) && on(li, 2) && on(li, 7) && on(li, 9) && on(li, 10);
}

class HostConsent : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh platform: default settings, nothing stored.
        for (const char* key :
             {"quarnel.consent.geography", "quarnel.consent.answer", "quarnel.consent.ump",
              "quarnel.consent.purposeConsents", "quarnel.consent.purposeLegitimateInterests",
              "quarnel.consent.requestError", "quarnel.consent.requestErrorCount",
              "quarnel.consent.loadError", "quarnel.consent.loadErrorCount"}) {
            NativeBridge::callStaticStringMethod("java/lang/System", "clearProperty",
                                                 std::string(key));
        }
        // A stored answer survives a new Firebase instance, as the accept test shows, so resetting
        // the modules alone would carry one test's consent into the next.
        NativeBridge::callStaticVoidMethod(kPlatform, "reset");
        adsdk::NetworkOptions options;
        // Network time moves only through advance() in frame(), so the 0.2 s latency is measured
        // in simulated frames and not in real time.
        options.manualClock = true;
        options.latency = 0.2;
        adsdk::Network::instance().reset(options);
        kalimo::Firebase::resetInstance();
        host = kalimo::Firebase::getInstance();
        ASSERT_NE(host, nullptr);
        host->init();
    }

    // Also called directly by EveryAdRequestFollowsTheStoredPurposes between its cases.
    void TearDown() override { kalimo::Firebase::resetInstance(); }

    // One frame of the game: the network's due completions, then every module's step.
    void frame() {
        // Most tests here run without the offscreen engine; the check lets them share this step
        // with those that draw the form.
        if (engine::Offscreen::isStarted()) {
            engine::Offscreen::step(1);
        }
        adsdk::Network::instance().advance(kFrame);
        host->update(kFrame);
        // Frames are simulated, but the platform answers from its own thread in real time. Without
        // this pause the loop could run through many simulated seconds before a 5 ms answer
        // arrives.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    // Frames until pred holds; false after 15 s of real time (the platform answers in ms).
    bool frameUntil(const std::function<bool()>& pred) {
        // The condition is tested before the first frame, so one that already holds costs no step.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            frame();
        }
        return true;
    }

    // The splash scene's steps: host modules, consent started, the first answer awaited.
    Consent* startConsent() {
        Consent* consent = host->consent();
        host->initModules();
        consent->start();
        // A failed request also counts as initialized, so callers still have to check the status
        // or error. EXPECT is used because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(frameUntil([&] { return consent->isInitialized(); }));
        return consent;
    }

    // The home scene's showing of a loaded form, up to its dismissal.
    int showFormAndWait(Consent* consent) {
        EXPECT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));
        int dismissed = 0;
        consent->setOnFormDismissedCallback([&] { ++dismissed; });
        consent->showConsentForm();
        EXPECT_TRUE(frameUntil([&] { return dismissed > 0; }));
        // The callback refers to the local counter, so it has to be removed before this function
        // returns.
        consent->setOnFormDismissedCallback({});
        return dismissed;
    }

    // Belongs to the current Firebase instance; after resetInstance it must be fetched again,
    // together with any Consent pointer taken from it.
    kalimo::Firebase* host = nullptr;
};

TEST_F(HostConsent, OutsideTheEeaConsentIsNotRequired) {
    setProperty("quarnel.consent.geography", "not_eea");
    Consent* consent = startConsent();
    EXPECT_TRUE(consent->isNotRequired());
    EXPECT_FALSE(consent->isFormAvailable());
    EXPECT_FALSE(consent->getGeographyIsEuOrUnknow());
    EXPECT_EQ(consent->getState(), Consent::Done);
    EXPECT_EQ(g_instance_ConsentAndroid, consent);
    // The cast relies on the desktop host using the Android consent class.
    EXPECT_EQ(static_cast<ConsentAndroid*>(consent)->getClassName(), kPlatform);
}

TEST_F(HostConsent, AcceptedFormIsStoredAndAllowsEverything) {
    setProperty("quarnel.consent.answer", "accept");
    Consent* consent = startConsent();
    EXPECT_TRUE(consent->isRequired());
    EXPECT_TRUE(consent->isFormAvailable());
    EXPECT_TRUE(consent->getGeographyIsEuOrUnknow());
    EXPECT_TRUE(consent->nativeStatus() == ConsentStatus::REQUIRED);
    // Consent is required but nothing is stored yet, so personalised ads are refused until the
    // form is answered.
    EXPECT_FALSE(consent->isPersonalAdAllowed());

    EXPECT_EQ(showFormAndWait(consent), 1);
    EXPECT_TRUE(consent->isObtained());
    EXPECT_TRUE(consent->getInfo().formError == ConsentFormErrorCode::ERROR_NONE);
    EXPECT_TRUE(consent->isPersonalAdAllowed());
    EXPECT_TRUE(consent->isNonPersonalAdAllowed());
    EXPECT_TRUE(consent->isAnalyticsAllowed());
    EXPECT_TRUE(consent->isCrashlyticsAllowed());
    EXPECT_EQ(storedTcf()["IABTCF_PurposeConsents"], "1111111111");
    // A fresh form is loaded for the next showing.
    EXPECT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));

    // The answer survives a restart: the next launch finds consent obtained.
    kalimo::Firebase::resetInstance();
    // Only the modules are rebuilt. The platform's reset is not called, so its stored answer is
    // still there for the new instance to find.
    host = kalimo::Firebase::getInstance();
    consent = startConsent();
    EXPECT_TRUE(consent->isObtained());
    EXPECT_TRUE(consent->isPersonalAdAllowed());
}

TEST_F(HostConsent, FailedRequestsAndLoadsAreRetried) {
    // The numbers are ConsentFormErrorCode values: 2 is INTERNET_ERROR and 4 is TIME_OUT. No
    // request error count is set, and one failure is expected; the load is set to fail twice.
    setProperty("quarnel.consent.requestError", "2");
    setProperty("quarnel.consent.loadError", "4");
    setProperty("quarnel.consent.loadErrorCount", "2");
    Consent* consent = startConsent();
    EXPECT_TRUE(consent->getInfo().requestError == ConsentFormErrorCode::INTERNET_ERROR);
    EXPECT_FALSE(consent->isRequired());
    EXPECT_EQ(consent->getState(), Consent::RequestInfo);
    // 5 s later the request is repeated and succeeds; the form loads on the third try.
    EXPECT_TRUE(frameUntil([&] { return consent->isRequired(); }));
    // The failed state lasts through the retry wait of 5 simulated seconds, so stepping frame by
    // frame cannot miss it.
    EXPECT_TRUE(frameUntil([&] { return consent->isFormLoadFailed(); }));
    EXPECT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));
}

TEST_F(HostConsent, RefusedShowingReportsItsReason) {
    Consent* consent = startConsent();
    ASSERT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));
    // The platform forgets its loaded form behind the module's back: it refuses the
    // showing, and its reason travels back as a Java string.
    NativeBridge::callStaticVoidMethod(kPlatform, "reset");
    // The module still believes a form is loaded, so showConsentForm passes its own check and the
    // refusal has to come from the platform.
    int dismissed = 0;
    consent->setOnFormDismissedCallback([&] { ++dismissed; });
    consent->showConsentForm();
    ASSERT_TRUE(frameUntil([&] { return dismissed == 1; }));
    EXPECT_TRUE(consent->getInfo().formError == ConsentFormErrorCode::INVALID_OPERATION);
    EXPECT_EQ(consent->getLastFormMessage(), "no form is loaded");
    // A refused showing is not an answer: the status stays REQUIRED and another form is loaded.
    EXPECT_TRUE(consent->isRequired());
    EXPECT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));
}

TEST_F(HostConsent, FormShownInTheGameWindowTakesThePlayersChoice) {
    // With "ask" the form opens in the game window and the showing stays open until the player
    // chooses, unlike the preset answers of the other tests.
    setProperty("quarnel.consent.answer", "ask");
    engine::Offscreen::start({450.0f, 800.0f});
    Consent* consent = startConsent();
    ASSERT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));
    int dismissed = 0;
    consent->setOnFormDismissedCallback([&] { ++dismissed; });
    consent->showConsentForm();
    ASSERT_TRUE(frameUntil([] { return kalimo::ConsentFormView::isOpen(); }));
    EXPECT_TRUE(engine::Director::instance().isOverlayModal());
    // Waiting for the player.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(dismissed, 0);

    const engine::Rect reject = kalimo::ConsentFormView::rejectButton();
    const engine::Vec2 at{reject.origin.x + reject.size.width / 2,
                          reject.origin.y + reject.size.height / 2};
    engine::Offscreen::touchDown(0, at);
    engine::Offscreen::touchUp(0, at);
    // The touch closes the form at once, without a frame. The dismissal comes later, through the
    // platform's thread and the module's update, so the next wait has to step frames.
    EXPECT_FALSE(kalimo::ConsentFormView::isOpen());
    EXPECT_FALSE(engine::Director::instance().isOverlayModal());
    EXPECT_TRUE(frameUntil([&] { return dismissed == 1; }));
    EXPECT_TRUE(consent->isObtained());
    EXPECT_FALSE(consent->isPersonalAdAllowed());
    // Rejecting is an answer too: consent counts as obtained, and ten zeros are stored.
    EXPECT_EQ(storedTcf()["IABTCF_PurposeConsents"], "0000000000");
    engine::Offscreen::stop();
}

// A form the game window drops (an engine reset) or refuses (another form is open there)
// still ends its showing, with exactly one dismissal that stores nothing.
TEST_F(HostConsent, FormDroppedOrRefusedByTheGameWindowEndsItsShowingOnce) {
    setProperty("quarnel.consent.answer", "ask");
    engine::Offscreen::start({450.0f, 800.0f});
    Consent* consent = startConsent();
    // Counts over both halves of the test, so the second showing has to bring it to exactly 2.
    int dismissed = 0;
    consent->setOnFormDismissedCallback([&] { ++dismissed; });
    // Long enough for a second answer from the platform, were there one.
    const auto settle = [&] {
        // 60 frames sleep at least 30 ms in total, against a platform latency of 5 ms.
        for (int i = 0; i < 60; ++i) {
            frame();
        }
    };

    ASSERT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));
    consent->showConsentForm();
    ASSERT_TRUE(frameUntil([] { return kalimo::ConsentFormView::isOpen(); }));
    // Stopping the engine drops the open form; it is started again so that the second half has a
    // window.
    engine::Offscreen::stop();
    engine::Offscreen::start({450.0f, 800.0f});
    ASSERT_TRUE(frameUntil([&] { return dismissed == 1; }));
    // Dismissal without a choice is not an error, but it leaves consent required and writes no
    // strings.
    EXPECT_TRUE(consent->getInfo().formError == ConsentFormErrorCode::ERROR_NONE);
    EXPECT_TRUE(consent->isRequired());
    EXPECT_TRUE(storedTcf().empty());
    ASSERT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));
    settle();
    EXPECT_EQ(dismissed, 1);

    int otherAnswers = 0;
    // Opened directly and not through the platform, so the window is already taken when the
    // module's own form is due.
    ASSERT_TRUE(kalimo::ConsentFormView::open([&](kalimo::ConsentFormOutcome) { ++otherAnswers; }));
    consent->showConsentForm();
    ASSERT_TRUE(frameUntil([&] { return dismissed == 2; }));
    EXPECT_TRUE(kalimo::ConsentFormView::isOpen()) << "the form already open stays";
    ASSERT_TRUE(frameUntil([&] { return consent->isFormLoaded(); }));
    settle();
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(otherAnswers, 0);
    EXPECT_TRUE(consent->isRequired());
    // Closing answers the other form before the call returns, which is why the count can be
    // checked without a frame.
    kalimo::ConsentFormView::close();
    EXPECT_EQ(otherAnswers, 1);
    // The callback refers to a local variable, while the module lives on until TearDown.
    consent->setOnFormDismissedCallback({});
    engine::Offscreen::stop();
}

// Privacy: whatever the outcome of consent, a request goes out personalised only when the
// stored strings grant consent to purposes 1, 3, 4 and legitimate interest in 2, 7, 9, 10.
struct PrivacyCase {
    // Label that SCOPED_TRACE adds to failures of this case.
    const char* outcome;
    // System properties, as key and value, applied after the fresh SetUp.
    std::vector<std::pair<std::string, std::string>> settings;
    // Expected both from the stored strings and from the module's own decision.
    bool personalised;
};

TEST_F(HostConsent, EveryAdRequestFollowsTheStoredPurposes) {
    // In the sufficient partial case, "1011000000" grants purposes 1, 3 and 4, and "0100001011"
    // grants interest in 2, 7, 9 and 10. The next two cases grant more purposes overall but lack
    // one that is needed, so counting grants would not be enough.
    const std::vector<PrivacyCase> cases = {
        {"accept all", {{"quarnel.consent.answer", "accept"}}, true},
        {"reject all", {{"quarnel.consent.answer", "reject"}}, false},
        {"partial purposes, enough for personalised ads",
         {{"quarnel.consent.answer", "custom"},
          {"quarnel.consent.purposeConsents", "1011000000"},
          {"quarnel.consent.purposeLegitimateInterests", "0100001011"}},
         true},
        {"partial purposes, no consent to purpose 4",
         {{"quarnel.consent.answer", "custom"},
          {"quarnel.consent.purposeConsents", "1110111111"},
          {"quarnel.consent.purposeLegitimateInterests", "1111111111"}},
         false},
        {"partial purposes, no interest in purpose 9",
         {{"quarnel.consent.answer", "custom"},
          {"quarnel.consent.purposeConsents", "1111111111"},
          {"quarnel.consent.purposeLegitimateInterests", "0111111101"}},
         false},
        {"no TCF data (form closed without an answer)",
         {{"quarnel.consent.answer", "dismiss"}},
         false},
        {"no TCF data (outside the EEA)", {{"quarnel.consent.geography", "not_eea"}}, false},
        {"consent platform missing", {{"quarnel.consent.ump", "false"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        // All cases share one test body, so the fixture is rebuilt by hand. The settings must
        // follow SetUp, which would otherwise clear them.
        TearDown();
        SetUp();
        for (const auto& [key, value] : c.settings) {
            setProperty(key, value);
        }
        Consent* consent = startConsent();
        // Outside the EEA no form becomes available, and waiting for one would run into the 15 s
        // limit.
        if (consent->isFormAvailable()) {
            showFormAndWait(consent);
        }
        // The test parses the file itself, so the module's decision is checked against a separate
        // reading of the same strings.
        EXPECT_EQ(storedStringsGrantPersonalAds(), c.personalised);
        EXPECT_EQ(consent->isPersonalAdAllowed(), c.personalised);

        // Ads start after the consent flow has settled, so the requests are judged against the
        // strings that were in force when they were made.
        host->admob()->init(
            "ca-app-pub-3940256099942544~3347511713", "ca-app-pub-3940256099942544/6300978111",
            "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/5224354917");
        for (int i = 0; i < 600; ++i) {
            frame();
        }
        const auto requests = adsdk::Network::instance().requests();
        std::map<adsdk::AdKind, int> kinds;
        for (const auto& r : requests) {
            ++kinds[r.kind];
            const auto npa = r.extra("npa");
            // The npa extra with value "1" asks for non-personalised ads. A personalised request
            // must not carry the key at all, and "missing" makes an absent key fail the other
            // branch.
            if (storedStringsGrantPersonalAds()) {
                EXPECT_FALSE(npa.has_value()) << r.adUnitId;
            } else {
                EXPECT_EQ(npa.value_or("missing"), "1") << r.adUnitId;
            }
        }
        // Without these minimums an empty request list would pass, as the loop above would check
        // nothing.
        EXPECT_GE(kinds[adsdk::AdKind::Banner], 1);
        EXPECT_GE(kinds[adsdk::AdKind::Interstitial], 1);
        EXPECT_GE(kinds[adsdk::AdKind::RewardedVideo], 1);
    }
}

}  // namespace
