package com.zirevudezidi.utils;

import com.zirevudezidi.quarnel.Host;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The consent platform of this desktop host, standing in for the phone's user messaging
 * platform. The game library calls the static methods on its main thread; every
 * requestConsentInfoUpdate, loadForm and showConsentForm is answered by exactly one native
 * callback, later, from the platform's own thread.
 *
 * Launcher settings (system properties):
 * <ul>
 * <li>quarnel.consent.geography: "eea" (default), "not_eea" or "unknown". Outside the EEA
 *     consent is not required and there is no form.</li>
 * <li>quarnel.consent.answer: what the player answers the form: "ask" (the form is shown in
 *     the game window; the default with a window), "accept" (accept all), "reject" (reject
 *     all; the default offscreen), "custom" (the two strings below) or "dismiss" (closed
 *     without an answer: nothing is stored).</li>
 * <li>quarnel.consent.purposeConsents, quarnel.consent.purposeLegitimateInterests: the
 *     strings a "custom" answer stores ("1"/"0" per purpose, purpose 1 first).</li>
 * <li>quarnel.consent.formAvailable: whether a form exists in the EEA (default true).</li>
 * <li>quarnel.consent.requestError, quarnel.consent.requestErrorCount: the first count
 *     status requests (default 1; -1 for all) fail with that error code.</li>
 * <li>quarnel.consent.loadError, quarnel.consent.loadErrorCount: the same for form loads.</li>
 * <li>quarnel.consent.latencyMs: how long each answer takes (default 50); a negative
 *     value: the platform never answers.</li>
 * <li>quarnel.consent.manualClock: "true" counts the latency on a clock that only
 *     advance() moves (scripted runs repeat frame for frame); answers then come during
 *     advance(), still from the platform's thread.</li>
 * </ul>
 * The answer is stored by IABTcfV2Reader in the writable directory and survives restarts.
 */
public final class UserMessagingPlatformImp {
    // Consent status codes of the platform.
    static final int STATUS_UNKNOWN = 0;
    static final int STATUS_NOT_REQUIRED = 1;
    static final int STATUS_REQUIRED = 2;
    static final int STATUS_OBTAINED = 3;

    // Form error codes of the platform.
    static final int ERROR_INTERNAL = 1;
    static final int ERROR_INTERNET = 2;
    static final int ERROR_INVALID_OPERATION = 3;
    static final int ERROR_TIME_OUT = 4;

    static final String ALL_GRANTED = "1111111111";
    static final String NONE_GRANTED = "0000000000";
    // Legitimate interest cannot be claimed for purpose 1 (storage and access).
    static final String ALL_INTERESTS = "0111111111";

    private static final ScheduledExecutorService PLATFORM =
        Executors.newSingleThreadScheduledExecutor(task -> {
            Thread thread = new Thread(task, "quarnel-consent-platform");
            thread.setDaemon(true);
            return thread;
        });

    private static final Object LOCK = new Object();
    private static int debugGeography;
    private static boolean debug;
    private static final List<String> testDevices = new ArrayList<>();
    private static boolean formLoaded;
    private static boolean formShowing;
    private static int requestFailures = -2;
    private static int loadFailures = -2;

    // The manual clock: milliseconds advanced so far and the answers waiting for their time.
    private static double clockMs;
    private static long nextSequence;
    private static final List<Due> dueAnswers = new ArrayList<>();

    private record Due(double atMs, long sequence, Runnable answer) {}

    private enum Geography { EEA, NOT_EEA, UNKNOWN }

    private UserMessagingPlatformImp() {}

    // --- what the game library calls -----------------------------------------------------

    public static void requestConsentInfoUpdate() {
        if (takeFailure(true)) {
            int code = Host.intProperty("quarnel.consent.requestError", ERROR_INTERNET);
            deliver(() -> nativeOnConsentInfoUpdateFailure(code));
            return;
        }
        int status = getConsentStatus();
        boolean available = isFormAvailable();
        deliver(() -> nativeOnConsentInfoUpdateSuccess(status, available));
    }

    public static void loadForm() {
        if (!isFormAvailable()) {
            deliver(() -> nativeOnConsentFormLoadFailure(ERROR_INVALID_OPERATION));
            return;
        }
        if (takeFailure(false)) {
            int code = Host.intProperty("quarnel.consent.loadError", ERROR_INTERNET);
            deliver(() -> nativeOnConsentFormLoadFailure(code));
            return;
        }
        synchronized (LOCK) {
            formLoaded = true;
        }
        deliver(UserMessagingPlatformImp::nativeOnConsentFormLoadSuccess);
    }

