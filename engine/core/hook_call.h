// Calls a component's hook so that an error it throws is logged with the component's type, the
// hook and the object, and the frame goes on (engine internal).
#pragma once

namespace engine {

class Component;

namespace detail {

void CallHook(Component& component, void (Component::*hook)(), const char* what);
// The component's registered type name, for messages.
const char* TypeNameOf(const Component& component);

}  // namespace detail
}  // namespace engine
