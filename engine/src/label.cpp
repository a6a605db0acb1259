#include "engine/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/draw_list.h"
#include "fonts.h"

namespace engine {

// The text's pixels, white on transparent (the colour is a tint), rendered only when a
// renderer asks: offscreen frames never do, so a label changing every frame costs a
// measurement, not a rasterisation.
// The font is found and opened once, when the label is made; a text change only measures.
class TextImage : public Image {
  public:
    explicit TextImage(TTF_Font* font) : font_(font) {}

    void setText(const std::string& text) {
        // Assigning keeps the buffer, so a text no longer than an earlier one allocates nothing.
        text_ = text;
        int w = 0;
        int h = 0;
        if (font_ != nullptr) {
            if (text_.empty()) {
                h = TTF_FontHeight(font_);
            } else if (TTF_SizeUTF8(font_, text_.c_str(), &w, &h) != 0) {
                w = h = 0;
            }
        }
        setSize({static_cast<float>(w), static_cast<float>(h)});
        stale_ = true;
    }

    SDL_Surface* surface() const override {
        if (stale_) {
            stale_ = false;
            auto* self = const_cast<TextImage*>(this);
            SDL_Surface* out = nullptr;
            if (font_ != nullptr && !text_.empty()) {
                SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text_.c_str(), {255, 255, 255, 255});
                if (s != nullptr) {
                    out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(s);
                }
            }
            if (out != nullptr) {
                self->setSurface(out);
            } else {
                if (surface_ != nullptr) {
                    SDL_FreeSurface(surface_);
                }
                self->surface_ = nullptr;
                self->bumpVersion();
            }
        }
        return surface_;
    }

  private:
    TTF_Font* const font_;
    std::string text_;
    mutable bool stale_ = true;
};

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontName,
                                     float fontSize) {
    return std::make_unique<Label>(text, fontName, fontSize);
}

namespace {
TTF_Font* openFont(const std::string& fontName, float fontSize) {
    const int points = std::max(1, static_cast<int>(std::lround(fontSize)));
    return fonts::open(fonts::resolve(fontName), points);
}
}  // namespace

Label::Label(const std::string& text, const std::string& fontName, float fontSize)
    : text_(text),
      fontName_(fontName),
      fontSize_(fontSize),
      image_(std::make_unique<TextImage>(openFont(fontName, fontSize))) {
    refresh();
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    refresh();
}

void Label::setTextColor(Color color) {
    textColor_ = color;
}

void Label::refresh() {
    image_->setText(text_);
    setContentSize(image_->size());
}

void Label::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (image_->empty() || text_.empty() || opacity == 0) {
        return;
    }
    const Color tint = getColor();
    Color c{static_cast<std::uint8_t>(textColor_.r * tint.r / 255),
            static_cast<std::uint8_t>(textColor_.g * tint.g / 255),
            static_cast<std::uint8_t>(textColor_.b * tint.b / 255),
            static_cast<std::uint8_t>((textColor_.a * opacity + 127) / 255)};
    const Size s = image_->size();
    list.add({image_.get(), world, s.width, s.height, c});
}

}  // namespace engine
