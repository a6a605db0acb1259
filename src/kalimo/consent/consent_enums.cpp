/*
 * Defines the values of the consent enumerations, each a number with its name. Static objects in
 * one source file are initialised in the order written, so a new value belongs after the existing
 * ones of its type.
 */
#include "kalimo/consent/consent_enums.h"

namespace kalimo {

// Defined in value order: the first of each type is what find() falls back to.
const ConsentStatus ConsentStatus::UNKNOWN{0, "UNKNOWN"};
const ConsentStatus ConsentStatus::NOT_REQUIRED{1, "NOT_REQUIRED"};
const ConsentStatus ConsentStatus::REQUIRED{2, "REQUIRED"};
const ConsentStatus ConsentStatus::OBTAINED{3, "OBTAINED"};

// ConsentAndroid looks up the platform's raw error codes by these numbers, so they must match the
// platform's.
const ConsentFormErrorCode ConsentFormErrorCode::ERROR_NONE{0, "ERROR_NONE"};
const ConsentFormErrorCode ConsentFormErrorCode::INTERNAL_ERROR{1, "INTERNAL_ERROR"};
const ConsentFormErrorCode ConsentFormErrorCode::INTERNET_ERROR{2, "INTERNET_ERROR"};
const ConsentFormErrorCode ConsentFormErrorCode::INVALID_OPERATION{3, "INVALID_OPERATION"};
const ConsentFormErrorCode ConsentFormErrorCode::TIME_OUT{4, "TIME_OUT"};

// PENDING lasts until the first load; Consent's steps then set the others.
const ConsentFormStatus ConsentFormStatus::PENDING{0, "PENDING"};
const ConsentFormStatus ConsentFormStatus::LOADING{1, "LOADING"};
const ConsentFormStatus ConsentFormStatus::LOADED{2, "LOADED"};
const ConsentFormStatus ConsentFormStatus::FAILED{3, "FAILED"};

// ConsentAndroid passes the chosen value to the host as an int.
const DebugGeography DebugGeography::DEBUG_GEOGRAPHY_DISABLED{0, "DEBUG_GEOGRAPHY_DISABLED"};
const DebugGeography DebugGeography::DEBUG_GEOGRAPHY_EEA{1, "DEBUG_GEOGRAPHY_EEA"};
const DebugGeography DebugGeography::DEBUG_GEOGRAPHY_NOT_EEA{2, "DEBUG_GEOGRAPHY_NOT_EEA"};

}  // namespace kalimo
