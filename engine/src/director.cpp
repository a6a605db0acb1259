#include "engine/director.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/menu.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes that outlive main() still reach the scheduler safely.
    static Director* director = new Director();
    return *director;
}

namespace {

// The touch dispatch lists every node on the screen (the game's board and its effect pools
// are some 640); a scene that enters with more gets room for twice its tree.
constexpr std::size_t kInputNodesRoom = 1024;
// Fingers down at once, and the touches of one event.
constexpr std::size_t kTouchesRoom = 16;

}  // namespace

Director::Director() {
    queue_.reserve(64);
    draining_.reserve(64);
    graveyard_.reserve(64);
    actionNodes_.reserve(256);
    // Reserved now, so that the first touch of a launch (or of a scene bigger than any
    // before) grows none of them.
    input_.nodes.reserve(kInputNodesRoom);
    input_.everything.reserve(kInputNodesRoom);
    input_.rest.reserve(kTouchesRoom);
    input_.lost.reserve(kTouchesRoom);
    claims_.reserve(kTouchesRoom);
    sceneTouches_.reserve(kTouchesRoom);
}

CallbackScope::~CallbackScope() {
    Director& d = Director::instance();
    if (--d.callbackDepth_ == 0) {
        d.emptyGraveyard();
    }
}

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    if (view_ && view_->frameSize().width > 0.0f) {
        screenSize_ = view_->frameSize();
    }
}

Rect Director::safeArea() const {
    return safeAreaSet_ ? safeArea_ : Rect{{0.0f, 0.0f}, screenSize_};
}

void Director::setSafeArea(const Rect& area) {
    safeArea_ = area;
    safeAreaSet_ = true;
}

void Director::setScreenSize(Size size) {
    screenSize_ = size;
    if (overlay_) {
        overlay_->setContentSize(size);
    }
}

Node& Director::overlay() {
    if (!overlay_) {
        overlay_ = std::make_unique<Node>();
        overlay_->setAnchorPoint({0.0f, 0.0f});
        overlay_->setContentSize(screenSize_);
        CallbackScope scope;
        overlay_->enterTree();
        overlay_->finishEntry();
    }
    return *overlay_;
}

// --- scenes -----------------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    replaceScene(std::move(scene));
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    CallbackScope scope;
    if (running_ && !hasNext_) {
        running_->startExit();
    }
    if (next_) {
        // A scene replaced before it ever started: it never entered, so no hooks.
        retire(std::move(next_));
    }
    next_ = std::move(scene);
    hasNext_ = true;
}

void Director::switchScene() {
    std::unique_ptr<Scene> old = std::move(running_);
    running_ = std::move(next_);
    hasNext_ = false;
    sceneTouches_.clear();
    if (old) {
        old->exitTree();
        // Nothing of the old scene is on the stack here: it goes before the new one enters.
        old.reset();
    }
    if (running_) {
        running_->enterTree();
        running_->finishEntry();
    }
    reserveInputRoom();
}

std::size_t Director::treeSize(const Node& node) {
    std::size_t n = 1;
    for (const auto& kid : node.children_) {
        if (kid) {
            n += treeSize(*kid);
        }
    }
    return n;
}

void Director::reserveInputRoom() {
    if (dispatching_ > 0) {
        return;
    }
    std::size_t nodes = running_ ? treeSize(*running_) : 0;
    nodes += overlay_ ? treeSize(*overlay_) : 0;
    const std::size_t room = 2 * nodes;
    if (input_.nodes.capacity() < room) {
        input_.nodes.reserve(room);
    }
    if (input_.everything.capacity() < room) {
        input_.everything.reserve(room);
    }
}

void Director::retire(std::unique_ptr<Node> node) {
    if (!node) {
        return;
    }
    if (callbackDepth_ > 0) {
        graveyard_.push_back(std::move(node));
    }
    // Otherwise it is destroyed here, nothing of it being on the stack.
}

void Director::emptyGraveyard() {
    retiredTouchListeners_.clear();
    retiredKeyListeners_.clear();
    while (!graveyard_.empty()) {
        // Destructors may retire more nodes; take one at a time.
        std::unique_ptr<Node> n = std::move(graveyard_.back());
        graveyard_.pop_back();
        ++callbackDepth_;
        n.reset();
        --callbackDepth_;
    }
}

// --- frame ------------------------------------------------------------------------------

void Director::runOnMainThread(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Director::drainQueue() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (queue_.empty()) {
            return;
        }
        std::swap(queue_, draining_);
    }
    for (auto& fn : draining_) {
        fn();
    }
    draining_.clear();
}

void Director::registerActionNode(Node* node) {
    actionNodes_.push_back(node);
}

void Director::unregisterActionNode(Node* node) {
    for (auto& n : actionNodes_) {
        if (n == node) {
            n = nullptr;
            actionNodesHoles_ = true;
        }
    }
    if (steppingActions_ == 0 && actionNodesHoles_) {
        std::erase(actionNodes_, nullptr);
        actionNodesHoles_ = false;
    }
}

