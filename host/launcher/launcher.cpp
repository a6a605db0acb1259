/*
 * Runs the game's Java side on a VM inside this process and keeps the VM, the activity object and
 * the list of native methods that found no function. HostLauncher::start does the work in a fixed
 * order: load a JVM library, create the VM from jvmOptions, bind the native methods, construct the
 * activity, then hand both to JniHost and NativeBridge. loadJvm can do the first step ahead of
 * time, and start then reuses its result. The state sits in file-level variables, and start gets
 * past its one attempt at most once per process.
 */
#include "host/launcher.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/director.h"
#include "host/jvm_library.h"
#include "host/leaderboard_overlay.h"
#include "platform/jni_host.h"
#include "platform/native_bridge.h"

namespace host {

namespace {

constexpr const char* kActivityClass = "com/zirevudezidi/quarnel/AppActivity";
constexpr const char* kBinderClass = "com/zirevudezidi/quarnel/NativeBinder";
constexpr const char* kScreenUtilsClass = "com/zirevudezidi/utils/ScreenUtils";
constexpr const char* kConsentPlatformClass = "com/zirevudezidi/utils/UserMessagingPlatformImp";

// Held for the whole of start, Java calls included. It is not recursive, so code that start
// reaches on its own thread must not call isStarted, javaVM, activity or loadJvm.
std::mutex g_startMutex;
bool g_started = false;
// Set once a VM creation is about to be tried, whatever comes of it; g_started is set only when
// start has succeeded.
bool g_attempted = false;
JavaVM* g_vm = nullptr;
jobject g_activity = nullptr;
// Class.method for each listed or host native that could not be registered, filled while start
// runs.
std::vector<std::string> g_unbound;

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
// The loaded JVM's entry; its library stays loaded for the process's life.
CreateJavaVM g_createJavaVM = nullptr;

// The first candidate that loads as a JVM.
CreateJavaVM loadJvmLibrary(const JvmSearch& search) {
    const std::vector<std::string> candidates = jvmLibraryCandidates(search);
    if (candidates.empty()) {
        std::fprintf(stderr, "quarnel host: %s\n", noJvmMessage(search).c_str());
        return nullptr;
    }
    for (const std::string& file : candidates) {
        // RTLD_NOW makes an unresolved symbol fail here, where the next candidate can still be
        // tried, instead of at a later call. RTLD_GLOBAL lets libraries loaded afterwards resolve
        // against the JVM's symbols.
        void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr) {
            // dlerror clears the message it returns, so it is read once and kept.
            const char* why = dlerror();
            std::fprintf(stderr, "quarnel host: %s cannot be loaded: %s\n", file.c_str(),
                         why != nullptr ? why : "unknown error");
            continue;
        }
        if (void* create = dlsym(library, "JNI_CreateJavaVM")) {
            return reinterpret_cast<CreateJavaVM>(create);
        }
        std::fprintf(stderr, "quarnel host: %s is no Java VM (no JNI_CreateJavaVM)\n",
                     file.c_str());
        dlclose(library);
    }
    return nullptr;
}

std::string property(const std::string& key, const std::string& value) {
    return "-D" + key + "=" + value;
}

// Prints and clears a pending exception; true when there was one.
bool reportException(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck() != JNI_TRUE) {
        return false;
    }
    std::fprintf(stderr, "quarnel host: %s failed:\n", what);
    env->ExceptionDescribe();
    // Most JNI calls are not allowed while an exception is pending, and callers carry on with the
    // same env: start still creates the activity after a binding failed.
    env->ExceptionClear();
    return true;
}

