/*
 * Owns the active scene and the persistent one, moves root objects into the latter and walks the
 * objects of both, active scene first.
 */
#include "engine/core/loaded_scenes.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <vector>

namespace engine {

LoadedScenes::LoadedScenes()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    active_->loaded_ = true;
    persistent_->loaded_ = true;
}

LoadedScenes::~LoadedScenes() = default;

void LoadedScenes::ReplaceActive(std::unique_ptr<Scene> scene) {
    active_ = std::move(scene);
    active_->loaded_ = true;
}

void LoadedScenes::Clear() {
    active_.reset();
    persistent_.reset();
}

void LoadedScenes::MakePersistent(GameObject* object) {
    if (object->transform_->parent()) {
        Log::Error("DontDestroyOnLoad only works for root objects");
        return;
    }
    // A repeated call stops here, so an object is not listed as a root twice.
    if (object->scene_ == persistent_.get() || object->isTemplate_) return;
    if (object->scene_) object->scene_->RemoveRoot(object);
    persistent_->AddRoot(object);
    // Its children follow their root into the persistent scene.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Each descendant holds its own scene pointer, so the whole subtree must be updated.
        go->scene_ = persistent_.get();
        for (Transform* child : go->transform_->children_) stack.push_back(&child->gameObject());
    }
}

void LoadedScenes::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    // Depth first with an explicit stack.
    std::vector<GameObject*> stack;
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        // Pushed in reverse so that the stack yields the original order: roots A, B go on as B, A
        // and A is visited first.
        for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            // Skipping an object skips its whole subtree, as its children are never pushed.
            if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy_)) continue;
            if (!visit(*go)) return;
            // Read after the visit, so children added by it are walked too; the visitor must leave
            // the object alive.
            const auto& children = go->transform_->children_;
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
        }
    }
}

}  // namespace engine
