// kalimo::Consent: the consent module of the module host. It asks the consent platform for
// the player's consent status, loads the consent form when one is available, shows it when
// the game asks, and after every answer re-reads the TCF v2 purpose strings from which it
// decides what the game may do (personalised ads, non-personalised ads, analytics, crash
// reports). Platform answers arrive on a platform thread into a pending record guarded by one
// mutex; the per-frame step consumes them on the main thread.
// Depends on: kalimo/module.h, the consent enumerations and the TCF v2 reader.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "base/state_handlers.h"
#include "kalimo/consent/consent_enums.h"
#include "kalimo/consent/iab_tcf_v2_reader.h"
#include "kalimo/module.h"

namespace kalimo {

// The platform's last answers.
struct ConsentInfomation {
    ConsentStatus status = ConsentStatus::UNKNOWN;
    // Of the last form dismissal.
    ConsentFormErrorCode formError = ConsentFormErrorCode::ERROR_NONE;
    // Of the last status request.
    ConsentFormErrorCode requestError = ConsentFormErrorCode::ERROR_NONE;
    bool formAvailable = false;
};

// The answer to a status request, filled by the platform thread; `ready` is set last.
struct ConsentRequestRecord {
    bool ready = false;
    ConsentFormErrorCode error = ConsentFormErrorCode::ERROR_NONE;
    ConsentStatus status = ConsentStatus::UNKNOWN;
    bool formAvailable = false;
};

// The answer to a form load or show, filled by the platform thread; `ready` is set last.
struct ConsentFormRecord {
    bool ready = false;
    ConsentFormErrorCode error = ConsentFormErrorCode::ERROR_NONE;
    std::string message;
};

using ConsentPendingRecord = std::variant<ConsentRequestRecord, ConsentFormRecord>;

class Consent : public Module {
  public:
    enum UpdateStates : std::int32_t {
        None = 0,
        RequestInfo = 1,
        RequestingInfo = 2,
        LoadForm = 3,
        LoadingForm = 4,
        ShowForm = 5,
        ShowingForm = 6,
        Done = 7,
    };

    // Seconds before a failed status request or form load is tried again.
    static constexpr float RETRY_WAIT = 5.0f;

    explicit Consent(Firebase* host);
    ~Consent() override;

    // Each frame on the main thread: counts `wait` down, else runs the current step.
    void update(float dt) override;

    // Platform operations; the base versions do nothing, nativeStatus() answers OBTAINED.
    virtual void reset();
    virtual void setDebug(bool debug);
    virtual void setGeography(const DebugGeography& geography);
    virtual void addTestDevice(const std::string& deviceId);
    // Each leaves a fresh pending record for the platform to answer.
    virtual void request();
    virtual void load();
    virtual void show();
    virtual ConsentStatus nativeStatus();
    // Whether the player is in the EEA or the geography is unknown; the base answers true.
    virtual bool getGeographyIsEuOrUnknow();

    // Starts the first status request; does nothing once started.
    void start();
    // Shows the form when it is loaded; does nothing otherwise.
    void showConsentForm();
    // Called on the main thread after each form dismissal.
    void setOnFormDismissedCallback(const std::function<void()>& callback);

    bool isInitialized() const { return initialized; }
    bool isOptIn() const { return isNotRequired(); }
    bool isNotRequired() const { return info.status == ConsentStatus::NOT_REQUIRED; }
    bool isRequired() const { return info.status == ConsentStatus::REQUIRED; }
    bool isObtained() const { return info.status == ConsentStatus::OBTAINED; }
    bool isFormAvailable() const { return info.formAvailable; }
    bool isFormLoaded() const { return formStatus == ConsentFormStatus::LOADED; }
    bool isFormLoading() const { return formStatus == ConsentFormStatus::LOADING; }
    bool isFormLoadFailed() const { return formStatus == ConsentFormStatus::FAILED; }

    // Decisions from the TCF v2 purposes as last read.
    bool isPersonalAdAllowed() const;
    bool isNonPersonalAdAllowed() const;
    bool isAnalyticsAllowed() const;
    bool isCrashlyticsAllowed() const;

    UpdateStates getState() const { return state; }
    float getWait() const { return wait; }
    const ConsentInfomation& getInfo() const { return info; }
    const ConsentFormStatus& getFormStatus() const { return formStatus; }
    const IABTcfV2Reader& getTcfReader() const { return tcfReader; }

    // Platform side, any thread. Fills the pending request (or form) record and marks it
    // ready; false, with nothing changed, when no record of that kind is pending.
    bool answerRequest(const ConsentStatus& status, bool formAvailable,
                       const ConsentFormErrorCode& error);
    bool answerForm(const ConsentFormErrorCode& error, const std::string& message = {});

    // The form record's message of the last consumed form answer (kept for debugging).
    const std::string& getLastFormMessage() const { return lastFormMessage; }

  private:
    void requestInfo(float dt);
    void requestingInfo(float dt);
    void loadForm(float dt);
    void loadingForm(float dt);
    void showForm(float dt);
    void showingForm(float dt);

    // Takes the pending record of kind R when it is ready (under the mutex); empty otherwise.
    template <class R>
    std::optional<R> takeReady();
    void setPending(ConsentPendingRecord record);

    bool initialized = false;
    ConsentInfomation info;
    ConsentFormStatus formStatus = ConsentFormStatus::PENDING;
    UpdateStates state = None;
    StateHandlers<UpdateStates> stateHandlers;
    std::unique_ptr<ConsentPendingRecord> pending;
    mutable std::mutex pendingMutex;
    float wait = 0.0f;
    std::function<void()> onFormDismissed;
    IABTcfV2ReaderAndroid tcfReader;
    std::string lastFormMessage;
};

// Adds the platform hooks that the request, load and show operations call after leaving
// their pending record; each hook's answer must come back through answerRequest/answerForm.
class ConsentDummy : public Consent {
  public:
    explicit ConsentDummy(Firebase* host) : Consent(host) {}

    void update(float dt) override;
    void request() override;
    void load() override;
    void show() override;

  protected:
    // Runs before each frame's step; does nothing here.
    virtual void platformUpdate(float dt);
    virtual void platformRequest() = 0;
    virtual void platformLoad() = 0;
    virtual void platformShow() = 0;
};

}  // namespace kalimo