    public static void showConsentForm() {
        synchronized (LOCK) {
            if (!formLoaded || formShowing) {
                String why = formShowing ? "the form is already showing" : "no form is loaded";
                deliver(() -> nativeOnConsentFormDismissed(ERROR_INVALID_OPERATION, why));
                return;
            }
            // A form is shown once; the next showing needs a new load.
            formLoaded = false;
            formShowing = true;
        }
        String answer = answerSetting();
        if (answer.equals("ask")) {
            deliver(UserMessagingPlatformImp::presentForm);
        } else {
            deliver(() -> finishForm(answer));
        }
    }

    public static int getConsentStatus() {
        if (geography() == Geography.NOT_EEA) {
            return STATUS_NOT_REQUIRED;
        }
        String stored = IABTcfV2Reader.load().getProperty(IABTcfV2Reader.CONSENT_STATUS, "");
        return stored.trim().equals(Integer.toString(STATUS_OBTAINED)) ? STATUS_OBTAINED
                                                                        : STATUS_REQUIRED;
    }

    public static boolean getGeographyIsEuOrUnknow() {
        return geography() != Geography.NOT_EEA;
    }

    /** Forgets the player's answer, the debug settings and the failures counted so far. */
    public static void reset() {
        synchronized (LOCK) {
            debugGeography = 0;
            debug = false;
            testDevices.clear();
            formLoaded = false;
            formShowing = false;
            requestFailures = -2;
            loadFailures = -2;
            dueAnswers.clear();
        }
        IABTcfV2Reader.clear();
    }

    public static void setDebug(boolean on) {
        synchronized (LOCK) {
            debug = on;
        }
    }

    /** 1 pretends the EEA, 2 outside it, 0 goes back to the launcher's setting. */
    public static void setGeography(int geography) {
        synchronized (LOCK) {
            debugGeography = geography;
        }
    }

    public static void addTestDevice(String deviceId) {
        if (deviceId == null || deviceId.isEmpty()) {
            return;
        }
        synchronized (LOCK) {
            testDevices.add(deviceId);
        }
    }

    /**
     * The player's choice on the form drawn by the game library (accept all or reject all);
     * ignored when no form is showing.
     */
    public static void answerConsentForm(boolean acceptAll) {
        String answer = acceptAll ? "accept" : "reject";
        if (isManualClock()) {
            enqueue(0, () -> finishForm(answer));
        } else {
            PLATFORM.execute(() -> finishForm(answer));
        }
    }

    /**
     * Manual clock: moves it on by the given seconds and returns once every answer that
     * fell due (and every answer those led to that is due as well) has been delivered on
     * the platform's thread.
     */
    public static void advance(double seconds) {
        synchronized (LOCK) {
            clockMs += Math.max(0.0, seconds) * 1000.0;
        }
        for (Runnable answer = takeDue(); answer != null; answer = takeDue()) {
            Runnable run = answer;
            try {
                PLATFORM.submit(() -> callback(run)).get();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            } catch (ExecutionException e) {
                // the answer failed on the platform thread; the next one still goes
            }
        }
    }

    private static boolean isManualClock() {
        return Host.boolProperty("quarnel.consent.manualClock", false);
    }

    private static void enqueue(long latencyMs, Runnable answer) {
        synchronized (LOCK) {
            dueAnswers.add(new Due(clockMs + latencyMs, nextSequence++, answer));
        }
    }

    /** The earliest answer due on the manual clock (first queued first), or null. */
    private static Runnable takeDue() {
        synchronized (LOCK) {
            Due first = null;
            for (Due d : dueAnswers) {
                if (d.atMs() <= clockMs
                    && (first == null || d.atMs() < first.atMs()
                        || (d.atMs() == first.atMs() && d.sequence() < first.sequence()))) {
                    first = d;
                }
            }
            if (first == null) {
                return null;
            }
            dueAnswers.remove(first);
            return first.answer();
        }
    }

    /**
     * The form drawn by the game library went without a choice (refused because another was
     * open, or dropped by an engine reset): the showing ends as a dismissal that stores
     * nothing. Ignored when no form is showing.
     */
    public static void dismissConsentForm() {
        if (isManualClock()) {
            enqueue(0, () -> finishForm("dismiss"));
        } else {
            PLATFORM.execute(() -> finishForm("dismiss"));
        }
    }

    // --- the platform thread -------------------------------------------------------------

    private static void presentForm() {
        try {
            nativePresentConsentForm();
        } catch (UnsatisfiedLinkError e) {
            // No form can be drawn in this process: the showing fails.
            endShowing();
            callback(() -> nativeOnConsentFormDismissed(ERROR_INTERNAL, "the form cannot be shown"));
        }
    }

