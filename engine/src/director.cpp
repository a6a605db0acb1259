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

Director::Director() {
    queue_.reserve(64);
    draining_.reserve(64);
    graveyard_.reserve(64);
    actionNodes_.reserve(256);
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

namespace {

// Every node under root in drawing order (lowest first), hidden ones included.
void collect(Node& node, std::vector<Node*>& out) {
    std::vector<Node*> kids = node.getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) {
        collect(*kids[i], out);
    }
    out.push_back(&node);
    for (; i < kids.size(); ++i) {
        collect(*kids[i], out);
    }
}

bool contains(const std::vector<Node*>& nodes, const Node* n) {
    return std::find(nodes.begin(), nodes.end(), n) != nodes.end();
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

void Director::dispatchTouches(const std::vector<Touch>& touches, int phase) {
    if (touches.empty()) {
        return;
    }
    CallbackScope scope;
    std::vector<Node*> nodes;
    collectInputNodes(nodes);

    std::vector<Node*> everything;
    std::vector<Touch> rest;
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
    if (rest.empty()) {
        return;
    }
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
        // A finger the scene saw go down when the overlay turned modal: the scene hears it
        // called off, so it does not wait for its end forever; the overlay never saw it.
        std::vector<Touch> lost;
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
            std::vector<Node*> sceneNodes;
            collect(*running_, sceneNodes);
            std::reverse(sceneNodes.begin(), sceneNodes.end());
            deliverTouches(sceneNodes, lost, TOUCH_CANCELLED);
        }
    }
    if (!rest.empty()) {
        deliverTouches(nodes, rest, phase);
    }
}

void Director::deliverTouches(const std::vector<Node*>& nodes, const std::vector<Touch>& touches,
                              int phase) {
    for (Node* n : nodes) {
        if (!n->isRunning()) {
            continue;
        }
        // Copies: a handler may remove its own listener or node.
        std::vector<TouchListener::Handler> handlers;
        for (const auto& l : n->touchListeners_) {
            const TouchListener::Handler& h = phase == TOUCH_BEGAN   ? l->onTouchesBegan
                                              : phase == TOUCH_MOVED ? l->onTouchesMoved
                                              : phase == TOUCH_ENDED ? l->onTouchesEnded
                                                                     : l->onTouchesCancelled;
            if (h) {
                handlers.push_back(h);
            }
        }
        for (auto& h : handlers) {
            h(touches);
        }
    }
}

void Director::dispatchKey(int keyCode, bool pressed) {
    CallbackScope scope;
    std::vector<Node*> nodes;
    collectInputNodes(nodes);
    for (Node* n : nodes) {
        if (!n->isRunning()) {
            continue;
        }
        std::vector<std::function<void(int)>> handlers;
        for (const auto& l : n->keyListeners_) {
            const auto& h = pressed ? l->onKeyPressed : l->onKeyReleased;
            if (h) {
                handlers.push_back(h);
            }
        }
        for (auto& h : handlers) {
            h(keyCode);
        }
    }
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
