/*
 * Does the JNI work behind the call templates: finds the calling thread's environment, looks up
 * classes and static methods, converts text and clears exceptions. Each thread's environment is
 * cached under a pthread key whose destructor detaches the threads attached here. setJavaVM() has
 * to come first, because it creates the key that getEnv() reads. LocalRef and ClassInfo delete
 * their references on scope exit, since a natively attached thread has no return to Java that
 * would free them.
 */
#include "platform/native_bridge.h"

#include <pthread.h>

#include <mutex>

namespace {

pthread_key_t g_envKey;
std::once_flag g_envKeyOnce;

// Set on a thread that the bridge itself attached: only those are detached when they end.
// Threads the VM made (a Java thread calling into the library) belong to the VM.
thread_local bool t_attachedHere = false;

JNIEnv* envOfThread(JavaVM* vm) {
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_EDETACHED) {
        env = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            return nullptr;
        }
        t_attachedHere = true;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    if (env != nullptr) {
        // pthread runs a key's destructor only for a non-null value, so this store both fills the
        // cache and arms the detach at thread end.
        pthread_setspecific(g_envKey, env);
    }
    return env;
}

}  // namespace

JavaVM* NativeBridge::_jvm = nullptr;
jobject NativeBridge::_activity = nullptr;

LocalRef::LocalRef(JNIEnv* e) : env(e) {}

LocalRef::~LocalRef() {
    if (env == nullptr) {
        return;
    }
    for (jobject ref : refs) {
        env->DeleteLocalRef(ref);
    }
}

void LocalRef::addRef(jstring ref) {
    if (env != nullptr && ref != nullptr) {
        refs.push_back(ref);
    }
}

ClassInfo::ClassInfo(JavaVM* javaVm, JNIEnv* e, const std::string& className)
    : vm(javaVm), env(e), name(className) {
    if (env == nullptr || name.empty()) {
        return;
    }
    classRef = env->FindClass(name.c_str());
    if (classRef == nullptr) {
        // A failed lookup leaves a Java exception pending, which must be cleared before further
        // ordinary JNI calls.
        env->ExceptionClear();
    }
}

ClassInfo::~ClassInfo() {
    if (env != nullptr && classRef != nullptr) {
        env->DeleteLocalRef(classRef);
    }
}

MethodInfo ClassInfo::findMethod(const std::string& methodName,
                                 const std::string& signature) const {
    MethodInfo info;
    info.env = env;
    info.classRef = classRef;
    if (env == nullptr || classRef == nullptr || methodName.empty() || signature.empty()) {
        return info;
    }
    // The descriptor has to match the Java method exactly: an int and a std::string argument with
    // a void result give "(ILjava/lang/String;)V".
    info.methodId = env->GetStaticMethodID(classRef, methodName.c_str(), signature.c_str());
    if (info.methodId == nullptr) {
        env->ExceptionClear();
    }
    return info;
}

void NativeBridge::setJavaVM(JavaVM* vm) {
    // Created once even if the VM is set again: a new key would lose the environments cached under
    // the old one.
    std::call_once(g_envKeyOnce, [] { pthread_key_create(&g_envKey, &detachCurrentThread); });
    _jvm = vm;
}

JavaVM* NativeBridge::getJavaVM() {
    return _jvm;
}

void NativeBridge::setActivity(jobject activity) {
    _activity = activity;
}

jobject NativeBridge::getActivity() {
    return _activity;
}

JNIEnv* NativeBridge::getEnv() {
    if (_jvm == nullptr) {
        return nullptr;
    }
    if (void* cached = pthread_getspecific(g_envKey)) {
        return static_cast<JNIEnv*>(cached);
    }
    return envOfThread(_jvm);
}

JNIEnv* NativeBridge::cachEnv() {
    if (_jvm == nullptr) {
        return nullptr;
    }
    return envOfThread(_jvm);
}

void NativeBridge::detachCurrentThread(void* /*value*/) {
    // VM-made threads also have a cached value and get here, but the flag keeps them attached.
    if (_jvm != nullptr && t_attachedHere) {
        t_attachedHere = false;
        _jvm->DetachCurrentThread();
    }
}

std::string NativeBridge::to_string(jstring str) {
    if (str == nullptr) {
        return {};
    }
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return {};
    }
    std::string text;
    const char* chars = env->GetStringUTFChars(str, nullptr);
    if (chars != nullptr) {
        // Copies the characters, because the pointer is invalid after the release below.
        text = chars;
        env->ReleaseStringUTFChars(str, chars);
    } else {
        // Out of memory: the VM raised an exception we must not leave behind.
        env->ExceptionClear();
    }
    return text;
}

jstring NativeBridge::convert2JniType(const char* text, LocalRef& refs) {
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return nullptr;
    }
    jstring str = env->NewStringUTF(text != nullptr ? text : "");
    // On failure str is null and is not registered; the pending exception is left for callStatic
    // to find before it invokes the method.
    refs.addRef(str);
    return str;
}

jstring NativeBridge::convert2JniType(const std::string& text, LocalRef& refs) {
    // Passing c_str() means the text ends at its first zero byte.
    return convert2JniType(text.c_str(), refs);
}

std::string NativeBridge::String::convert(JNIEnv* env, jobject r) {
    if (r == nullptr) {
        return {};
    }
    std::string text = to_string(static_cast<jstring>(r));
    // The reference is used up here, after its text has been copied; the caller must not touch r
    // again.
    env->DeleteLocalRef(r);
    return text;
}

bool NativeBridge::clearException(JNIEnv* env) {
    if (env->ExceptionCheck() == JNI_TRUE) {
        env->ExceptionClear();
        return true;
    }
    return false;
}

void NativeBridge::releaseResult(JNIEnv* env, jobject ref) {
    if (ref != nullptr) {
        env->DeleteLocalRef(ref);
    }
}

namespace native_bridge_detail {

jvalue Arg<const char*>::make(const char* v, LocalRef& refs) {
    jvalue j{};
    // refs owns the new string, so the jvalue is usable only while refs lives.
    j.l = NativeBridge::convert2JniType(v, refs);
    return j;
}

jvalue Arg<std::string>::make(const std::string& v, LocalRef& refs) {
    jvalue j{};
    j.l = NativeBridge::convert2JniType(v, refs);
    return j;
}

jvalue Arg<std::string_view>::make(std::string_view v, LocalRef& refs) {
    jvalue j{};
    // A string_view need not end in a zero byte, so it is copied into a std::string first.
    j.l = NativeBridge::convert2JniType(std::string(v), refs);
    return j;
}

}  // namespace native_bridge_detail
