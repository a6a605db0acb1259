// What the TCF v2 purposes allow: each use needs consent to some purposes and legitimate
// interest in others, all of them granted. The consent module's decisions read these rules.
// Depends on: kalimo/consent/iab_tcf_v2_reader.h.
#pragma once

#include "kalimo/consent/iab_tcf_v2_reader.h"

namespace kalimo {

enum class ConsentUse {
    PersonalAds,
    NonPersonalAds,
    Analytics,
    Crashlytics,
};

// True when every purpose the use needs has its consent, then every one its legitimate
// interest, granted in the reader's last read.
bool isUseAllowed(const IABTcfV2Reader& reader, ConsentUse use);

}  // namespace kalimo
