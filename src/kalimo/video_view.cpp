#include "kalimo/video_view.h"

namespace kalimo {

namespace rv = firebase::admob::rewarded_video;

VideoView::VideoView(const std::string& unit, firebase::admob::AdParent parent, AdRequest* request)
    : AdView(unit, parent, request) {
    stateHandlers = {
        {VideoState::Start, [this](float dt) { updateStateStart(dt); }},
        {VideoState::Init, [this](float dt) { updateStateInit(dt); }},
        {VideoState::Load, [this](float dt) { updateStateLoad(dt); }},
        {VideoState::Loading, [this](float dt) { updateStateLoading(dt); }},
        {VideoState::Pending, [this](float dt) { updateStatePending(dt); }},
        {VideoState::Show, [this](float dt) { updateStateShow(dt); }},
        {VideoState::Reward, [this](float dt) { updateStateReward(dt); }},
    };
}

VideoView::~VideoView() {
    if (rewardListener) {
        rv::SetListener(nullptr);
        rv::Destroy();
        rewardListener.reset();
    }
}

void VideoView::update(float dt) {
    if (unitId.empty()) {
        return;
    }
    // "0 or more" here: the step runs only once the wait has gone below zero.
    if (loadWait >= 0.0f) {
        loadWait -= dt;
        return;
    }
    runStateHandler(stateHandlers, state, dt);
}

void VideoView::pause() {
    if (initialized) {
        rv::Pause();
    }
}

void VideoView::resume() {
    if (initialized) {
        rv::Resume();
    }
}

void VideoView::show() {
    if (!loaded || state == VideoState::Show) {
        return;
    }
    loaded = false;
    state = VideoState::Show;
    showTime = 0.0f;
    // A reward the SDK reported after an earlier showing had been reported (late, or past
    // the timeout) belongs to that showing.
    rv::RewardItem stale;
    while (rewardListener && rewardListener->PollReward(&stale)) {
    }
    rv::Show(parentView);
}

void VideoView::setCallback(const VideoCallback& cb) {
    callback = cb;
}

void VideoView::pollReward() {
    bool any = false;
    rv::RewardItem item;
    while (rewardListener && rewardListener->PollReward(&item)) {
        any = true;
        processReward(true, item);
    }
    if (!any) {
        processReward(false, rv::RewardItem{});
    }
}

void VideoView::processReward(bool rewarded, const rv::RewardItem& item) {
    if (!callback) {
        return;
    }
    // A copy: the game clears the stored callback from inside it.
    VideoCallback running = callback;
    running(rewarded, item.amount, item.reward_type.c_str());
}

void VideoView::updateStateStart(float /*dt*/) {
    rv::Initialize();
    state = VideoState::Init;
}

void VideoView::updateStateInit(float /*dt*/) {
    firebase::FutureBase result = rv::InitializeLastResult();
    if (pending(result)) {
        return;
    }
    if (succeeded(result)) {
        initialized = true;
        resetLoadTime();
        state = VideoState::Load;
        return;
    }
    increaseLoadTime(TIME_TO_LOAD_VIDEO_DEFAULT);
    state = VideoState::Start;
}

void VideoView::updateStateLoad(float /*dt*/) {
    if (!rewardListener) {
        rewardListener = std::make_unique<rv::PollableRewardListener>();
        rv::SetListener(rewardListener.get());
    }
    rv::LoadAd(unitId.c_str(), adRequest->build());
    state = VideoState::Loading;
}

void VideoView::updateStateLoading(float /*dt*/) {
    firebase::FutureBase result = rv::LoadAdLastResult();
    if (pending(result)) {
        return;
    }
    if (succeeded(result)) {
        loaded = true;
        state = VideoState::Pending;
        return;
    }
    increaseLoadTime(TIME_TO_LOAD_VIDEO_DEFAULT);
    state = VideoState::Load;
}

void VideoView::updateStatePending(float /*dt*/) {}

void VideoView::updateStateShow(float dt) {
    showTime += dt;
    const bool timedOut = showTime >= SHOW_TIMEOUT;
    firebase::FutureBase result = rv::ShowLastResult();
    if (pending(result) && !timedOut) {
        return;
    }
    if (succeeded(result)) {
        // Past the timeout the video counts as closed: the SDK has not said it is hidden and
        // may never say so.
        if (timedOut || rv::presentation_state() == rv::kPresentationStateHidden) {
            rewardDelay = REWARD_DELAY;
            state = VideoState::Reward;
        }
        return;
    }
    // The show failed, gave no result or never completed: the video never played, so no
    // reward is reported, and the scene waiting for the report goes on while the next video
    // loads.
    state = VideoState::Load;
    processReward(false, rv::RewardItem{});
    resetLoadTime();
}

void VideoView::updateStateReward(float dt) {
    if (rewardDelay <= 0.0f) {
        return;
    }
    rewardDelay -= dt;
    if (rewardDelay <= 0.0f) {
        state = VideoState::Load;
        pollReward();
        resetLoadTime();
    }
}

}  // namespace kalimo
