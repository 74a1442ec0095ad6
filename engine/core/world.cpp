#include "engine/core/world.h"

#include "engine/core/behaviour.h"
#include "engine/core/coroutine_state.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/io/load_failures.h"
#include "engine/io/object_file.h"
#include "engine/io/resources.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace engine {

namespace {

World* gCurrent = nullptr;

constexpr int kFixed = 0, kUpdate = 1, kLate = 2;
constexpr uint32_t kPhaseHook[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
constexpr int kWaitFixed = 0, kWaitFrame = 1, kWaitEnd = 2;
// Float sums of frame deltas land a hair short of a wait's end; that must not cost a frame.
constexpr double kTimeSlack = 1e-6;

std::vector<std::pair<std::type_index, std::function<std::unique_ptr<WorldSystem>()>>>& SystemFactories() {
    static std::vector<std::pair<std::type_index, std::function<std::unique_ptr<WorldSystem>()>>> factories;
    return factories;
}

const char* TypeNameOf(const Component* c) {
    return c->descriptor() ? c->descriptor()->name.c_str() : "component";
}

}  // namespace

namespace detail {
void RegisterSystemFactory(std::type_index type, std::function<std::unique_ptr<WorldSystem>()> make) {
    auto& factories = SystemFactories();
    for (const auto& [known, _] : factories)
        if (known == type) return;
    factories.emplace_back(type, std::move(make));
}
}  // namespace detail

World* World::Current() { return gCurrent; }

World& World::Running() {
    if (!gCurrent) {
        Log::Error("no world is running");
        std::abort();
    }
    return *gCurrent;
}

World::World(WorldOptions options)
    : backend_(options.backend),
      activeScene_(std::make_unique<Scene>("")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    gCurrent = this;
    activeScene_->loaded_ = true;
    persistentScene_->loaded_ = true;
    Random::InitState(options.seed);
    if (backend_) {
        time_.screenWidth = backend_->screenWidth();
        time_.screenHeight = backend_->screenHeight();
        time_.dpi = backend_->screenDpi();
    }
    if (SystemFactories().empty()) {
        // A world without physics, input or UI would fail later and far from the cause.
        Log::Error("no world systems are registered: call engine::RegisterComponents() before making a world");
        std::abort();
    }
    for (auto& [type, make] : SystemFactories()) {
        std::unique_ptr<WorldSystem> system = make();
        systemsByType_[type] = system.get();
        systems_.push_back(std::move(system));
    }
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

World::~World() {
    gCurrent = this;
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        std::vector<GameObject*> roots = scene->roots_;
        for (GameObject* root : roots) DestroyTree(root);
    }
    ProcessDestroys();
    for (auto& [id, state] : coroutines_)
        if (state->root) state->root.destroy();
    coroutines_.clear();
    activeScene_.reset();
    persistentScene_.reset();
    systemsByType_.clear();
    systems_.clear();
    MainThreadQueue::Clear();
    if (gCurrent == this) gCurrent = nullptr;
}

// --- The frame --------------------------------------------------------------------------------

void World::Step(float deltaSeconds) {
    gCurrent = this;
    TimeState& t = time_;
    if (deltaSeconds < 0) deltaSeconds = 0;
    ++t.frameCount;
    t.unscaledDeltaTime = deltaSeconds;
    t.unscaledTime += deltaSeconds;
    t.realtime += deltaSeconds;
    t.deltaTime = std::min(deltaSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    DispatchEvents();

    t.accumulator += t.deltaTime;
    while (t.accumulator + kTimeSlack >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.accumulator -= t.fixedDeltaTime;
        RunFixedStep();
    }
    if (t.accumulator < 0) t.accumulator = 0;

    RunPendingStarts();
    RunPhase(kUpdate);
    RunInvokes();
    ResumeCoroutines(kWaitFrame);
    for (auto& system : systems_) system->Advance(t.deltaTime, t.unscaledDeltaTime);
    RunPhase(kLate);

    frameOutput_ = FrameOutput{};
    for (auto& system : systems_) system->Prepare(frameOutput_);
    if (backend_) backend_->Present(frameOutput_);

    ResumeCoroutines(kWaitEnd);
    ProcessDestroys();
    ProcessSceneSwitch();
}

int World::Run(int maxFrames, const std::function<bool()>& afterFrame) {
    int frames = 0;
    const bool paced = backend_ && !backend_->isHeadless();
    double last = backend_ ? backend_->Now() : 0;
    double nextFrame = last;
    while (!time_.quitRequested) {
        const int rate = time_.targetFrameRate > 0 ? time_.targetFrameRate : 60;
        float dt = 1.0f / static_cast<float>(rate);
        if (paced) {
            double now = backend_->Now();
            if (frames > 0) dt = static_cast<float>(now - last);
            last = now;
        }
        Step(dt);
        ++frames;
        if (afterFrame && !afterFrame()) break;
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (paced && time_.targetFrameRate > 0) {
            nextFrame += 1.0 / time_.targetFrameRate;
            double now = backend_->Now();
            if (nextFrame < now - 0.25) nextFrame = now;  // far behind (a stall): do not rush to catch up
            backend_->WaitUntil(nextFrame);
        }
    }
    return frames;
}

void World::DispatchEvents() {
    MainThreadQueue::RunPending();
    if (!backend_) return;
    eventBuffer_.clear();
    backend_->PollEvents(eventBuffer_);
    for (const BackendEvent& e : eventBuffer_) {
        switch (e.type) {
            case BackendEvent::Type::Quit: time_.quitRequested = true; break;
            case BackendEvent::Type::Resize: SetScreenSize(e.width, e.height); break;
            case BackendEvent::Type::Pause: RaiseApplicationPause(true); break;
            case BackendEvent::Type::Resume: RaiseApplicationPause(false); break;
            case BackendEvent::Type::FocusGained: RaiseApplicationFocus(true); break;
            case BackendEvent::Type::FocusLost: RaiseApplicationFocus(false); break;
            default: break;
        }
        for (auto& system : systems_) system->OnEvent(e);
    }
}

void World::RunFixedStep() {
    TimeState& t = time_;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunPendingStarts();
    RunPhase(kFixed);
    ++fixedStepIndex_;
    ResumeCoroutines(kWaitFixed);
    for (auto& system : systems_) system->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
}

void World::CallSafely(Component* component, void (Component::*hook)(), const char* what) {
    try {
        (component->*hook)();
    } catch (const std::exception& e) {
        Log::Error(std::string(TypeNameOf(component)) + "." + what + " on '" + component->name() + "' failed: " + e.what());
    }
}

void World::RunPendingStarts() {
    // Objects made in a Start get theirs in the same pass.
    for (int guard = 0; !pendingStarts_.empty() && guard < 64; ++guard) {
        std::vector<Ptr<Component>> batch;
        batch.swap(pendingStarts_);
        for (const Ptr<Component>& ptr : batch) {
            Component* c = ptr.get();
            if (!c) continue;
            c->pendingStart_ = false;
            if (c->started_ || !c->onEnableCalled_ || c->pendingDestroy_) continue;
            c->started_ = true;
            CallSafely(c, &Component::Start, "Start");
            if (c->onEnableCalled_) RegisterPhases(c);
        }
    }
}

void World::RunPhase(int phase) {
    static constexpr void (Component::*hooks[3])() = {&Component::FixedUpdate, &Component::Update,
                                                       &Component::LateUpdate};
    static constexpr const char* names[3] = {"FixedUpdate", "Update", "LateUpdate"};
    PhaseList& list = phases_[phase];
    const size_t count = list.items.size();  // objects made during the phase join the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        // A dying object's components are marked with it: its own line need not be read.
        if (!c || c->pendingDestroy_ || c->IsDestroying()) continue;
        CallSafely(c, hooks[phase], names[phase]);
    }
    CompactPhase(phase);
}

void World::CompactPhase(int phase) {
    PhaseList& list = phases_[phase];
    if (!list.dirty) return;
    size_t out = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        c->updateSlot_[phase] = static_cast<int>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.dirty = false;
}

void World::RegisterPhases(Component* c) {
    const uint32_t hooks = c->descriptor_ ? c->descriptor_->hooks : 0;
    for (int p = 0; p < 3; ++p) {
        if (!(hooks & kPhaseHook[p]) || c->updateSlot_[p] >= 0) continue;
        c->updateSlot_[p] = static_cast<int>(phases_[p].items.size());
        phases_[p].items.push_back(c);
    }
}

void World::UnregisterPhases(Component* c) {
    for (int p = 0; p < 3; ++p) {
        int slot = c->updateSlot_[p];
        if (slot < 0) continue;
        phases_[p].items[static_cast<size_t>(slot)] = nullptr;
        phases_[p].dirty = true;
        c->updateSlot_[p] = -1;
    }
}

// --- Activation -------------------------------------------------------------------------------

void World::EnableComponent(Component* c) {
    if (c->onEnableCalled_) return;
    c->onEnableCalled_ = true;
    CallSafely(c, &Component::OnEnable, "OnEnable");
    if (!c->onEnableCalled_) return;  // OnEnable turned it off again
    if (c->started_) {
        RegisterPhases(c);
    } else if (!c->pendingStart_) {
        c->pendingStart_ = true;
        pendingStarts_.emplace_back(c);
    }
}

void World::DisableComponent(Component* c) {
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    UnregisterPhases(c);
    CallSafely(c, &Component::OnDisable, "OnDisable");
}

void World::OnActivated(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        CallSafely(c, &Component::Awake, "Awake");
    }
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->pendingDestroy_) EnableComponent(c);
}

