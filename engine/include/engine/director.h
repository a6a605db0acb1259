// The director: the running scene and its replacement, the frame, the overlay layer for
// platform UI, the visible area, and the queue that hands work to the main thread.
// Depends on node.h, scene.h, scheduler.h. Main thread only, except runOnMainThread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/types.h"

namespace engine {

// The view: the window (or its offscreen stand-in) with a title and a size in pixels.
class View {
  public:
    // Made by the running backend (windowed: the window is opened now).
    static std::unique_ptr<View> create(const std::string& title);
    virtual ~View() = default;

    const std::string& title() const { return title_; }
    Size frameSize() const { return frameSize_; }

  protected:
    View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(frameSize) {}

  private:
    std::string title_;
    Size frameSize_;
};

class Director {
  public:
    static Director& instance();

    // --- view and screen -----------------------------------------------------------------
    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    Size visibleSize() const { return screenSize_; }
    Vec2 visibleOrigin() const { return {0.0f, 0.0f}; }
    // The part of the screen free of system bars (the whole screen unless set).
    Rect safeArea() const;
    void setSafeArea(const Rect& area);
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes ----------------------------------------------------------------------------
    // Both take effect at the start of the next frame: the old scene's onExitStarted runs
    // at once, its onExit then; the new scene's onEnter and onEntryFinished run then.
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene);
    Scene* runningScene() const { return running_.get(); }

    // Drawn last, above the running scene; while modal it takes all touches and keys, and
    // a finger the scene saw go down before is reported to the scene as cancelled.
    Node& overlay();
    void setOverlayModal(bool modal) { overlayModal_ = modal; }
    bool isOverlayModal() const { return overlayModal_; }

    // --- frame loop ------------------------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    // While stopped no frame runs: no steps, call-backs, actions or drawing.
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    // Asks the application to end after the current frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    // Total time of the frames run so far, in seconds.
    double time() const { return time_; }
    std::uint64_t frameCount() const { return frames_; }

    // Thread-safe: fn runs on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> fn);

    // --- backend use ---------------------------------------------------------------------
    // One frame of dt seconds: queued work, scene switch, steps and call-backs, actions,
    // then the draw list is rebuilt. Does nothing while stopped.
    void mainLoop(float dt);
    // The draw list of the last frame (running scene, then the overlay); it points into the
    // tree, so it is valid until the tree next changes.
    const DrawList& drawList() const { return drawList_; }
    // Rebuilds the draw list from the current tree without running a frame.
    const DrawList& buildDrawList();
    // Input, delivered at once to menus and listeners of running nodes.
    // Allocation-free in the steady state: the walk and the lists are reused buffers.
    void dispatchTouches(std::span<const Touch> touches, int phase);
    void dispatchTouch(const Touch& touch, int phase);
    void dispatchKey(int keyCode, bool pressed);
    // Keeps a removed node alive until no call-back of it can be running.
    void retire(std::unique_ptr<Node> node);
    bool inCallback() const { return callbackDepth_ > 0; }
    // Sets the screen size (design units) the backend runs at.
    void setScreenSize(Size size);
    // Drops scenes, overlay, queued work, call-backs and state; used when the engine stops.
    void reset();

    // Touch phases for dispatchTouches.
    static constexpr int TOUCH_BEGAN = 0;
    static constexpr int TOUCH_MOVED = 1;
    static constexpr int TOUCH_ENDED = 2;
    static constexpr int TOUCH_CANCELLED = 3;

  private:
    Director();
    void switchScene();
    void drainQueue();
    void emptyGraveyard();
    void stepActions(float dt);
    struct InputBuffers {
        std::vector<Node*> nodes;
        std::vector<Node*> everything;
        std::vector<Touch> rest;
        std::vector<Touch> lost;
    };
    static void collect(Node& node, std::vector<Node*>& out);
    static std::size_t treeSize(const Node& node);
    void collectInputNodes(std::vector<Node*>& out);
    // Makes room in the touch dispatch's lists for every node on the screen, twice over.
    void reserveInputRoom();
    InputBuffers& inputBuffers(InputBuffers& spare);
    // Listeners a node drops inside a call-back live until the call-backs end.
    void retireListeners(std::vector<std::unique_ptr<TouchListener>>& touch,
                         std::vector<std::unique_ptr<KeyListener>>& keys);
    void deliverTouches(const std::vector<Node*>& nodes, const std::vector<Touch>& touches,
                        int phase);
    void registerActionNode(Node* node);
    void unregisterActionNode(Node* node);
    friend class Node;

    std::unique_ptr<View> view_;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> next_;
    bool hasNext_ = false;
    std::unique_ptr<Node> overlay_;
    bool overlayModal_ = false;
    Scheduler scheduler_;
    DrawList drawList_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<std::unique_ptr<TouchListener>> retiredTouchListeners_;
    std::vector<std::unique_ptr<KeyListener>> retiredKeyListeners_;
    InputBuffers input_;
    int dispatching_ = 0;
    std::vector<Node*> actionNodes_;
    bool actionNodesHoles_ = false;
    int steppingActions_ = 0;
    struct Claim {
        int touchId;
        Node* menu;
    };
    std::vector<Claim> claims_;
    // Touches the running scene's listeners saw begin and not yet end.
    std::vector<int> sceneTouches_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> draining_;
    Size screenSize_{450.0f, 800.0f};
    Rect safeArea_;
    bool safeAreaSet_ = false;
    double animationInterval_ = 1.0 / 60.0;
    double time_ = 0.0;
    std::uint64_t frames_ = 0;
    int callbackDepth_ = 0;
    bool animating_ = true;
    bool endRequested_ = false;
    bool displayStats_ = false;

    friend class CallbackScope;
};

// Marks a stretch in which user call-backs may run (removed nodes are kept alive).
class CallbackScope {
  public:
    CallbackScope() { ++Director::instance().callbackDepth_; }
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

}  // namespace engine