// Copies the characters and releases the JVM's buffer. A null string and a failed copy both give
// an empty string, which bindListed then drops for lack of fields.
std::string javaString(JNIEnv* env, jstring str) {
    if (str == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(str, nullptr);
    if (chars == nullptr) {
        env->ExceptionClear();
        return {};
    }
    std::string text = chars;
    env->ReleaseStringUTFChars(str, chars);
    return text;
}

// PlayService.nativeShowLeaderboard: the board goes on the engine's overlay, on the main
// thread (the host may call from any thread).
void JNICALL showLeaderboardNative(JNIEnv* env, jclass, jstring text) {
    // Copied before the method returns: the jstring is a local reference, valid only on this
    // thread and during this call, while the lambda runs on the main thread.
    std::string board = javaString(env, text);
    engine::Director::instance().runOnMainThread(
        [board = std::move(board)] { showLeaderboardOverlay(board); });
}

// Native methods the host implements itself; every other one is an export of the game library.
struct HostNative {
    // Written with slashes, as FindClass takes it; isHostNative compares the listed names with it
    // character by character.
    const char* className;
    const char* name;
    const char* descriptor;
    void* fn;
};
const HostNative kHostNatives[] = {
    {"com/zirevudezidi/quarnel/PlayService", "nativeShowLeaderboard", "(Ljava/lang/String;)V",
     reinterpret_cast<void*>(&showLeaderboardNative)},
};

// Keeps bindListed from looking for an export of a method that bindNatives has already registered.
// The descriptor is not compared, so all overloads of a name count as the host's.
bool isHostNative(const std::string& className, const std::string& name) {
    for (const HostNative& n : kHostNatives) {
        if (className == n.className && name == n.name) {
            return true;
        }
    }
    return false;
}

// Failure is not fatal: the method goes into g_unbound, the exception is cleared and the caller
// continues with the next one.
void registerNative(JNIEnv* env, const std::string& className, const std::string& methodName,
                    const std::string& descriptor, void* fn) {
    jclass type = env->FindClass(className.c_str());
    if (type == nullptr) {
        env->ExceptionClear();
        g_unbound.push_back(className + "." + methodName);
        return;
    }
    // JNINativeMethod has plain char* fields, hence the casts; the strings have to live only until
    // RegisterNatives returns.
    JNINativeMethod method{const_cast<char*>(methodName.c_str()),
                           const_cast<char*>(descriptor.c_str()), fn};
    if (env->RegisterNatives(type, &method, 1) != JNI_OK) {
        reportException(env, "RegisterNatives");
        g_unbound.push_back(className + "." + methodName);
    }
    // start runs in native code with no Java caller whose return would free local references, so
    // each one is dropped by hand.
    env->DeleteLocalRef(type);
}

// Binds one listed native method to the exported function of its JNI name, when the
// process has one.
void bindListed(JNIEnv* env, const std::string& line) {
    // The fields are class, method, descriptor and symbol, separated by tabs. With a/B, f, ()V and
    // Java_a_B_f, the function Java_a_B_f is registered for a/B.f. A line with fewer than four
    // fields is skipped and not counted as unbound.
    std::istringstream fields(line);
    std::string className, methodName, descriptor, symbol;
    if (!std::getline(fields, className, '\t') || !std::getline(fields, methodName, '\t') ||
        !std::getline(fields, descriptor, '\t') || !std::getline(fields, symbol, '\t')) {
        return;
    }
    if (isHostNative(className, methodName)) {
        return;
    }
    // Searches the executable and the libraries loaded with global visibility, so the game's
    // functions must be exported to be found.
    void* fn = dlsym(RTLD_DEFAULT, symbol.c_str());
    if (fn == nullptr) {
        g_unbound.push_back(className + "." + methodName);
        return;
    }
    registerNative(env, className, methodName, descriptor, fn);
}

// The game library is part of this process, not loaded by Java: find every native method
// on the class path and register the exported function of the same name.
void bindNatives(JNIEnv* env) {
    // These come first and do not depend on the binder class, so they are registered even when the
    // listing below fails.
    for (const HostNative& n : kHostNatives) {
        registerNative(env, n.className, n.name, n.descriptor, n.fn);
    }
    jclass binder = env->FindClass(kBinderClass);
    if (binder == nullptr) {
        reportException(env, "finding the native binder");
        return;
    }
    jmethodID list = env->GetStaticMethodID(binder, "nativeMethods", "()[Ljava/lang/String;");
    if (list == nullptr) {
        reportException(env, "finding NativeBinder.nativeMethods");
        env->DeleteLocalRef(binder);
        return;
    }
    auto entries = static_cast<jobjectArray>(env->CallStaticObjectMethod(binder, list));
    // The exception check has to run first, as it also clears; a null array without an exception
    // ends the binding quietly.
    if (reportException(env, "listing native methods") || entries == nullptr) {
        env->DeleteLocalRef(binder);
        return;
    }
    const jsize count = env->GetArrayLength(entries);
    for (jsize i = 0; i < count; ++i) {
        auto entry = static_cast<jstring>(env->GetObjectArrayElement(entries, i));
        bindListed(env, javaString(env, entry));
        // Freed on every pass, so the number of live local references does not grow with the
        // length of the list.
        env->DeleteLocalRef(entry);
    }
    env->DeleteLocalRef(entries);
    env->DeleteLocalRef(binder);
}

// Returns a global reference, usable from any thread and after the local one is gone, or null once
// the failure has been printed and cleared.
jobject createActivity(JNIEnv* env) {
    jclass type = env->FindClass(kActivityClass);
    if (type == nullptr) {
        reportException(env, "finding the activity class");
        return nullptr;
    }
    jobject global = nullptr;
    jmethodID ctor = env->GetMethodID(type, "<init>", "()V");
    if (ctor != nullptr) {
        jobject local = env->NewObject(type, ctor);
        if (!reportException(env, "creating the activity") && local != nullptr) {
            global = env->NewGlobalRef(local);
            env->DeleteLocalRef(local);
        }
    } else {
        reportException(env, "finding the activity constructor");
    }
    env->DeleteLocalRef(type);
    return global;
}

}  // namespace

