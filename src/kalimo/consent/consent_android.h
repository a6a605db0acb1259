// kalimo::ConsentAndroid: the consent module the module host creates. It reaches the host's
// consent platform class through static Java calls and receives its answers through five
// exported native callbacks, which find the module through g_instance_ConsentAndroid.
// Without a platform (the host says not to use it, or its class is missing) the module answers
// its own status request as "not required", so start-up never waits for an answer that cannot
// come.
// Depends on: kalimo/consent/consent.h and platform/ (NativeBridge).
#pragma once

#include <string>

#include "kalimo/consent/consent.h"

namespace kalimo {

class ConsentAndroid : public ConsentDummy {
  public:
    static constexpr const char* UTILS_CLASS_NAME = "com/zirevudezidi/utils/Utils";
    static constexpr const char* PLATFORM_CLASS_NAME =
        "com/zirevudezidi/utils/UserMessagingPlatformImp";

    explicit ConsentAndroid(Firebase* host);
    ~ConsentAndroid() override;
    ConsentAndroid(const ConsentAndroid&) = delete;
    ConsentAndroid& operator=(const ConsentAndroid&) = delete;

    void reset() override;
    void setDebug(bool debug) override;
    void setGeography(const DebugGeography& geography) override;
    void addTestDevice(const std::string& deviceId) override;
    ConsentStatus nativeStatus() override;
    bool getGeographyIsEuOrUnknow() override;

    // The platform's status codes: 1 not required, 2 required, 3 obtained, else unknown.
    static ConsentStatus convertStatusAndroidToCpp(int status);

    // The five platform answers, called by the exported callbacks on a host thread.
    void nativeOnConsentInfoUpdateSuccess(int status, bool formAvailable);
    void nativeOnConsentInfoUpdateFailure(int errorCode);
    void nativeOnConsentFormLoadSuccess();
    void nativeOnConsentFormLoadFailure(int errorCode);
    void nativeOnConsentFormDismissed(int errorCode, const std::string& message);

    // The Java consent class in JNI form, or empty when the host does not use one.
    const std::string& getClassName() const { return className; }

  protected:
    void platformRequest() override;
    void platformLoad() override;
    void platformShow() override;

  private:
    // The consent class and its request method can be called.
    bool platformAvailable() const;

    std::string className;
};

}  // namespace kalimo

// The one live consent module, set by its constructor and cleared by its destructor. Read
// by the exported callbacks only under the callback lock (see consent_android.cpp).
extern kalimo::ConsentAndroid* g_instance_ConsentAndroid;
