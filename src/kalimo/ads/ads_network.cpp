#include "kalimo/ads/ads_network.h"

// In value order: NONE is what find() falls back to.
const AdsNetwork AdsNetwork::NONE{0, "NONE"};
const AdsNetwork AdsNetwork::ADMOB{1, "ADMOB"};
const AdsNetwork AdsNetwork::UNITY{2, "UNITY"};
