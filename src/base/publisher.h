// Settings of the publisher's accounts that the scenes hand to the services: the
// leaderboard the best score goes to and the privacy-policy page the options open when no
// consent form is available. (The ad network's identifiers are in kalimo/ad_units.h.)
// Standard library only.
#pragma once

namespace publisher {

inline constexpr const char* LEADERBOARD_ID = "quarnel.best_score";
inline constexpr const char* PRIVACY_POLICY_URL = "https://quarnel.invalid/privacy-policy.html";

}  // namespace publisher
