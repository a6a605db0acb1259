package com.zirevudezidi.utils;

import com.zirevudezidi.quarnel.Host;

/** Host-wide switches the game library asks for. */
public final class Utils {
    private Utils() {}

    /** Whether consent goes through the consent platform ("quarnel.consent.ump", default true). */
    public static boolean isUseConsentUMP() {
        return Host.boolProperty("quarnel.consent.ump", true);
    }
}
