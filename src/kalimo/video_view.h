// kalimo::VideoView: keeps one rewarded video loaded through the SDK's process-wide
// rewarded-video slot, shows it on request and, after the player has closed it, reports the
// outcome through a callback on the main thread. Rewards are queued by the SDK's thread in
// a pollable listener and polled here. At most one VideoView exists.
// Depends on kalimo::AdView and the ad SDK stand-in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "firebase/admob/rewarded_video.h"
#include "kalimo/ad_view.h"

namespace kalimo {

enum class VideoState : std::int32_t {
    Start = 0,
    Init = 1,
    Load = 2,
    Loading = 3,
    Pending = 4,
    Show = 5,
    Reward = 6,
};

// (earned, amount, reward type); the text is valid only during the call.
using VideoCallback = std::function<void(bool earned, float amount, const char* rewardType)>;

class VideoView : public AdView {
  public:
    // Back-off step after a failed initialisation or load, in seconds.
    static constexpr float TIME_TO_LOAD_VIDEO_DEFAULT = 60.0f;
    // Between the end of a showing and the reward poll, in seconds.
    static constexpr float REWARD_DELAY = 0.01f;
    // The longest a showing is waited for, in seconds of frames: an SDK that never reports
    // the video hidden (or never completes the show) would otherwise hold the scene for good.
    // Past it the showing counts as closed, paying only the rewards the SDK reported.
    static constexpr float SHOW_TIMEOUT = 45.0f;

    VideoView(const std::string& unit, firebase::admob::AdParent parent, AdRequest* request);
    ~VideoView() override;

    bool init() override { return true; }
    void update(float dt) override;
    void pause() override;
    void resume() override;

    // Shows the loaded video; nothing when none is loaded or one is showing. Rewards still
    // queued from an earlier showing are dropped: they never pay for this one.
    void show();
    bool isShowing() const { return state == VideoState::Show; }
    // An empty function clears it.
    void setCallback(const VideoCallback& cb);

    // Reports every queued reward (or one "no reward") through the callback.
    void pollReward();
    void processReward(bool rewarded, const firebase::admob::rewarded_video::RewardItem& item);

    VideoState getState() const { return state; }

  private:
    void updateStateStart(float dt);
    void updateStateInit(float dt);
    void updateStateLoad(float dt);
    void updateStateLoading(float dt);
    void updateStatePending(float dt);
    void updateStateShow(float dt);
    void updateStateReward(float dt);

    VideoState state = VideoState::Start;
    std::unique_ptr<firebase::admob::rewarded_video::PollableRewardListener> rewardListener;
    VideoCallback callback;
    float rewardDelay = 0.0f;
    // Seconds in Show since show().
    float showTime = 0.0f;
    StateHandlers<VideoState> stateHandlers;
};

}  // namespace kalimo
