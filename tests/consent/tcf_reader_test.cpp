/*
 * Checks how digit strings become a yes or no per purpose, and how those answers decide which uses
 * are allowed. StringReader supplies the text, getAllPurposes parses it into two separate tables,
 * consents and legitimate interests, and the queries look only at those tables. A changed text
 * therefore has no effect until getAllPurposes runs again. Purpose indexes start at 0 in code,
 * while the case descriptions count from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalimo/consent/consent_decisions.h"
#include "kalimo/consent/iab_tcf_v2_reader.h"

namespace {

// A reader whose stored strings the test sets.
class StringReader : public IABTcfV2Reader {
  public:
    StringReader(std::string consentText, std::string interestText)
        : consents(std::move(consentText)), interests(std::move(interestText)) {}
    void getUserGrantedPurposes(std::string& out) override { out = consents; }
    void getLegitimatesPurposes(std::string& out) override { out = interests; }

    std::string consents;
    std::string interests;
};

// Renders one table as text, purpose 1 leftmost, so that a mismatch prints all ten answers at
// once.
std::string bits(const IABTcfV2Reader& reader, bool consent) {
    std::string out;
    for (PurposesConsent p = 0; p < IABTcfV2Reader::PURPOSE_COUNT; ++p) {
        out += (consent ? reader.isUserGranted(p) : reader.isLegitimate(p)) ? '1' : '0';
    }
    return out;
}

struct ParseCase {
    const char* what;
    std::string text;
    std::string expected;  // purposes 1..10
};

// A character's position picks its purpose, so a non-digit still uses up a place: in the last case
// x refuses purpose 1 and the 1 after it grants purpose 2. Purposes past the end of a short text
// are refused. Both tables get the same text to show that they parse alike.
TEST(TcfReader, ReadsOneDigitPerPurpose) {
    const std::vector<ParseCase> cases = {
        {"empty", "", "0000000000"},
        {"short", "1011", "1011000000"},
        {"twelve characters, only ten count", "000000000011", "0000000000"},
        {"any digit but 0 grants", "1234567890", "1111111110"},
        {"non-digits do not grant", "x1a1 1-1\n0", "0101010100"},
    };
    for (const auto& c : cases) {
        StringReader reader(c.text, c.text);
        reader.getAllPurposes();
        EXPECT_EQ(bits(reader, true), c.expected) << c.what;
        EXPECT_EQ(bits(reader, false), c.expected) << c.what;
        EXPECT_EQ(reader.getGrantedPurposes().size(), 10u) << c.what;
        EXPECT_EQ(reader.getLegitimatePurposes().size(), 10u) << c.what;
    }
}

// One refused purpose fails a whole list: "1101" grants indexes 0, 1 and 3, so {0, 2} fails on
// index 2. An empty list has nothing to refuse and passes, even before the first read.
TEST(TcfReader, ListsPassOnlyWhenEveryPurposePasses) {
    StringReader reader("1101", "0011");
    // Before the first read the tables are empty: nothing is granted.
    EXPECT_FALSE(reader.isUserGranted(PurposesConsent{0}));
    // The vector type is spelled out because a bare {0} would choose the overload for a single
    // purpose.
    EXPECT_FALSE(reader.isUserGranted(std::vector<PurposesConsent>{0}));
    EXPECT_TRUE(reader.isUserGranted(std::vector<PurposesConsent>{}));

    reader.getAllPurposes();
    EXPECT_TRUE(reader.isUserGranted({0, 1, 3}));
    EXPECT_FALSE(reader.isUserGranted({0, 2}));
    EXPECT_TRUE(reader.isLegitimate({2, 3}));
    EXPECT_FALSE(reader.isLegitimate({1, 2}));
    EXPECT_TRUE(reader.isLegitimate(std::vector<PurposesConsent>{}));
    // Indexes just outside 0 to 9 on either side answer false.
    EXPECT_FALSE(reader.isUserGranted(PurposesConsent{10}));
    EXPECT_FALSE(reader.isUserGranted(PurposesConsent{-1}));
}

// The second read must clear old grants even where the new text has no character: the empty
// consents turn ten grants into none.
TEST(TcfReader, ReReadReplacesBothTables) {
    StringReader reader("1111111111", "1111111111");
    reader.getAllPurposes();
    reader.consents = "";
    reader.interests = "01";
    reader.getAllPurposes();
    EXPECT_EQ(bits(reader, true), "0000000000");
    EXPECT_EQ(bits(reader, false), "0100000000");
}

TEST(TcfReader, BaseAndAndroidReadersWithoutHostReadNothing) {
    IABTcfV2Reader base;
    base.getAllPurposes();
    EXPECT_EQ(bits(base, true), "0000000000");
    // No Java VM in this process: the host's reader class cannot be reached.
    IABTcfV2ReaderAndroid android;
    EXPECT_EQ(android.getClassName(), "com/zirevudezidi/utils/IABTcfV2Reader");
    android.getAllPurposes();
    EXPECT_EQ(bits(android, true) + bits(android, false), std::string(20, '0'));
}

struct DecisionCase {
    const char* what;
    std::string consents;
    std::string interests;
    bool personal, nonPersonal, analytics, crashlytics;
};

// Most rows take one purpose away from a full grant, so a changed flag points at the rule that
// needs it. Losing interest 7 stops both kinds of ads and analytics but not crashlytics, while
// losing consent 1 stops all four. The row for interest 10 drops the last character instead of
// writing 0, which counts as a refusal too.
TEST(TcfDecisions, EachUseNeedsItsConsentsAndInterests) {
    using kalimo::ConsentUse;
    // Purposes 1..10, left to right.
    const std::vector<DecisionCase> cases = {
        {"everything granted", "1111111111", "1111111111", true, true, true, true},
        {"exactly what personal ads need", "1011000000", "0100001011", true, true, true, true},
        {"ten consents, interests 2 7 9 10", "1111111111", "0100001011", true, true, true, true},
        {"no consent to purpose 3", "1001111111", "1111111111", false, true, true, true},
        {"no consent to purpose 4", "1110111111", "1111111111", false, true, true, true},
        {"no interest in purpose 2", "1111111111", "1011111111", false, false, true, true},
        {"no interest in purpose 9", "1111111111", "1111111101", false, false, true, true},
        {"no interest in purpose 7", "1111111111", "1111110111", false, false, false, true},
        {"no interest in purpose 10", "1111111111", "111111111", false, false, false, false},
        {"no consent to purpose 1", "0111111111", "1111111111", false, false, false, false},
        {"reject all", "0000000000", "0000000000", false, false, false, false},
        {"no TCF data", "", "", false, false, false, false},
    };
    for (const auto& c : cases) {
        StringReader reader(c.consents, c.interests);
        reader.getAllPurposes();
        EXPECT_EQ(kalimo::isUseAllowed(reader, ConsentUse::PersonalAds), c.personal) << c.what;
        EXPECT_EQ(kalimo::isUseAllowed(reader, ConsentUse::NonPersonalAds), c.nonPersonal)
            << c.what;
        EXPECT_EQ(kalimo::isUseAllowed(reader, ConsentUse::Analytics), c.analytics) << c.what;
        EXPECT_EQ(kalimo::isUseAllowed(reader, ConsentUse::Crashlytics), c.crashlytics) << c.what;
    }
}

}  // namespace
