/*
 * Turns a pause, focus or quit of the application into hook calls on the enabled components. Pause
 * and Focus store the new state in the shared time state before the walk, so a hook that reads it
 * there finds the new value; Quit stores nothing.
 */
#include "engine/core/application_events.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/hook_call.h"
#include "engine/core/loaded_scenes.h"
#include "engine/core/log.h"
#include "engine/core/time_state.h"

#include <exception>
#include <string>

namespace engine {

template <class Tell>
void ApplicationEvents::TellEnabled(Tell&& tell) {
    scenes_.ForEachObject(false, [&](GameObject& go) {
        // The count and the flag are read afresh at each turn, so a component that an earlier hook
        // added to this object is reached, and one whose flag an earlier hook cleared is passed
        // over.
        for (int i = 0; i < go.componentCount(); ++i)
            if (Component* c = go.componentAt(i); c->onEnableCalled_) tell(*c);
        return true;
    });
}

namespace {
// Pause and focus carry their state to the hook; their errors name the type and the hook.
template <class Hook>
void TellState(Component& c, Hook hook, bool state, const char* what) {
    try {
        (c.*hook)(state);
    } catch (const std::exception& e) {
        Log::Error(std::string(detail::TypeNameOf(c)) + "." + what + " failed: " + e.what());
    }
}
}  // namespace

void ApplicationEvents::Pause(bool paused) {
    time_.paused = paused;
    TellEnabled([&](Component& c) { TellState(c, &Component::OnApplicationPause, paused, "OnApplicationPause"); });
}

void ApplicationEvents::Focus(bool focused) {
    time_.focused = focused;
    TellEnabled([&](Component& c) { TellState(c, &Component::OnApplicationFocus, focused, "OnApplicationFocus"); });
}

void ApplicationEvents::Quit() {
    TellEnabled([](Component& c) { detail::CallHook(c, &Component::OnApplicationQuit, "OnApplicationQuit"); });
}

}  // namespace engine
