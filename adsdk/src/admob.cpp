#include "firebase/admob.h"

#include "internal.h"

namespace firebase::admob {

InitResult Initialize(const App& /*app*/, const char* /*admobAppId*/) {
    std::lock_guard lock(adsdk::net().mutex);
    if (adsdk::net().options.admobInitFails) {
        return kInitResultFailedMissingDependency;
    }
    adsdk::net().admobUp = true;
    return kInitResultSuccess;
}

void Terminate() {
    std::lock_guard lock(adsdk::net().mutex);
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
        watched = nowLocked() - entry.shownAt >= options.videoDuration;
        rewards = options.rewardsPerVideo;
        reward.amount = options.rewardAmount;
        reward.reward_type = options.rewardType;
        if (entry.kind == AdKind::Interstitial && entry.interstitial) {
            if (reportsClosing) {
                entry.interstitial->presentation =
                    firebase::admob::InterstitialAd::kPresentationStateHidden;
            }
            adListener = entry.interstitial->listener;
        } else if (entry.kind == AdKind::RewardedVideo) {
            if (reportsClosing) {
                video.presentation = rv::kPresentationStateHidden;
            }
            videoListener = video.listener;
        }
    }
    if (adListener != nullptr && reportsClosing) {
        adListener->OnPresentationStateChanged(
            entry.interstitial->self, firebase::admob::InterstitialAd::kPresentationStateHidden);
    }
    if (videoListener != nullptr) {
        // The reward is reported before the video leaves the screen, as a player sees it.
        for (int i = 0; watched && i < rewards; ++i) {
            videoListener->OnRewarded(reward);
        }
        if (reportsClosing) {
            videoListener->OnPresentationStateChanged(rv::kPresentationStateHidden);
        }
    }
}

}  // namespace adsdk
