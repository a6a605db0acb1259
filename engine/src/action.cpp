/*
 * Actions that change a node over time, wait, call a function, or chain others. A step takes the
 * seconds available and returns what the action did not use, 0 while it is still going. Sequence
 * hands that remainder to its next action within the same frame, so a chain does not lose part of
 * a frame at each link.
 */
#include "engine/action.h"

#include <algorithm>

#include "engine/node.h"
#include "time_slack.h"

namespace engine {

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::unique_ptr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return std::unique_ptr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::start(Node* target) {
    Action::start(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    elapsed_ = 0.0;
    done_ = false;
}

float ScaleTo::step(float dt) {
    if (done_) {
        return dt;
    }
    elapsed_ += dt;
    double t = duration_ > 0.0 ? elapsed_ / duration_ : 1.0;
    float left = 0.0f;
    // The slack ends the scale when summed frame times fall just short of the duration; t becomes
    // exactly 1 so the end scale is reached. With duration 0.5 and 0.45 elapsed, a step of 0.1
    // returns about 0.05.
    if (elapsed_ + kTimeSlack >= duration_) {
        t = 1.0;
        done_ = true;
        left = static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    const auto ft = static_cast<float>(t);
    target()->setScaleX(startX_ + (endX_ - startX_) * ft);
    target()->setScaleY(startY_ + (endY_ - startY_) * ft);
    return left;
}

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    return std::unique_ptr<DelayTime>(new DelayTime(duration));
}

float DelayTime::step(float dt) {
    if (done_) {
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeSlack >= duration_) {
        done_ = true;
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    return 0.0f;
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::unique_ptr<CallFunc>(new CallFunc(std::move(fn)));
}

float CallFunc::step(float dt) {
    if (!done_) {
        done_ = true;
        if (fn_) {
            fn_();
        }
    }
    return dt;
}

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<Action>> actions) {
    // step() dereferences its entries unchecked, so nulls are dropped here; an empty sequence
    // hands back all of dt.
    std::erase_if(actions, [](const std::unique_ptr<Action>& a) { return a == nullptr; });
    return std::unique_ptr<Sequence>(new Sequence(std::move(actions)));
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    currentStarted_ = false;
}

float Sequence::step(float dt) {
    float left = dt;
    while (current_ < actions_.size()) {
        Action& a = *actions_[current_];
        if (!currentStarted_) {
            a.start(target());
            currentStarted_ = true;
        }
        left = a.step(left);
        if (!a.isDone()) {
            return 0.0f;
        }
        // Advanced before the check below, so a sequence whose node left the tree goes on with the
        // next action later.
        ++current_;
        currentStarted_ = false;
        // A call-back may have stopped this sequence or taken its node out of the tree.
        if (isCancelled() || !target()->isRunning()) {
            return 0.0f;
        }
    }
    return left;
}

}  // namespace engine
