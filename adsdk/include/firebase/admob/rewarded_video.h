// The ad SDK stand-in's rewarded video: one process-wide video slot that loads, shows and
// pays its reward only when the player watched it to its end. Standard library only.
#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "firebase/admob/types.h"
#include "firebase/future.h"

namespace firebase::admob::rewarded_video {

enum PresentationState {
    kPresentationStateHidden = 0,
    kPresentationStateCoveringUI,
    kPresentationStateVideoHasStarted,
    kPresentationStateVideoHasCompleted,
};

struct RewardItem {
    float amount = 0.0f;
    std::string reward_type;
};

// Called on the SDK's worker thread.
class Listener {
  public:
    virtual ~Listener() = default;
    virtual void OnRewarded(RewardItem reward) = 0;
    virtual void OnPresentationStateChanged(PresentationState state) = 0;
};

// A listener that queues rewards for the game to poll from its own thread.
class PollableRewardListener : public Listener {
  public:
    void OnRewarded(RewardItem reward) override;
    void OnPresentationStateChanged(PresentationState state) override;
    // Takes the oldest unreported reward; false when there is none.
    bool PollReward(RewardItem* reward);

  private:
    std::mutex mutex_;
    std::deque<RewardItem> rewards_;
};

Future<void> Initialize();
Future<void> InitializeLastResult();
Future<void> LoadAd(const char* adUnitId, const AdRequest& request);
Future<void> LoadAdLastResult();
Future<void> Show(AdParent parent);
Future<void> ShowLastResult();
Future<void> Pause();
Future<void> PauseLastResult();
Future<void> Resume();
Future<void> ResumeLastResult();
// Ends the video slot: pending calls are dropped and the listener is forgotten.
void Destroy();

PresentationState presentation_state();
// Null clears it; returns once no call of the previous listener is running.
void SetListener(Listener* listener);

}  // namespace firebase::admob::rewarded_video
