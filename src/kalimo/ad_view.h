// kalimo::AdView: the common base of the AdMob module's three ad views (banner,
// interstitial, rewarded video): unit identifier, load flags and the load back-off.
// Depends on kalimo::AdRequest and the ad SDK stand-in's types.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/state_handlers.h"
#include "firebase/admob/types.h"
#include "firebase/future.h"
#include "kalimo/ad_request.h"

namespace kalimo {

class AdView {
  public:
    // The longest wait between two load attempts, in seconds.
    static constexpr float TIME_TO_LOAD_MAX = 300.0f;

    AdView(std::string unit, firebase::admob::AdParent parent, AdRequest* request)
        : unitId(std::move(unit)), adRequest(request), parentView(parent) {}
    virtual ~AdView() = default;
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    virtual bool init() = 0;
    // Each frame, on the main thread.
    virtual void update(float dt) = 0;
    virtual void pause() {}
    virtual void resume() {}

    // An ad is loaded and may be shown.
    bool isLoaded() const { return loaded; }
    bool isInitialized() const { return initialized; }

    // No failures counted; the next step in a quarter of a second.
    void resetLoadTime();
    // One more failure: wait attempts x step seconds, at most TIME_TO_LOAD_MAX.
    void increaseLoadTime(float step);

    int getLoadAttempts() const { return loadAttempts; }
    float getLoadWait() const { return loadWait; }
    const std::string& getUnitId() const { return unitId; }

    // The name of an SDK error code; "NoDefinedError" for any other number.
    static const char* getErrorString(int code);

  protected:
    // A result counts as success only when complete without error; a missing future is invalid.
    static bool succeeded(const firebase::FutureBase& result) {
        return result.status() == firebase::kFutureStatusComplete && result.error() == 0;
    }
    static bool pending(const firebase::FutureBase& result) {
        return result.status() == firebase::kFutureStatusPending;
    }

    std::string unitId;
    bool initialized = false;
    bool loaded = false;
    int loadAttempts = 0;
    float loadWait = 1.0f;
    AdRequest* adRequest;
    firebase::admob::AdParent parentView;
};

}  // namespace kalimo
