package com.zirevudezidi.utils;

import com.zirevudezidi.quarnel.Host;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * The TCF v2 purpose strings as the consent platform stores them on this device: one
 * properties file in the writable directory holding IABTCF_PurposeConsents and
 * IABTCF_PurposeLegitimateInterests ("1"/"0" per purpose, purpose 1 first) and
 * IABTCF_gdprApplies. The game library reads the two strings; the consent platform
 * (UserMessagingPlatformImp) writes them when the player answers its form.
 */
public final class IABTcfV2Reader {
    static final String FILE_NAME = "iab_tcf_v2.properties";
    static final String PURPOSE_CONSENTS = "IABTCF_PurposeConsents";
    static final String PURPOSE_LEGITIMATE_INTERESTS = "IABTCF_PurposeLegitimateInterests";
    static final String GDPR_APPLIES = "IABTCF_gdprApplies";
    /** The consent platform's own record of the player's answer (a status code). */
    static final String CONSENT_STATUS = "UMP_ConsentStatus";

    private static final Object LOCK = new Object();
    // The file last read was damaged and could not be moved aside: store() leaves it.
    private static boolean damagedInPlace;

    private IABTcfV2Reader() {}

    /** The stored purpose-consent string, or "" when there is none. */
    public static String getPurposeConsents() {
        return load().getProperty(PURPOSE_CONSENTS, "");
    }

    /** The stored purpose-legitimate-interest string, or "" when there is none. */
    public static String getPurposeLegitimateInterests() {
        return load().getProperty(PURPOSE_LEGITIMATE_INTERESTS, "");
    }

    static File storeFile() {
        return new File(Host.writableDir(), FILE_NAME);
    }

    /**
     * Everything stored; empty when nothing is, or the file cannot be read. A damaged file
     * (too large, or not the four values that store() writes, each well formed) reads as
     * empty too and is moved aside (iab_tcf_v2.properties.damaged, .damaged.1, ...), so the
     * next answer never replaces it unseen.
     */
    static Properties load() {
        synchronized (LOCK) {
            File file = storeFile();
            if (!file.isFile()) {
                return new Properties();
            }
            Properties values = new Properties();
            String damage = null;
            if (file.length() > MAX_FILE_BYTES) {
                damage = "too large";
            } else {
                try (InputStream in = Files.newInputStream(file.toPath())) {
                    values.load(in);
                    damage = damage(values);
                } catch (IOException | IllegalArgumentException e) {
                    damage = "unreadable (" + e.getMessage() + ")";
                }
            }
            if (damage == null) {
                damagedInPlace = false;
                return values;
            }
            String aside = keepAside(file);
            damagedInPlace = aside == null;
            System.err.println("quarnel: consent strings " + file + ": " + damage
                               + ", read as none; "
                               + (aside == null ? "left in place, not replaced" : "kept as " + aside));
            return new Properties();
        }
    }

    // Ten purposes today; the TCF may add a few. Four short values take well under this.
    private static final int MAX_PURPOSES = 64;
    private static final long MAX_FILE_BYTES = 16 * 1024;

    /** Why the values are not an answer that store() wrote, or null when they are one. */
    private static String damage(Properties values) {
        String[] purposes = {PURPOSE_CONSENTS, PURPOSE_LEGITIMATE_INTERESTS};
        for (String key : purposes) {
            String v = values.getProperty(key);
            if (v == null || v.length() > MAX_PURPOSES || !v.matches("[01]*")) {
                return key + " is not a purpose string";
            }
        }
        String gdpr = values.getProperty(GDPR_APPLIES);
        if (gdpr == null || !gdpr.matches("[01]")) {
            return GDPR_APPLIES + " is not 0 or 1";
        }
        String status = values.getProperty(CONSENT_STATUS);
        if (status == null || !status.matches("[0-9]")) {
            return CONSENT_STATUS + " is not a status";
        }
        return null;
    }

    /** Moves a damaged file to a free name beside it; that name, or null when it stayed. */
    private static String keepAside(File file) {
        for (int i = 0; i < 10; i++) {
            File aside = new File(file.getPath() + ".damaged" + (i == 0 ? "" : "." + i));
            if (aside.exists()) {
                continue;
            }
            try {
                Files.move(file.toPath(), aside.toPath());
                return aside.getPath();
            } catch (IOException e) {
                // taken meanwhile, or the folder refuses: try the next name
            }
        }
        return null;
    }

    /**
     * Stores an answer of the player, replacing the old one as a whole (through a temporary
     * file and a rename, so a crash leaves the old or the new answer). false when the
     * writable directory cannot take it.
     */
    static boolean store(String consents, String interests, boolean gdprApplies, int status) {
        Properties values = new Properties();
        values.setProperty(PURPOSE_CONSENTS, consents);
        values.setProperty(PURPOSE_LEGITIMATE_INTERESTS, interests);
        values.setProperty(GDPR_APPLIES, gdprApplies ? "1" : "0");
        values.setProperty(CONSENT_STATUS, Integer.toString(status));
        synchronized (LOCK) {
            File file = storeFile();
            // A damaged file goes aside first (load() does it); one that cannot stays.
            if (file.isFile() && load().isEmpty() && damagedInPlace) {
                return false;
            }
            Path temp = null;
            try {
                Files.createDirectories(file.getParentFile().toPath());
                temp = Files.createTempFile(file.getParentFile().toPath(), FILE_NAME, ".tmp");
                try (OutputStream out = Files.newOutputStream(temp)) {
                    values.store(out, "TCF v2 consent of the player");
                }
                try {
                    Files.move(temp, file.toPath(), StandardCopyOption.REPLACE_EXISTING,
                               StandardCopyOption.ATOMIC_MOVE);
                } catch (AtomicMoveNotSupportedException e) {
                    Files.move(temp, file.toPath(), StandardCopyOption.REPLACE_EXISTING);
                }
                return true;
            } catch (IOException e) {
                if (temp != null) {
                    temp.toFile().delete();
                }
                return false;
            }
        }
    }

    /** Forgets the stored answer. */
    static void clear() {
        synchronized (LOCK) {
            storeFile().delete();
        }
    }
}
