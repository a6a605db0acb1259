/*
 * Turns two strings of digits into yes/no tables and answers purpose queries from them.
 * getAllPurposes() fetches the text through two virtual getters, so a derived reader supplies the
 * source while parsing and lookup stay here. The queries look only at the tables, so a changed
 * string has no effect until getAllPurposes() runs again.
 */
#include "kalimo/consent/iab_tcf_v2_reader.h"

#include <algorithm>

namespace {

// A purpose is granted when its character is a decimal digit other than '0'.
std::map<PurposesConsent, bool> parsePurposes(const std::string& text) {
    std::map<PurposesConsent, bool> table;
    for (PurposesConsent i = 0; i < IABTcfV2Reader::PURPOSE_COUNT; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // A missing character counts as '0', so "101" gives true, false, true and then seven times
        // false. Characters after the tenth are ignored.
        const char c = index < text.size() ? text[index] : '0';
        table[i] = c >= '1' && c <= '9';
    }
    return table;
}

bool holds(const std::map<PurposesConsent, bool>& table, PurposesConsent purpose) {
    // An index outside the table, such as 10 or -1, reads as false and adds no entry.
    const auto it = table.find(purpose);
    return it != table.end() && it->second;
}

}  // namespace

void IABTcfV2Reader::getUserGrantedPurposes(std::string& /*out*/) {}

void IABTcfV2Reader::getLegitimatesPurposes(std::string& /*out*/) {}

void IABTcfV2Reader::getAllPurposes() {
    std::string consents;
    std::string interests;
    getUserGrantedPurposes(consents);
    getLegitimatesPurposes(interests);
    grantedPurposes = parsePurposes(consents);
    legitimatePurposes = parsePurposes(interests);
}

bool IABTcfV2Reader::isUserGranted(PurposesConsent purpose) const {
    return holds(grantedPurposes, purpose);
}

bool IABTcfV2Reader::isLegitimate(PurposesConsent purpose) const {
    return holds(legitimatePurposes, purpose);
}

bool IABTcfV2Reader::isUserGranted(const std::vector<PurposesConsent>& purposes) const {
    return std::all_of(purposes.begin(), purposes.end(),
                       [this](PurposesConsent p) { return isUserGranted(p); });
}

bool IABTcfV2Reader::isLegitimate(const std::vector<PurposesConsent>& purposes) const {
    return std::all_of(purposes.begin(), purposes.end(),
                       [this](PurposesConsent p) { return isLegitimate(p); });
}
