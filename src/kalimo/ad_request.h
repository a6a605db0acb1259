// kalimo::AdRequest: the one ad-request builder that every ad view of the AdMob module
// loads with. It holds the targeting (age, test devices, keywords) and applies the consent
// rule: without consent to personalised ads a request carries the extra "npa" = "1".
// Depends on the ad SDK stand-in's request record and on kalimo::Firebase for consent.
#pragma once

#include <string>
#include <vector>

#include "firebase/admob/types.h"

namespace kalimo {

class AdRequest {
  public:
    // Test device identifiers every builder starts with (none in this game).
    static const std::vector<std::string> _defaultTestDevices;

    AdRequest();

    // Appends a copy; an empty (or null) text is ignored.
    void addTestDevices(const char* deviceId);
    // Replaces the keywords with copies of the non-empty texts.
    void setKeywords(const std::vector<std::string>& words);
    // The user's age in years; 0 or less means not given.
    void setAge(int years);
    // The SDK record back to the defaults (age, lists and consent rule not applied).
    void reset();

    // The record for one load. Its lists point into this builder and stay valid until the
    // builder changes or builds again.
    firebase::admob::AdRequest build();
    // The same for a given calendar year (build() uses the current local one).
    firebase::admob::AdRequest build(int currentYear);

    int getAge() const { return age; }

    static int currentLocalYear();

  private:
    int age = 0;
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::vector<const char*> testDeviceTexts;
    std::vector<const char*> keywordTexts;
    firebase::admob::AdRequest request;
};

}  // namespace kalimo
