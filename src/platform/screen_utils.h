// Screen geometry shared by every screen: the visible area and safe area in design units,
// the device screen size, the banner size and the two pixel anchors of a top or bottom
// banner. The engine gives the visible area; the host reports the safe rectangle through
// the exported nativeSetSafeArea and answers the screen-size and density queries.
// Depends on: NativeBridge (platform/native_bridge.h) and the engine's plain types; the
// engine's director only in screen_engine.cpp (the constructor and currentEngineValues()).
#pragma once

#include <jni.h>

#include <atomic>

#include "engine/types.h"

class ScreenUtils {
  public:
    // What the engine knows of the screen, in design units (frame size in pixels).
    struct EngineValues {
        engine::Rect visibleRect;
        engine::Rect safeArea;
        engine::Size frameSize;
    };

    // Takes the engine values unless the geometry is already complete.
    ScreenUtils();
    virtual ~ScreenUtils();

    // The engine values taken and the host's safe area reported.
    static bool isInitialized();
    // The host's answers in device pixels; 0 when the host cannot answer.
    static int getScreenWidth();
    static int getScreenHeight();

    // The safe rectangle in device pixels, origin top left, y down (right and bottom are
    // edges, not insets). Any thread; a report before the engine values were taken is
    // applied by the next construction.
    static void setSafeAreaByAndroidDevice(int left, int top, int right, int bottom);
    // Banner size and anchors from the current safe area.
    static void initBannerAndroid();

    // The seam to the engine: the constructor passes currentEngineValues() here.
    static void takeEngineValues(const EngineValues& values);
    // The engine director's visible area, safe area and view frame size.
    static EngineValues currentEngineValues();

    static std::atomic<bool> _isInitialized[2];
    static engine::Rect _visibleRect;
    static engine::Rect _safeArea;
    static engine::Size _frameSize;
    static engine::Size _originSize;
    static engine::Size _bannerSizeDP;
    static engine::Size _bannerSizeGL;
    static engine::Vec2 _bannerPositionTopByOriginSize;
    static engine::Vec2 _bannerPositionBottomByOriginSize;
};

extern "C" JNIEXPORT void JNICALL Java_com_zirevudezidi_utils_ScreenUtils_nativeSetSafeArea(
    JNIEnv* env, jclass clazz, jint left, jint top, jint right, jint bottom);
