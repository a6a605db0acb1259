// AdsNetwork: the named enumeration of ad networks the facade can hold.
// Depends on kalimo/enum.h.
#pragma once

#include <string_view>

#include "kalimo/enum.h"

class AdsNetwork : public kalimo::Enum<AdsNetwork> {
  public:
    static constexpr std::string_view kTypeName = "AdsNetwork";

    static const AdsNetwork NONE;
    static const AdsNetwork ADMOB;
    static const AdsNetwork UNITY;

  private:
    friend Enum;
    using Enum::Enum;
};
