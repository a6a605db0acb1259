/*
 * Runs the consent flow as a state machine that update() steps: a status request, a form load when
 * a form is available, then rest in Done until the game shows the loaded form. Each platform
 * operation leaves an empty pending record, answerRequest or answerForm fills it, and the matching
 * waiting step takes it out on a later frame. That record is the only state the platform's answers
 * touch, so pendingMutex guards it alone while the steps use the other members without a lock.
 */
#include "kalimo/consent/consent.h"

#include <utility>

#include "kalimo/consent/consent_decisions.h"

namespace kalimo {

Consent::Consent(Firebase* host) : Module(host) {
    // None and Done have no entry, since nothing is to be done per frame before start() or once
    // the flow rests.
    stateHandlers = {
        {RequestInfo, [this](float dt) { requestInfo(dt); }},
        {RequestingInfo, [this](float dt) { requestingInfo(dt); }},
        {LoadForm, [this](float dt) { loadForm(dt); }},
        {LoadingForm, [this](float dt) { loadingForm(dt); }},
        {ShowForm, [this](float dt) { showForm(dt); }},
        {ShowingForm, [this](float dt) { showingForm(dt); }},
    };
}

Consent::~Consent() {
    std::lock_guard lock(pendingMutex);
    pending.reset();
}

void Consent::update(float dt) {
    // The frame that uses up the wait still returns, so the step runs one frame later: from 5 with
    // dt = 2 the wait goes 3, 1, -1 and the fourth frame runs the step.
    if (wait > 0.0f) {
        wait -= dt;
        return;
    }
    runStateHandler(stateHandlers, state, dt);
}

void Consent::reset() {}

void Consent::setDebug(bool /*debug*/) {}

void Consent::setGeography(const DebugGeography& /*geography*/) {}

void Consent::addTestDevice(const std::string& /*deviceId*/) {}

void Consent::request() {
    setPending(ConsentRequestRecord{});
}

void Consent::load() {
    setPending(ConsentFormRecord{});
}

void Consent::show() {
    setPending(ConsentFormRecord{});
}

ConsentStatus Consent::nativeStatus() {
    return ConsentStatus::OBTAINED;
}

bool Consent::getGeographyIsEuOrUnknow() {
    return true;
}

void Consent::start() {
    if (state == None) {
        state = RequestInfo;
    }
}

void Consent::showConsentForm() {
    if (formStatus == ConsentFormStatus::LOADED) {
        state = ShowForm;
    }
}

void Consent::setOnFormDismissedCallback(const std::function<void()>& callback) {
    onFormDismissed = callback;
}

bool Consent::isPersonalAdAllowed() const {
    return isUseAllowed(tcfReader, ConsentUse::PersonalAds);
}

bool Consent::isNonPersonalAdAllowed() const {
    return isUseAllowed(tcfReader, ConsentUse::NonPersonalAds);
}

bool Consent::isAnalyticsAllowed() const {
    return isUseAllowed(tcfReader, ConsentUse::Analytics);
}

bool Consent::isCrashlyticsAllowed() const {
    return isUseAllowed(tcfReader, ConsentUse::Crashlytics);
}

bool Consent::answerRequest(const ConsentStatus& status, bool formAvailable,
                            const ConsentFormErrorCode& error) {
    std::lock_guard lock(pendingMutex);
    // Null when nothing is pending or when the record is of the form kind, so a stray request
    // answer cannot overwrite a form's.
    auto* record = pending ? std::get_if<ConsentRequestRecord>(pending.get()) : nullptr;
    if (record == nullptr) {
        return false;
    }
    record->formAvailable = formAvailable;
    record->error = error;
    record->status = status;
    record->ready = true;
    return true;
}

bool Consent::answerForm(const ConsentFormErrorCode& error, const std::string& message) {
    std::lock_guard lock(pendingMutex);
    auto* record = pending ? std::get_if<ConsentFormRecord>(pending.get()) : nullptr;
    if (record == nullptr) {
        return false;
    }
    record->error = error;
    record->message = message;
    record->ready = true;
    return true;
}

void Consent::setPending(ConsentPendingRecord record) {
    // Allocated before locking to keep the locked section short; storing it discards any earlier
    // record, answered or not.
    auto fresh = std::make_unique<ConsentPendingRecord>(std::move(record));
    std::lock_guard lock(pendingMutex);
    pending = std::move(fresh);
}

template <class R>
std::optional<R> Consent::takeReady() {
    std::lock_guard lock(pendingMutex);
    auto* record = pending ? std::get_if<R>(pending.get()) : nullptr;
    if (record == nullptr || !record->ready) {
        return std::nullopt;
    }
    // Moved out before the reset destroys the record, so the caller reads its own copy after the
    // lock is released.
    std::optional<R> answer(std::move(*record));
    pending.reset();
    return answer;
}

void Consent::requestInfo(float /*dt*/) {
    // The platform may answer inside this call; the answer only fills the record, so setting the
    // state afterwards loses nothing.
    request();
    state = RequestingInfo;
}

void Consent::requestingInfo(float /*dt*/) {
    const auto answer = takeReady<ConsentRequestRecord>();
    if (!answer) {
        return;
    }
    // Set by a failed answer too; requestError tells the two apart.
    initialized = true;
    info.status = answer->status;
    info.formAvailable = answer->formAvailable;
    info.requestError = answer->error;
    tcfReader.getAllPurposes();
    if (info.requestError == ConsentFormErrorCode::ERROR_NONE) {
        // Without a form formStatus stays PENDING, so showConsentForm() does nothing.
        state = info.formAvailable ? LoadForm : Done;
    } else {
        state = RequestInfo;
        wait = RETRY_WAIT;
    }
}

void Consent::loadForm(float /*dt*/) {
    load();
    formStatus = ConsentFormStatus::LOADING;
    state = LoadingForm;
}

void Consent::loadingForm(float /*dt*/) {
    const auto answer = takeReady<ConsentFormRecord>();
    if (!answer) {
        return;
    }
    lastFormMessage = answer->message;
    if (answer->error == ConsentFormErrorCode::ERROR_NONE) {
        formStatus = ConsentFormStatus::LOADED;
        state = Done;
    } else {
        formStatus = ConsentFormStatus::FAILED;
        state = LoadForm;
        wait = RETRY_WAIT;
    }
}

void Consent::showForm(float /*dt*/) {
    show();
    state = ShowingForm;
}

void Consent::showingForm(float /*dt*/) {
    const auto answer = takeReady<ConsentFormRecord>();
    if (!answer) {
        return;
    }
    // A form answer carries no status, so the platform is asked for the one the player's choice
    // produced.
    info.status = nativeStatus();
    info.formError = answer->error;
    lastFormMessage = answer->message;
    tcfReader.getAllPurposes();
    // A copy: the callback may replace or clear the stored one while it runs.
    if (const auto callback = onFormDismissed) {
        callback();
    }
    // Assigned after the callback, so a showConsentForm() made inside it is overridden: the form
    // must load again before the next show.
    formStatus = ConsentFormStatus::LOADING;
    state = LoadForm;
}

void ConsentDummy::update(float dt) {
    // Runs on waiting frames too, because the base update does the counting down.
    platformUpdate(dt);
    Consent::update(dt);
}

void ConsentDummy::request() {
    // The record must exist before the platform is called, or an answer given during that call
    // would find nothing pending and be dropped.
    Consent::request();
    platformRequest();
}

void ConsentDummy::load() {
    Consent::load();
    platformLoad();
}

void ConsentDummy::show() {
    Consent::show();
    platformShow();
}

void ConsentDummy::platformUpdate(float /*dt*/) {}

}  // namespace kalimo
