// The running world: one frame after another, in the classic order:
//   events (main-thread queue, backend input) -> fixed steps (FixedUpdate, fixed-step
//   coroutines, systems' fixed step: physics and triggers) -> Update -> delayed calls and
//   coroutines of the frame -> systems advance (animations, path tweens, UI tweeners) ->
//   LateUpdate -> systems prepare the frame (UI layout, draw lists) -> backend present ->
//   end-of-frame coroutines -> deferred destruction -> a pending scene switch.
#pragma once

#include "engine/backend/backend.h"
#include "engine/core/coroutine.h"
#include "engine/core/scene.h"
#include "engine/core/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;

// An engine subsystem that takes part in every frame (physics, animation, UI, audio). One of
// each registered kind lives in every world; components find theirs with World::GetSystem.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Lower runs first within a phase.
    virtual int order() const { return 0; }
    virtual void OnEvent(const BackendEvent&) {}
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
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

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    // Application events, as the backend raises them; tests and the playtest driver call these.
    void RaiseApplicationPause(bool paused);
    void RaiseApplicationFocus(bool focused);
    void RaiseApplicationQuit();
    void SetScreenSize(int width, int height);

    // --- engine internals -------------------------------------------------------------------
    struct TimeState {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f, timeScale = 1, maximumDeltaTime = 1.0f / 3.0f;
        double accumulator = 0;
        int frameCount = 0;
        bool inFixedStep = false;
        int targetFrameRate = -1;
        int vSyncCount = 1;
        bool focused = true, paused = false, quitRequested = false;
        int screenWidth = 1280, screenHeight = 720, sleepTimeout = -1;
        float dpi = 96;
    };
    TimeState& time() { return time_; }

    void ScheduleDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void MakePersistent(GameObject* object);

    // Lifecycle hooks called by GameObject and Component.
    void OnActivated(Component* component);
    void OnDeactivated(Component* component);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    // Runs Awake / OnEnable through a newly built tree (scene load, Instantiate, AddComponent).
    void ActivateTree(GameObject* root);
    void UpdateActiveState(GameObject* object, bool parentActive);
    // Activation in two passes: flags for a whole tree first, then the hooks in tree order.
    void MarkActive(GameObject* object, bool parentActive, std::vector<Ptr<GameObject>>& newlyActive);
    void RunActivationHooks(const std::vector<Ptr<GameObject>>& newlyActive);
    bool ShouldBeActive(const GameObject& object, bool parentActive) const;

    // Coroutines and delayed calls.
    Coroutine StartCoroutine(Behaviour* owner, Co sequence);
    void StopCoroutine(Behaviour* owner, Coroutine coroutine);
    void StopAllCoroutines(Behaviour* owner);
    bool IsRunning(Coroutine coroutine) const;
    void Suspend(CoroutineState* state, std::coroutine_handle<> at, WaitKind kind, double seconds,
                 std::function<bool()> until);
    // Records where and since when a coroutine waits; false when it was stopped during this step.
    bool BeginWait(CoroutineState* state, std::coroutine_handle<> at, WaitKind kind);
    // Parks a coroutine on a completion; Wake makes it due in the next frame's resume pass.
    void Park(CoroutineState* state, std::coroutine_handle<> at, std::shared_ptr<const Completion> completion);
    void Wake(uint64_t coroutineId) { woken_.push_back(coroutineId); }
    void AddInvoke(Behaviour* owner, std::string method, float delay, float repeatRate);
    void CancelInvokes(const Behaviour* owner, std::string_view method, bool all);
    bool HasInvoke(const Behaviour* owner, std::string_view method, bool any) const;

    // Scenes.
    void RequestSceneLoad(std::string name);
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(std::string name);
    int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(int id);

    // Every live object of the loaded scenes, roots first, depth first; stops when visit
    // returns false.
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);

private:
    struct PhaseList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    struct Invocation {
        Ptr<Behaviour> owner;
        std::string method;
        double dueTime;
        float repeatRate;
        int registeredFrame;
        uint64_t order;
    };
    struct TimedDestroy {
        ObjectId id;
        double dueTime;
    };

    void DispatchEvents();
    void RunFixedStep();
    void RunPendingStarts();
    void RunPhase(int phase);
    void CompactPhase(int phase);
    void RegisterPhases(Component* component);
    void UnregisterPhases(Component* component);
    void RunInvokes();
    void ResumeCoroutines(int phase);
    void Resume(CoroutineState* state);
    void FinishCoroutine(CoroutineState* state);
    void ProcessDestroys();
    static void MarkTreeDestroying(GameObject& go);
    void DestroyTree(GameObject* object);
    void ProcessSceneSwitch();
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    void SwitchTo(std::unique_ptr<Scene> scene);
    void CallSafely(Component* component, void (Component::*hook)(), const char* what);

    Backend* backend_;
    TimeState time_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;

    PhaseList phases_[3];
    std::vector<Ptr<Component>> pendingStarts_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Invocation> invokes_;
    uint64_t invokeOrder_ = 0;

    std::unordered_map<uint64_t, std::unique_ptr<CoroutineState>> coroutines_;
    std::vector<uint64_t> waiting_[3];  // fixed step, frame, end of frame
    std::vector<uint64_t> woken_;       // parked on a completion that finished
    uint64_t nextCoroutineId_ = 1;
    int fixedStepIndex_ = 0;

    std::string pendingSceneName_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners_;
    int nextListenerId_ = 1;
    std::vector<BackendEvent> eventBuffer_;
    FrameOutput frameOutput_;
};

}  // namespace engine
