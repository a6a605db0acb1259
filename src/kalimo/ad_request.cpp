/*
 * Turns stored targeting into the SDK's request record. The setters only keep copies of age,
 * keywords and test devices; build() starts again from the defaults, lays the stored values over
 * them, points the record's lists at the builder's own strings and then asks for consent. As
 * consent is read on each build, a change takes effect with the next request.
 */
#include "kalimo/ad_request.h"

#include <ctime>

#include "kalimo/consent/consent.h"
#include "kalimo/firebase.h"

namespace kalimo {

namespace {

// The one extra a request carries when personalised ads are not allowed.
const firebase::admob::KeyValuePair kNonPersonalisedExtras[] = {{"npa", "1"}};

// Without a host or a consent module the answer is no, so build() falls back to the
// non-personalised request.
bool personalAdsAllowed() {
    Firebase* host = Firebase::getInstance();
    if (host == nullptr) {
        return false;
    }
    Consent* consent = host->consent();
    return consent != nullptr && consent->isPersonalAdAllowed();
}

}  // namespace

const std::vector<std::string> AdRequest::_defaultTestDevices = {};

AdRequest::AdRequest() {
    reset();
    for (const std::string& id : _defaultTestDevices) {
        addTestDevices(id.c_str());
    }
}

void AdRequest::addTestDevices(const char* deviceId) {
    if (deviceId == nullptr || *deviceId == '\0') {
        return;
    }
    testDevices.emplace_back(deviceId);
}

void AdRequest::setKeywords(const std::vector<std::string>& words) {
    keywords.clear();
    for (const std::string& w : words) {
        if (!w.empty()) {
            keywords.push_back(w);
        }
    }
}

void AdRequest::setAge(int years) {
    age = years;
}

// Leaves age, keywords and test devices alone, so build() can start here and still apply them.
// build() never overrides the gender and child-directed values, so each request carries them as
// set here.
void AdRequest::reset() {
    request = {};
    request.gender = firebase::admob::kGenderUnknown;
    request.taggedForChildDirectedTreatment = firebase::admob::kChildDirectedTreatmentStateTagged;
    request.extras = nullptr;
    request.extrasCount = 0;
    request.birthdayDay = 1;
    request.birthdayMonth = 1;
    request.birthdayYear = 2020;
    request.keywords = nullptr;
    request.keywordCount = 0;
    request.testDeviceIds = nullptr;
    request.testDeviceIdCount = 0;
}

int AdRequest::currentLocalYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900: 124 means 2024.
    return local.tm_year + 1900;
}

firebase::admob::AdRequest AdRequest::build() {
    return build(currentLocalYear());
}

firebase::admob::AdRequest AdRequest::build(int currentYear) {
    reset();
    // Age 30 in 2024 gives 1 January 1994; below 1, the birthday from reset() stays.
    if (age >= 1) {
        request.birthdayDay = 1;
        request.birthdayMonth = 1;
        request.birthdayYear = currentYear - age;
    }
    // Pointer lists are rebuilt here: the texts may have moved since the last build.
    keywordTexts.clear();
    for (const std::string& w : keywords) {
        keywordTexts.push_back(w.c_str());
    }
    testDeviceTexts.clear();
    for (const std::string& id : testDevices) {
        testDeviceTexts.push_back(id.c_str());
    }
    if (!keywordTexts.empty()) {
        request.keywords = keywordTexts.data();
        request.keywordCount = static_cast<unsigned>(keywordTexts.size());
    }
    if (!testDeviceTexts.empty()) {
        request.testDeviceIds = testDeviceTexts.data();
        request.testDeviceIdCount = static_cast<unsigned>(testDeviceTexts.size());
    }
    if (!personalAdsAllowed()) {
        // A static array, so the pointer outlives the builder.
        request.extras = kNonPersonalisedExtras;
        request.extrasCount = 1;
    }
    return request;
}

}  // namespace kalimo
