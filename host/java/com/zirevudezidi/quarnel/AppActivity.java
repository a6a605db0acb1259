package com.zirevudezidi.quarnel;

/**
 * The host's activity on the desktop: the object the launcher creates and hands to the
 * game library with the VM. It carries what an activity offers the game here: the
 * writable directory and whether a window exists.
 */
public final class AppActivity {
    private static volatile AppActivity current;

    private final String filesDir;
    private final boolean offscreen;

    public AppActivity() {
        filesDir = Host.writableDir().getAbsolutePath();
        offscreen = Host.isOffscreen();
        current = this;
    }

    /** The activity the launcher made, or null before that. */
    public static AppActivity current() {
        return current;
    }

    public String getFilesDir() {
        return filesDir;
    }

    public boolean isOffscreen() {
        return offscreen;
    }
}
