// The node tree: placement, look, children, lifecycle hooks, actions, scheduled call-backs
// and input listeners of everything on screen. Depends on types.h, action.h, input.h and
// scheduler.h. Main thread only.
//
// Conventions: design units are window pixels, origin bottom-left, y up; a node is placed
// by its anchor (its centre, except scenes, layers and menus, which are placed by their
// bottom-left corner); rotation in degrees, clockwise; opacity multiplies down the tree;
// a child with a higher z-order draws above, equal z-order: the later child above.
// The tree owns its children. Adding, removing, hiding or re-imaging nodes is safe from
// inside any call-back: a removed node leaves the tree at once (its exit hooks run) and is
// destroyed at a safe point, never while one of its own call-backs runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/input.h"
#include "engine/scheduler.h"
#include "engine/types.h"

namespace engine {

class DrawList;

class Node : public Updatable {
  public:
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // --- children -------------------------------------------------------------------------
    // Adds a child (the tree owns it) and returns it. When this node is running, the child
    // enters the tree at once (onEnter, then onEntryFinished).
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        adoptChild(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }
    void removeChild(Node* child);
    void removeAllChildren();
    void removeFromParent();
    Node* getParent() const { return parent_; }
    // The children in drawing order (lowest first).
    std::vector<Node*> getChildren() const;
    std::size_t childCount() const;
    // Without copying the list (touch handling runs every frame): whether `child` is one of
    // the children (pointers compared only), and the topmost child `pred` accepts.
    bool hasChild(const Node* child) const;
    template <class Pred>
    Node* topmostChild(Pred&& pred) const {
        sortIfDirty();
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            if (*it && pred(**it)) {
                return it->get();
            }
        }
        return nullptr;
    }

    // --- placement and look ---------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    float getScale() const { return scaleX_; }  // the x scale
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }  // clockwise
    float getRotation() const { return rotation_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    void setColor(Color c) { color_ = {c.r, c.g, c.b, 255}; }  // tint of pictures and text
    Color getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }  // (0.5, 0.5) = the centre
    Vec2 getAnchorPoint() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // A name scripts and the state dump find the node by ("" when unnamed).
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // The rectangle the node covers in its parent's space (unrotated content box scaled).
    Rect getBoundingBox() const;
    // Transforms between this node's space (origin at its content's bottom-left) and the
    // world (design units of the screen).
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Visible when it and all its ancestors are.
    bool isVisibleInTree() const;

    // --- lifecycle hooks (overrides call the base first: it forwards to the children) -----
    virtual void onEnter();          // entered a running tree
    virtual void onEntryFinished();  // its scene's entry is complete (right after onEnter)
    virtual void onExitStarted();    // about to leave (a replaced scene, a removed node)
    virtual void onExit();           // left the running tree
    bool isRunning() const { return running_; }

    // --- actions (stop when the node leaves the tree, go on if it enters again) ------------
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t numberOfRunningActions() const;

    // --- scheduling (paused while the node is out of the tree; gone when it is destroyed) --
    // Calls update(dt) once a frame (priority 0).
    void scheduleUpdate();
    void unscheduleUpdate();
    void update(float /*dt*/) override {}
    void schedule(std::function<void(float)> fn, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.0f);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- input -----------------------------------------------------------------------------
    // Listeners receive input while the node is running; the node owns them.
    TouchListener* addTouchListener(std::unique_ptr<TouchListener> listener);
    KeyListener* addKeyListener(std::unique_ptr<KeyListener> listener);
    void removeAllListeners();

    // --- drawing (engine use) --------------------------------------------------------------
    // Appends what this node itself shows; children are drawn by visit().
    virtual void draw(DrawList& list, const Affine& world, std::uint8_t opacity);
    void visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity);

    // Calls fn for each child in drawing order; safe when fn changes the children.
    void forEachChild(const std::function<void(Node&)>& fn);

  protected:
    // Scenes, layers and menus are placed by their bottom-left corner.
    void ignoreAnchorForPosition() { anchor_ = {0.0f, 0.0f}; }

  private:
    friend class Director;
    friend class NodeAccess;

    void adoptChild(std::unique_ptr<Node> child, int zOrder);
    void enterTree();
    void finishEntry();
    void exitTree();
    void startExit();
    void sortChildren();
    void sortIfDirty() const;
    void compactChildren();
    void setRunningState(bool running);
    void stepActions(float dt);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    struct ActionSlot {
        std::unique_ptr<Action> action;
        bool dead = false;
    };
    std::vector<ActionSlot> actions_;
    std::vector<std::unique_ptr<TouchListener>> touchListeners_;
    std::vector<std::unique_ptr<KeyListener>> keyListeners_;
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Color color_ = WHITE;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    bool entryFinished_ = false;
    bool exiting_ = false;
    bool childrenDirty_ = false;
    bool hasHoles_ = false;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    int walking_ = 0;
    int actionWalking_ = 0;
    bool inActionList_ = false;
    bool hasSchedule_ = false;
    std::uint64_t arrival_ = 0;
};

}  // namespace engine
