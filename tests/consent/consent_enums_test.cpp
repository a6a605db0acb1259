/*
 * Looks up constants of four consent enum types by integer and checks the result. One template
 * does the work for all types: it takes a table of values with full names, plus a list of integers
 * outside that table, which must give the constant with value 0. A second test compares looked-up
 * constants with the named ones through operator==.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalimo/consent/consent_enums.h"

namespace {

using kalimo::ConsentFormErrorCode;
using kalimo::ConsentFormStatus;
using kalimo::ConsentStatus;
using kalimo::DebugGeography;

struct FindCase {
    int value;
    std::string name;
};

// Every constant is found by its value under "Type::NAME"; values without a constant fall
// back to the type's first constant.
template <class E>
void expectFind(const std::vector<FindCase>& known, const std::vector<int>& unknown) {
    // Catches a constant added to the type without a row here, which the loop below would miss
    // because it walks the table. A mismatch leaves this helper, but the calls for the other types
    // still run.
    ASSERT_EQ(E::all().size(), known.size());
    for (const auto& c : known) {
        const E& found = E::find(c.value);
        EXPECT_EQ(found.value(), c.value) << c.name;
        EXPECT_EQ(found.name(), c.name);
    }
    for (int v : unknown) {
        EXPECT_EQ(E::find(v).value(), 0) << E::kTypeName << " find(" << v << ")";
    }
}

TEST(ConsentEnums, FindEachConstantAndFallBackToTheFirst) {
    // The unknown values include both neighbours of the valid range, -1 and 4, where an off-by-one
    // bound would show.
    expectFind<ConsentStatus>({{0, "ConsentStatus::UNKNOWN"},
                               {1, "ConsentStatus::NOT_REQUIRED"},
                               {2, "ConsentStatus::REQUIRED"},
                               {3, "ConsentStatus::OBTAINED"}},
                              {-1, 4, 7});
    expectFind<ConsentFormErrorCode>({{0, "ConsentFormErrorCode::ERROR_NONE"},
                                      {1, "ConsentFormErrorCode::INTERNAL_ERROR"},
                                      {2, "ConsentFormErrorCode::INTERNET_ERROR"},
                                      {3, "ConsentFormErrorCode::INVALID_OPERATION"},
                                      {4, "ConsentFormErrorCode::TIME_OUT"}},
                                     {-3, 5, 9});
    expectFind<ConsentFormStatus>({{0, "ConsentFormStatus::PENDING"},
                                   {1, "ConsentFormStatus::LOADING"},
                                   {2, "ConsentFormStatus::LOADED"},
                                   {3, "ConsentFormStatus::FAILED"}},
                                  {4, 100});
    expectFind<DebugGeography>({{0, "DebugGeography::DEBUG_GEOGRAPHY_DISABLED"},
                                {1, "DebugGeography::DEBUG_GEOGRAPHY_EEA"},
                                {2, "DebugGeography::DEBUG_GEOGRAPHY_NOT_EEA"}},
                               {3, -1});
}

TEST(ConsentEnums, FoundConstantsCompareWithTheNamedOnes) {
    EXPECT_TRUE(ConsentFormErrorCode::find(2) == ConsentFormErrorCode::INTERNET_ERROR);
    EXPECT_TRUE(ConsentFormErrorCode::find(9) == ConsentFormErrorCode::ERROR_NONE);
    EXPECT_TRUE(ConsentStatus::find(7) == ConsentStatus::UNKNOWN);
    // 2 is REQUIRED, so this shows that equality can also fail.
    EXPECT_FALSE(ConsentStatus::find(2) == ConsentStatus::OBTAINED);
}

}  // namespace
