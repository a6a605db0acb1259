// The call bridge against a real JVM: descriptors from argument types, default results
// and no pending exception on every failure, per-thread attachment and detachment.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "jvm_environment.h"
#include "platform/native_bridge.h"

namespace {

// A missing JNIEnv counts as nothing pending, so the null test must come first; ExceptionCheck
// only looks and leaves the exception in place.
bool exceptionPending() {
    JNIEnv* env = NativeBridge::getEnv();
    return env != nullptr && env->ExceptionCheck() == JNI_TRUE;
}

// Reads back the text Probe kept from its latest recorded call. This goes through the bridge too,
// so a broken string return also fails the tests that use it.
std::string lastCall() {
    return NativeBridge::callStaticStringMethod(kProbe, "last");
}

TEST(NativeBridgeDescriptor, IsBuiltFromTheArgumentTypes) {
    EXPECT_EQ(NativeBridge::signature<>("V"), "()V");
    EXPECT_EQ(NativeBridge::signature<const char*>("V"), "(Ljava/lang/String;)V");
    EXPECT_EQ(NativeBridge::signature<int>("I"), "(I)I");
    // The extra parentheses keep the macro from reading the comma between template arguments as a
    // separator between its own arguments.
    EXPECT_EQ((NativeBridge::signature<int, std::string>("V")), "(ILjava/lang/String;)V");
    EXPECT_EQ((NativeBridge::signature<bool, char, short, long, float, double>("Z")), "(ZCSJFD)Z");
}

TEST(NativeBridgeCall, VoidArgumentTypesSelectTheOverload) {
    NativeBridge::callStaticVoidMethod(kProbe, "take");
    EXPECT_EQ(lastCall(), "take()");
    NativeBridge::callStaticVoidMethod(kProbe, "take", true);
    EXPECT_EQ(lastCall(), "take(Z) true");
    NativeBridge::callStaticVoidMethod(kProbe, "take", -7);
    EXPECT_EQ(lastCall(), "take(I) -7");
    NativeBridge::callStaticVoidMethod(kProbe, "take", "text");
    EXPECT_EQ(lastCall(), "take(String) text");
    NativeBridge::callStaticVoidMethod(kProbe, "take", std::string("owned"));
    EXPECT_EQ(lastCall(), "take(String) owned");
    // A typed null pointer still deduces to const char*, which keeps the String descriptor; a bare
    // nullptr would carry no such type. The Java side then records empty text after the prefix.
    const char* none = nullptr;
    NativeBridge::callStaticVoidMethod(kProbe, "take", none);
    EXPECT_EQ(lastCall(), "take(String) ");
}

TEST(NativeBridgeCall, ReturnTypes) {
    EXPECT_TRUE(NativeBridge::callStaticBooleanMethod(kProbe, "yes"));
    EXPECT_EQ(NativeBridge::callStaticIntMethod(kProbe, "answer"), 42);
    EXPECT_EQ(NativeBridge::callStaticIntMethod(kProbe, "triple", 14), 42);
    // The two- and three-byte UTF-8 sequences show that non-ASCII text comes back as UTF-8 bytes.
    EXPECT_EQ(NativeBridge::callStaticStringMethod(kProbe, "greeting"),
              "h\xc3\xa9llo \xe2\x82\xac");
    EXPECT_EQ(NativeBridge::callStaticStringMethod(kProbe, "nothing"), "");
    EXPECT_EQ(NativeBridge::callStaticStringMethod(kProbe, "echo", "round trip"), "round trip");
}

TEST(NativeBridgeCall, EveryArgumentCode) {
    // short{-2} keeps the type short; a bare -2 would pass as int and change the descriptor. The
    // long needs more than 32 bits, so truncation would show, and 0.5 and 2.25 are exact in
    // binary, so their text is predictable.
    EXPECT_EQ(NativeBridge::callStaticStringMethod(kProbe, "describe", false, 3, 'q', short{-2},
                                                   1234567890123L, 0.5f, 2.25, "t"),
              "false 3 q -2 1234567890123 0.5 2.25 t");
}

// Each failure gives the default, leaves no exception behind, and the bridge keeps working.
TEST(NativeBridgeCall, FailuresGiveDefaultsAndLeaveNothingPending) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer. The result is true when the
        // bridge gave the default; the void case has no value to judge and just returns true.
        bool (*call)();
    };
    const Case cases[] = {
        {"unknown class",
         [] { return NativeBridge::callStaticIntMethod("no/such/Class", "answer") == 0; }},
        {"empty class name", [] { return NativeBridge::callStaticIntMethod("", "answer") == 0; }},
        {"unknown method", [] { return !NativeBridge::callStaticBooleanMethod(kProbe, "nope"); }},
        {"wrong argument types",
         [] { return NativeBridge::callStaticIntMethod(kProbe, "triple", "14") == 0; }},
        {"void throws",
         [] {
             NativeBridge::callStaticVoidMethod(kProbe, "failVoid");
             return true;
         }},
        {"boolean throws",
         [] { return !NativeBridge::callStaticBooleanMethod(kProbe, "failBoolean"); }},
        {"int throws", [] { return NativeBridge::callStaticIntMethod(kProbe, "failInt", 5) == 0; }},
        {"string throws",
         [] { return NativeBridge::callStaticStringMethod(kProbe, "failString").empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.call());
        EXPECT_FALSE(exceptionPending());
        // A good call straight after the failure shows that class and method lookup still work; 42
        // cannot be mistaken for the default 0.
        EXPECT_EQ(NativeBridge::callStaticIntMethod(kProbe, "answer"), 42);
    }
}

