/*
 * Answers the tracking gate with constants and runs the caller's completion synchronously, before
 * the request call returns.
 */
#include "kalimo/consent/att_reader.h"

namespace kalimo {

std::function<void()> ATTReader::_onComplete;

bool ATTReader::isRequired() {
    return false;
}

bool ATTReader::isAuthorized() {
    return true;
}

void ATTReader::requestTrackingAuthorization(const std::function<void()>& done) {
    if (done) {
        done();
    }
}

}  // namespace kalimo