void World::OnDeactivated(Component* c) {
    DisableComponent(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) StopAllCoroutines(b);
}

bool World::ShouldBeActive(const GameObject& object, bool parentActive) const {
    return parentActive && object.activeSelf_ && !object.isTemplate_ && object.scene_ && object.scene_->loaded_ &&
           !object.IsDestroying();
}

void World::MarkActive(GameObject* object, bool parentActive, std::vector<Ptr<GameObject>>& newlyActive) {
    const bool active = ShouldBeActive(*object, parentActive);
    // An object whose state stays put keeps its children's too.
    if (!active || object->activeInHierarchy_) return;
    object->activeInHierarchy_ = true;
    newlyActive.emplace_back(object);
    for (Transform* child : object->transform_->children_) MarkActive(&child->gameObject(), true, newlyActive);
}

void World::RunActivationHooks(const std::vector<Ptr<GameObject>>& newlyActive) {
    for (const Ptr<GameObject>& handle : newlyActive) {
        GameObject* go = handle.get();
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i)
            OnActivated(go->components_[i].get());  // skipped when a hook switched the object off again
    }
}

void World::UpdateActiveState(GameObject* object, bool parentActive) {
    const bool active = ShouldBeActive(*object, parentActive);
    if (active == object->activeInHierarchy_) return;
    if (active) {
        // The whole tree is active before the first Awake runs, so a hook may start sequences or
        // reach components anywhere in it.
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
    std::vector<Ptr<GameObject>> children;
    for (Transform* child : object->transform_->children_) children.emplace_back(&child->gameObject());
    for (const Ptr<GameObject>& child : children)
        if (GameObject* go = child.get()) UpdateActiveState(go, object->activeInHierarchy_);
}

void World::ActivateTree(GameObject* root) {
    Transform* parent = root->transform_->parent();
    UpdateActiveState(root, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// --- Application events -----------------------------------------------------------------------

void World::RaiseApplicationPause(bool paused) {
    time_.paused = paused;
    ForEachObject(false, [&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component* c = go.components_[i].get();
            if (!c->onEnableCalled_) continue;
            try {
                c->OnApplicationPause(paused);
            } catch (const std::exception& e) {
                Log::Error(std::string(TypeNameOf(c)) + ".OnApplicationPause failed: " + e.what());
            }
        }
        return true;
    });
}

void World::RaiseApplicationFocus(bool focused) {
    time_.focused = focused;
    ForEachObject(false, [&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component* c = go.components_[i].get();
            if (!c->onEnableCalled_) continue;
            try {
                c->OnApplicationFocus(focused);
            } catch (const std::exception& e) {
                Log::Error(std::string(TypeNameOf(c)) + ".OnApplicationFocus failed: " + e.what());
            }
        }
        return true;
    });
}

void World::RaiseApplicationQuit() {
    ForEachObject(false, [&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component* c = go.components_[i].get();
            if (c->onEnableCalled_) CallSafely(c, &Component::OnApplicationQuit, "OnApplicationQuit");
        }
        return true;
    });
}

