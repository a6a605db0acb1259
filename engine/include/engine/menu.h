// Menus: buttons with a normal and a selected picture, and the menu that routes touches to
// them. Depends on node.h and image.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/node.h"

namespace engine {

// A picture that can be pressed. Shows its selected picture while pressed. Placed by its
// centre; its content size is that of the picture shown.
class MenuItem : public Node {
  public:
    using Handler = std::function<void(MenuItem*)>;

    static std::unique_ptr<MenuItem> create(const std::string& normalPath,
                                            const std::string& selectedPath,
                                            Handler onActivate = {});
    MenuItem() = default;

    // Replace the pictures at run time (also while pressed).
    void setNormalImage(const std::string& path);
    void setSelectedImage(const std::string& path);
    const std::string& normalImage() const { return normalPath_; }
    const std::string& selectedImage() const { return selectedPath_; }
    void setCallback(Handler onActivate);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Menu use: pressing, releasing off the item, releasing on it (fires the call-back).
    void selected();
    void unselected();
    void activate();
    // True when the world point lies on the item's picture.
    bool hitTest(Vec2 world) const;

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

  private:
    void refreshSize();

    std::string normalPath_;
    std::string selectedPath_;
    std::shared_ptr<const Image> normalImg_;
    std::shared_ptr<const Image> selectedImg_;
    // Shared so a press holds it without copying: the handler may replace itself or remove
    // the item while it runs.
    std::shared_ptr<const Handler> onActivate_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Holds menu items and routes touches to them: a touch that begins on the topmost visible
// enabled item is claimed (no other listener sees it), shows that item's selected picture
// while the finger stays on it, and fires the item when released on it. One touch at a
// time. Placed by its bottom-left corner at (0, 0), so items use screen positions.
class Menu : public Node {
  public:
    Menu();
    static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Touch routing, called by the director: began returns true when the menu claims it.
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);

    void onEnter() override;
    void onExit() override;

  private:
    MenuItem* itemAt(Vec2 world);
    bool holds(const MenuItem* item) const;

    MenuItem* active_ = nullptr;
    int activeTouch_ = -1;
    bool enabled_ = true;
};

}  // namespace engine