TEST(NativeBridgeConversion, NullAndRoundTrip) {
    EXPECT_EQ(NativeBridge::to_string(nullptr), "");
    JNIEnv* env = NativeBridge::getEnv();
    ASSERT_NE(env, nullptr);
    LocalRef refs(env);
    jstring made = NativeBridge::convert2JniType(std::string("abc"), refs);
    EXPECT_EQ(NativeBridge::to_string(made), "abc");
    EXPECT_EQ(NativeBridge::to_string(NativeBridge::convert2JniType(nullptr, refs)), "");
}

// On a thread attached from native code local references live until it detaches: a call
// that forgot to release one would pile them up (the VM's check reports it).
TEST(NativeBridgeCall, ManyCallsOnOneThreadReleaseTheirReferences) {
    std::thread worker([] {
        // 200 rounds make 400 calls on one attachment. A failed ASSERT returns from the lambda
        // only, so the join still happens.
        for (int i = 0; i < 200; ++i) {
            NativeBridge::callStaticVoidMethod(kProbe, "take", "again");
            ASSERT_EQ(NativeBridge::callStaticStringMethod(kProbe, "echo", "x"), "x");
        }
    });
    worker.join();
}

TEST(NativeBridgeThreads, AttachedOnFirstCallDetachedAtEnd) {
    JavaVM* vm = NativeBridge::getJavaVM();
    ASSERT_NE(vm, nullptr);
    std::thread worker([vm] {
        JNIEnv* env = nullptr;
        // GetEnv reports the state without attaching, so it can show the new thread detached
        // before its first bridge call and attached after it.
        EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_EDETACHED);
        NativeBridge::callStaticVoidMethod(kProbe, "remember", "worker");
        EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
        // Still the same Java thread: attached once, not per call.
        EXPECT_TRUE(NativeBridge::callStaticBooleanMethod(kProbe, "isRememberedThread", "worker"));
        EXPECT_TRUE(NativeBridge::callStaticBooleanMethod(kProbe, "isAlive", "worker"));
    });
    worker.join();
    // join() returns only once the thread has ended, so the detachment must be done by now.
    EXPECT_FALSE(NativeBridge::callStaticBooleanMethod(kProbe, "isAlive", "worker"));
}

TEST(NativeBridgeThreads, ManyThreadsAtOnce) {
    constexpr int kThreads = 16;
    constexpr int kCalls = 100;
    // Adding 0 reads the counter, which may already hold earlier sums, so the test checks the
    // increase: 16 x 100 = 1600.
    const int before = NativeBridge::callStaticIntMethod(kProbe, "add", 0);
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it while the threads run; the mismatch counter is
        // shared and therefore atomic.
        threads.emplace_back([t, &mismatches] {
            const std::string mine = "thread " + std::to_string(t);
            for (int i = 0; i < kCalls; ++i) {
                NativeBridge::callStaticIntMethod(kProbe, "add", 1);
                // Each thread echoes its own text, so a result mixed up between threads is
                // counted.
                if (NativeBridge::callStaticStringMethod(kProbe, "echo", mine) != mine) {
                    ++mismatches;
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(NativeBridge::callStaticIntMethod(kProbe, "add", 0), before + kThreads * kCalls);
}

}  // namespace
