// Destruction: Destroy marks an object (with its tree and their components) at once and takes it
// down at the frame's end, or once its delay of scaled time is over; DestroyImmediate and the end
// of a scene take whole trees down at once: OnDisable for every component first, then OnDestroy
// for those that woke, in tree order (engine internal).
#pragma once

#include "engine/core/object.h"

#include <vector>

namespace engine {

class Activation;
class Component;
class CoroutineScheduler;
class DelayedCalls;
class GameObject;
struct TimeState;

class Destruction {
public:
    Destruction(const TimeState& time, Activation& activation, CoroutineScheduler& coroutines, DelayedCalls& delayedCalls)
        : time_(time), activation_(activation), coroutines_(coroutines), delayedCalls_(delayedCalls) {}
    Destruction(const Destruction&) = delete;
    Destruction& operator=(const Destruction&) = delete;

    void Schedule(Object* object, float delay);
    void DestroyNow(Object* object);
    void DestroyTree(GameObject* root);
    // The frame's end: what is due, and whatever its OnDestroy hooks destroy in turn.
    void ProcessDue();

private:
    struct TimedDestroy {
        ObjectId id;
        double dueTime;
    };
    static void MarkTreeDestroying(GameObject& go);
    // A behaviour's coroutines and delayed calls end with it.
    void StopSequences(Component* component);

    const TimeState& time_;
    Activation& activation_;
    CoroutineScheduler& coroutines_;
    DelayedCalls& delayedCalls_;
    std::vector<ObjectId> queue_;
    std::vector<TimedDestroy> timed_;
};

}  // namespace engine
