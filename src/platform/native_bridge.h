// JNI call bridge: calls static Java methods of the host application from any thread and
// converts Java strings. Every failure (no VM, missing class or method, a Java exception)
// turns a call into a no-op with a default result; no Java exception is ever left pending.
// Depends on: the JDK's jni.h and the standard library only.
#pragma once

#include <jni.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Local references created for one call, released when it leaves scope.
class LocalRef {
  public:
    explicit LocalRef(JNIEnv* env);
    ~LocalRef();
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    // Registers a reference for release; ignored without an environment or for null.
    void addRef(jstring ref);

  private:
    JNIEnv* env;
    std::vector<jobject> refs;
};

// A static method found on a class; methodId is null when the lookup failed.
struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;
    jmethodID methodId = nullptr;

    bool isValid() const { return methodId != nullptr; }
};

// A class looked up by its JNI name ("com/zirevudezidi/utils/Utils"); owns the local reference.
class ClassInfo {
  public:
    ClassInfo(JavaVM* vm, JNIEnv* env, const std::string& name);
    ~ClassInfo();
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    // A class was found.
    bool isValid() const { return classRef != nullptr; }
    // Looks up a static method by name and JNI descriptor; clears the exception of a miss.
    MethodInfo findMethod(const std::string& methodName, const std::string& signature) const;

    JavaVM* vm;
    JNIEnv* env;
    jclass classRef = nullptr;
    std::string name;
};

namespace native_bridge_detail {
// Descriptor code and JNI value of each argument type the call templates accept.
template <typename T>
struct Arg;
}  // namespace native_bridge_detail

class NativeBridge {
  public:
    // Stores the VM and creates the per-thread key whose destructor detaches a thread.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Stores the host activity; the caller passes a global reference.
    static void setActivity(jobject activity);
    static jobject getActivity();

    // The calling thread's environment, attaching the thread on first use; null on failure.
    static JNIEnv* getEnv();
    // The same without looking at the cache first.
    static JNIEnv* cachEnv();

    // The string's modified-UTF-8 text; empty for null or without an environment.
    static std::string to_string(jstring str);
    // A new Java string registered in refs for release; a null pointer gives "".
    static jstring convert2JniType(const char* text, LocalRef& refs);
    static jstring convert2JniType(const std::string& text, LocalRef& refs);

    // The descriptor of a call: "(" + argument codes + ")" + returnCode.
    template <typename... Ts>
    static std::string signature(std::string_view returnCode) {
        std::string s = "(";
        ((s += native_bridge_detail::Arg<Ts>::code), ...);
        s += ')';
        s += returnCode;
        return s;
    }

