// Actions: timed changes a node runs on itself (scale-to, delay, call-back, sequence).
// Depends on the node module only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

// A running change of a node. The node owns its actions; an action ends by itself.
class Action {
  public:
    virtual ~Action() = default;

    // Called once when the node starts running the action.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds; returns the part of dt left over once the action is done
    // (0 while still running), so that a sequence hands the rest to the next action.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }
    // Set when the node stops the action; a sequence ends its step at once then.
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

  private:
    Node* target_ = nullptr;
    bool cancelled_ = false;
};

// Scales the target from its scale at start to `scale` over `duration` seconds (linear).
class ScaleTo : public Action {
  public:
    static std::unique_ptr<ScaleTo> create(float duration, float scale);
    static std::unique_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);

    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }

  private:
    ScaleTo(float duration, float sx, float sy) : duration_(duration), endX_(sx), endY_(sy) {}
    double duration_;
    double elapsed_ = 0.0;
    float startX_ = 1.0f, startY_ = 1.0f, endX_, endY_;
    bool done_ = false;
};

// Waits `duration` seconds.
class DelayTime : public Action {
  public:
    static std::unique_ptr<DelayTime> create(float duration);
    float step(float dt) override;
    bool isDone() const override { return done_; }

  private:
    explicit DelayTime(float duration) : duration_(duration) {}
    double duration_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

// Calls a function once, taking no time.
class CallFunc : public Action {
  public:
    static std::unique_ptr<CallFunc> create(std::function<void()> fn);
    float step(float dt) override;
    bool isDone() const override { return done_; }

  private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool done_ = false;
};

// Runs actions one after another; time left over by one goes to the next in the same frame.
class Sequence : public Action {
  public:
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<Action>> actions);

    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }

  private:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions)
        : actions_(std::move(actions)) {}
    std::vector<std::unique_ptr<Action>> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Builds a sequence from a list of actions: makeSequence(ScaleTo::create(..),
// CallFunc::create(..)).
template <class... A>
std::unique_ptr<Sequence> makeSequence(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> list;
    list.reserve(sizeof...(A));
    (list.push_back(std::move(actions)), ...);
    return Sequence::create(std::move(list));
}

}  // namespace engine
