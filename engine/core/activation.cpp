/*
 * Keeps the hierarchy flag of objects and the live flag of components in step, calling the hooks
 * as they change. Activation marks a subtree and then runs hooks over the marked list;
 * deactivation goes object by object, its own hooks first and its children after. Hooks may change
 * the very state being walked, so flags are set before a hook is called and read again after it,
 * and objects are held through handles that can turn up empty.
 */
#include "engine/core/activation.h"

#include "engine/core/behaviour.h"
#include "engine/core/coroutine_scheduler.h"
#include "engine/core/game_object.h"
#include "engine/core/hook_call.h"
#include "engine/core/scene.h"
#include "engine/core/update_phases.h"

namespace engine {

void Activation::EnableComponent(Component* c) {
    if (c->onEnableCalled_) return;
    c->onEnableCalled_ = true;
    detail::CallHook(*c, &Component::OnEnable, "OnEnable");
    if (!c->onEnableCalled_) return;  // OnEnable turned it off again
    // A component that has started rejoins its phases directly; a new one is queued for its start
    // instead.
    if (c->started_)
        phases_.Join(c);
    else
        phases_.QueueStart(c);
}

void Activation::DisableComponent(Component* c) {
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    // Left before the hook, so the component is already out of its phases when OnDisable runs.
    phases_.Leave(c);
    detail::CallHook(*c, &Component::OnDisable, "OnDisable");
}

void Activation::OnActivated(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        detail::CallHook(*c, &Component::Awake, "Awake");
    }
    // Read after Awake, which may have disabled, deactivated or destroyed the component.
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->pendingDestroy_) EnableComponent(c);
}

void Activation::OnDeactivated(Component* c) {
    DisableComponent(c);
    // Runs even for a component that was already disabled, whose coroutines could otherwise go on.
    if (auto* b = dynamic_cast<Behaviour*>(c)) coroutines_.StopAll(b);
}

// Templates and objects outside a loaded scene count as inactive whatever their own flag says.
bool Activation::ShouldBeActive(const GameObject& object, bool parentActive) const {
    return parentActive && object.activeSelf_ && !object.isTemplate_ && object.scene_ && object.scene_->loaded_ &&
           !object.IsDestroying();
}

void Activation::MarkActive(GameObject* object, bool parentActive, std::vector<Ptr<GameObject>>& newlyActive) {
    const bool active = ShouldBeActive(*object, parentActive);
    // An object whose state stays put keeps its children's too.
    if (!active || object->activeInHierarchy_) return;
    object->activeInHierarchy_ = true;
    newlyActive.emplace_back(object);
    for (Transform* child : object->transform_->children_) MarkActive(&child->gameObject(), true, newlyActive);
}

void Activation::RunActivationHooks(const std::vector<Ptr<GameObject>>& newlyActive) {
    for (const Ptr<GameObject>& handle : newlyActive) {
        GameObject* go = handle.get();
        if (!go) continue;
        // The count is read each round because a hook may add components.
        for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i)
            OnActivated(go->components_[i].get());  // skipped when a hook switched the object off again
    }
}

void Activation::UpdateActiveState(GameObject* object, bool parentActive) {
    const bool active = ShouldBeActive(*object, parentActive);
    if (active == object->activeInHierarchy_) return;
    if (active) {
        std::vector<Ptr<GameObject>> newlyActive;
        MarkActive(object, parentActive, newlyActive);
        RunActivationHooks(newlyActive);
        return;
    }
    object->activeInHierarchy_ = false;
    for (size_t i = 0; i < object->components_.size(); ++i) {
        if (object->activeInHierarchy_) break;  // a hook switched the object on again
        OnDeactivated(object->components_[i].get());
    }
    // Collected after the object's hooks, and as handles, since the hooks of one child may destroy
    // another.
    std::vector<Ptr<GameObject>> children;
    for (Transform* child : object->transform_->children_) children.emplace_back(&child->gameObject());
    // The flag is read afresh: if a hook switched the object back on, the children are checked
    // against an active parent.
    for (const Ptr<GameObject>& child : children)
        if (GameObject* go = child.get()) UpdateActiveState(go, object->activeInHierarchy_);
}

void Activation::ActivateTree(GameObject* root) {
    Transform* parent = root->transform_->parent();
    UpdateActiveState(root, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void Activation::ActivateScene(const Scene& scene) {
    std::vector<Ptr<GameObject>> newlyActive;
    for (GameObject* root : std::vector<GameObject*>(scene.roots_)) MarkActive(root, true, newlyActive);
    // Hooks wait until the roots are marked, so an early hook finds later trees already active.
    RunActivationHooks(newlyActive);
}

}  // namespace engine
