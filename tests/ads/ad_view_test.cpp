// The load back-off every ad view shares (capped at 300 s) and the names of the SDK's
// error codes.
#include <gtest/gtest.h>

#include "kalimo/ad_view.h"

namespace {

// Stands in for a real view: init and update do nothing, so the back-off changes only when the
// test calls it.
class BareView : public kalimo::AdView {
  public:
    BareView() : AdView("unit", nullptr, nullptr) {}
    bool init() override { return true; }
    void update(float) override {}
};

TEST(AdViewBackOff, GrowsByOneStepPerFailureUpToFiveMinutes) {
    BareView v;
    EXPECT_FLOAT_EQ(v.getLoadWait(), 1.0f);
    // The wait is the step times the failures so far: the tenth failure gives 10 * 30 = 300, and
    // the eleventh would give 330 but is held at 300. The attempt count is not capped and goes on
    // to 11.
    const float thirty[] = {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 300};
    for (float expected : thirty) {
        v.increaseLoadTime(30.0f);
        EXPECT_FLOAT_EQ(v.getLoadWait(), expected);
    }
    EXPECT_EQ(v.getLoadAttempts(), 11);

    // After a reset the wait is 0.25 s, not the 1 s of a new view.
    v.resetLoadTime();
    EXPECT_EQ(v.getLoadAttempts(), 0);
    EXPECT_FLOAT_EQ(v.getLoadWait(), 0.25f);
    const float sixty[] = {60, 120, 180, 240, 300, 300};
    for (float expected : sixty) {
        v.increaseLoadTime(60.0f);
        EXPECT_FLOAT_EQ(v.getLoadWait(), expected);
    }
}

TEST(AdViewErrors, EveryCodeHasItsNameAndOthersNone) {
    const char* names[] = {
        "kAdMobErrorNone",           "kAdMobErrorUninitialized", "kAdMobErrorAlreadyInitialized",
        "kAdMobErrorLoadInProgress", "kAdMobErrorInternalError", "kAdMobErrorInvalidRequest",
        "kAdMobErrorNetworkError",   "kAdMobErrorNoFill",        "kAdMobErrorNoWindowToken"};
    // The code is the index into names, so the order of that array matters.
    for (int code = 0; code < 9; ++code) {
        EXPECT_STREQ(kalimo::AdView::getErrorString(code), names[code]);
    }
    for (int code : {9, -1, 1000}) {
        EXPECT_STREQ(kalimo::AdView::getErrorString(code), "NoDefinedError");
    }
}

}  // namespace
