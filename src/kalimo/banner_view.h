// kalimo::BannerView: keeps one standard banner loaded through the SDK's banner, places it
// at the top or bottom anchor and shows or hides it as the game asks. Completions of the
// SDK's show and hide run on the SDK's thread; they reconcile the banner with the wish
// in `showing` (an atomic flag), so the banner ends as the game asked last.
// Depends on kalimo::AdView and the ad SDK stand-in.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "firebase/admob/banner_view.h"
#include "kalimo/ad_view.h"

namespace kalimo {

class BannerView : public AdView, public firebase::admob::BannerView::Listener {
  public:
    enum UpdateStates : std::int32_t {
        Init = 0,
        EnsureInit = 1,
        Load = 2,
        EnsureLoad = 3,
        Pending = 4,
        Cleanup = 5,
    };

    // Back-off step after a failed initialisation or load, in seconds.
    static constexpr float TIME_TO_LOAD_BANNER_DEFAULT = 30.0f;
    // The standard banner, in density-independent pixels.
    static constexpr int BANNER_WIDTH = 320;
    static constexpr int BANNER_HEIGHT = 50;

    BannerView(const std::string& unit, firebase::admob::AdParent parent, AdRequest* request);
    ~BannerView() override;

    bool init() override { return true; }
    // Counts the load wait down, else runs the current state's step.
    void update(float dt) override;
    void pause() override;
    void resume() override;

    // A unit identifier is configured.
    bool hasBanner() const { return !unitId.empty(); }
    // What the game asked for, not what the SDK shows.
    bool isShowing() const { return showing.load(); }
    void show();
    void hide();

    void setPositionTop(int x, int y);
    void setPositionBottom(int x, int y);
    void setBannerAtTop() { setBannerPosition(0); }
    void setBannerAtBottom() { setBannerPosition(1); }
    // 0 = top, 1 = bottom; moves the banner at once when it is initialised.
    void setBannerPosition(int p);
    // The anchor of the current position (the top one until the bottom is chosen).
    std::pair<int, int> getPositionDP() const;

    UpdateStates getState() const { return state; }
    int getPosition() const { return position; }
    firebase::admob::BoundingBox getBoundingBox() const;

    // SDK listener, on the SDK's thread.
    void OnPresentationStateChanged(firebase::admob::BannerView* banner,
                                    firebase::admob::BannerView::PresentationState st) override;
    void OnBoundingBoxChanged(firebase::admob::BannerView* banner,
                              firebase::admob::BoundingBox box) override;

  private:
    void updateInit(float dt);
    void updateEnsureInit(float dt);
    void updateLoad(float dt);
    void updateEnsureLoad(float dt);
    void updatePending(float dt);
    void updateCleanup(float dt);

    // The SDK banner is passed in: completions on the SDK's thread use the object they were
    // attached to, never the member the main thread owns.
    void doShow(firebase::admob::BannerView* sdk);
    void doHide(firebase::admob::BannerView* sdk);
    void destroyInternal();
    void moveToAnchor();

    std::unique_ptr<firebase::admob::BannerView> sdkBanner;
    int position = -1;
    int topX = 0;
    int topY = 0;
    int bottomX = 0;
    int bottomY = 0;
    mutable std::mutex boxMutex;
    firebase::admob::BoundingBox boundingBox;
    std::atomic<bool> showing{false};
    UpdateStates state = Init;
    StateHandlers<UpdateStates> stateHandlers;
};

}  // namespace kalimo
