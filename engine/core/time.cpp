/*
 * Static accessors over the TimeState that World::CurrentTime returns, so they keep no state of
 * their own. Setters take effect on the next read, since both sides use the same fields. Clocks
 * are kept as doubles and narrowed to float only on return, which keeps the running sums precise.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

float Time::deltaTime() {
    const TimeState& t = World::CurrentTime();
    // A fixed step of 0.02 inside a frame of 0.05 reads as 0.02 here and as 0.05 once the step is
    // over, so movement code can use the same call in both places.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::time() {
    const TimeState& t = World::CurrentTime();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledDeltaTime() { return World::CurrentTime().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(World::CurrentTime().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(World::CurrentTime().realtime); }
float Time::fixedDeltaTime() { return World::CurrentTime().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps fail this test and leave the old step in place.
    if (seconds > 0) World::CurrentTime().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(World::CurrentTime().fixedTime); }
float Time::timeScale() { return World::CurrentTime().timeScale; }
// Negative scales are stored as 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { World::CurrentTime().timeScale = scale < 0 ? 0 : scale; }
float Time::maximumDeltaTime() { return World::CurrentTime().maximumDeltaTime; }
int Time::frameCount() { return World::CurrentTime().frameCount; }
bool Time::inFixedTimeStep() { return World::CurrentTime().inFixedStep; }

int Application::targetFrameRate() { return World::CurrentTime().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { World::CurrentTime().targetFrameRate = framesPerSecond; }
bool Application::isFocused() { return World::CurrentTime().focused; }
bool Application::isPaused() { return World::CurrentTime().paused; }
void Application::Quit() { World::CurrentTime().quitRequested = true; }
bool Application::quitRequested() { return World::CurrentTime().quitRequested; }

int QualitySettings::vSyncCount() { return World::CurrentTime().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) {
    // The count is stored even when there is no world or backend to tell. The backend hears only
    // on or off: a count of 2 reads back as 2 but is passed on as true.
    World::CurrentTime().vSyncCount = count;
    if (World* world = World::Current())
        if (world->backend()) world->backend()->SetVSync(count > 0);
}

int Screen::width() { return World::CurrentTime().screenWidth; }
int Screen::height() { return World::CurrentTime().screenHeight; }
float Screen::dpi() { return World::CurrentTime().dpi; }
int Screen::sleepTimeout() { return World::CurrentTime().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { World::CurrentTime().sleepTimeout = timeout; }

}  // namespace engine
