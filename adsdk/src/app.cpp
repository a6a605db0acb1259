/*
 * Creates the application object; nothrow new gives null when its allocation fails.
 */
#include "firebase/app.h"

#include <new>

namespace firebase {

App* App::Create(const AppOptions& options, void* /*jniEnv*/, void* activity) {
    return new (std::nothrow) App(options, activity);
}

App::~App() = default;

}  // namespace firebase
