/*
 * Runs a hook through a member pointer and turns a std::exception into a log line; other thrown
 * types pass on to the caller.
 */
#include "engine/core/hook_call.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <exception>
#include <string>

namespace engine::detail {

void CallHook(Component& component, void (Component::*hook)(), const char* what) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::Error(std::string(TypeNameOf(component)) + "." + what + " on '" + component.name() + "' failed: " + e.what());
    }
}

// The fallback covers a component whose descriptor is not set.
const char* TypeNameOf(const Component& component) {
    return component.descriptor() ? component.descriptor()->name.c_str() : "component";
}

}  // namespace engine::detail
