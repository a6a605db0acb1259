#include "platform/screen_utils.h"

#include <cmath>
#include <mutex>

#include "platform/native_bridge.h"

namespace {

constexpr const char* kHostScreenUtils = "com/zirevudezidi/utils/ScreenUtils";

// Writers are scene constructions on the main thread and host reports on host threads.
std::mutex g_geometryMutex;

// A host report that came before the engine values were taken.
struct PendingReport {
    bool set = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};
PendingReport g_pending;

int convertDpToPixel(float dp) {
    return NativeBridge::callStaticIntMethod(kHostScreenUtils, "convertDpToPixel",
                                             static_cast<int>(dp));
}

// Pixels per design unit; 1 for an empty visible area so nothing divides by zero.
float pixelsPerUnit(float pixels, float units) {
    return units > 0.0f ? pixels / units : 1.0f;
}

// The host's screen size, or the engine view's frame when the host cannot answer (0).
engine::Size hostScreenOr(engine::Size fallback) {
    const int w = ScreenUtils::getScreenWidth();
    const int h = ScreenUtils::getScreenHeight();
    if (w <= 0 || h <= 0) {
        return fallback;
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void initBannerLocked() {
    const engine::Rect& visible = ScreenUtils::_visibleRect;
    const engine::Rect& safe = ScreenUtils::_safeArea;
    const float px = pixelsPerUnit(ScreenUtils::_frameSize.width, visible.size.width);
    const float py = pixelsPerUnit(ScreenUtils::_frameSize.height, visible.size.height);

    engine::Size& banner = ScreenUtils::_bannerSizeGL;
    banner.width = static_cast<float>(convertDpToPixel(ScreenUtils::_bannerSizeDP.width / px));
    banner.height = static_cast<float>(convertDpToPixel(ScreenUtils::_bannerSizeDP.height / py));

    const engine::Size screen = hostScreenOr(ScreenUtils::_frameSize);
    ScreenUtils::_originSize = screen;

    const float gapTop = std::fabs(visible.maxY() - safe.maxY());
    const float gapBottom = std::fabs(safe.minY() - visible.minY());
    const float x = (screen.width - px * banner.width) * 0.5f;
    ScreenUtils::_bannerPositionTopByOriginSize = {x, px * gapTop};
    ScreenUtils::_bannerPositionBottomByOriginSize = {
        x, screen.height - py * gapBottom - py * banner.height};

    // Last, so that a reader that sees the flag sees every value above.
    ScreenUtils::_isInitialized[1].store(true, std::memory_order_release);
}

void applyReportLocked(int left, int top, int right, int bottom) {
    const int w = ScreenUtils::getScreenWidth();
    const int h = ScreenUtils::getScreenHeight();
    if (w > 0 && h > 0) {
        const engine::Rect& visible = ScreenUtils::_visibleRect;
        ScreenUtils::_originSize = {static_cast<float>(w), static_cast<float>(h)};
        const float sx = visible.size.width / static_cast<float>(w);
        const float sy = visible.size.height / static_cast<float>(h);
        // Device pixels grow downward from the top; design units grow upward.
        const int topEdgeUp = h - top;
        const int bottomEdgeUp = h - bottom;
        ScreenUtils::_safeArea.origin = {visible.origin.x + sx * static_cast<float>(left),
                                         visible.origin.y + sy * static_cast<float>(bottomEdgeUp)};
        ScreenUtils::_safeArea.size = {static_cast<float>(std::abs(right - left)) * sx,
                                       static_cast<float>(std::abs(topEdgeUp - bottomEdgeUp)) * sy};
    }
    // A host that cannot measure its screen (0) gives a rectangle we cannot place: the
    // engine's safe area stays, and the banner is placed on the view's frame.
    initBannerLocked();
}

}  // namespace

std::atomic<bool> ScreenUtils::_isInitialized[2] = {false, false};
engine::Rect ScreenUtils::_visibleRect;
engine::Rect ScreenUtils::_safeArea;
engine::Size ScreenUtils::_frameSize;
engine::Size ScreenUtils::_originSize;
engine::Size ScreenUtils::_bannerSizeDP{320.0f, 50.0f};
engine::Size ScreenUtils::_bannerSizeGL;
engine::Vec2 ScreenUtils::_bannerPositionTopByOriginSize;
engine::Vec2 ScreenUtils::_bannerPositionBottomByOriginSize;

ScreenUtils::~ScreenUtils() = default;

bool ScreenUtils::isInitialized() {
    return _isInitialized[0].load(std::memory_order_acquire) &&
           _isInitialized[1].load(std::memory_order_acquire);
}

int ScreenUtils::getScreenWidth() {
    return NativeBridge::callStaticIntMethod(kHostScreenUtils, "getScreenWidth");
}

int ScreenUtils::getScreenHeight() {
    return NativeBridge::callStaticIntMethod(kHostScreenUtils, "getScreenHeight");
}

void ScreenUtils::takeEngineValues(const EngineValues& values) {
    std::lock_guard lock(g_geometryMutex);
    _safeArea = values.safeArea;
    _visibleRect = values.visibleRect;
    _frameSize = values.frameSize;
    _isInitialized[0].store(true, std::memory_order_release);
    if (g_pending.set) {
        g_pending.set = false;
        applyReportLocked(g_pending.left, g_pending.top, g_pending.right, g_pending.bottom);
    }
}

void ScreenUtils::setSafeAreaByAndroidDevice(int left, int top, int right, int bottom) {
    std::lock_guard lock(g_geometryMutex);
    if (!_isInitialized[0].load(std::memory_order_acquire)) {
        // Without the visible area the rectangle cannot be scaled yet.
        g_pending = {true, left, top, right, bottom};
        return;
    }
    applyReportLocked(left, top, right, bottom);
}

void ScreenUtils::initBannerAndroid() {
    std::lock_guard lock(g_geometryMutex);
    initBannerLocked();
}

extern "C" JNIEXPORT void JNICALL Java_com_zirevudezidi_utils_ScreenUtils_nativeSetSafeArea(
    JNIEnv* /*env*/, jclass /*clazz*/, jint left, jint top, jint right, jint bottom) {
    ScreenUtils::setSafeAreaByAndroidDevice(left, top, right, bottom);
}
