#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

namespace {
World::TimeState& T() {
    static World::TimeState detached;  // read before any world exists
    World* world = World::Current();
    return world ? world->time() : detached;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) T().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

int Application::targetFrameRate() { return T().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { T().targetFrameRate = framesPerSecond; }
bool Application::isFocused() { return T().focused; }
bool Application::isPaused() { return T().paused; }
void Application::Quit() { T().quitRequested = true; }
bool Application::quitRequested() { return T().quitRequested; }

int QualitySettings::vSyncCount() { return T().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) {
    T().vSyncCount = count;
    if (World* world = World::Current())
        if (world->backend()) world->backend()->SetVSync(count > 0);
}

int Screen::width() { return T().screenWidth; }
int Screen::height() { return T().screenHeight; }
float Screen::dpi() { return T().dpi; }
int Screen::sleepTimeout() { return T().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { T().sleepTimeout = timeout; }

}  // namespace engine
