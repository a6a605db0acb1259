#include "engine/menu.h"

#include <cmath>

#include "engine/director.h"
#include "engine/draw_list.h"

namespace engine {

// --- MenuItem ---------------------------------------------------------------------------

std::unique_ptr<MenuItem> MenuItem::create(const std::string& normalPath,
                                           const std::string& selectedPath, Handler onActivate) {
    auto item = std::make_unique<MenuItem>();
    item->setNormalImage(normalPath);
    item->setSelectedImage(selectedPath);
    item->setCallback(std::move(onActivate));
    return item;
}

namespace {

// Room for any picture path of the game: an item that swaps its pictures in play (a switch
// turned off, a tile's number, a ring's frames) never grows its path in that frame.
constexpr std::size_t kPicturePathRoom = 47;

void keepPath(std::string& into, const std::string& path) {
    if (into.capacity() < kPicturePathRoom) {
        into.reserve(kPicturePathRoom);
    }
    into = path;
}

}  // namespace

void MenuItem::setNormalImage(const std::string& path) {
    if (normalImg_ && path == normalPath_) {
        return;
    }
    keepPath(normalPath_, path);
    normalImg_ = ImageCache::get(path);
    refreshSize();
}

void MenuItem::setSelectedImage(const std::string& path) {
    if (selectedImg_ && path == selectedPath_) {
        return;
    }
    keepPath(selectedPath_, path);
    selectedImg_ = path.empty() ? nullptr : ImageCache::get(path);
    refreshSize();
}

void MenuItem::refreshSize() {
    // The item's size is that of its normal picture, so that pressing does not move it.
    if (normalImg_) {
        setContentSize(normalImg_->size());
    }
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        selected_ = false;
    }
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (enabled_ && onActivate_) {
        const std::shared_ptr<const Handler> fn = onActivate_;
        (*fn)(this);
    }
}

void MenuItem::setCallback(Handler onActivate) {
    onActivate_ = onActivate ? std::make_shared<const Handler>(std::move(onActivate)) : nullptr;
}

bool MenuItem::hitTest(Vec2 world) const {
    const Size s = getContentSize();
    if (s.width <= 0.0f || s.height <= 0.0f) {
        return false;
    }
    const Affine m = nodeToWorldTransform();
    // Scaled to nothing, it covers nothing (its inverse would be taken as the identity).
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) {
        return false;
    }
    return Rect{{0.0f, 0.0f}, s}.contains(m.inverse().apply(world));
}

void MenuItem::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    const Image* img = normalImg_.get();
    if (selected_ && selectedImg_ && !selectedImg_->empty()) {
        img = selectedImg_.get();
    }
    if (img == nullptr || img->empty() || opacity == 0) {
        return;
    }
    Color c = getColor();
    c.a = opacity;
    // A selected picture of another size stays centred on the item.
    const Size box = getContentSize();
    const Size s = img->size();
    Affine m = world;
    if (s.width != box.width || s.height != box.height) {
        m = world * Affine{1.0f,
                           0.0f,
                           0.0f,
                           1.0f,
                           (box.width - s.width) * 0.5f,
                           (box.height - s.height) * 0.5f};
    }
    list.add({img, m, s.width, s.height, c});
}

// --- Menu -------------------------------------------------------------------------------

Menu::Menu() {
    ignoreAnchorForPosition();
    setContentSize(Director::instance().visibleSize());
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled && active_ != nullptr) {
        if (holds(active_)) {
            active_->unselected();
        }
        active_ = nullptr;
        activeTouch_ = -1;
    }
}

bool Menu::holds(const MenuItem* item) const {
    // Compares pointers only: a removed item may already be gone.
    return hasChild(item);
}

MenuItem* Menu::itemAt(Vec2 world) {
    Node* hit = topmostChild([world](Node& n) {
        auto* item = dynamic_cast<MenuItem*>(&n);
        return item != nullptr && item->isVisible() && item->isEnabled() && item->hitTest(world);
    });
    return static_cast<MenuItem*>(hit);
}

bool Menu::touchBegan(const Touch& touch) {
    if (!enabled_ || activeTouch_ != -1 || !isRunning() || !isVisibleInTree()) {
        return false;
    }
    MenuItem* item = itemAt(touch.location);
    if (item == nullptr) {
        return false;
    }
    active_ = item;
    activeTouch_ = touch.id;
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (touch.id != activeTouch_ || !holds(active_)) {
        return;
    }
    // The touch stays with the item it began on: pressed while the finger is on it.
    if (itemAt(touch.location) == active_) {
        active_->selected();
    } else {
        active_->unselected();
    }
}

void Menu::touchEnded(const Touch& touch) {
    if (touch.id != activeTouch_) {
        return;
    }
    MenuItem* item = active_;
    active_ = nullptr;
    activeTouch_ = -1;
    if (!holds(item)) {
        return;
    }
    item->unselected();
    // The release point decides, whether or not a move reported it first.
    if (itemAt(touch.location) == item) {
        item->activate();
    }
}

void Menu::touchCancelled(const Touch& touch) {
    if (touch.id != activeTouch_) {
        return;
    }
    if (holds(active_)) {
        active_->unselected();
    }
    active_ = nullptr;
    activeTouch_ = -1;
}

void Menu::onEnter() {
    Node::onEnter();
}

void Menu::onExit() {
    if (holds(active_)) {
        active_->unselected();
    }
    active_ = nullptr;
    activeTouch_ = -1;
    Node::onExit();
}

}  // namespace engine