    private static void finishForm(String answer) {
        if (!endShowing()) {
            return;
        }
        boolean gdpr = geography() != Geography.NOT_EEA;
        boolean stored = true;
        switch (answer) {
            case "accept":
                stored = IABTcfV2Reader.store(ALL_GRANTED, ALL_INTERESTS, gdpr, STATUS_OBTAINED);
                break;
            case "custom":
                stored = IABTcfV2Reader.store(
                    purposeSetting("quarnel.consent.purposeConsents"),
                    purposeSetting("quarnel.consent.purposeLegitimateInterests"), gdpr,
                    STATUS_OBTAINED);
                break;
            case "dismiss":
                break;
            default:
                stored = IABTcfV2Reader.store(NONE_GRANTED, NONE_GRANTED, gdpr, STATUS_OBTAINED);
                break;
        }
        if (stored) {
            callback(() -> nativeOnConsentFormDismissed(0, null));
        } else {
            callback(() -> nativeOnConsentFormDismissed(ERROR_INTERNAL, "the answer could not be stored"));
        }
    }

    /** Ends the showing; false when none was in progress. */
    private static boolean endShowing() {
        synchronized (LOCK) {
            boolean was = formShowing;
            formShowing = false;
            return was;
        }
    }

    private static void deliver(Runnable answer) {
        long latency = Host.intProperty("quarnel.consent.latencyMs", 50);
        if (latency < 0) {
            // A platform that never answers.
            return;
        }
        if (isManualClock()) {
            enqueue(latency, answer);
            return;
        }
        PLATFORM.schedule(() -> callback(answer), latency, TimeUnit.MILLISECONDS);
    }

    private static void callback(Runnable answer) {
        try {
            answer.run();
        } catch (UnsatisfiedLinkError e) {
            // no game library in this process to hear it
        }
    }

    // --- settings ------------------------------------------------------------------------

    private static Geography geography() {
        synchronized (LOCK) {
            if (debugGeography == 1) {
                return Geography.EEA;
            }
            if (debugGeography == 2) {
                return Geography.NOT_EEA;
            }
        }
        String value = Host.stringProperty("quarnel.consent.geography", "eea").trim().toLowerCase(Locale.ROOT);
        switch (value) {
            case "not_eea":
                return Geography.NOT_EEA;
            case "unknown":
                return Geography.UNKNOWN;
            default:
                return Geography.EEA;
        }
    }

    private static boolean isFormAvailable() {
        return geography() != Geography.NOT_EEA && Host.boolProperty("quarnel.consent.formAvailable", true);
    }

    private static String answerSetting() {
        String fallback = Host.isOffscreen() ? "reject" : "ask";
        String value = Host.stringProperty("quarnel.consent.answer", fallback).trim().toLowerCase(Locale.ROOT);
        switch (value) {
            case "ask":
            case "accept":
            case "reject":
            case "custom":
            case "dismiss":
                return value;
            default:
                return fallback;
        }
    }

    /** A purpose string of the settings, kept to the characters "0" and "1". */
    private static String purposeSetting(String key) {
        String value = Host.stringProperty(key, "");
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < value.length(); i++) {
            char c = value.charAt(i);
            if (c == '0' || c == '1') {
                out.append(c);
            }
        }
        return out.toString();
    }

    /** Whether this call should fail, counting down the configured failures. */
    private static boolean takeFailure(boolean request) {
        String key = request ? "quarnel.consent.requestError" : "quarnel.consent.loadError";
        if (Host.intProperty(key, 0) == 0) {
            return false;
        }
        synchronized (LOCK) {
            int left = request ? requestFailures : loadFailures;
            if (left == -2) {
                left = Host.intProperty(key + "Count", 1);
            }
            boolean fail = left != 0;
            if (left > 0) {
                left--;
            }
            if (request) {
                requestFailures = left;
            } else {
                loadFailures = left;
            }
            return fail;
        }
    }

    // --- native side -------------------------------------------------------------------------

    private static native void nativeOnConsentInfoUpdateSuccess(int status, boolean formAvailable);

    private static native void nativeOnConsentInfoUpdateFailure(int errorCode);

    private static native void nativeOnConsentFormLoadSuccess();

    private static native void nativeOnConsentFormLoadFailure(int errorCode);

    private static native void nativeOnConsentFormDismissed(int errorCode, String message);

    /**
     * Asks the game library to draw the form; the player's choice comes to answerConsentForm,
     * a form that goes without one to dismissConsentForm.
     */
    private static native void nativePresentConsentForm();
}
