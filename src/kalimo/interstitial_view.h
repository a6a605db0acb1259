// kalimo::InterstitialView: keeps one interstitial (full-screen) ad loaded, shows it on
// request, notices when the player has closed it, runs the close callback and loads a
// fresh ad. The SDK reports closing on its own thread through the `closed` atomic flag.
// Depends on kalimo::AdView and the ad SDK stand-in.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "firebase/admob/interstitial_ad.h"
#include "kalimo/ad_view.h"

namespace kalimo {

class InterstitialView : public AdView {
  public:
    enum State : std::int32_t {
        Init = 0,
        Load = 1,
        Loading = 2,
        Pending = 3,
        Show = 4,
    };

    // Receives the SDK ad's presentation changes (on the SDK's thread).
    class Listener : public firebase::admob::InterstitialAd::Listener {
      public:
        explicit Listener(InterstitialView* owner);
        void OnPresentationStateChanged(
            firebase::admob::InterstitialAd* ad,
            firebase::admob::InterstitialAd::PresentationState state) override;
        // The ad has been dismissed.
        void onHide(firebase::admob::InterstitialAd* ad);

      private:
        InterstitialView* view;
        std::map<firebase::admob::InterstitialAd::PresentationState,
                 std::function<void(firebase::admob::InterstitialAd*)>>
            handlers;
    };

    // Back-off step after a failed initialisation or load, in seconds.
    static constexpr float TIME_TO_LOAD_DEFAULT = 30.0f;
    // The longest a shown ad is waited for, in seconds of frames: an SDK that never reports
    // it hidden (or never completes the show) would otherwise hold the scene for good. Past
    // it the ad counts as closed.
    static constexpr float SHOW_TIMEOUT = 45.0f;

    InterstitialView(const std::string& unit, firebase::admob::AdParent parent, AdRequest* request);
    ~InterstitialView() override;

    bool init() override { return true; }
    void update(float dt) override;

    // Shows the loaded ad; nothing when none is loaded.
    void show();
    // Runs once after each close of a shown ad, on the main thread inside the frame tick.
    void setCloseCallback(const std::function<void()>& callback);

    State getState() const { return state; }

  private:
    void updateInit(float dt);
    void updateLoad(float dt);
    void updateLoading(float dt);
    void updatePending(float dt);
    void updateShow(float dt);

    void discardSdkObjects();
    void finishShowing();

    std::unique_ptr<Listener> listener;
    std::unique_ptr<firebase::admob::InterstitialAd> sdkInterstitial;
    std::function<void()> closeCallback;
    std::atomic<bool> closed{false};
    State state = Init;
    // Seconds in Show since show().
    float showTime = 0.0f;
    StateHandlers<State> stateHandlers;
};

}  // namespace kalimo
