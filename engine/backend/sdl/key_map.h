// The desktop's key map (resources/Input/desktop.json): keys that hold a touch on a named UI
// object, so a mouse player can hold fire with one key while dragging the look stick:
//
//   {"keys": [{"key": "space", "object": "FireButton"},
//             {"key": "r", "object": "HUD/ReloadButton"}]}
//
// "object" names the UI object as GameObject::Find reads it: a name, or a path from a root.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct KeyBinding {
    int key = 0;  // engine key code
    std::string object;
};

struct KeyMap {
    std::vector<KeyBinding> bindings;

    // Throws LoadError naming `displayName` and the entry at fault.
    static KeyMap Parse(const std::string& text, const std::string& displayName);
    // The resource "Input/desktop"; empty when there is none, and empty with an error logged
    // when it is broken.
    static KeyMap LoadResource(const std::string& path);

    const KeyBinding* Find(int key) const;
};

}  // namespace engine
