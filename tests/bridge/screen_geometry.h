// Helpers for the screen-geometry tests: resetting the process-wide statics and an
// engine screen of a given design size and frame.
#pragma once

#include <gtest/gtest.h>

#include "platform/screen_utils.h"

inline void resetScreenUtils() {
    ScreenUtils::_isInitialized[0] = false;
    ScreenUtils::_isInitialized[1] = false;
    ScreenUtils::_visibleRect = {};
    ScreenUtils::_safeArea = {};
    ScreenUtils::_frameSize = {};
    ScreenUtils::_originSize = {};
    ScreenUtils::_bannerSizeGL = {};
    ScreenUtils::_bannerPositionTopByOriginSize = {};
    ScreenUtils::_bannerPositionBottomByOriginSize = {};
}

// The engine's view: visible area from the origin, the engine's own safe area the whole
// of it unless given.
inline ScreenUtils::EngineValues engineScreen(engine::Size design, engine::Size frame,
                                              engine::Rect safe = {}) {
    ScreenUtils::EngineValues v;
    v.visibleRect = {{0.0f, 0.0f}, design};
    v.safeArea = safe.size.width > 0.0f ? safe : v.visibleRect;
    v.frameSize = frame;
    return v;
}

inline void expectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.origin.x, x);
    EXPECT_FLOAT_EQ(r.origin.y, y);
    EXPECT_FLOAT_EQ(r.size.width, w);
    EXPECT_FLOAT_EQ(r.size.height, h);
}

inline void expectPoint(const engine::Vec2& p, float x, float y) {
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}
