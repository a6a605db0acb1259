// The consent platform's form as the player sees it on this desktop: a modal panel on the
// engine's overlay layer with "Accept all" and "Reject all". The host's consent class asks
// for it (nativePresentConsentForm) and receives the choice (answerConsentForm); the form
// itself only reports the choice, so it can be driven without the host.
// Depends on: the engine (overlay, nodes, labels, touch input). Main thread only.
#pragma once

#include <functional>

#include "engine/types.h"

namespace kalimo {

class ConsentFormView {
  public:
    using Answer = std::function<void(bool acceptAll)>;

    // Opens the form on the overlay and makes the overlay modal; `answer` runs once, after
    // the form has closed, with the player's choice. false when a form is already open.
    static bool open(Answer answer);
    static bool isOpen();
    // Closes an open form without an answer.
    static void close();

    // Where the buttons of the open form are, in design units (empty when none is open).
    static engine::Rect acceptButton();
    static engine::Rect rejectButton();
};

}  // namespace kalimo
