/*
 * Keeps a tree of nodes in which each parent owns its children, and carries placement, drawing,
 * entry and exit, actions and scheduled call-backs through it. Adding a child to a running parent
 * enters it at once, and removing it runs its exit hooks before ownership passes to the Director.
 * Children and actions may change while they are being walked: counters of open walks make
 * removals leave null holes or dead slots, which the outermost walk clears. Child order is a
 * cache, sorted again when marked dirty and no walk is open.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/director.h"
#include "engine/draw_list.h"

namespace engine {

namespace {
// One counter serves all nodes, so no two arrivals are equal and sorting by z order and then
// arrival leaves no ties.
std::uint64_t nextArrival() {
    static std::uint64_t arrival = 0;
    return ++arrival;
}
Scheduler& sched() {
    return Director::instance().scheduler();
}
}  // namespace

Node::Node() : arrival_(nextArrival()) {}

// Runs no exit hooks; it only takes the node's raw pointer back from the scheduler and the
// Director before the node is gone.
Node::~Node() {
    Director& d = Director::instance();
    if (hasSchedule_) {
        d.scheduler().unscheduleAllForTarget(this);
    }
    if (inActionList_) {
        d.unregisterActionNode(this);
    }
    // Children go first so that none outlives the parent pointer it holds.
    children_.clear();
}

// --- children ---------------------------------------------------------------------------

void Node::adoptChild(std::unique_ptr<Node> child, int zOrder) {
    if (!child) {
        return;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    // Renewed on adoption, so that ties in z order follow the order of adding, not of
    // construction.
    raw->arrival_ = nextArrival();
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    if (running_) {
        CallbackScope scope;
        raw->enterTree();
        // If the parent's own entry is not finished yet, the child waits for the parent's
        // finishEntry to reach it.
        if (entryFinished_) {
            raw->finishEntry();
        }
    }
}

// The exit hooks run while the child is still attached, so they can reach its parent. A null
// pointer or a child of another node is ignored.
void Node::removeChild(Node* child) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    CallbackScope scope;
    if (child->running_) {
        child->startExit();
        child->exitTree();
    }
    // The hooks may have changed the children; look the child up again.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    // A hook has already removed the child, and that inner call did the rest.
    if (it == children_.end()) {
        return;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    owned->parent_ = nullptr;
    // During a walk the moved-out slot stays as a null hole, because erasing it would shift later
    // children down one index and the walk would skip one.
    if (walking_ > 0) {
        hasHoles_ = true;
    } else {
        children_.erase(it);
    }
    Director::instance().retire(std::move(owned));
}

void Node::removeAllChildren() {
    CallbackScope scope;
    // One at a time from the back: a hook may remove or add siblings meanwhile.
    for (;;) {
        Node* last = nullptr;
        // Null holes are stepped over, since during a walk removeChild does not shorten the list.
        // The search starts afresh each time because the hooks may have changed it.
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            if (*it) {
                last = it->get();
                break;
            }
        }
        if (last == nullptr) {
            break;
        }
        removeChild(last);
    }
}

void Node::removeFromParent() {
    if (parent_ != nullptr) {
        parent_->removeChild(this);
    }
}

void Node::sortIfDirty() const {
    // Sorting keeps the same children: the order is a cache of the z orders.
    if (childrenDirty_ && walking_ == 0) {
        const_cast<Node*>(this)->sortChildren();
    }
}

// Only addresses are compared, so the pointer may be to a node that no longer exists. Null must be
// refused first, or it would match a hole left during a walk.
bool Node::hasChild(const Node* child) const {
    return child != nullptr &&
           std::any_of(children_.begin(), children_.end(),
                       [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
}

// Returns a copy of the list without holes, so the caller may add or remove children while going
// through it. The nodes are still owned by this parent.
std::vector<Node*> Node::getChildren() const {
    sortIfDirty();
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) {
        if (c) {
            out.push_back(c.get());
        }
    }
    return out;
}

std::size_t Node::childCount() const {
    return static_cast<std::size_t>(
        std::count_if(children_.begin(), children_.end(),
                      [](const std::unique_ptr<Node>& c) { return c != nullptr; }));
}

// The arrival number is kept, so a node raised and later put back to its old z order returns to
// its former place among its equals. The parent sorts later, not here.
void Node::setLocalZOrder(int z) {
    if (z == zOrder_) {
        return;
    }
    zOrder_ = z;
    if (parent_ != nullptr) {
        parent_->childrenDirty_ = true;
    }
}

void Node::sortChildren() {
    // Must come first: the comparison below reads through both pointers and a hole would be null.
    // For example, z 0 arrival 5, z 0 arrival 7 and z -1 arrival 9 sort to arrivals 9, 5, 7.
    compactChildren();
    // Arrival order breaks ties, so equal z keeps the later child above; std::sort does not
    // allocate, which keeps the frame free of heap traffic.
    std::sort(children_.begin(), children_.end(),
              [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                  return a->zOrder_ < b->zOrder_ ||
                         (a->zOrder_ == b->zOrder_ && a->arrival_ < b->arrival_);
              });
    childrenDirty_ = false;
}

void Node::compactChildren() {
    if (hasHoles_) {
        std::erase_if(children_, [](const std::unique_ptr<Node>& c) { return c == nullptr; });
        hasHoles_ = false;
    }
}

void Node::forEachChild(const std::function<void(Node&)>& fn) {
    // Only the outermost walk sorts; reordering under an open walk would make its index skip some
    // children and repeat others.
    if (walking_ == 0 && childrenDirty_) {
        sortChildren();
    }
    ++walking_;
    // Indexes: children added meanwhile land at the end and are visited too; removed
    // ones leave a hole until the walk ends.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        if (c != nullptr) {
            fn(*c);
        }
    }
    --walking_;
    // Walks nest when a hook walks the same node again, so holes are closed only when the last one
    // ends.
    if (walking_ == 0) {
        compactChildren();
    }
}

// --- placement --------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    const float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = rotation_ == 0.0f ? 1.0f : std::cos(rad);
    const float sn = rotation_ == 0.0f ? 0.0f : std::sin(rad);
    // Clockwise on a y-up screen.
    Affine m;
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // The shift places the anchor point, not the corner, at the position. With size 100 x 40,
    // anchor 0.5, 0.5, scale 2, no rotation and position 300, 200, the anchor is 50, 20 and the
    // shift is 300 - 100 = 200 and 200 - 40 = 160.
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. Nothing is cached: the cost grows with depth.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        m = p->nodeToParentTransform() * m;
    }
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// The box is in the parent's space and covers this node's content size, not its children. All four
// corners are needed because rotation can make any of them the extreme: 100 x 40 turned by 90
// degrees gives about 40 x 100.
Rect Node::getBoundingBox() const {
    const Affine m = nodeToParentTransform();
    const Vec2 corners[4] = {m.apply({0.0f, 0.0f}), m.apply({contentSize_.width, 0.0f}),
                             m.apply({0.0f, contentSize_.height}),
                             m.apply({contentSize_.width, contentSize_.height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

// One hidden ancestor is enough to hide the node. Opacity is not considered.
bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// --- lifecycle --------------------------------------------------------------------------

void Node::enterTree() {
    if (running_) {
        return;
    }
    // Set before the hook, so that a child added inside onEnter enters at once; the walk in
    // Node::onEnter then finds it running and passes over it.
    running_ = true;
    setRunningState(true);
    onEnter();
}

void Node::finishEntry() {
    if (!running_ || entryFinished_) {
        return;
    }
    entryFinished_ = true;
    onEntryFinished();
}

// removeChild calls this ahead of exitTree, so the subtree hears of the exit while it is still
// running.
void Node::startExit() {
    if (running_ && !exiting_) {
        onExitStarted();
    }
}

void Node::exitTree() {
    // A hook that removes its own node while that node is already leaving must not start
    // the exit again.
    if (!running_ || exiting_) {
        return;
    }
    exiting_ = true;
    // The node still counts as running during the hook; the flags drop and its schedules pause
    // afterwards. They are paused rather than removed, so entering again resumes them.
    onExit();
    exiting_ = false;
    running_ = false;
    entryFinished_ = false;
    setRunningState(false);
}

void Node::setRunningState(bool running) {
    if (hasSchedule_) {
        if (running) {
            sched().resumeTarget(this);
        } else {
            sched().pauseTarget(this);
        }
    }
}

// This walk is what carries entry down the tree, so an override has to call it or the children
// never enter. The three hooks below work the same way.
void Node::onEnter() {
    forEachChild([](Node& c) { c.enterTree(); });
}

void Node::onEntryFinished() {
    forEachChild([](Node& c) { c.finishEntry(); });
}

void Node::onExitStarted() {
    forEachChild([](Node& c) { c.startExit(); });
}

void Node::onExit() {
    forEachChild([](Node& c) { c.exitTree(); });
}

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        return nullptr;
    }
    Action* raw = action.get();
    raw->start(this);
    // Started before it is stored. When called from inside stepActions, the new slot lands at the
    // end and is stepped in that same pass, as the loop reads the size afresh.
    actions_.push_back({std::move(action), false});
    if (!inActionList_) {
        Director::instance().registerActionNode(this);
        inActionList_ = true;
    }
    return raw;
}

void Node::stopAllActions() {
    for (auto& slot : actions_) {
        slot.action->cancel();
        slot.dead = true;
    }
    // While stepActions is running, the slots are only marked dead: erasing them would destroy the
    // action whose step is still on the call stack. The outermost stepActions erases them at its
    // end.
    if (actionWalking_ == 0) {
        actions_.clear();
    }
}

void Node::stopAction(Action* action) {
    for (auto& slot : actions_) {
        if (slot.action.get() == action) {
            slot.action->cancel();
            slot.dead = true;
        }
    }
    if (actionWalking_ == 0) {
        std::erase_if(actions_, [](const ActionSlot& s) { return s.dead; });
    }
}

// Slots stopped or finished during a walk may still be in the list, so its size would count too
// many.
std::size_t Node::numberOfRunningActions() const {
    return static_cast<std::size_t>(std::count_if(actions_.begin(), actions_.end(),
                                                  [](const ActionSlot& s) { return !s.dead; }));
}

void Node::stepActions(float dt) {
    // Actions of a node outside the running tree keep their place and go on from there once it
    // runs again.
    if (!running_ || actions_.empty()) {
        return;
    }
    ++actionWalking_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].dead) {
            continue;
        }
        // The action object stays put even if the slot vector grows during the step.
        Action* a = actions_[i].action.get();
        a->step(dt);
        if (a->isDone()) {
            actions_[i].dead = true;
        }
        // A step may have taken the node out of the tree; the actions after it then wait.
        if (!running_) {
            break;
        }
    }
    --actionWalking_;
    if (actionWalking_ == 0) {
        std::erase_if(actions_, [](const ActionSlot& s) { return s.dead; });
    }
}

// --- scheduling -------------------------------------------------------------------------

void Node::scheduleUpdate() {
    hasSchedule_ = true;
    sched().scheduleUpdate(this, 0, false);
    // Scheduling is allowed before the node enters the tree: the target stays paused until
    // enterTree resumes it.
    if (!running_) {
        sched().pauseTarget(this);
    }
}

void Node::unscheduleUpdate() {
    sched().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval,
                    unsigned repeat, float delay, bool paused) {
    hasSchedule_ = true;
    sched().schedule(std::move(fn), this, key, interval, repeat, delay, paused);
    if (!running_) {
        sched().pauseTarget(this);
    }
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval) {
    schedule(std::move(fn), key, interval, REPEAT_FOREVER, 0.0f, false);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), key, 0.0f, 0, delay, false);
}

void Node::unschedule(const std::string& key) {
    sched().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    // Keeps the per-frame step, as the name says: only the keyed call-backs go.
    const bool hadUpdate = sched().isUpdateScheduled(this);
    sched().unscheduleAllForTarget(this);
    if (hadUpdate) {
        scheduleUpdate();
    }
}

bool Node::isScheduled(const std::string& key) const {
    return sched().isScheduled(key, this);
}

// --- input ------------------------------------------------------------------------------

TouchListener* Node::addTouchListener(std::unique_ptr<TouchListener> listener) {
    TouchListener* raw = listener.get();
    if (raw != nullptr) {
        touchListeners_.push_back(std::move(listener));
    }
    return raw;
}

KeyListener* Node::addKeyListener(std::unique_ptr<KeyListener> listener) {
    KeyListener* raw = listener.get();
    if (raw != nullptr) {
        keyListeners_.push_back(std::move(listener));
    }
    return raw;
}

void Node::removeAllListeners() {
    Director::instance().retireListeners(touchListeners_, keyListeners_);
}

// --- drawing ----------------------------------------------------------------------------

void Node::draw(DrawList& /*list*/, const Affine& /*world*/, std::uint8_t /*opacity*/) {}

// Draws children with negative z order, then the node itself, then the rest, which puts z -1
// behind the node and z 0 in front of it. Hiding a node skips its whole subtree.
void Node::visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity) {
    if (!visible_) {
        return;
    }
    if (childrenDirty_ && walking_ == 0) {
        sortChildren();
    }
    const Affine world = parentWorld * nodeToParentTransform();
    // Opacities multiply down the tree, and adding 127 rounds to the nearest step: 200 under 200
    // gives 40127 / 255 = 157, where plain division would give 156. Full opacity stays 255.
    const auto opacity = static_cast<std::uint8_t>((opacity_ * parentOpacity + 127) / 255);
    std::size_t i = 0;
    const std::size_t n = children_.size();
    for (; i < n; ++i) {
        Node* c = children_[i].get();
        if (c == nullptr) {
            continue;
        }
        // The list is sorted by z order, so the first child at 0 or above ends the part behind the
        // node, and the second loop goes on from the same index.
        if (c->zOrder_ >= 0) {
            break;
        }
        c->visit(list, world, opacity);
    }
    draw(list, world, opacity);
    for (; i < n; ++i) {
        if (Node* c = children_[i].get()) {
            c->visit(list, world, opacity);
        }
    }
}

}  // namespace engine
