/*
 * Keeps a scene's list of root objects, which the scene deletes when it is destroyed, and forwards
 * the SceneManager calls to the running world. Loads and listeners go to that world's scene
 * switch, so these calls need a running world.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    for (GameObject* root : roots_) delete root;
}

// A negative index or one at or past the end appends; with three roots, index 1 inserts in second
// place and index 3 appends. Only the root's own scene pointer is set here.
void Scene::AddRoot(GameObject* object, int index) {
    object->scene_ = this;
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(object);
    else
        roots_.insert(roots_.begin() + index, object);
}

// Unlists the object without deleting it or changing its scene pointer; an object that is not a
// root is ignored.
void Scene::RemoveRoot(GameObject* object) { roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end()); }

Scene& SceneManager::GetActiveScene() { return World::Running().activeScene(); }

void SceneManager::LoadScene(std::string name) { World::Running().sceneSwitch_.RequestLoad(std::move(name)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name) {
    return World::Running().sceneSwitch_.RequestLoadAsync(std::move(name));
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    return World::Running().sceneSwitch_.AddLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) { World::Running().sceneSwitch_.RemoveLoadedListener(id); }

}  // namespace engine
