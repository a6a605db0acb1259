// The background behind the board, the same for the game and the tutorial.

#include <memory>

#include "engine/menu.h"
#include "game/board/board_view.h"

namespace {

// The background picture is drawn for this aspect and over-fills the screen either way.
constexpr float kBackgroundAspect = 1.6f;

}  // namespace

engine::MenuItem* BoardView::addBackground(engine::Node& layer) const {
    const float f =
        kiv_rate >= kBackgroundAspect ? kiv_rate / kBackgroundAspect : kBackgroundAspect / kiv_rate;
    const std::size_t style = static_cast<std::size_t>(kiv_style) < imgBgKIV.size()
                                  ? static_cast<std::size_t>(kiv_style)
                                  : 0;
    const std::string& path = imgBgKIV[style];
    auto bg = engine::MenuItem::create(path, path);
    bg->setPosition(centerX, kiv_scrHeight * 0.5f);
    bg->setScale(2.0f * designScale * f);
    return layer.addChild(std::move(bg), 1);
}
