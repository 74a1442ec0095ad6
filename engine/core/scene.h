// Scenes: the loaded one (one at a time), the persistent one that holds DontDestroyOnLoad
// objects, and the loading of scene files by name from resources/Scenes/.
#pragma once

#include "engine/core/coroutine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class ObjectBuilder;
    friend class Activation;
    friend class Destruction;
    friend class LoadedScenes;
    friend class SceneSwitch;
    void AddRoot(GameObject* object, int index = -1);
    void RemoveRoot(GameObject* object);

    std::string name_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

// A background scene load. Progress reaches 0.9 when the scene is ready and holds there until
// activation is allowed; the switch then happens at the end of a frame and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneSwitch;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    bool failed_ = false;
    std::unique_ptr<Scene> staged_;
};

class SceneManager {
public:
    // The scene whose objects are live now (not the persistent one).
    static Scene& GetActiveScene();
    // Switches to the named scene at the end of this frame.
    static void LoadScene(std::string name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    // Called after each switch, once the new scene's objects ran Awake and OnEnable.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);
};

// co_await on an operation resumes once it is done.
class WaitForAsync {
public:
    explicit WaitForAsync(std::shared_ptr<AsyncOperation> op) : op_(std::move(op)) {}
    bool await_ready() const noexcept { return !op_ || op_->isDone(); }
    void await_suspend(Co::Handle h) const {
        std::shared_ptr<AsyncOperation> op = op_;
        detail::SuspendOn(h, WaitKind::Until, 0, [op] { return op->isDone(); });
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<AsyncOperation> op_;
};

}  // namespace engine
