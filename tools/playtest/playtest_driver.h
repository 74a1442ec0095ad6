// Plays a JSON script against a running world, headless or in the window: waits, touches, keys,
// application events, and expectations on objects and on the error log. The first failed step
// ends the run with a message naming it.
//
//   {"steps": [
//     {"wait": {"seconds": 2}},                       {"wait": {"frames": 10}},
//     {"waitFor": {"object": "Canvas/Start", "active": true, "timeout": 10}},
//     {"expect": {"object": "Canvas/Title", "text": "READY"}},
//     {"expect": {"object": "Player", "field": {"component": "Health", "name": "hp", "equals": 100}}},
//     {"expect": {"scene": "Lobby"}},                  {"expect": {"noErrors": true}},
//     {"click": "Canvas/Start"}, {"press": "HUD/Fire"}, {"release": "HUD/Fire"},
//     {"drag": {"object": "HUD/Stick", "by": [120, 0], "seconds": 0.5}},
//     {"touch": {"id": 3, "phase": "down", "at": [640, 360]}},
//     {"key": {"name": "escape"}},                     {"key": {"name": "space", "down": true}},
//     {"pause": true}, {"focus": false}, {"log": "text"},
//     {"screenshot": "shots/lobby.png"}]}
//
// Object paths start at a root object ("Canvas/Panel/Button"); a single name finds the first
// object of that name at any depth. Inactive objects are found too, so "active": false can be
// checked. Steps that touch an object (click, press, release, drag) aim at the centre of its
// touch box on the UI camera's screen, or where RegisterObjectPointer says. A screenshot writes the frame shown
// last and needs the window (a run without --headless; SDL_VIDEODRIVER=offscreen needs no display).
#pragma once

#include "engine/math/vector2.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Backend;
class World;
}  // namespace engine

namespace playtest {

// Returns 0 when every step passed, 1 at the first failure, 2 for a script that cannot be read.
int RunScriptFile(engine::World& world, engine::Backend* backend, const std::string& file);
int RunScriptText(engine::World& world, engine::Backend* backend, const std::string& text,
                  const std::string& displayName);

// The screen point (pixels, origin bottom-left) where a touch hits an object, for objects the UI
// does not place. Empty when the object cannot be touched.
using ObjectPointer = std::function<std::optional<engine::Vector2>(engine::GameObject&)>;
void RegisterObjectPointer(ObjectPointer pointer);

// Finds an object by path, inactive ones included.
engine::GameObject* FindObject(engine::World& world, const std::string& path);

}  // namespace playtest
