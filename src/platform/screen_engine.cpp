// The one place where the screen geometry reads the engine's director: every scene
// construction takes its values until the geometry is complete.
#include "engine/director.h"
#include "platform/screen_utils.h"

ScreenUtils::EngineValues ScreenUtils::currentEngineValues() {
    engine::Director& director = engine::Director::instance();
    EngineValues values;
    values.visibleRect = {director.visibleOrigin(), director.visibleSize()};
    values.safeArea = director.safeArea();
    // Before a view exists the design size is the window size, drawn 1:1.
    const engine::View* view = director.view();
    values.frameSize = view != nullptr ? view->frameSize() : director.visibleSize();
    return values;
}

ScreenUtils::ScreenUtils() {
    if (isInitialized()) {
        return;
    }
    takeEngineValues(currentEngineValues());
}
