// The running world: one frame after another, in the classic order:
//   events (main-thread queue, backend input) -> fixed steps (FixedUpdate, fixed-step
//   coroutines, systems' fixed step: physics and triggers) -> systems before Update (the UI's
//   touch handlers) -> Update -> delayed calls and coroutines of the frame -> systems advance
//   (animations, path tweens, UI tweeners) -> LateUpdate -> systems prepare the frame (UI
//   layout, draw lists) -> backend present -> end-of-frame coroutines -> deferred destruction
//   -> a pending scene switch.
// Each of those jobs has a unit of its own, which the world owns and runs; the engine's classes
// that game code calls (GameObject, Behaviour, SceneManager, Time, ...) reach them through here.
#pragma once

#include "engine/backend/backend.h"
#include "engine/core/activation.h"
#include "engine/core/application_events.h"
#include "engine/core/coroutine.h"
#include "engine/core/coroutine_scheduler.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/destruction.h"
#include "engine/core/game_object.h"
#include "engine/core/loaded_scenes.h"
#include "engine/core/scene.h"
#include "engine/core/scene_switch.h"
#include "engine/core/tap_pacer.h"
#include "engine/core/time_state.h"
#include "engine/core/update_phases.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// An engine subsystem that takes part in every frame (physics, animation, UI, audio). One of
// each registered kind lives in every world; components find theirs with World::GetSystem.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Lower runs first within a phase.
    virtual int order() const { return 0; }
    virtual void OnEvent(const BackendEvent&) {}
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // After the frame's fixed steps, before the components' Start and Update.
    virtual void BeforeUpdate() {}
    virtual void Advance(float deltaTime, float unscaledDeltaTime) { (void)deltaTime, (void)unscaledDeltaTime; }
    virtual void Prepare(FrameOutput& frame) { (void)frame; }
    virtual void OnSceneUnloaded() {}
};

namespace detail {
void RegisterSystemFactory(std::type_index type, std::function<std::unique_ptr<WorldSystem>()> make);
}

// Every world made afterwards has one system of this kind. Idempotent; engine::RegisterComponents()
// registers the engine's.
template <class T>
void RegisterSystem() {
    detail::RegisterSystemFactory(typeid(T), [] { return std::make_unique<T>(); });
}

struct WorldOptions {
    Backend* backend = nullptr;  // not owned; null: a bare world that presents nothing
    uint32_t seed = 0x5EED;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run; one at a time.
    static World* Current();
    // The world being run, for calls that make no sense without one: without it the program
    // stops with an error.
    static World& Running();

    // Runs one frame whose unscaled length is `deltaSeconds`.
    void Step(float deltaSeconds);
    // Runs frames until Application::Quit or `maxFrames` (0: no limit). A headless backend
    // steps 1 / target frame rate each frame, as fast as it can; a window paces to real time.
    // `afterFrame` (may be empty) runs after each frame; returning false stops the run.
    int Run(int maxFrames = 0, const std::function<bool()>& afterFrame = {});

    Backend* backend() const { return backend_; }

    template <class T>
    T* GetSystem() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    Scene& activeScene() { return scenes_.active(); }
    Scene& persistentScene() { return scenes_.persistent(); }

    // Application events, as the backend raises them; tests and the playtest driver call these.
    void RaiseApplicationPause(bool paused) { applicationEvents_.Pause(paused); }
    void RaiseApplicationFocus(bool focused) { applicationEvents_.Focus(focused); }
    void RaiseApplicationQuit() { applicationEvents_.Quit(); }
    void SetScreenSize(int width, int height);

    // Every live object of the loaded scenes, roots first, depth first; stops when visit
    // returns false.
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
        scenes_.ForEachObject(includeInactive, visit);
    }

private:
    // The engine's own front doors to the units; game code goes through them.
    friend class Application;
    friend class Behaviour;
    friend class Completion;
    friend class Component;
    friend class GameObject;
    friend class QualitySettings;
    friend class SceneManager;
    friend class Screen;
    friend class Time;
    friend class Transform;
    friend void Destroy(Object* object, float delay);
    friend void DestroyImmediate(Object* object);
    friend void DontDestroyOnLoad(GameObject* object);
    friend GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace);
    friend GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent);
    friend void detail::SuspendOn(Co::Handle h, WaitKind kind, double seconds, std::function<bool()> until);
    friend void detail::SuspendOnCompletion(Co::Handle h, std::shared_ptr<const Completion> completion);

    // The running world's clock, or one of its own before any world exists.
    static TimeState& CurrentTime();

    void DispatchEvents();
    void RunFixedStep();

    Backend* backend_;
    TimeState time_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    LoadedScenes scenes_;
    UpdatePhases phases_;
    CoroutineScheduler coroutines_{time_};
    DelayedCalls delayedCalls_{time_};
    Activation activation_{phases_, coroutines_};
    Destruction destruction_{time_, activation_, coroutines_, delayedCalls_};
    SceneSwitch sceneSwitch_;
    ApplicationEvents applicationEvents_{time_, scenes_};
    std::vector<BackendEvent> eventBuffer_;
    TapPacer tapPacer_;
    FrameOutput frameOutput_;
};

}  // namespace engine
