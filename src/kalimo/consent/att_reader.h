// Tracking-authorization gate asked by the splash scene before ads start. Other platforms
// ask the player; on Android tracking needs no authorization, so the gate lets everything
// through at once.
// Depends on: the standard library.
#pragma once

#include <functional>

namespace kalimo {

class ATTReader {
  public:
    // Whether the player must be asked before tracking (never on Android).
    static bool isRequired();
    // Whether tracking is authorized (always on Android).
    static bool isAuthorized();
    // Calls `done` at once when it is set; does nothing otherwise.
    static void requestTrackingAuthorization(const std::function<void()>& done);

    // Completion slot of platforms that ask asynchronously; unused on Android.
    static std::function<void()> _onComplete;
};

}  // namespace kalimo
