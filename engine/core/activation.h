// Which objects are active in the hierarchy, and the hooks that follow a change, in tree order:
// Awake once, OnEnable and OnDisable as a component goes live or stops, its update phases joined
// or left. A tree (or a scene) made active is wholly active before its first Awake runs, so a
// hook may start sequences or reach components anywhere in it (engine internal).
#pragma once

#include "engine/core/object.h"

#include <vector>

namespace engine {

class Component;
class CoroutineScheduler;
class GameObject;
class Scene;
class UpdatePhases;

class Activation {
public:
    Activation(UpdatePhases& phases, CoroutineScheduler& coroutines) : phases_(phases), coroutines_(coroutines) {}
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    // A component of an active object that has just been added: Awake, then OnEnable if enabled.
    void OnActivated(Component* component);

    // A newly built tree (Instantiate, GameObject::Create) under its parent.
    void ActivateTree(GameObject* root);
    // After the object's own flag or its parent changed.
    void UpdateActiveState(GameObject* object, bool parentActive);
    // Every root of a scene that has just become the active one, as one tree.
    void ActivateScene(const Scene& scene);

private:
    void OnDeactivated(Component* component);
    bool ShouldBeActive(const GameObject& object, bool parentActive) const;
    // Activation in two passes: flags for a whole tree first, then the hooks in tree order.
    void MarkActive(GameObject* object, bool parentActive, std::vector<Ptr<GameObject>>& newlyActive);
    void RunActivationHooks(const std::vector<Ptr<GameObject>>& newlyActive);

    UpdatePhases& phases_;
    CoroutineScheduler& coroutines_;
};

}  // namespace engine