// Builds the VM's arguments in order: the fixed ones, then settings.properties, then the raw
// settings.jvmOptions. Entries a.jar and b.jar become -Djava.class.path=a.jar:b.jar; an empty list
// falls back to defaultClassPath.
std::vector<std::string> HostLauncher::jvmOptions(const HostSettings& settings) {
    std::string classPath;
    const std::vector<std::string> entries = settings.classPath.empty()
                                                 ? std::vector<std::string>{defaultClassPath()}
                                                 : settings.classPath;
    for (const std::string& entry : entries) {
        if (!classPath.empty()) {
            classPath += ':';
        }
        classPath += entry;
    }
    std::vector<std::string> options{
        "-Djava.class.path=" + classPath,
        // The game owns the process's signals (SIGINT, SIGTERM ...), not the JVM.
        "-Xrs",
    };
    if (settings.offscreen) {
        options.push_back("-Djava.awt.headless=true");
    }
    // Left out when empty, so that Java sees the property as unset and not as an empty path.
    if (!settings.writableDir.empty()) {
        options.push_back(property("quarnel.writable.dir", settings.writableDir));
    }
    options.push_back(property("quarnel.offscreen", settings.offscreen ? "true" : "false"));
    options.push_back(property("quarnel.screen.width", std::to_string(settings.screenWidth)));
    options.push_back(property("quarnel.screen.height", std::to_string(settings.screenHeight)));
    options.push_back(property("quarnel.inset.left", std::to_string(settings.insets.left)));
    options.push_back(property("quarnel.inset.top", std::to_string(settings.insets.top)));
    options.push_back(property("quarnel.inset.right", std::to_string(settings.insets.right)));
    options.push_back(property("quarnel.inset.bottom", std::to_string(settings.insets.bottom)));
    options.push_back(property("quarnel.density", std::to_string(settings.density)));
    options.push_back(property("quarnel.consent.ump", settings.useConsentUMP ? "true" : "false"));
    for (const auto& [key, value] : settings.properties) {
        options.push_back(property(key, value));
    }
    for (const std::string& option : settings.jvmOptions) {
        options.push_back(option);
    }
    return options;
}

