// The application's pause, focus and quit: recorded in the clock's state and told to every
// enabled component of the live objects; an error in one component's hook is logged and the rest
// still hear it (engine internal, raised by the world).
#pragma once

namespace engine {

class Component;
class LoadedScenes;
struct TimeState;

class ApplicationEvents {
public:
    ApplicationEvents(TimeState& time, LoadedScenes& scenes) : time_(time), scenes_(scenes) {}
    ApplicationEvents(const ApplicationEvents&) = delete;
    ApplicationEvents& operator=(const ApplicationEvents&) = delete;

    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();

private:
    template <class Tell>
    void TellEnabled(Tell&& tell);

    TimeState& time_;
    LoadedScenes& scenes_;
};

}  // namespace engine
