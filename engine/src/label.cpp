#include "engine/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/draw_list.h"
#include "fonts.h"

namespace engine {

namespace {

// Sizes of texts already measured in a font. SDL_ttf shapes every measurement through a
// HarfBuzz buffer it makes and frees (three allocations), so a label that goes back to a text
// it showed before (a counter passing a value again, a caption switched back and forth) reads
// the size from here instead. Fixed slots, each text in the one its hash picks, the later
// text taking it: nothing allocates. Fonts stay open for the life of the process, so a font
// pointer names one face and size. Texts longer than a slot holds are measured every time.
class TextSizes {
  public:
    bool find(TTF_Font* font, const std::string& text, int& w, int& h) const {
        const Entry& e = entries_[slot(font, text)];
        if (e.font != font || e.length != text.size() ||
            std::memcmp(e.text, text.data(), text.size()) != 0) {
            return false;
        }
        w = e.w;
        h = e.h;
        return true;
    }

    void store(TTF_Font* font, const std::string& text, int w, int h) {
        if (text.size() > kLongest) {
            return;
        }
        Entry& e = entries_[slot(font, text)];
        e.font = font;
        e.length = text.size();
        std::memcpy(e.text, text.data(), text.size());
        e.w = w;
        e.h = h;
    }

  private:
    static constexpr std::size_t kSlots = 512;
    static constexpr std::size_t kLongest = 40;

    struct Entry {
        TTF_Font* font = nullptr;
        std::size_t length = 0;
        char text[kLongest];
        int w = 0;
        int h = 0;
    };

    static std::size_t slot(TTF_Font* font, const std::string& text) {
        const std::size_t h = std::hash<std::string_view>{}(text) ^
                              (std::hash<const void*>{}(font)*0x9e3779b97f4a7c15ULL);
        return h % kSlots;
    }

    std::array<Entry, kSlots> entries_{};
};

TextSizes& textSizes() {
    static TextSizes sizes;
    return sizes;
}

// The size SDL_ttf gives the text in the font (0 x 0 when it cannot measure it).
void measure(TTF_Font* font, const std::string& text, int& w, int& h) {
    if (textSizes().find(font, text, w, h)) {
        return;
    }
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        w = h = 0;
        return;
    }
    textSizes().store(font, text, w, h);
}

}  // namespace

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
            } else {
                measure(font_, text_, w, h);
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