void World::SetScreenSize(int width, int height) {
    time_.screenWidth = width;
    time_.screenHeight = height;
}

void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    // Depth first with an explicit stack; a visitor must not destroy objects at once.
    std::vector<GameObject*> stack;
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        if (!scene) continue;
        for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy_)) continue;
            if (!visit(*go)) return;
            const auto& children = go->transform_->children_;
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
        }
    }
}

// --- Destruction ------------------------------------------------------------------------------

// The objects of the tree and their components: a component asked on its own (a collider in the
// trigger pass, say) knows without reading its object.
void World::MarkTreeDestroying(GameObject& go) {
    go.MarkDestroying();
    for (int i = 0; i < go.componentCount(); ++i) go.componentAt(i)->MarkDestroying();
    for (Transform* child : go.transform().children()) MarkTreeDestroying(child->gameObject());
}

void World::ScheduleDestroy(Object* object, float delay) {
    if (delay > 0) {
        timedDestroys_.push_back(TimedDestroy{object->id(), time_.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->IsDestroying()) return;
        if (go->isTemplate_) {
            Log::Error("Destroy: '" + go->name() + "' is a template; it lives as long as the run");
            return;
        }
        MarkTreeDestroying(*go);
        destroyQueue_.push_back(go->id());
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->pendingDestroy_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the Transform component is not allowed; destroy the object");
            return;
        }
        c->pendingDestroy_ = true;
        destroyQueue_.push_back(c->id());
    }
}

