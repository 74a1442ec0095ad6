/*
 * Holds at most one load by name and one background load until ProcessPending carries them out. A
 * request only records itself, so the scene in use stays as it is while game code runs. Build
 * turns a file into a scene that is not yet active. SwitchTo then destroys the old objects, puts
 * the new scene in place, activates it and calls the listeners, in that order.
 */
#include "engine/core/scene_switch.h"

#include "engine/core/activation.h"
#include "engine/core/destruction.h"
#include "engine/core/game_object.h"
#include "engine/core/loaded_scenes.h"
#include "engine/core/scene.h"
#include "engine/io/load_failures.h"
#include "engine/io/object_file.h"
#include "engine/io/resources.h"

namespace engine {

SceneSwitch::SceneSwitch(LoadedScenes& scenes, Activation& activation, Destruction& destruction,
                         std::function<void()> unloaded)
    : scenes_(scenes), activation_(activation), destruction_(destruction), unloaded_(std::move(unloaded)) {}

SceneSwitch::~SceneSwitch() = default;

void SceneSwitch::RequestLoad(std::string name) { pendingName_ = std::move(name); }

std::shared_ptr<AsyncOperation> SceneSwitch::RequestLoadAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::move(name);
    pendingAsync_ = op;
    return op;
}

int SceneSwitch::AddLoadedListener(std::function<void(Scene&)> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SceneSwitch::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::unique_ptr<Scene> SceneSwitch::Build(const std::string& name) {
    std::optional<ResourceFile> file = Resources::Find("Scenes/" + name, {".json"});
    if (!file) throw LoadError("Scenes/" + name + ".json: there is no scene named '" + name + "'");
    Json root = ObjectFile::Parse(ReadFileBytes(file->file, file->displayName), file->displayName);
    auto scene = std::make_unique<Scene>(name);
    ObjectFile::BuildScene(root, file->displayName, *scene);
    return scene;
}

void SceneSwitch::SwitchTo(std::unique_ptr<Scene> scene) {
    std::vector<GameObject*> roots = scenes_.active().roots_;
    for (GameObject* root : roots) destruction_.DestroyTree(root);
    destruction_.ProcessDue();
    unloaded_();
    scenes_.ReplaceActive(std::move(scene));
    // Every object of the scene is active before the first Awake, as in one tree.
    activation_.ActivateScene(scenes_.active());
    // Called from a copy, so a listener may add or remove listeners without disturbing the loop;
    // one removed during the pass is still called in it.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(scenes_.active());
}

void SceneSwitch::ProcessPending() {
    if (!pendingName_.empty()) {
        // Emptied before the switch, so a load requested by an Awake or a listener during it is
        // kept for the next call. Build finishes before SwitchTo starts, so a scene that fails to
        // build leaves the active one as it was.
        std::string name = std::move(pendingName_);
        pendingName_.clear();
        pendingAsync_.reset();  // a direct load wins over a background one
        try {
            SwitchTo(Build(name));
        } catch (const LoadError& e) {
            LoadFailures::Report(e.what());
        }
        return;
    }
    if (!pendingAsync_) return;
    AsyncOperation& op = *pendingAsync_;
    if (!op.staged_ && !op.failed_) {
        try {
            op.staged_ = Build(op.sceneName_);
            op.progress_ = 0.9f;
        } catch (const LoadError& e) {
            LoadFailures::Report(e.what());
            // Set before the reset, which may free the operation that op refers to.
            op.failed_ = true;
            pendingAsync_.reset();
        }
        return;
    }
    if (op.staged_ && op.allowActivation_) {
        // The slot is freed before the switch, so a background load requested during it is not
        // wiped; keep holds the operation alive until its progress and done flag are set.
        std::shared_ptr<AsyncOperation> keep = pendingAsync_;
        pendingAsync_.reset();
        SwitchTo(std::move(keep->staged_));
        keep->progress_ = 1.0f;
        keep->done_ = true;
    }
}

}  // namespace engine
