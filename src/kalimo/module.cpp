/*
 * Caches the host activity in one static shared by the modules, asking again while it is null.
 */
#include "kalimo/module.h"

#include "platform/native_bridge.h"

namespace kalimo {

firebase::admob::AdParent Module::_rootView = nullptr;

firebase::admob::AdParent Module::getRootView() {
    if (_rootView == nullptr) {
        _rootView = NativeBridge::getActivity();
    }
    return _rootView;
}

}  // namespace kalimo
