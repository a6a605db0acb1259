// kalimo::Firebase: the process-wide host of the service modules. It creates the SDK's
// application object, owns one module per kalimo::ModuleType and fans update, pause,
// resume and the consent setting out to them in key order.
// Depends on base/singleton.h, kalimo/module.h and the ad SDK stand-in.
#pragma once

#include <map>
#include <memory>

#include "base/singleton.h"
#include "kalimo/module.h"

namespace firebase {
class App;
}

namespace kalimo {

class Admob;
class Consent;

class Firebase : public KMSingleton<Firebase> {
  public:
    explicit Firebase(Token);
    ~Firebase();
    Firebase(const Firebase&) = delete;
    Firebase& operator=(const Firebase&) = delete;

    // Creates the SDK application object; true when it exists.
    bool init();
    // The AdMob module (key 0), created on first call.
    Admob* admob();
    // The consent module (key 3), created on first call as the Android consent module.
    Consent* consent();
    firebase::App* getApp() const { return app.get(); }

    // Each of these calls the same operation on every module in key order.
    void initModules();
    void update(float dt);
    void pause();
    void resume();
    void setConsentEnabled(bool enabled);

    // The module of that key when it was made; never creates one (for inspection).
    Module* existingModule(ModuleType type) const;
    // Between pause() and resume(): the app is in the background.
    bool isPaused() const { return paused; }

  private:
    bool paused = false;
    std::unique_ptr<firebase::App> app;
    std::map<ModuleType, std::unique_ptr<Module>> modules;
};

}  // namespace kalimo
