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

    /** Everything stored; empty when nothing is, or the file cannot be read. */
    static Properties load() {
        synchronized (LOCK) {
            Properties values = new Properties();
            File file = storeFile();
            if (!file.isFile()) {
                return values;
            }
            try (InputStream in = Files.newInputStream(file.toPath())) {
                values.load(in);
            } catch (IOException | IllegalArgumentException e) {
                // A damaged file reads as no consent data at all.
                return new Properties();
            }
            return values;
        }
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
