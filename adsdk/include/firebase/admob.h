// The ad SDK stand-in's AdMob layer: initialisation and the three ad kinds.
// Include this for the whole layer. Standard library only.
#pragma once

#include "firebase/admob/banner_view.h"
#include "firebase/admob/interstitial_ad.h"
#include "firebase/admob/rewarded_video.h"
#include "firebase/admob/types.h"
#include "firebase/app.h"

namespace firebase {

enum InitResult {
    kInitResultSuccess = 0,
    kInitResultFailedMissingDependency,
};

namespace admob {

// Brings the AdMob layer up for the application; ads can be initialised only after this.
InitResult Initialize(const App& app, const char* admobAppId);
// Takes the layer down; later ad calls complete with kAdMobErrorUninitialized.
void Terminate();

}  // namespace admob
}  // namespace firebase
