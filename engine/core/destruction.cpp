/*
 * Takes objects down in two stages: Schedule marks an object and queues its id, and ProcessDue
 * later turns the ids back into objects for DestroyNow. DestroyNow removes a single component
 * itself and hands a whole tree to DestroyTree. On both paths a component is disabled and its
 * coroutines and delayed calls stopped before its OnDestroy runs, and its memory goes last.
 */
#include "engine/core/destruction.h"

#include "engine/core/activation.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine_scheduler.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/game_object.h"
#include "engine/core/hook_call.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time_state.h"

#include <algorithm>

namespace engine {

// The objects of the tree and their components: a component asked on its own (a collider in the
// trigger pass, say) knows without reading its object.
void Destruction::MarkTreeDestroying(GameObject& go) {
    go.MarkDestroying();
    for (int i = 0; i < go.componentCount(); ++i) go.componentAt(i)->MarkDestroying();
    for (Transform* child : go.transform().children()) MarkTreeDestroying(child->gameObject());
}

void Destruction::Schedule(Object* object, float delay) {
    // Nothing is marked yet: the object lives on as usual until ProcessDue calls Schedule again
    // with a delay of 0, which makes the checks below.
    if (delay > 0) {
        timed_.push_back(TimedDestroy{object->id(), time_.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Marked already, by its own request or with a parent's tree, so a second request must not
        // queue it again.
        if (go->IsDestroying()) return;
        if (go->isTemplate_) {
            Log::Error("Destroy: '" + go->name() + "' is a template; it lives as long as the run");
            return;
        }
        MarkTreeDestroying(*go);
        queue_.push_back(go->id());
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->pendingDestroy_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the Transform component is not allowed; destroy the object");
            return;
        }
        c->pendingDestroy_ = true;
        queue_.push_back(c->id());
    }
}

void Destruction::StopSequences(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        coroutines_.StopAll(b);
        // The empty name is not looked at, because `all` is true.
        delayedCalls_.Cancel(b, {}, true);
    }
}

void Destruction::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->isTemplate_) return;
        DestroyTree(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c || dynamic_cast<Transform*>(c)) return;
    activation_.DisableComponent(c);
    StopSequences(c);
    // A component that never woke gets no OnDestroy, as it had no start to undo.
    if (c->awoken_) detail::CallHook(*c, &Component::OnDestroy, "OnDestroy");
    GameObject& owner = *c->gameObject_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    // Must follow the erase, so that the removed component is no longer counted.
    owner.RecountHooks();
    ++GameObject::structureVersion_;
}

void Destruction::DestroyTree(GameObject* root) {
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        nodes.push_back(go);
        const auto& children = go->transform_->children_;
        // Pushed in reverse so the first child is popped first: a root with children A and B,
        // where A has a child C, gives root, A, C, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    // A full pass of its own: every component of the tree is disabled before the first OnDestroy
    // runs. Indexes are used because a hook that adds a component may move the list's storage.
    for (GameObject* go : nodes) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            activation_.DisableComponent(c);
            StopSequences(c);
        }
        go->activeInHierarchy_ = false;
    }
    for (GameObject* go : nodes)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->awoken_) detail::CallHook(*c, &Component::OnDestroy, "OnDestroy");
        }
    // Unlinked before the delete, so neither the parent nor the scene keeps a pointer to freed
    // memory.
    if (Transform* parent = root->transform_->parent())
        parent->DetachChild(root->transform_);
    else if (root->scene_)
        root->scene_->RemoveRoot(root);
    delete root;
}

void Destruction::ProcessDue() {
    if (!timed_.empty()) {
        std::vector<TimedDestroy> due;
        // Entries still waiting stay in front; the due ones move to the back and are cut off.
        auto split = std::stable_partition(timed_.begin(), timed_.end(),
                                           [&](const TimedDestroy& d) { return d.dueTime > time_.time + kTimeSlack; });
        due.assign(split, timed_.end());
        timed_.erase(split, timed_.end());
        for (const TimedDestroy& d : due)
            if (Object* o = detail::LookupObject(d.id)) Schedule(o, 0);
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!queue_.empty()) {
        std::vector<ObjectId> batch;
        // Hooks add to the emptied queue_ while batch is walked, and the next round picks those
        // up.
        batch.swap(queue_);
        // Looked up by id, since an earlier entry of the batch may have taken this object down
        // with it.
        for (ObjectId id : batch)
            if (Object* o = detail::LookupObject(id)) DestroyNow(o);
    }
}

}  // namespace engine