void World::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->isTemplate_) return;
        DestroyTree(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c || dynamic_cast<Transform*>(c)) return;
    DisableComponent(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        StopAllCoroutines(b);
        CancelInvokes(b, {}, true);
    }
    if (c->awoken_) CallSafely(c, &Component::OnDestroy, "OnDestroy");
    GameObject& owner = *c->gameObject_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    owner.RecountHooks();
    ++GameObject::structureVersion_;
}

void World::DestroyTree(GameObject* root) {
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        nodes.push_back(go);
        const auto& children = go->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* go : nodes) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            DisableComponent(c);
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                StopAllCoroutines(b);
                CancelInvokes(b, {}, true);
            }
        }
        go->activeInHierarchy_ = false;
    }
    for (GameObject* go : nodes)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->awoken_) CallSafely(c, &Component::OnDestroy, "OnDestroy");
        }
    if (Transform* parent = root->transform_->parent())
        parent->DetachChild(root->transform_);
    else if (root->scene_)
        root->scene_->RemoveRoot(root);
    delete root;
}

void World::ProcessDestroys() {
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> due;
        auto split = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                           [&](const TimedDestroy& d) { return d.dueTime > time_.time + kTimeSlack; });
        due.assign(split, timedDestroys_.end());
        timedDestroys_.erase(split, timedDestroys_.end());
        for (const TimedDestroy& d : due)
            if (Object* o = detail::LookupObject(d.id)) ScheduleDestroy(o, 0);
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch)
            if (Object* o = detail::LookupObject(id)) DestroyNow(o);
    }
}

void World::MakePersistent(GameObject* object) {
    if (object->transform_->parent()) {
        Log::Error("DontDestroyOnLoad only works for root objects");
        return;
    }
    if (object->scene_ == persistentScene_.get() || object->isTemplate_) return;
    if (object->scene_) object->scene_->RemoveRoot(object);
    persistentScene_->AddRoot(object);
    // Its children follow their root into the persistent scene.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->scene_ = persistentScene_.get();
        for (Transform* child : go->transform_->children_) stack.push_back(&child->gameObject());
    }
}

// --- Scenes -----------------------------------------------------------------------------------

void World::RequestSceneLoad(std::string name) { pendingSceneName_ = std::move(name); }

std::shared_ptr<AsyncOperation> World::RequestSceneLoadAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::move(name);
    pendingAsync_ = op;
    return op;
}

int World::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    sceneLoadedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

std::unique_ptr<Scene> World::BuildScene(const std::string& name) {
    std::optional<ResourceFile> file = Resources::Find("Scenes/" + name, {".json"});
    if (!file) throw LoadError("Scenes/" + name + ".json: there is no scene named '" + name + "'");
    Json root = ObjectFile::Parse(ReadFileBytes(file->file, file->displayName), file->displayName);
    auto scene = std::make_unique<Scene>(name);
    ObjectFile::BuildScene(root, file->displayName, *scene);
    return scene;
}

void World::SwitchTo(std::unique_ptr<Scene> scene) {
    std::vector<GameObject*> roots = activeScene_->roots_;
    for (GameObject* root : roots) DestroyTree(root);
    ProcessDestroys();
    for (auto& system : systems_) system->OnSceneUnloaded();
    activeScene_ = std::move(scene);
    activeScene_->loaded_ = true;
    // Every object of the scene is active before the first Awake, as in one tree.
    std::vector<Ptr<GameObject>> newlyActive;
    for (GameObject* root : std::vector<GameObject*>(activeScene_->roots_)) MarkActive(root, true, newlyActive);
    RunActivationHooks(newlyActive);
    auto listeners = sceneLoadedListeners_;
    for (auto& [id, listener] : listeners) listener(*activeScene_);
}

