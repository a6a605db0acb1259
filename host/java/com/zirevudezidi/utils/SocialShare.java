package com.zirevudezidi.utils;

import com.zirevudezidi.quarnel.Host;
import java.awt.GraphicsEnvironment;
import java.awt.Toolkit;
import java.awt.datatransfer.StringSelection;

/**
 * Sharing the game on the desktop: the share text and link are printed and, when a window
 * and a desktop clipboard exist, put on the clipboard.
 */
public final class SocialShare {
    public static final String DEFAULT_TEXT = "Merge the numbers with me in Quarnel!";
    public static final String DEFAULT_LINK =
            "https://play.google.com/store/apps/details?id=com.zirevudezidi.quarnel";

    private static volatile String lastShared = "";

    private SocialShare() {}

    public static void share() {
        String text = Host.stringProperty("quarnel.share.text", DEFAULT_TEXT) + " "
                + Host.stringProperty("quarnel.share.link", DEFAULT_LINK);
        lastShared = text;
        System.out.println("Share: " + text);
        copyToClipboard(text);
    }

    /** The text of the last share, "" before any. */
    public static String lastShared() {
        return lastShared;
    }

    private static void copyToClipboard(String text) {
        if (Host.isOffscreen() || !Host.boolProperty("quarnel.clipboard", true)
                || GraphicsEnvironment.isHeadless()) {
            return;
        }
        try {
            Toolkit.getDefaultToolkit().getSystemClipboard().setContents(new StringSelection(text), null);
        } catch (Exception | Error e) {
            // a desktop without a usable clipboard: the printed text is the share
        }
    }
}
