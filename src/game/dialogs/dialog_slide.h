// The slide of a dialog's pictures: each waits beyond the right edge while the dialog is
// closed, moves in and out by whole groups, and goes back to its waiting place when a slide
// ends (a closing slide started in the middle of the opening one ends elsewhere).
// Depends on the engine's nodes only; main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/node.h"
#include "engine/types.h"

struct SlideItem {
    engine::Node* node = nullptr;
    std::int32_t group = 0;
    // Where it waits while the dialog is closed.
    engine::Vec2 waiting;
};

template <std::size_t N>
struct DialogSlide {
    std::array<SlideItem, N> items{};

    // Moves every item of a group right by dx (negative: left).
    void moveGroup(std::int32_t group, float dx) {
        for (SlideItem& s : items) {
            if (s.group == group) {
                move(s, dx);
            }
        }
    }
    // Moves every item right by dx (negative: left).
    void moveAll(float dx) {
        for (SlideItem& s : items) {
            move(s, dx);
        }
    }
    // Remembers where every item waits (called once they are placed there).
    void rememberWaiting() {
        for (SlideItem& s : items) {
            if (s.node != nullptr) {
                s.waiting = s.node->getPosition();
            }
        }
    }
    // Every item back at its waiting place.
    void putAway() {
        for (SlideItem& s : items) {
            if (s.node != nullptr) {
                s.node->setPosition(s.waiting);
            }
        }
    }

  private:
    static void move(SlideItem& s, float dx) {
        if (s.node != nullptr) {
            const engine::Vec2 at = s.node->getPosition();
            s.node->setPosition(at.x + dx, at.y);
        }
    }
};