void Director::stepActions(float dt) {
    ++steppingActions_;
    for (std::size_t i = 0; i < actionNodes_.size(); ++i) {
        if (Node* n = actionNodes_[i]) {
            n->stepActions(dt);
        }
    }
    --steppingActions_;
    if (actionNodesHoles_) {
        std::erase(actionNodes_, nullptr);
        actionNodesHoles_ = false;
    }
}

void Director::mainLoop(float dt) {
    if (!animating_) {
        return;
    }
    {
        CallbackScope scope;
        ++frames_;
        time_ += dt;
        drainQueue();
        AudioPlayer::tick();
        if (hasNext_) {
            switchScene();
        }
        scheduler_.update(dt);
        stepActions(dt);
    }
    buildDrawList();
}

const DrawList& Director::buildDrawList() {
    drawList_.clear();
    const Affine identity;
    if (running_) {
        running_->visit(drawList_, identity, 255);
    }
    if (overlay_) {
        overlay_->visit(drawList_, identity, 255);
    }
    return drawList_;
}

// --- input ------------------------------------------------------------------------------

// Every node under root in drawing order (lowest first), hidden ones included. Walks the tree in
// place (no copies of child lists): a node after its children of negative z, before the rest, as
// drawn.
void Director::collect(Node& node, std::vector<Node*>& out) {
    if (node.childrenDirty_ && node.walking_ == 0) {
        node.sortChildren();
    }
    const std::size_t count = node.children_.size();
    std::size_t i = 0;
    for (; i < count; ++i) {
        Node* kid = node.children_[i].get();
        if (kid == nullptr) {
            continue;
        }
        if (kid->zOrder_ >= 0) {
            break;
        }
        collect(*kid, out);
    }
    out.push_back(&node);
    for (; i < count; ++i) {
        if (Node* kid = node.children_[i].get()) {
            collect(*kid, out);
        }
    }
}

namespace {

bool contains(const std::vector<Node*>& nodes, const Node* n) {
    return std::find(nodes.begin(), nodes.end(), n) != nodes.end();
}

// Runs a listener's handler without copying it (a copy may allocate): the handler is
// taken out of its slot while it runs, since it may drop or replace its own listener, and
// put back unless it was replaced meanwhile.
template <class Handler, class... Args>
void runHandler(Handler& slot, Args&&... args) {
    if (!slot) {
        return;
    }
    Handler running;
    running.swap(slot);
    running(std::forward<Args>(args)...);
    if (!slot) {
        slot.swap(running);
    }
}

}  // namespace

void Director::collectInputNodes(std::vector<Node*>& out) {
    out.clear();
    if (!overlayModal_ && running_ && !hasNext_) {
        collect(*running_, out);
    }
    if (overlay_) {
        collect(*overlay_, out);
    }
    // Topmost first.
    std::reverse(out.begin(), out.end());
}

Director::InputBuffers& Director::inputBuffers(InputBuffers& spare) {
    // A handler that feeds input itself gets buffers of its own.
    return dispatching_ == 1 ? input_ : spare;
}

void Director::dispatchTouch(const Touch& touch, int phase) {
    dispatchTouches(std::span<const Touch>(&touch, 1), phase);
}

