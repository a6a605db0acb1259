// GameApp: the application the engine runs. It seeds the game's random generator, asks for
// the drawing surface, sets up the view and the 60 frames per second loop, hands the host's
// VM and activity to the JNI bridge, creates the frame controller and runs the splash; it
// stops and resumes the loop and the services with the app's visibility, and tears the
// services down when the engine is reset at shutdown.
// Depends on the engine's application, the scenes it starts and the services it owns.
#pragma once

#include "engine/application.h"

class GameApp : public engine::Application {
  public:
    // Seeds rand() with the time in seconds and registers how each scene is made.
    GameApp();
    ~GameApp() override;

    void surfaceAttributes(engine::SurfaceAttributes& attributes) override;
    bool onLaunched() override;
    void onBackground() override;
    void onForeground() override;

    // The exit step: destroys the services for good, then shuts the audio player down.
    static void onAppExit();

    static constexpr const char* WINDOW_TITLE = "Quarnel";
    static constexpr float FRAME_INTERVAL = 1.0f / 60.0f;
};

// The native entry: called once when the native part starts (on the phone by the engine's
// JNI layer with its JNIEnv; the desktop host passes its own). Makes the one GameApp the
// process keeps, deleting an earlier one.
extern "C" void quarnel_application_init(void* jniEnv);
// The GameApp made by the native entry, or null.
GameApp* quarnel_application();
