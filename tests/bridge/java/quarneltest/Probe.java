package quarneltest;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicLong;

/** Static methods the bridge tests call; each records what it received. */
public final class Probe {
    private static volatile String last = "";
    private static final Map<String, Thread> threads = new ConcurrentHashMap<>();
    private static final AtomicLong total = new AtomicLong();

    private Probe() {}

    public static String last() {
        return last;
    }

    // One name, four descriptors: the argument types pick the method.
    public static void take() {
        last = "take()";
    }

    public static void take(boolean z) {
        last = "take(Z) " + z;
    }

    public static void take(int i) {
        last = "take(I) " + i;
    }

    public static void take(String s) {
        last = "take(String) " + s;
    }

    public static boolean yes() {
        return true;
    }

    public static int answer() {
        return 42;
    }

    public static int triple(int i) {
        return i * 3;
    }

    public static String greeting() {
        return "h\u00e9llo \u20ac";
    }

    public static String nothing() {
        return null;
    }

    public static String echo(String s) {
        return s;
    }

    public static String describe(boolean z, int i, char c, short s, long j, float f, double d, String t) {
        return z + " " + i + " " + c + " " + s + " " + j + " " + f + " " + d + " " + t;
    }

    public static void failVoid() {
        throw new IllegalStateException("void");
    }

    public static boolean failBoolean() {
        throw new IllegalStateException("boolean");
    }

    public static int failInt(int i) {
        throw new IllegalStateException("int " + i);
    }

    public static String failString() {
        throw new IllegalStateException("string");
    }

    public static void remember(String key) {
        threads.put(key, Thread.currentThread());
    }

    public static boolean isRememberedThread(String key) {
        return threads.get(key) == Thread.currentThread();
    }

    public static boolean isAlive(String key) {
        Thread t = threads.get(key);
        return t != null && t.isAlive();
    }

    public static int add(int x) {
        return (int) total.addAndGet(x);
    }
}
