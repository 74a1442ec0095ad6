// Loading and switching scenes: a scene asked for by name is built from its file and replaces the
// active one at the end of the frame; a background load builds it at one frame's end and switches
// at a later one, once activation is allowed. Listeners hear of each switch after the new scene's
// objects ran Awake and OnEnable (engine internal, run by the world).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Activation;
class AsyncOperation;
class Destruction;
class LoadedScenes;
class Scene;

class SceneSwitch {
public:
    // `unloaded` runs once the old scene's objects are gone, before the new one is active.
    SceneSwitch(LoadedScenes& scenes, Activation& activation, Destruction& destruction, std::function<void()> unloaded);
    ~SceneSwitch();
    SceneSwitch(const SceneSwitch&) = delete;
    SceneSwitch& operator=(const SceneSwitch&) = delete;

    void RequestLoad(std::string name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string name);
    int AddLoadedListener(std::function<void(Scene&)> listener);
    void RemoveLoadedListener(int id);

    // The frame's end: a pending switch, or the next step of a background load.
    void ProcessPending();

private:
    static std::unique_ptr<Scene> Build(const std::string& name);
    void SwitchTo(std::unique_ptr<Scene> scene);

    LoadedScenes& scenes_;
    Activation& activation_;
    Destruction& destruction_;
    std::function<void()> unloaded_;
    std::string pendingName_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