void World::ProcessSceneSwitch() {
    if (!pendingSceneName_.empty()) {
        std::string name = std::move(pendingSceneName_);
        pendingSceneName_.clear();
        pendingAsync_.reset();  // a direct load wins over a background one
        try {
            SwitchTo(BuildScene(name));
        } catch (const LoadError& e) {
            LoadFailures::Report(e.what());
        }
        return;
    }
    if (!pendingAsync_) return;
    AsyncOperation& op = *pendingAsync_;
    if (!op.staged_ && !op.failed_) {
        try {
            op.staged_ = BuildScene(op.sceneName_);
            op.progress_ = 0.9f;
        } catch (const LoadError& e) {
            LoadFailures::Report(e.what());
            op.failed_ = true;
            pendingAsync_.reset();
        }
        return;
    }
    if (op.staged_ && op.allowActivation_) {
        std::shared_ptr<AsyncOperation> keep = pendingAsync_;
        pendingAsync_.reset();
        SwitchTo(std::move(keep->staged_));
        keep->progress_ = 1.0f;
        keep->done_ = true;
    }
}

// --- Coroutines -------------------------------------------------------------------------------

Coroutine World::StartCoroutine(Behaviour* owner, Co sequence) {
    Co::Handle root = sequence.Release();
    if (!root) return {};
    auto state = std::make_unique<CoroutineState>();
    state->id = nextCoroutineId_++;
    state->owner = owner;
    state->root = root;
    state->current = root;
    root.promise().state = state.get();
    CoroutineState* raw = state.get();
    coroutines_.emplace(raw->id, std::move(state));
    owner->coroutines_.push_back(raw->id);
    const uint64_t id = raw->id;
    Resume(raw);  // runs at once up to its first wait
    return Coroutine{id};
}

bool World::BeginWait(CoroutineState* state, std::coroutine_handle<> at, WaitKind kind) {
    state->current = at;
    if (state->stopped) return false;  // stopped during this step: it ends at this wait
    state->kind = kind;
    state->registeredFrame = time_.frameCount;
    state->registeredFixedStep = fixedStepIndex_;
    return true;
}

void World::Suspend(CoroutineState* state, std::coroutine_handle<> at, WaitKind kind, double seconds,
                    std::function<bool()> until) {
    if (!BeginWait(state, at, kind)) return;
    state->until = std::move(until);
    switch (kind) {
        case WaitKind::Seconds: state->wakeTime = time_.time + seconds; break;
        case WaitKind::Realtime: state->wakeTime = time_.realtime + seconds; break;
        default: break;
    }
    int list = kind == WaitKind::FixedUpdate ? kWaitFixed : kind == WaitKind::EndOfFrame ? kWaitEnd : kWaitFrame;
    waiting_[list].push_back(state->id);
}

void World::Park(CoroutineState* state, std::coroutine_handle<> at, std::shared_ptr<const Completion> completion) {
    if (BeginWait(state, at, WaitKind::Completion)) state->completion = std::move(completion);
}

void World::ResumeCoroutines(int phase) {
    std::vector<uint64_t> list;
    list.swap(waiting_[phase]);
    std::vector<uint64_t> due;
    if (phase == kWaitFrame && !woken_.empty()) {
        std::vector<uint64_t> woken;
        woken.swap(woken_);
        for (uint64_t id : woken) {
            auto it = coroutines_.find(id);
            if (it == coroutines_.end() || it->second->stopped || it->second->kind != WaitKind::Completion) continue;
            // Finished in the frame it was awaited: it resumes in the next one.
            (time_.frameCount > it->second->registeredFrame ? due : woken_).push_back(id);
        }
    }
    for (uint64_t id : list) {
        auto it = coroutines_.find(id);
        if (it == coroutines_.end()) continue;
        CoroutineState& s = *it->second;
        if (s.stopped) continue;
        bool ready = false;
        switch (s.kind) {
            case WaitKind::FixedUpdate: ready = fixedStepIndex_ > s.registeredFixedStep; break;
            case WaitKind::EndOfFrame: ready = true; break;
            case WaitKind::NextFrame: ready = time_.frameCount > s.registeredFrame; break;
            case WaitKind::Seconds:
                ready = time_.frameCount > s.registeredFrame && time_.time + kTimeSlack >= s.wakeTime;
                break;
            case WaitKind::Realtime:
                ready = time_.frameCount > s.registeredFrame && time_.realtime + kTimeSlack >= s.wakeTime;
                break;
            case WaitKind::Until:
                if (time_.frameCount > s.registeredFrame) {
                    try {
                        ready = s.until && s.until();
                    } catch (const std::exception& e) {
                        Log::Error(std::string("a coroutine's wait condition failed: ") + e.what());
                        s.stopped = true;
                    }
                }
                break;
            case WaitKind::None:
            case WaitKind::Completion: break;
        }
        if (s.stopped) {
            FinishCoroutine(&s);
            continue;
        }
        (ready ? due : waiting_[phase]).push_back(id);
    }
    std::sort(due.begin(), due.end());  // ids are the start order
    for (uint64_t id : due) {
        auto it = coroutines_.find(id);
        if (it == coroutines_.end() || it->second->stopped) continue;
        Resume(it->second.get());
    }
}

