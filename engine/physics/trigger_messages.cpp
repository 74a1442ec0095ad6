#include "engine/physics/trigger_messages.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <array>
#include <vector>

namespace engine {

namespace {

// The trigger hooks are protected; a class derived from Component may name them, and the member
// pointers it hands out dispatch virtually on any component.
struct TriggerHooks : Component {
    using Hook = void (Component::*)(Collider&);
    static uint32_t Bit(TriggerMessage message) {
        switch (message) {
            case TriggerMessage::Enter: return kHookTriggerEnter;
            case TriggerMessage::Stay: return kHookTriggerStay;
            case TriggerMessage::Exit: break;
        }
        return kHookTriggerExit;
    }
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

void SendTo(GameObject& receiver, TriggerHooks::Hook hook, uint32_t bit, const Ptr<Collider>& other) {
    if (!(receiver.componentHooks() & bit)) return;  // the usual case for stays: nobody listens
    // Hooks may add or remove components; call the ones that were there when the message came.
    // Messages go out by the thousand each step, so the usual handful is held on the stack.
    // Only components that override a trigger hook are asked; most objects have none or one.
    constexpr int kOnStack = 16;
    std::array<Ptr<Component>, kOnStack> held;
    std::vector<Ptr<Component>> spilled;
    int count = 0;
    for (int i = 0; i < receiver.componentCount(); ++i) {
        Component* c = receiver.componentAt(i);
        if (!(c->descriptor()->hooks & bit)) continue;
        if (count < kOnStack)
            held[static_cast<size_t>(count)] = c;
        else
            spilled.emplace_back(c);
        ++count;
    }
    if (count == 0) return;
    if (count > kOnStack) spilled.insert(spilled.begin(), held.begin(), held.end());
    Ptr<Component>* components = count > kOnStack ? spilled.data() : held.data();
    for (int i = 0; i < count; ++i) {
        if (!other) return;
        if (Component* component = components[i].get(); component && Hears(*component)) (component->*hook)(*other);
    }
}

}  // namespace

void SendTriggerMessage(TriggerMessage message, Collider& self, Collider& other) {
    const TriggerHooks::Hook hook = TriggerHooks::For(message);
    const uint32_t bit = TriggerHooks::Bit(message);
    const Ptr<Collider> selfPtr(&self), otherPtr(&other);
    Rigidbody* body = self.attachedRigidbody();
    const Ptr<GameObject> bodyObject(body && &body->gameObject() != &self.gameObject() ? &body->gameObject() : nullptr);
    SendTo(self.gameObject(), hook, bit, otherPtr);
    if (bodyObject && selfPtr) SendTo(*bodyObject, hook, bit, otherPtr);
}

}  // namespace engine
