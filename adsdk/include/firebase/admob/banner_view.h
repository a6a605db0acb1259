// The ad SDK stand-in's banner: a strip of a fixed size placed at a pixel position, loaded
// once and shown or hidden on request. Standard library only.
#pragma once

#include <cstdint>
#include <memory>

#include "firebase/admob/types.h"
#include "firebase/future.h"

namespace adsdk::internal {
struct BannerState;
}

namespace firebase::admob {

class BannerView {
  public:
    enum PresentationState {
        kPresentationStateHidden = 0,
        kPresentationStateVisibleWithoutAd,
        kPresentationStateVisibleWithAd,
        kPresentationStateOpenedPartialOverlay,
        kPresentationStateCoveringUI,
    };

    // Called on the SDK's worker thread.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnPresentationStateChanged(BannerView* banner, PresentationState state) = 0;
        virtual void OnBoundingBoxChanged(BannerView* banner, BoundingBox box) = 0;
    };

    BannerView();
    // Drops every pending completion and listener call of this banner, waiting for one that
    // is running on the worker thread (unless called from it).
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Future<void> Initialize(AdParent parent, const char* adUnitId, AdSize size);
    Future<void> InitializeLastResult() const;
    Future<void> LoadAd(const AdRequest& request);
    Future<void> LoadAdLastResult() const;
    Future<void> Show();
    Future<void> Hide();
    Future<void> Pause();
    Future<void> Resume();
    Future<void> Destroy();
    // Top left corner of the banner in device pixels from the top left of the screen.
    Future<void> MoveTo(int x, int y);

    PresentationState presentation_state() const;
    BoundingBox bounding_box() const;
    // Null clears it; returns once no call of the previous listener is running.
    void SetListener(Listener* listener);

  private:
    std::shared_ptr<adsdk::internal::BannerState> state_;
};

}  // namespace firebase::admob
