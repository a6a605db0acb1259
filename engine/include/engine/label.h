// Labels: one line of text in a named system font, placed by its centre.
// Depends on node.h and image.h; text is drawn with SDL_ttf, kept out of this header.
#pragma once

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/node.h"

namespace engine {

class TextImage;

class Label : public Node {
  public:
    // fontName is a family name ("Arial" resolves to Liberation Sans, unknown names to
    // DejaVu Sans) or a path to a font file. fontSize in design units.
    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontName,
                                         float fontSize);
    Label(const std::string& text, const std::string& fontName, float fontSize);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color color);
    Color getTextColor() const { return textColor_; }
    float fontSize() const { return fontSize_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

  private:
    void refresh();

    std::string text_;
    std::string fontName_;
    float fontSize_;
    Color textColor_ = WHITE;
    std::unique_ptr<TextImage> image_;
};

}  // namespace engine
