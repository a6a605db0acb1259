// The ad SDK stand-in's application object: what AdMob is initialised with.
// Standard library only.
#pragma once

#include <string>

namespace firebase {

// Options of the application object; the defaults are what the game uses.
struct AppOptions {
    std::string appId;
    std::string apiKey;
};

class App {
  public:
    // Creates the application object for the given JNI environment and host activity.
    // Both are opaque to the stand-in; null is accepted (desktop without a JVM).
    static App* Create(const AppOptions& options, void* jniEnv, void* activity);

    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const AppOptions& options() const { return options_; }
    void* activity() const { return activity_; }

  private:
    App(const AppOptions& options, void* activity) : options_(options), activity_(activity) {}

    AppOptions options_;
    void* activity_;
};

}  // namespace firebase
