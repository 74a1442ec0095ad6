// The loaded scenes: the active one (one at a time) and the persistent one that holds the
// DontDestroyOnLoad trees, and a walk over their live objects (engine internal).
#pragma once

#include <functional>
#include <memory>

namespace engine {

class GameObject;
class Scene;

class LoadedScenes {
public:
    LoadedScenes();
    ~LoadedScenes();
    LoadedScenes(const LoadedScenes&) = delete;
    LoadedScenes& operator=(const LoadedScenes&) = delete;

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    // The new active scene, loaded; the old one must be empty by then.
    void ReplaceActive(std::unique_ptr<Scene> scene);
    // Moves a root and its tree into the persistent scene.
    void MakePersistent(GameObject* object);
    // The world's end, once their objects are gone.
    void Clear();

    // Every live object of both, roots first, depth first; stops when visit returns false. A
    // visitor must not destroy objects at once.
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);

private:
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
};

}  // namespace engine
