/*
 * Creates the AdMob module in its map slot on first use and returns it from there afterwards.
 */
#include "kalimo/admob.h"
#include "kalimo/firebase.h"

namespace kalimo {

Admob* Firebase::admob() {
    auto& slot = modules[ModuleType::Admob];
    if (!slot) {
        slot = std::make_unique<Admob>(this);
    }
    return static_cast<Admob*>(slot.get());
}

}  // namespace kalimo
