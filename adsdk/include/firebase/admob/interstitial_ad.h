// The ad SDK stand-in's interstitial: one full-screen ad per object, loaded, shown once and
// closed by the player. Standard library only.
#pragma once

#include <memory>

#include "firebase/admob/types.h"
#include "firebase/future.h"

namespace adsdk::internal {
struct InterstitialState;
}

namespace firebase::admob {

class InterstitialAd {
  public:
    enum PresentationState {
        kPresentationStateHidden = 0,
        kPresentationStateCoveringUI,
    };

    // Called on the SDK's worker thread.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnPresentationStateChanged(InterstitialAd* ad, PresentationState state) = 0;
    };

    InterstitialAd();
    // Drops every pending completion and listener call of this ad (waits for a running one).
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    Future<void> Initialize(AdParent parent, const char* adUnitId);
    Future<void> InitializeLastResult() const;
    Future<void> LoadAd(const AdRequest& request);
    Future<void> LoadAdLastResult() const;
    // Covers the screen with the loaded ad; completes once it is on screen.
    Future<void> Show();
    Future<void> ShowLastResult() const;

    PresentationState presentation_state() const;
    // Null clears it; returns once no call of the previous listener is running.
    void SetListener(Listener* listener);

  private:
    std::shared_ptr<adsdk::internal::InterstitialState> state_;
};

}  // namespace firebase::admob
