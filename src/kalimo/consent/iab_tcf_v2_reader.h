// IAB TCF v2 purposes reader: turns the purpose-consent and purpose-legitimate-interest
// strings a consent platform stores ("1"/"0" per purpose) into yes/no answers for purposes
// 1 to 10. The base reader has no source (every purpose reads as not granted); the Android
// reader fetches the strings from the host's Java reader class.
// Depends on: the standard library; the Android reader on platform/ (NativeBridge).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Zero-based purpose index: 0 to 9 stand for the TCF v2 purposes 1 to 10.
using PurposesConsent = int32_t;

class IABTcfV2Reader {
  public:
    static constexpr PurposesConsent PURPOSE_COUNT = 10;

    IABTcfV2Reader() = default;
    IABTcfV2Reader(const IABTcfV2Reader&) = default;
    IABTcfV2Reader& operator=(const IABTcfV2Reader&) = default;
    virtual ~IABTcfV2Reader() = default;

    // The stored purpose-consent string; the base reader leaves `out` unchanged.
    virtual void getUserGrantedPurposes(std::string& out);
    // The stored purpose-legitimate-interest string; the base reader leaves `out` unchanged.
    virtual void getLegitimatesPurposes(std::string& out);

    // Re-reads both strings and replaces both tables with exactly ten entries each.
    void getAllPurposes();

    // True when the purpose is in the table with true (false before the first read).
    bool isUserGranted(PurposesConsent purpose) const;
    bool isLegitimate(PurposesConsent purpose) const;
    // True when every listed purpose passes; an empty list gives true.
    bool isUserGranted(const std::vector<PurposesConsent>& purposes) const;
    bool isLegitimate(const std::vector<PurposesConsent>& purposes) const;

    const std::map<PurposesConsent, bool>& getGrantedPurposes() const { return grantedPurposes; }
    const std::map<PurposesConsent, bool>& getLegitimatePurposes() const {
        return legitimatePurposes;
    }

  private:
    std::map<PurposesConsent, bool> grantedPurposes;
    std::map<PurposesConsent, bool> legitimatePurposes;
};

// Reads the strings through the static Java methods "getPurposeConsents" and
// "getPurposeLegitimateInterests" of the host class; a missing class, method or string reads
// as empty text.
class IABTcfV2ReaderAndroid : public IABTcfV2Reader {
  public:
    static constexpr const char* DEFAULT_CLASS_NAME = "com/zirevudezidi/utils/IABTcfV2Reader";

    IABTcfV2ReaderAndroid() = default;

    void getUserGrantedPurposes(std::string& out) override;
    void getLegitimatesPurposes(std::string& out) override;

    const std::string& getClassName() const { return className; }

  private:
    std::string className = DEFAULT_CLASS_NAME;
};
