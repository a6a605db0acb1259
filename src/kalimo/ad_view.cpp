/*
 * Keeps the failure count and the wait that the views' retries run on, and turns SDK error codes
 * into names.
 */
#include "kalimo/ad_view.h"

#include <array>

namespace kalimo {

namespace {

constexpr std::array<const char*, 9> kErrorNames = {
    "kAdMobErrorNone",           "kAdMobErrorUninitialized", "kAdMobErrorAlreadyInitialized",
    "kAdMobErrorLoadInProgress", "kAdMobErrorInternalError", "kAdMobErrorInvalidRequest",
    "kAdMobErrorNetworkError",   "kAdMobErrorNoFill",        "kAdMobErrorNoWindowToken",
};

}  // namespace

void AdView::resetLoadTime() {
    loadAttempts = 0;
    loadWait = 0.25f;
}

void AdView::increaseLoadTime(float step) {
    loadAttempts += 1;
    // The wait grows linearly: with a step of 10, the third failure waits 30 seconds and the
    // thirtieth reaches the limit of 300.
    float wait = static_cast<float>(loadAttempts) * step;
    loadWait = wait < TIME_TO_LOAD_MAX ? wait : TIME_TO_LOAD_MAX;
}

const char* AdView::getErrorString(int code) {
    // Tested before the cast, as a negative code would become a huge index.
    if (code < 0 || code >= static_cast<int>(kErrorNames.size())) {
        return "NoDefinedError";
    }
    return kErrorNames[static_cast<std::size_t>(code)];
}

}  // namespace kalimo
