/*
 * Holds a table of the purposes each use needs and grants a use only when the reader confirms both
 * of its lists.
 */
#include "kalimo/consent/consent_decisions.h"

#include <map>
#include <vector>

namespace kalimo {

namespace {

// Zero-based purposes: index 0 is TCF v2 purpose 1.
struct PurposeRule {
    std::vector<PurposesConsent> consents;
    std::vector<PurposesConsent> interests;
};

// Analytics, for example, needs consent to purpose 1 and legitimate interest in purposes 7 and 10.
const std::map<ConsentUse, PurposeRule>& rules() {
    static const std::map<ConsentUse, PurposeRule> table{
        {ConsentUse::PersonalAds, {{0, 2, 3}, {1, 6, 8, 9}}},
        {ConsentUse::NonPersonalAds, {{0}, {1, 6, 8, 9}}},
        {ConsentUse::Analytics, {{0}, {6, 9}}},
        {ConsentUse::Crashlytics, {{0}, {9}}},
    };
    return table;
}

}  // namespace

bool isUseAllowed(const IABTcfV2Reader& reader, ConsentUse use) {
    // at() throws for a use without a row, so a new ConsentUse needs a rule here.
    const PurposeRule& rule = rules().at(use);
    return reader.isUserGranted(rule.consents) && reader.isLegitimate(rule.interests);
}

}  // namespace kalimo
