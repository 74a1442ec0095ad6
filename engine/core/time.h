// Frame time, the application's frame rate and focus, and the screen. All of it is the state
// of the running world; a headless run advances time by the stepped frame delta only.
#pragma once

namespace engine {

class Time {
public:
    // Inside FixedUpdate and fixed-step coroutines these read the fixed step and fixed time.
    static float deltaTime();
    static float time();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 freezes scaled time, fixed steps and scaled waits
    static float maximumDeltaTime();
    static int frameCount();
    static bool inFixedTimeStep();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool isFocused();
    static bool isPaused();
    static void Quit();  // ends the run after this frame
    static bool quitRequested();
};

class QualitySettings {
public:
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace engine
