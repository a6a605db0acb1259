// Plain types of the ad SDK stand-in's AdMob layer: error codes, the ad request record,
// ad sizes, bounding boxes and the parent-view handle. Standard library only.
#pragma once

#include <cstdint>

namespace firebase::admob {

// The host activity (or view) that ads attach to; an opaque handle for the SDK.
using AdParent = void*;

enum AdMobError {
    kAdMobErrorNone = 0,
    kAdMobErrorUninitialized,
    kAdMobErrorAlreadyInitialized,
    kAdMobErrorLoadInProgress,
    kAdMobErrorInternalError,
    kAdMobErrorInvalidRequest,
    kAdMobErrorNetworkError,
    kAdMobErrorNoFill,
    kAdMobErrorNoWindowToken,
};

enum Gender {
    kGenderUnknown = 0,
    kGenderMale,
    kGenderFemale,
};

enum ChildDirectedTreatmentState {
    kChildDirectedTreatmentStateUnknown = 0,
    kChildDirectedTreatmentStateTagged,
    kChildDirectedTreatmentStateNotTagged,
};

struct KeyValuePair {
    const char* key = nullptr;
    const char* value = nullptr;
};

// What an ad load asks for. The lists are borrowed: they must outlive the LoadAd call
// (the SDK copies what it needs before LoadAd returns).
struct AdRequest {
    const char** testDeviceIds = nullptr;
    unsigned int testDeviceIdCount = 0;
    const char** keywords = nullptr;
    unsigned int keywordCount = 0;
    const KeyValuePair* extras = nullptr;
    unsigned int extrasCount = 0;
    int birthdayDay = 0;
    int birthdayMonth = 0;
    int birthdayYear = 0;
    Gender gender = kGenderUnknown;
    ChildDirectedTreatmentState taggedForChildDirectedTreatment =
        kChildDirectedTreatmentStateUnknown;
};

enum AdSizeType {
    kAdSizeStandard = 0,
};

// Width and height in density-independent pixels.
struct AdSize {
    AdSizeType adSizeType = kAdSizeStandard;
    int width = 0;
    int height = 0;
};

// Where a banner sits on screen, in device pixels from the top left.
struct BoundingBox {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

}  // namespace firebase::admob