void World::Resume(CoroutineState* state) {
    state->kind = WaitKind::None;
    state->completion.reset();
    state->running = true;
    state->current.resume();
    state->running = false;
    if (state->stopped || state->root.done()) FinishCoroutine(state);
}

void World::FinishCoroutine(CoroutineState* state) {
    if (state->running) {
        state->stopped = true;  // it ends when it reaches its next wait
        return;
    }
    const uint64_t id = state->id;
    if (Behaviour* owner = state->owner) std::erase(owner->coroutines_, id);
    Co::Handle root = state->root;
    state->root = {};
    auto node = coroutines_.extract(id);
    if (root) root.destroy();  // destroys the nested steps with it
}

void World::StopCoroutine(Behaviour* owner, Coroutine coroutine) {
    auto it = coroutines_.find(coroutine.id);
    if (it == coroutines_.end() || it->second->owner != owner) return;
    it->second->stopped = true;
    FinishCoroutine(it->second.get());
}

void World::StopAllCoroutines(Behaviour* owner) {
    std::vector<uint64_t> ids = owner->coroutines_;
    for (uint64_t id : ids) {
        auto it = coroutines_.find(id);
        if (it == coroutines_.end()) continue;
        it->second->stopped = true;
        FinishCoroutine(it->second.get());
    }
}

bool World::IsRunning(Coroutine coroutine) const {
    auto it = coroutines_.find(coroutine.id);
    return it != coroutines_.end() && !it->second->stopped;
}

// --- Delayed calls ----------------------------------------------------------------------------

void World::AddInvoke(Behaviour* owner, std::string method, float delay, float repeatRate) {
    invokes_.push_back(Invocation{Ptr<Behaviour>(owner), std::move(method), time_.time + std::max(0.0f, delay),
                                  repeatRate, time_.frameCount, invokeOrder_++});
}

void World::CancelInvokes(const Behaviour* owner, std::string_view method, bool all) {
    std::erase_if(invokes_, [&](const Invocation& inv) {
        return inv.owner.get() == owner && (all || inv.method == method);
    });
}

bool World::HasInvoke(const Behaviour* owner, std::string_view method, bool any) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
        return inv.owner.get() == owner && (any || inv.method == method);
    });
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    std::vector<Invocation> due;
    auto split = std::stable_partition(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
        return !(time_.frameCount > inv.registeredFrame && time_.time + kTimeSlack >= inv.dueTime);
    });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(invokes_.end()));
    invokes_.erase(split, invokes_.end());
    std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    for (Invocation& inv : due) {
        Behaviour* owner = inv.owner.get();
        if (!owner || owner->pendingDestroy_ || owner->gameObject().IsDestroying()) continue;
        const MethodInfo* method = owner->descriptor() ? owner->descriptor()->FindMethod(inv.method) : nullptr;
        if (!method) {
            Log::Error("Trying to Invoke method: " + std::string(TypeNameOf(owner)) + "." + inv.method +
                       " couldn't be called.");
            continue;
        }
        if (inv.repeatRate > 0) {
            Invocation next = inv;
            next.dueTime += inv.repeatRate;
            next.registeredFrame = time_.frameCount;
            invokes_.push_back(std::move(next));
        }
        try {
            method->call(static_cast<Component*>(owner), Value());
        } catch (const std::exception& e) {
            Log::Error(std::string(TypeNameOf(owner)) + "." + inv.method + " failed: " + e.what());
        }
    }
}

}  // namespace engine
