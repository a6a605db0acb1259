package com.zirevudezidi.quarnel;

import java.io.File;

/**
 * The launcher's settings as the host classes read them. The launcher passes them as
 * system properties named "quarnel.*"; a missing or malformed value gives the default.
 */
public final class Host {
    private Host() {}

    public static String stringProperty(String key, String fallback) {
        String value = System.getProperty(key);
        return value != null ? value : fallback;
    }

    public static int intProperty(String key, int fallback) {
        try {
            return Integer.parseInt(System.getProperty(key, "").trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public static float floatProperty(String key, float fallback) {
        try {
            float value = Float.parseFloat(System.getProperty(key, "").trim());
            return Float.isFinite(value) ? value : fallback;
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public static boolean boolProperty(String key, boolean fallback) {
        String value = System.getProperty(key);
        if (value == null) {
            return fallback;
        }
        value = value.trim();
        if (value.equalsIgnoreCase("true") || value.equals("1")) {
            return true;
        }
        if (value.equalsIgnoreCase("false") || value.equals("0")) {
            return false;
        }
        return fallback;
    }

    /** True when the game runs without a window (tests, scripted runs). */
    public static boolean isOffscreen() {
        return boolProperty("quarnel.offscreen", false);
    }

    /** The game's writable directory ("quarnel.writable.dir", else $XDG_DATA_HOME/quarnel/). */
    public static File writableDir() {
        String dir = System.getProperty("quarnel.writable.dir");
        if (dir != null && !dir.isEmpty()) {
            return new File(dir);
        }
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg == null || xdg.isEmpty()) {
            xdg = System.getProperty("user.home") + File.separator + ".local" + File.separator + "share";
        }
        return new File(xdg, "quarnel");
    }
}
