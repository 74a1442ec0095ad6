/*
 * Forwards name, tag and messages to the owning game object, and turns a change of the enabled
 * flag into the matching activation step.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() {
    // The descriptor starts as null, so a component that never received one takes nothing off the
    // live hook counts.
    if (descriptor_) GameObject::CountLiveHooks(descriptor_->hooks, -1);
}

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored at this point: on an inactive object the switch is only
    // remembered, and neither OnEnable nor OnDisable runs now.
    if (!gameObject_->activeInHierarchy() || pendingDestroy_) return;
    World* world = World::Current();
    if (!world) return;
    if (enabled)
        world->activation_.EnableComponent(this);
    else
        world->activation_.DisableComponent(this);
}

bool Component::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) const {
    return gameObject_->SendMessage(method, arg, requireReceiver);
}


}  // namespace engine
