/*
 * Hosts the service modules: init() creates the SDK application object, and the fan-out calls loop
 * over the modules map. They reach only modules already in the map, so one created later misses an
 * earlier initModules(), pause() or setConsentEnabled().
 */
#include "kalimo/firebase.h"

#include "firebase/app.h"
#include "platform/native_bridge.h"

namespace kalimo {

Firebase::Firebase(Token) {}

Firebase::~Firebase() {
    // Modules first: the AdMob module terminates the SDK layer that the app object carries.
    modules.clear();
    app.reset();
}

bool Firebase::init() {
    // The unique_ptr takes ownership of the raw pointer; a null result leaves it empty and gives
    // false.
    app.reset(firebase::App::Create(firebase::AppOptions{}, NativeBridge::getEnv(),
                                    NativeBridge::getActivity()));
    return app != nullptr;
}

void Firebase::initModules() {
    for (auto& [type, module] : modules) {
        module->init();
    }
}

void Firebase::update(float dt) {
    for (auto& [type, module] : modules) {
        module->update(dt);
    }
}

void Firebase::pause() {
    paused = true;
    for (auto& [type, module] : modules) {
        module->pause();
    }
}

void Firebase::resume() {
    paused = false;
    for (auto& [type, module] : modules) {
        module->resume();
    }
}

Module* Firebase::existingModule(ModuleType type) const {
    // Using operator[] here would insert a null module, which the loops would then dereference.
    auto it = modules.find(type);
    return it != modules.end() ? it->second.get() : nullptr;
}

void Firebase::setConsentEnabled(bool enabled) {
    for (auto& [type, module] : modules) {
        module->setConsentEnabled(enabled);
    }
}

}  // namespace kalimo
