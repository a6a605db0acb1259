// kalimo::Module: base of the service modules that kalimo::Firebase hosts (AdMob under key 0,
// consent under key 3) and fans the frame tick, pause, resume and consent setting out to.
// Depends on the ad SDK stand-in's parent-view type and on platform/ for the host activity.
#pragma once

#include <cstdint>

#include "firebase/admob/types.h"

namespace kalimo {

class Firebase;

// Keys of the module host's map; iteration (and so the tick order) is ascending.
enum class ModuleType : std::int32_t {
    Admob = 0,
    Consent = 3,
};

class Module {
  public:
    explicit Module(Firebase* host) : firebase(host) {}
    virtual ~Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    virtual void init() {}
    virtual void update(float dt) = 0;
    virtual void pause() {}
    virtual void resume() {}
    virtual void setConsentEnabled(bool /*enabled*/) const {}

    // The host activity, parent of banners and full-screen ads; fetched from the JNI bridge
    // on first use and cached (asked again while the bridge has none yet).
    static firebase::admob::AdParent getRootView();
    // There is no view controller on this platform.
    static void* getRootViewController() { return nullptr; }

  protected:
    Firebase* firebase;

  private:
    static firebase::admob::AdParent _rootView;
};

}  // namespace kalimo