    // Static-method calls by JNI class name and method name; the descriptor follows from
    // the argument types. Results on failure: nothing, false, 0, "".
    template <typename... Ts>
    static void callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     Ts... xs) {
        callStatic<Void>(className, methodName, xs...);
    }
    template <typename... Ts>
    static bool callStaticBooleanMethod(const std::string& className, const std::string& methodName,
                                        Ts... xs) {
        return callStatic<Boolean>(className, methodName, xs...);
    }
    template <typename... Ts>
    static int callStaticIntMethod(const std::string& className, const std::string& methodName,
                                   Ts... xs) {
        return callStatic<Int>(className, methodName, xs...);
    }
    template <typename... Ts>
    static std::string callStaticStringMethod(const std::string& className,
                                              const std::string& methodName, Ts... xs) {
        return callStatic<String>(className, methodName, xs...);
    }

    static constexpr std::string_view _signatureEmpty = "";
    static constexpr std::string_view _signatureBool = "Z";
    static constexpr std::string_view _signatureJInt = "I";
    static constexpr std::string_view _signatureChar = "C";
    static constexpr std::string_view _signatureShort = "S";
    static constexpr std::string_view _signatureLong = "J";
    static constexpr std::string_view _signatureFloat = "F";
    static constexpr std::string_view _signatureDouble = "D";
    static constexpr std::string_view _signatureConstCharPtr = "Ljava/lang/String;";
    static constexpr std::string_view _signatureConstString = "Ljava/lang/String;";

  private:
    // The per-thread key's destructor.
    static void detachCurrentThread(void* value);

    // One kind per Java return type: its code, its default and how to call and convert.
    struct Void {
        using Result = bool;
        static constexpr std::string_view code = "V";
        static Result fallback() { return false; }
        static Result invoke(JNIEnv* env, jclass c, jmethodID m, const jvalue* args) {
            env->CallStaticVoidMethodA(c, m, args);
            return false;
        }
        static Result convert(JNIEnv*, Result r) { return r; }
    };
    struct Boolean {
        using Result = bool;
        static constexpr std::string_view code = "Z";
        static Result fallback() { return false; }
        static Result invoke(JNIEnv* env, jclass c, jmethodID m, const jvalue* args) {
            return env->CallStaticBooleanMethodA(c, m, args) == JNI_TRUE;
        }
        static Result convert(JNIEnv*, Result r) { return r; }
    };
    struct Int {
        using Result = int;
        static constexpr std::string_view code = "I";
        static Result fallback() { return 0; }
        static Result invoke(JNIEnv* env, jclass c, jmethodID m, const jvalue* args) {
            return env->CallStaticIntMethodA(c, m, args);
        }
        static Result convert(JNIEnv*, Result r) { return r; }
    };
    struct String {
        using Result = std::string;
        static constexpr std::string_view code = "Ljava/lang/String;";
        static Result fallback() { return {}; }
        static jobject invoke(JNIEnv* env, jclass c, jmethodID m, const jvalue* args) {
            return env->CallStaticObjectMethodA(c, m, args);
        }
        static Result convert(JNIEnv* env, jobject r);
    };

    template <typename Kind, typename... Ts>
    static typename Kind::Result callStatic(const std::string& className,
                                            const std::string& methodName, const Ts&... xs) {
        JNIEnv* env = getEnv();
        if (env == nullptr) {
            return Kind::fallback();
        }
        ClassInfo classInfo(_jvm, env, className);
        if (!classInfo.isValid()) {
            return Kind::fallback();
        }
        MethodInfo method = classInfo.findMethod(methodName, signature<Ts...>(Kind::code));
        if (!method.isValid()) {
            return Kind::fallback();
        }
        LocalRef refs(env);
        std::array<jvalue, sizeof...(Ts) + 1> args{native_bridge_detail::Arg<Ts>::make(xs, refs)...,
                                                   jvalue{}};
        // A string argument that could not be made leaves an exception; calling on would be
        // undefined.
        if (clearException(env)) {
            return Kind::fallback();
        }
        auto raw = Kind::invoke(env, classInfo.classRef, method.methodId, args.data());
        if (clearException(env)) {
            releaseResult(env, raw);
            return Kind::fallback();
        }
        return Kind::convert(env, raw);
    }

    // Clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);
    static void releaseResult(JNIEnv*, bool) {}
    static void releaseResult(JNIEnv*, int) {}
    static void releaseResult(JNIEnv* env, jobject ref);

    static JavaVM* _jvm;
    static jobject _activity;
};

namespace native_bridge_detail {

// A number or flag travels as it is, in the jvalue member of its Java type.
template <typename T, typename J, J jvalue::*Member, const std::string_view& Code>
struct PrimitiveArg {
    static constexpr std::string_view code = Code;
    static jvalue make(T v, LocalRef&) {
        jvalue j{};
        j.*Member = static_cast<J>(v);
        return j;
    }
};

template <>
struct Arg<bool> : PrimitiveArg<bool, jboolean, &jvalue::z, NativeBridge::_signatureBool> {};
template <>
struct Arg<int> : PrimitiveArg<int, jint, &jvalue::i, NativeBridge::_signatureJInt> {};
template <>
struct Arg<short> : PrimitiveArg<short, jshort, &jvalue::s, NativeBridge::_signatureShort> {};
template <>
struct Arg<long> : PrimitiveArg<long, jlong, &jvalue::j, NativeBridge::_signatureLong> {};
template <>
struct Arg<long long> : PrimitiveArg<long long, jlong, &jvalue::j, NativeBridge::_signatureLong> {};
template <>
struct Arg<float> : PrimitiveArg<float, jfloat, &jvalue::f, NativeBridge::_signatureFloat> {};
template <>
struct Arg<double> : PrimitiveArg<double, jdouble, &jvalue::d, NativeBridge::_signatureDouble> {};
// A C++ char is one byte; it goes to Java as the UTF-16 unit of the same value.
template <>
struct Arg<char> {
    static constexpr std::string_view code = NativeBridge::_signatureChar;
    static jvalue make(char v, LocalRef&) {
        jvalue j{};
        j.c = static_cast<jchar>(static_cast<unsigned char>(v));
        return j;
    }
};
template <>
struct Arg<const char*> {
    static constexpr std::string_view code = NativeBridge::_signatureConstCharPtr;
    static jvalue make(const char* v, LocalRef& refs);
};
template <>
struct Arg<char*> : Arg<const char*> {};
template <>
struct Arg<std::string> {
    static constexpr std::string_view code = NativeBridge::_signatureConstString;
    static jvalue make(const std::string& v, LocalRef& refs);
};
template <>
struct Arg<std::string_view> {
    static constexpr std::string_view code = NativeBridge::_signatureConstString;
    static jvalue make(std::string_view v, LocalRef& refs);
};

}  // namespace native_bridge_detail
