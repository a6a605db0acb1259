// Process-wide services created on first use and torn down once at exit.
// `Singleton` serves GameController, AdsManager and GameCenter; `KMSingleton` serves
// kalimo::Firebase and adds the onInstance() hook. Depends on the standard library only.
#pragma once

#include <memory>
#include <mutex>

namespace singleton_detail {

// One instance slot per service type: the pointer, the destroyed flag and the mutex that
// guards creation and destruction (nothing else is locked).
template <class T>
struct Slot {
    static inline std::mutex mutex;
    static inline std::unique_ptr<T> instance;
    static inline bool destroyed = false;
};

}  // namespace singleton_detail

// Usage: class AdsManager : public Singleton<AdsManager> { public: explicit AdsManager(Token); };
// Only the template can make a Token, so nobody else can construct the service.
template <class T>
class Singleton {
  public:
    // The instance, created on first call; null once destroyInstance() has run.
    static T* getInstance() {
        using S = singleton_detail::Slot<T>;
        std::lock_guard lock(S::mutex);
        if (S::destroyed) {
            return nullptr;
        }
        if (!S::instance) {
            S::instance = std::make_unique<T>(Token{});
        }
        return S::instance.get();
    }

    // Marks the service destroyed (no later call re-creates it) and deletes the instance.
    static void destroyInstance() { release(true); }

    // Deletes the instance but allows a later getInstance() to create a fresh one.
    // For restarts inside one process (tests, the desktop host's reset).
    static void resetInstance() { release(false); }

    static bool isDestroyed() {
        using S = singleton_detail::Slot<T>;
        std::lock_guard lock(S::mutex);
        return S::destroyed;
    }

  protected:
    class Token {
        friend class Singleton<T>;
        Token() = default;
    };

    Singleton() = default;
    ~Singleton() = default;

  private:
    static void release(bool markDestroyed) {
        using S = singleton_detail::Slot<T>;
        std::unique_ptr<T> doomed;
        {
            std::lock_guard lock(S::mutex);
            S::destroyed = markDestroyed;
            doomed = std::move(S::instance);
        }
        // Deleted outside the lock: a destructor that reaches for its own service gets null
        // instead of a deadlock.
        doomed.reset();
    }
};

// Same behaviour as Singleton, plus onInstance() called once right after creation, under
// the creation mutex (so it must not call getInstance() of its own type).
template <class T>
class KMSingleton {
  public:
    static T* getInstance() {
        using S = singleton_detail::Slot<T>;
        std::lock_guard lock(S::mutex);
        if (S::destroyed) {
            return nullptr;
        }
        if (!S::instance) {
            S::instance = std::make_unique<T>(Token{});
            S::instance->onInstance();
        }
        return S::instance.get();
    }

    static void destroyInstance() { release(true); }
    static void resetInstance() { release(false); }

    static bool isDestroyed() {
        using S = singleton_detail::Slot<T>;
        std::lock_guard lock(S::mutex);
        return S::destroyed;
    }

  protected:
    class Token {
        friend class KMSingleton<T>;
        Token() = default;
    };

    KMSingleton() = default;
    ~KMSingleton() = default;

    // Hook run once after creation; a derived service may hide it with its own.
    void onInstance() {}

  private:
    static void release(bool markDestroyed) {
        using S = singleton_detail::Slot<T>;
        std::unique_ptr<T> doomed;
        {
            std::lock_guard lock(S::mutex);
            S::destroyed = markDestroyed;
            doomed = std::move(S::instance);
        }
        doomed.reset();
    }
};
