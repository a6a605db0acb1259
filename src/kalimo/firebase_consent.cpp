/*
 * Fills the consent slot with a ConsentAndroid on first use and returns it as the base Consent
 * type.
 */
#include "kalimo/consent/consent_android.h"
#include "kalimo/firebase.h"

namespace kalimo {

Consent* Firebase::consent() {
    auto& slot = modules[ModuleType::Consent];
    if (!slot) {
        slot = std::make_unique<ConsentAndroid>(this);
    }
    return static_cast<Consent*>(slot.get());
}

}  // namespace kalimo