void Director::dispatchTouches(std::span<const Touch> touches, int phase) {
    if (touches.empty()) {
        return;
    }
    CallbackScope scope;
    ++dispatching_;
    InputBuffers spare;
    InputBuffers& buf = inputBuffers(spare);
    std::vector<Node*>& nodes = buf.nodes;
    collectInputNodes(nodes);

    std::vector<Node*>& everything = buf.everything;
    everything.clear();
    std::vector<Touch>& rest = buf.rest;
    rest.clear();
    for (const Touch& t : touches) {
        auto claim = std::find_if(claims_.begin(), claims_.end(),
                                  [&t](const Claim& c) { return c.touchId == t.id; });
        if (phase == TOUCH_BEGAN) {
            if (claim != claims_.end()) {
                claims_.erase(claim);
            }
            bool taken = false;
            for (Node* n : nodes) {
                auto* menu = dynamic_cast<Menu*>(n);
                if (menu != nullptr && menu->isRunning() && menu->touchBegan(t)) {
                    claims_.push_back({t.id, menu});
                    taken = true;
                    break;
                }
            }
            if (!taken) {
                rest.push_back(t);
            }
            continue;
        }
        if (claim == claims_.end()) {
            rest.push_back(t);
            continue;
        }
        Node* owner = claim->menu;
        const bool reachable = contains(nodes, owner);
        if (phase == TOUCH_ENDED || phase == TOUCH_CANCELLED || !reachable) {
            claims_.erase(claim);
        }
        if (!reachable) {
            // Gone from the screen since it claimed the touch: nothing to tell. Under a modal
            // overlay opened since: the press is called off, so the button does not stay down.
            if (everything.empty()) {
                if (running_) {
                    collect(*running_, everything);
                }
                if (overlay_) {
                    collect(*overlay_, everything);
                }
            }
            if (contains(everything, owner)) {
                if (auto* menu = dynamic_cast<Menu*>(owner)) {
                    menu->touchCancelled(t);
                }
            }
            continue;
        }
        auto* menu = dynamic_cast<Menu*>(owner);
        if (menu == nullptr) {
            continue;
        }
        if (phase == TOUCH_MOVED) {
            menu->touchMoved(t);
        } else if (phase == TOUCH_ENDED) {
            menu->touchEnded(t);
        } else {
            menu->touchCancelled(t);
        }
    }
    if (!rest.empty()) {
        if (!overlayModal_ && running_ && !hasNext_) {
            for (const Touch& t : rest) {
                if (phase == TOUCH_BEGAN) {
                    if (std::find(sceneTouches_.begin(), sceneTouches_.end(), t.id) ==
                        sceneTouches_.end()) {
                        sceneTouches_.push_back(t.id);
                    }
                } else if (phase != TOUCH_MOVED) {
                    std::erase(sceneTouches_, t.id);
                }
            }
        } else if (overlayModal_ && running_ && !hasNext_ && !sceneTouches_.empty()) {
            // A finger the scene saw go down when the overlay turned modal: the scene hears
            // it called off, so it does not wait for its end forever; the overlay never saw it.
            std::vector<Touch>& lost = buf.lost;
            lost.clear();
            std::erase_if(rest, [&](const Touch& t) {
                if (std::find(sceneTouches_.begin(), sceneTouches_.end(), t.id) ==
                    sceneTouches_.end()) {
                    return false;
                }
                std::erase(sceneTouches_, t.id);
                lost.push_back(t);
                return true;
            });
            if (!lost.empty()) {
                std::vector<Node*>& sceneNodes = buf.everything;
                sceneNodes.clear();
                collect(*running_, sceneNodes);
                std::reverse(sceneNodes.begin(), sceneNodes.end());
                deliverTouches(sceneNodes, lost, TOUCH_CANCELLED);
            }
        }
        if (!rest.empty()) {
            deliverTouches(nodes, rest, phase);
        }
    }
    --dispatching_;
}

void Director::deliverTouches(const std::vector<Node*>& nodes, const std::vector<Touch>& touches,
                              int phase) {
    for (Node* n : nodes) {
        // Indexes: a handler may add listeners; removed ones are kept alive until the
        // call-backs end.
        for (std::size_t i = 0; i < n->touchListeners_.size() && n->isRunning(); ++i) {
            TouchListener& l = *n->touchListeners_[i];
            TouchListener::Handler& slot = phase == TOUCH_BEGAN   ? l.onTouchesBegan
                                           : phase == TOUCH_MOVED ? l.onTouchesMoved
                                           : phase == TOUCH_ENDED ? l.onTouchesEnded
                                                                  : l.onTouchesCancelled;
            runHandler(slot, touches);
        }
    }
}

void Director::dispatchKey(int keyCode, bool pressed) {
    CallbackScope scope;
    ++dispatching_;
    InputBuffers spare;
    InputBuffers& buf = inputBuffers(spare);
    collectInputNodes(buf.nodes);
    for (Node* n : buf.nodes) {
        for (std::size_t i = 0; i < n->keyListeners_.size() && n->isRunning(); ++i) {
            KeyListener& l = *n->keyListeners_[i];
            runHandler(pressed ? l.onKeyPressed : l.onKeyReleased, keyCode);
        }
    }
    --dispatching_;
}

void Director::retireListeners(std::vector<std::unique_ptr<TouchListener>>& touch,
                               std::vector<std::unique_ptr<KeyListener>>& keys) {
    if (callbackDepth_ > 0) {
        for (auto& l : touch) {
            retiredTouchListeners_.push_back(std::move(l));
        }
        for (auto& l : keys) {
            retiredKeyListeners_.push_back(std::move(l));
        }
    }
    touch.clear();
    keys.clear();
}

// --- reset ------------------------------------------------------------------------------

void Director::reset() {
    {
        CallbackScope scope;
        if (running_) {
            if (!hasNext_) {
                running_->startExit();
            }
            running_->exitTree();
            retire(std::move(running_));
        }
        retire(std::move(next_));
        hasNext_ = false;
        if (overlay_) {
            overlay_->removeAllChildren();
            overlay_->removeAllListeners();
        }
        claims_.clear();
        sceneTouches_.clear();
    }
    scheduler_.unscheduleAll();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.clear();
    }
    view_.reset();
    overlayModal_ = false;
    safeAreaSet_ = false;
    animationInterval_ = 1.0 / 60.0;
    time_ = 0.0;
    frames_ = 0;
    animating_ = true;
    endRequested_ = false;
    displayStats_ = false;
    drawList_.clear();
}

}  // namespace engine
