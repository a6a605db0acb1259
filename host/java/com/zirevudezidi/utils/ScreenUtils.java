package com.zirevudezidi.utils;

import com.zirevudezidi.quarnel.Host;

/**
 * The screen as the game library sees it: the window's size in pixels, a density for
 * dp conversion ("quarnel.density" pixels per dp) and the safe rectangle, whose insets the
 * launcher can simulate ("quarnel.inset.left/top/right/bottom" in pixels).
 *
 * The size is the window's: "quarnel.screen.width/height" at start, replaced by
 * windowCreated(), which the launcher calls once the window exists; 0 until known.
 * windowCreated() then reports the safe rectangle through nativeSetSafeArea from a host
 * thread, as a phone reports its insets after layout. Nothing here blocks: the library may
 * call in while a report is running.
 */
public final class ScreenUtils {
    private static volatile int width = Math.max(0, Host.intProperty("quarnel.screen.width", 0));
    private static volatile int height = Math.max(0, Host.intProperty("quarnel.screen.height", 0));

    private ScreenUtils() {}

    public static int getScreenWidth() {
        return width;
    }

    public static int getScreenHeight() {
        return height;
    }

    public static int convertDpToPixel(int dp) {
        return Math.round(dp * density());
    }

    /** Records the window's size and reports its safe rectangle from a new host thread. */
    public static void windowCreated(int windowWidth, int windowHeight) {
        width = Math.max(0, windowWidth);
        height = Math.max(0, windowHeight);
        Thread reporter = new Thread(new SafeAreaReport(), "quarnel-safe-area");
        reporter.setDaemon(true);
        reporter.start();
    }

    static float density() {
        float d = Host.floatProperty("quarnel.density", 1.0f);
        return d > 0.0f ? d : 1.0f;
    }

    private static int inset(String side) {
        return Math.max(0, Host.intProperty("quarnel.inset." + side, 0));
    }

    /**
     * A class of its own, not a method reference: the launcher waits for this report before
     * the first frame, and the VM's first lambda costs it about 100 ms of bootstrapping.
     */
    private static final class SafeAreaReport implements Runnable {
        @Override
        public void run() {
            reportSafeArea();
        }
    }

    private static void reportSafeArea() {
        int w = width;
        int h = height;
        int left = Math.min(inset("left"), w);
        int top = Math.min(inset("top"), h);
        int right = Math.max(left, w - inset("right"));
        int bottom = Math.max(top, h - inset("bottom"));
        try {
            nativeSetSafeArea(left, top, right, bottom);
        } catch (UnsatisfiedLinkError e) {
            // no game library in this process to hear it
        }
    }

    private static native void nativeSetSafeArea(int left, int top, int right, int bottom);
}
