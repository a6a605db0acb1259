/*
 * Supplies the base reader's two strings from static Java methods, replacing whatever the caller's
 * string held before.
 */
#include "kalimo/consent/iab_tcf_v2_reader.h"
#include "platform/native_bridge.h"

void IABTcfV2ReaderAndroid::getUserGrantedPurposes(std::string& out) {
    out = NativeBridge::callStaticStringMethod(className, "getPurposeConsents");
}

void IABTcfV2ReaderAndroid::getLegitimatesPurposes(std::string& out) {
    out = NativeBridge::callStaticStringMethod(className, "getPurposeLegitimateInterests");
}
