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
class Slot {
  public:
    // The instance, made by `make` on first call under the mutex; null once destroyed.
    template <class Make>
    static T* obtain(Make make) {
        std::lock_guard lock(mutex);
        if (destroyed) {
            return nullptr;
        }
        if (!instance) {
            instance = make();
        }
        return instance.get();
    }

    static void release(bool markDestroyed) {
        std::unique_ptr<T> doomed;
        {
            std::lock_guard lock(mutex);
            destroyed = markDestroyed;
            doomed = std::move(instance);
        }
        // Deleted outside the lock: a destructor that reaches for its own service gets null
        // instead of a deadlock.
        doomed.reset();
    }

    static bool isDestroyed() {
        std::lock_guard lock(mutex);
        return destroyed;
    }

    // The instance when one exists; never creates it.
    static T* existing() {
        std::lock_guard lock(mutex);
        return instance.get();
    }

  private:
    static inline std::mutex mutex;
    static inline std::unique_ptr<T> instance;
    static inline bool destroyed = false;
};

// The teardown half both templates share.
template <class T>
class Lifetime {
  public:
    // Marks the service destroyed (no later call re-creates it) and deletes the instance.
    static void destroyInstance() { Slot<T>::release(true); }

    // Deletes the instance but allows a later getInstance() to create a fresh one.
    // For restarts inside one process (tests, the desktop host's reset).
    static void resetInstance() { Slot<T>::release(false); }

    static bool isDestroyed() { return Slot<T>::isDestroyed(); }

    // The instance when one exists, without creating it (for inspection: the state dump).
    static T* existingInstance() { return Slot<T>::existing(); }

  protected:
    Lifetime() = default;
    ~Lifetime() = default;
};

}  // namespace singleton_detail

// Usage: class AdsManager : public Singleton<AdsManager> { public: explicit AdsManager(Token); };
// Only the template can make a Token, so nobody else can construct the service.
template <class T>
class Singleton : public singleton_detail::Lifetime<T> {
  public:
    // The instance, created on first call; null once destroyInstance() has run.
    static T* getInstance() {
        return singleton_detail::Slot<T>::obtain([] { return std::make_unique<T>(Token{}); });
    }

  protected:
    class Token {
        friend class Singleton<T>;
        Token() = default;
    };

    Singleton() = default;
    ~Singleton() = default;
};

// Same behaviour as Singleton, plus onInstance() called once right after creation, under
// the creation mutex (so it must not call getInstance() of its own type).
template <class T>
class KMSingleton : public singleton_detail::Lifetime<T> {
  public:
    static T* getInstance() {
        return singleton_detail::Slot<T>::obtain([] {
            auto made = std::make_unique<T>(Token{});
            made->onInstance();
            return made;
        });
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
};
