/*
 * Keeps the flag that says whether the AdMob layer is up, which banner and interstitial calls read
 * when they start, and carries out the closing of the full-screen ad. Closing takes the ad off the
 * screen and copies what it needs under the mutex, then calls the listener with the mutex
 * released, since it is not recursive and a listener may call back into the SDK. For a video,
 * rewards without a delay come first and the hidden state last.
 */
#include "firebase/admob.h"

#include "internal.h"

namespace firebase::admob {

InitResult Initialize(const App& /*app*/, const char* /*admobAppId*/) {
    std::lock_guard lock(adsdk::net().mutex);
    // A failure leaves admobUp as it was, so a layer that is already up stays up.
    if (adsdk::net().options.admobInitFails) {
        return kInitResultFailedMissingDependency;
    }
    adsdk::net().admobUp = true;
    return kInitResultSuccess;
}

void Terminate() {
    std::lock_guard lock(adsdk::net().mutex);
    // Loads already started keep the outcome drawn for them, because the flag is read only when a
    // call begins.
    adsdk::net().admobUp = false;
}

}  // namespace firebase::admob

namespace adsdk {

void Network::Impl::closeFullScreenNow() {
    namespace rv = firebase::admob::rewarded_video;
    internal::FullScreenEntry entry;
    bool reportsClosing;
    bool watched;
    int rewards;
    double rewardDelay;
    rv::RewardItem reward;
    firebase::admob::InterstitialAd::Listener* adListener = nullptr;
    rv::Listener* videoListener = nullptr;
    {
        std::lock_guard lock(mutex);
        if (!fullScreen) {
            return;
        }
        entry = *fullScreen;
        fullScreen.reset();
        reportsClosing = !options.neverReportsClosing;
        // With videoDuration 5, a video shown at 10.0 pays when closed at 15.0 but not at 14.9.
        watched = nowLocked() - entry.shownAt >= options.videoDuration;
        rewards = options.rewardsPerVideo;
        rewardDelay = options.rewardDelay;
        reward.amount = options.rewardAmount;
        reward.reward_type = options.rewardType;
        if (entry.kind == AdKind::Interstitial && entry.interstitial) {
            if (reportsClosing) {
                entry.interstitial->presentation =
                    firebase::admob::InterstitialAd::kPresentationStateHidden;
            }
            adListener = entry.interstitial->listener;
        } else if (entry.kind == AdKind::RewardedVideo) {
            videoListener = video.listener;
        }
    }
    if (adListener != nullptr && reportsClosing) {
        adListener->OnPresentationStateChanged(
            entry.interstitial->self, firebase::admob::InterstitialAd::kPresentationStateHidden);
    }
    if (entry.kind != AdKind::RewardedVideo) {
        return;
    }
    // The reward is queued before the video reads as hidden: a game that polls once it sees
    // the video hidden must find the reward there. A late one comes after, to the listener
    // of that time, unless the video slot was destroyed meanwhile.
    if (watched && rewardDelay > 0.0) {
        // Scheduling under the video's owner lets forget() drop the late reward along with the
        // owner's other events.
        const internal::Owner owner = entry.owner;
        schedule(owner, rewardDelay, [this, owner, rewards, reward] {
            rv::Listener* listener = nullptr;
            {
                std::lock_guard lock(mutex);
                listener = video.owner == owner ? video.listener : nullptr;
            }
            for (int i = 0; listener != nullptr && i < rewards; ++i) {
                listener->OnRewarded(reward);
            }
        });
    }
    for (int i = 0; videoListener != nullptr && watched && rewardDelay <= 0.0 && i < rewards; ++i) {
        videoListener->OnRewarded(reward);
    }
    if (!reportsClosing) {
        return;
    }
    {
        std::lock_guard lock(mutex);
        // The mutex was free during the reward calls, so the slot may have changed hands since the
        // ad was taken down.
        if (video.owner == entry.owner) {
            video.presentation = rv::kPresentationStateHidden;
        }
    }
    if (videoListener != nullptr) {
        videoListener->OnPresentationStateChanged(rv::kPresentationStateHidden);
    }
}

}  // namespace adsdk
