// One world's clock and the application's state that Time, Application, QualitySettings and
// Screen read and set (engine internal).
#pragma once

namespace engine {

struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f, timeScale = 1, maximumDeltaTime = 1.0f / 3.0f;
    double accumulator = 0;
    int frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool focused = true, paused = false, quitRequested = false;
    int screenWidth = 1280, screenHeight = 720, sleepTimeout = -1;
    float dpi = 96;
};

// Float sums of frame deltas land a hair short of a wait's end; that must not cost a frame.
inline constexpr double kTimeSlack = 1e-6;

}  // namespace engine
