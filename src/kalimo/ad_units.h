// The publisher's AdMob settings that the splash scene hands to Admob::init and the ads
// facade: the application and unit identifiers (settings of the publisher's account, not
// secrets; these have the shape of, and are, the ad network's public test identifiers) and
// the minimum time between two interstitials. Standard library only.
#pragma once

namespace kalimo::ad_units {

inline constexpr const char* ADMOB_APP_ID = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* BANNER_UNIT_ID = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* INTERSTITIAL_UNIT_ID = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* REWARDED_VIDEO_UNIT_ID = "ca-app-pub-3940256099942544/5224354917";

// Seconds between two interstitials (each rewarded video adds half of it).
inline constexpr float PERIOD_INTERSTITIAL = 60.0f;

}  // namespace kalimo::ad_units
