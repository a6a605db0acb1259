// Named enumerations of the consent layer: the platform's consent status, form error codes,
// the consent form's own state and the debug geography. Values are those of the consent
// platform; find() maps unknown values to each type's first constant.
// Depends on: kalimo/enum.h.
#pragma once

#include <string_view>

#include "kalimo/enum.h"

namespace kalimo {

class ConsentStatus : public Enum<ConsentStatus> {
  public:
    static constexpr std::string_view kTypeName = "ConsentStatus";
    static const ConsentStatus UNKNOWN;
    static const ConsentStatus NOT_REQUIRED;
    static const ConsentStatus REQUIRED;
    static const ConsentStatus OBTAINED;

  private:
    friend Enum;
    using Enum::Enum;
};

class ConsentFormErrorCode : public Enum<ConsentFormErrorCode> {
  public:
    static constexpr std::string_view kTypeName = "ConsentFormErrorCode";
    static const ConsentFormErrorCode ERROR_NONE;
    static const ConsentFormErrorCode INTERNAL_ERROR;
    static const ConsentFormErrorCode INTERNET_ERROR;
    static const ConsentFormErrorCode INVALID_OPERATION;
    static const ConsentFormErrorCode TIME_OUT;

  private:
    friend Enum;
    using Enum::Enum;
};

class ConsentFormStatus : public Enum<ConsentFormStatus> {
  public:
    static constexpr std::string_view kTypeName = "ConsentFormStatus";
    static const ConsentFormStatus PENDING;
    static const ConsentFormStatus LOADING;
    static const ConsentFormStatus LOADED;
    static const ConsentFormStatus FAILED;

  private:
    friend Enum;
    using Enum::Enum;
};

class DebugGeography : public Enum<DebugGeography> {
  public:
    static constexpr std::string_view kTypeName = "DebugGeography";
    static const DebugGeography DEBUG_GEOGRAPHY_DISABLED;
    static const DebugGeography DEBUG_GEOGRAPHY_EEA;
    static const DebugGeography DEBUG_GEOGRAPHY_NOT_EEA;

  private:
    friend Enum;
    using Enum::Enum;
};

}  // namespace kalimo