// Loads the library without creating a VM, so a caller can learn early whether a runtime exists.
// Once one is loaded, later calls return true and ignore their search.
bool HostLauncher::loadJvm(const JvmSearch& search) {
    std::lock_guard lock(g_startMutex);
    if (g_createJavaVM == nullptr) {
        g_createJavaVM = loadJvmLibrary(search);
    }
    return g_createJavaVM != nullptr;
}

bool HostLauncher::start(const HostSettings& settings) {
    std::lock_guard lock(g_startMutex);
    // A process can create its JVM once, even after a failed or destroyed one.
    if (g_attempted) {
        return false;
    }
    if (g_createJavaVM == nullptr) {
        g_createJavaVM = loadJvmLibrary(settings.jvm);
    }
    if (g_createJavaVM == nullptr) {
        // No VM was made: another runtime may still be tried.
        return false;
    }
    g_attempted = true;

    std::vector<std::string> optionTexts = jvmOptions(settings);
    std::vector<JavaVMOption> options(optionTexts.size());
    for (std::size_t i = 0; i < optionTexts.size(); ++i) {
        // The options point into optionTexts, which must stay unchanged until the VM has been
        // created.
        options[i].optionString = optionTexts[i].data();
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes the creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (g_createJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "quarnel host: the Java VM could not be created\n");
        return false;
    }
    g_vm = vm;
    // Natives are bound before the activity is constructed, so its constructor can already call
    // them.
    bindNatives(env);
    g_activity = createActivity(env);
    // The VM exists by now, so javaVM returns it although isStarted stays false, and no second
    // start is possible.
    if (g_activity == nullptr) {
        return false;
    }
    JniHost::set(vm, g_activity);
    NativeBridge::setJavaVM(vm);
    NativeBridge::setActivity(g_activity);
    g_started = true;
    return true;
}

bool HostLauncher::isStarted() {
    std::lock_guard lock(g_startMutex);
    return g_started;
}

// Null until a VM has been created; a non-null result does not mean that start succeeded.
JavaVM* HostLauncher::javaVM() {
    std::lock_guard lock(g_startMutex);
    return g_vm;
}

jobject HostLauncher::activity() {
    std::lock_guard lock(g_startMutex);
    return g_activity;
}

// Does nothing before a successful start. isStarted releases the lock before the Java call, so
// Java may call back into HostLauncher.
void HostLauncher::windowCreated(int width, int height) {
    if (isStarted()) {
        NativeBridge::callStaticVoidMethod(kScreenUtilsClass, "windowCreated", width, height);
    }
}

void HostLauncher::advanceConsentClock(double seconds) {
    if (isStarted()) {
        NativeBridge::callStaticVoidMethod(kConsentPlatformClass, "advance", seconds);
    }
}

// Hands out the live list without taking the lock, so read it after start has returned; it does
// not change from then on.
const std::vector<std::string>& HostLauncher::unboundNatives() {
    return g_unbound;
}

std::string HostLauncher::defaultClassPath() {
    // A non-empty variable wins and is returned as it is, without a check that the jar exists.
    if (const char* jar = std::getenv("QUARNEL_HOST_JAR"); jar != nullptr && *jar != '\0') {
        return jar;
    }
    // An installed game, <prefix>/bin/quarnel (games/ in Debian's package), has its jar
    // under <prefix>/share/quarnel.
    std::error_code ec;
    // With an error code this does not throw: on failure exe is empty and ec is set, which the
    // next test checks before ec is used again.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path folder = exe.parent_path().filename();
    if (!ec && (folder == "bin" || folder == "games")) {
        // For /usr/bin/quarnel or /usr/games/quarnel this gives
        // /usr/share/quarnel/quarnel-host.jar; when that is no regular file, the path fixed at
        // build time is used.
        const std::filesystem::path jar =
            exe.parent_path().parent_path() / "share/quarnel/quarnel-host.jar";
        if (std::filesystem::is_regular_file(jar, ec)) {
            return jar.string();
        }
    }
    return QUARNEL_HOST_JAR;
}

}  // namespace host
