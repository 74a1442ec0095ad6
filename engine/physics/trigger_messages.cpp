#include "engine/physics/trigger_messages.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <vector>

namespace engine {

namespace {

// The trigger hooks are protected; a class derived from Component may name them, and the member
// pointers it hands out dispatch virtually on any component.
struct TriggerHooks : Component {
    using Hook = void (Component::*)(Collider&);
    static Hook For(TriggerMessage message) {
        switch (message) {
            case TriggerMessage::Enter: return &TriggerHooks::OnTriggerEnter;
            case TriggerMessage::Stay: return &TriggerHooks::OnTriggerStay;
            case TriggerMessage::Exit: break;
        }
        return &TriggerHooks::OnTriggerExit;
    }
};

bool Hears(const Component& c) {
    return c.isActiveAndEnabled() && !c.IsDestroying() && !c.gameObject().IsDestroying();
}

void SendTo(GameObject& receiver, TriggerHooks::Hook hook, const Ptr<Collider>& other) {
    // Hooks may add or remove components; call the ones that were there when the message came.
    std::vector<Ptr<Component>> components;
    components.reserve(static_cast<size_t>(receiver.componentCount()));
    for (int i = 0; i < receiver.componentCount(); ++i) components.emplace_back(receiver.componentAt(i));
    for (const Ptr<Component>& c : components) {
        if (!other) return;
        if (Component* component = c.get(); component && Hears(*component)) (component->*hook)(*other);
    }
}

}  // namespace

void SendTriggerMessage(TriggerMessage message, Collider& self, Collider& other) {
    const TriggerHooks::Hook hook = TriggerHooks::For(message);
    const Ptr<Collider> selfPtr(&self), otherPtr(&other);
    Rigidbody* body = self.attachedRigidbody();
    const Ptr<GameObject> bodyObject(body && &body->gameObject() != &self.gameObject() ? &body->gameObject() : nullptr);
    SendTo(self.gameObject(), hook, otherPtr);
    if (bodyObject && selfPtr) SendTo(*bodyObject, hook, otherPtr);
}

}  // namespace engine
