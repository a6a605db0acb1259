// Shorthands that turn the drawing functions into table entries: a button spec and its
// pressed and disabled looks, panels, titles, captions. Used by the catalogue files only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "catalogue.h"
#include "widgets.h"

namespace pictures {

// Fields not set here keep ButtonSpec's defaults; the helpers below then adjust them.
inline ButtonSpec spec(Shape shape, Icon icon, std::string label, Rgb colour) {
    ButtonSpec s;
    s.shape = shape;
    s.icon = icon;
    s.label = std::move(label);
    s.colour = colour;
    return s;
}

// Takes the spec by value and returns the changed copy, so the caller's spec stays as it was and
// the helpers nest, as in pressed(badged(s, icon)).
inline ButtonSpec pressed(ButtonSpec s) {
    s.look = Look::Pressed;
    return s;
}

// Overwrites the same look field as pressed, so of the two the outermost call wins.
inline ButtonSpec disabled(ButtonSpec s) {
    s.look = Look::Disabled;
    return s;
}

inline ButtonSpec badged(ButtonSpec s, Icon badge) {
    s.badge = badge;
    return s;
}

inline ButtonSpec tagged(ButtonSpec s, Tag tag) {
    s.tag = tag;
    return s;
}

inline Painter button(ButtonSpec s) {
    // The lambda holds its own copy of the spec, because the painter runs after this function has
    // returned.
    return [s](cairo_t* cr, double w, double h) { drawButton(cr, w, h, s); };
}

// A button's normal and pressed pictures.
inline void addPair(std::vector<Picture>& out, const std::string& normal, const std::string& down,
                    int w, int h, const ButtonSpec& s) {
    // Both entries share size and spec and differ in name and look; the normal one keeps whatever
    // look s came with.
    out.push_back({normal, w, h, button(s)});
    out.push_back({down, w, h, button(pressed(s))});
}

inline Painter panel(std::string title, Rgb accent, double bandCentre) {
    // Captured by value: the parameters are gone by the time the painter is called.
    return [title, accent, bandCentre](cairo_t* cr, double w, double h) {
        drawPanel(cr, w, h, title, accent, bandCentre);
    };
}

inline Painter title(std::string text, Rgb fill, bool ribbon) {
    return [text, fill, ribbon](cairo_t* cr, double w, double h) {
        drawTitle(cr, w, h, text, fill, ribbon);
    };
}

inline Painter caption(std::string text, Rgb fill, bool capsule) {
    return [text, fill, capsule](cairo_t* cr, double w, double h) {
        drawCaption(cr, w, h, text, fill, capsule);
    };
}

inline Painter badge(Rgb colour, Icon icon, std::string text) {
    return [colour, icon, text](cairo_t* cr, double w, double h) {
        drawBadge(cr, w, h, colour, icon, text);
    };
}

inline Painter blocker(Rgb colour, double alpha) {
    return
        [colour, alpha](cairo_t* cr, double w, double h) { drawBlocker(cr, w, h, colour, alpha); };
}

}  // namespace pictures
