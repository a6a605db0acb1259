// The ad request builder: defaults, the age turned into a birthday, the lists it points
// into, and the consent rule (no consent data here: every request is non-personalised).
#include <gtest/gtest.h>

#include <cstring>

#include "ads_fixture.h"
#include "kalimo/ad_request.h"

namespace {

using adstest::AdsFixture;

// Builds requests on a host that SetUp has initialised but whose consent is never set, so the
// "npa" extra is expected in each record that is checked for extras.
class AdRequestTest : public AdsFixture {};

TEST_F(AdRequestTest, DefaultsAndTheNonPersonalisedExtraWithoutConsent) {
    kalimo::AdRequest builder;
    firebase::admob::AdRequest r = builder.build(2024);
    EXPECT_EQ(r.gender, firebase::admob::kGenderUnknown);
    EXPECT_EQ(r.taggedForChildDirectedTreatment,
              firebase::admob::kChildDirectedTreatmentStateTagged);
    EXPECT_EQ(r.birthdayDay, 1);
    EXPECT_EQ(r.birthdayMonth, 1);
    EXPECT_EQ(r.birthdayYear, 2020);
    EXPECT_EQ(r.keywordCount, 0u);
    EXPECT_EQ(r.keywords, nullptr);
    EXPECT_EQ(r.testDeviceIdCount, 0u);
    EXPECT_EQ(r.testDeviceIds, nullptr);
    // The count is asserted, not just expected, because the next two lines read element 0.
    ASSERT_EQ(r.extrasCount, 1u);
    EXPECT_STREQ(r.extras[0].key, "npa");
    EXPECT_STREQ(r.extras[0].value, "1");
}

TEST_F(AdRequestTest, AgeBecomesFirstOfJanuary) {
    struct Case {
        int age;
        int year;
        int birthdayYear;
    };
    // Age 30 in 2024 gives 2024 - 30 = 1994, and age 1 in 2030 gives 2029. Ages 0 and -3 give the
    // same 2020 as a builder whose age was never set.
    const Case cases[] = {{30, 2024, 1994}, {0, 2024, 2020}, {-3, 2024, 2020}, {1, 2030, 2029}};
    for (const Case& c : cases) {
        kalimo::AdRequest builder;
        builder.setAge(c.age);
        firebase::admob::AdRequest r = builder.build(c.year);
        EXPECT_EQ(r.birthdayYear, c.birthdayYear) << "age " << c.age;
        EXPECT_EQ(r.birthdayMonth, 1);
        EXPECT_EQ(r.birthdayDay, 1);
    }
    kalimo::AdRequest builder;
    builder.setAge(30);
    // Without an argument build takes the current year from the local clock, so the expected value
    // is worked out from the same source instead of a fixed year.
    EXPECT_EQ(builder.build().birthdayYear, kalimo::AdRequest::currentLocalYear() - 30);
}

TEST_F(AdRequestTest, ListsSkipEmptyTextsAndSurviveGrowth) {
    kalimo::AdRequest builder;
    // Neither the empty nor the null text may take a slot, so the count below is 40 and "device-0"
    // sits at index 0.
    builder.addTestDevices("");
    builder.addTestDevices(nullptr);
    // Enough texts to move the stored strings: the record must point at the current ones.
    for (int i = 0; i < 40; ++i) {
        // The joined string is a temporary that dies with this statement, so the comparisons below
        // hold only if the builder keeps its own copy.
        builder.addTestDevices(("device-" + std::to_string(i)).c_str());
    }
    // The empty entry leaves no gap: "numbers" moves up to index 1.
    builder.setKeywords({"merge", "", "numbers"});
    firebase::admob::AdRequest r = builder.build(2024);
    ASSERT_EQ(r.testDeviceIdCount, 40u);
    EXPECT_STREQ(r.testDeviceIds[0], "device-0");
    EXPECT_STREQ(r.testDeviceIds[39], "device-39");
    ASSERT_EQ(r.keywordCount, 2u);
    EXPECT_STREQ(r.keywords[0], "merge");
    EXPECT_STREQ(r.keywords[1], "numbers");

    // setKeywords replaces the earlier list, while addTestDevices adds to its own.
    builder.setKeywords({"tiles"});
    r = builder.build(2024);
    ASSERT_EQ(r.keywordCount, 1u);
    EXPECT_STREQ(r.keywords[0], "tiles");
}

TEST_F(AdRequestTest, DestroyedHostMeansNonPersonalised) {
    kalimo::AdRequest builder;
    // With the host gone there is no consent to ask for, and build must still return the
    // non-personalised extra.
    kalimo::Firebase::destroyInstance();
    firebase::admob::AdRequest r = builder.build(2024);
    EXPECT_EQ(r.extrasCount, 1u);
    // The fixture's host still points at the destroyed object, so a new instance is created and
    // the pointer renewed before TearDown.
    kalimo::Firebase::resetInstance();
    host = kalimo::Firebase::getInstance();
}

}  // namespace
