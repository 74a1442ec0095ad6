/*
 * Gives a component its way into the current world's coroutine scheduler and delayed calls, with
 * the component itself passed along as the owner. Without a current world, requests do nothing and
 * queries answer false or an empty handle.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Behaviour::~Behaviour() {
    // Waiting coroutines hold a pointer to this owner, so they are finished while its id list
    // still exists. Testing the list first spares the world lookup for a component that runs none.
    if (!coroutines_.empty())
        if (World* world = World::Current()) world->coroutines_.StopAll(this);
}

Coroutine Behaviour::StartCoroutine(Co sequence) {
    World* world = World::Current();
    if (!world) return {};
    // Returning here destroys the sequence passed in by value. A Co suspends before its first
    // statement, so none of its body has run by then.
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return world->coroutines_.Start(this, std::move(sequence));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
    if (World* world = World::Current()) world->coroutines_.Stop(this, coroutine);
}

void Behaviour::StopAllCoroutines() {
    if (World* world = World::Current()) world->coroutines_.StopAll(this);
}

bool Behaviour::IsRunning(Coroutine coroutine) const {
    World* world = World::Current();
    return world && world->coroutines_.IsRunning(coroutine);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // The 0 is the repeat rate of a call that runs once, which is why InvokeRepeating turns away
    // rates of 0 and below.
    if (World* world = World::Current()) world->delayedCalls_.Add(this, std::string(method), delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    if (repeatRate <= 0) {
        Log::Error("InvokeRepeating: the repeat rate must be above 0");
        return;
    }
    if (World* world = World::Current()) world->delayedCalls_.Add(this, std::string(method), delay, repeatRate);
}

void Behaviour::CancelInvoke() {
    if (World* world = World::Current()) world->delayedCalls_.Cancel(this, {}, true);
}

void Behaviour::CancelInvoke(std::string_view method) {
    if (World* world = World::Current()) world->delayedCalls_.Cancel(this, method, false);
}

bool Behaviour::IsInvoking() const {
    World* world = World::Current();
    return world && world->delayedCalls_.Has(this, {}, true);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    World* world = World::Current();
    return world && world->delayedCalls_.Has(this, method, false);
}

Rng& Behaviour::random() {
    // Made once and then kept, so later calls continue the same number sequence.
    if (!random_) random_.emplace(Random::NewGenerator());
    return *random_;
}

}  // namespace engine
