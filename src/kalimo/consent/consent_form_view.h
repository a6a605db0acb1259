// The consent platform's form as the player sees it on this desktop: a modal panel on the
// engine's overlay layer with "Accept all" and "Reject all". The host's consent class asks
// for it (nativePresentConsentForm) and receives the outcome (answerConsentForm, or
// dismissConsentForm when the form closed without a choice); the form itself only reports the
// outcome, so it can be driven without the host.
// Depends on: the engine (overlay, nodes, labels, touch input). Main thread only.
#pragma once

#include <functional>

#include "engine/types.h"

namespace kalimo {

enum class ConsentFormOutcome {
    AcceptAll,
    RejectAll,
    // Closed without a choice: refused, closed by code or dropped by an engine reset.
    Dismissed,
};

class ConsentFormView {
  public:
    using Answer = std::function<void(ConsentFormOutcome outcome)>;

    // Opens the form on the overlay and makes the overlay modal. `answer` runs exactly once,
    // after the form has gone: with the player's choice, or Dismissed when the form closes
    // without one. A form asked for while another is open is refused: false, and its answer
    // runs at once with Dismissed. An engine reset answers from inside the reset, so the
    // answer must not touch the engine.
    static bool open(Answer answer);
    // Thread-safe: opens the form as open() does at the start of the next frame. An engine
    // reset before then drops the request, which answers Dismissed.
    static void present(Answer answer);
    static bool isOpen();
    // Closes an open form; it answers Dismissed.
    static void close();

    // Where the buttons of the open form are, in design units (empty when none is open).
    static engine::Rect acceptButton();
    static engine::Rect rejectButton();
};

}  // namespace kalimo
