/*
 * Drives the whole game one frame at a time: Step advances the clock, hands out events, runs as
 * many fixed steps as the elapsed time covers, then goes through the update, present and cleanup
 * stages. Run repeats Step and decides the length of each frame. The stages share one TimeState,
 * and the systems, made once in the constructor from the registered factories, are called in the
 * same sorted order at every stage. Factories must therefore be registered before a world is made.
 */
#include "engine/core/world.h"

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

World* gCurrent = nullptr;

std::vector<std::pair<std::type_index, std::function<std::unique_ptr<WorldSystem>()>>>& SystemFactories() {
    static std::vector<std::pair<std::type_index, std::function<std::unique_ptr<WorldSystem>()>>> factories;
    return factories;
}

}  // namespace

namespace detail {
void RegisterSystemFactory(std::type_index type, std::function<std::unique_ptr<WorldSystem>()> make) {
    auto& factories = SystemFactories();
    // The first factory of a type wins, and the list keeps registration order, which later settles
    // ties between systems of equal order.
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

TimeState& World::CurrentTime() {
    static TimeState detached;  // read before any world exists
    return gCurrent ? gCurrent->time_ : detached;
}

World::World(WorldOptions options)
    : backend_(options.backend),
      sceneSwitch_(scenes_, activation_, destruction_, [this] {
          for (auto& system : systems_) system->OnSceneUnloaded();
      }) {
    // Set before the systems are made, so their constructors can already reach this world through
    // Current().
    gCurrent = this;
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
        // The map holds plain pointers to the systems; the sort below moves only the owning
        // pointers, so these stay valid.
        systemsByType_[type] = system.get();
        systems_.push_back(std::move(system));
    }
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

World::~World() {
    gCurrent = this;
    for (Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
        // The roots are copied to a local list first, because destroying a tree may change the
        // scene's own. All this happens while the systems still exist, so components can reach
        // them as they go.
        std::vector<GameObject*> roots = scene->GetRootGameObjects();
        for (GameObject* root : roots) destruction_.DestroyTree(root);
    }
    destruction_.ProcessDue();
    coroutines_.DestroyAll();
    scenes_.Clear();
    // Cleared before the systems themselves, so that GetSystem returns null during their
    // destructors instead of a pointer to one already gone.
    systemsByType_.clear();
    systems_.clear();
    MainThreadQueue::Clear();
    if (gCurrent == this) gCurrent = nullptr;
}

void World::Step(float deltaSeconds) {
    gCurrent = this;
    TimeState& t = time_;
    if (deltaSeconds < 0) deltaSeconds = 0;
    ++t.frameCount;
    t.unscaledDeltaTime = deltaSeconds;
    t.unscaledTime += deltaSeconds;
    t.realtime += deltaSeconds;
    // The cap applies before the scale: with a delta of 0.5, a maximum of 0.1 and a scale of 2,
    // game time moves by 0.2 while unscaled time moves by 0.5.
    t.deltaTime = std::min(deltaSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    DispatchEvents();

    t.accumulator += t.deltaTime;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
    // next frame. The slack lets a step run when rounding leaves the sum a hair short, which can
    // take the accumulator just below zero; hence the reset after the loop. The test for a
    // positive step keeps a zero one from looping forever.
    while (t.accumulator + kTimeSlack >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.accumulator -= t.fixedDeltaTime;
        RunFixedStep();
    }
    if (t.accumulator < 0) t.accumulator = 0;

    for (auto& system : systems_) system->BeforeUpdate();
    // Needed here as well as in the fixed step: a short frame may have no fixed step, and one that
    // ran may have made new components.
    phases_.RunPendingStarts();
    phases_.Run(UpdatePhases::kUpdate);
    delayedCalls_.RunDue();
    coroutines_.ResumeFrame();
    for (auto& system : systems_) system->Advance(t.deltaTime, t.unscaledDeltaTime);
    phases_.Run(UpdatePhases::kLate);

    frameOutput_ = FrameOutput{};
    for (auto& system : systems_) system->Prepare(frameOutput_);
    if (backend_) backend_->Present(frameOutput_);

    coroutines_.ResumeEndOfFrame();
    destruction_.ProcessDue();
    // Last of all, so no other stage of this frame runs after the scene has changed.
    sceneSwitch_.ProcessPending();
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
            // The first frame has no predecessor to measure from and keeps the nominal length,
            // 1/60 when no target rate is set.
            if (frames > 0) dt = static_cast<float>(now - last);
            last = now;
        }
        Step(dt);
        ++frames;
        if (afterFrame && !afterFrame()) break;
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (paced && time_.targetFrameRate > 0) {
            // The deadline advances by whole frame lengths from the previous deadline, not from
            // now, so small delays do not add up and slow the average rate.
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
    tapPacer_.Pace(eventBuffer_);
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
        // Systems get the event after the world has handled it, so on a resize they already see
        // the new screen size in the clock.
        for (auto& system : systems_) system->OnEvent(e);
    }
}

void World::RunFixedStep() {
    TimeState& t = time_;
    // Advanced first, so FixedUpdate sees the time at the end of its step: the first step of 0.02
    // from zero reads 0.02.
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    phases_.RunPendingStarts();
    phases_.Run(UpdatePhases::kFixed);
    coroutines_.ResumeAfterFixedStep();
    for (auto& system : systems_) system->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
}

void World::SetScreenSize(int width, int height) {
    time_.screenWidth = width;
    time_.screenHeight = height;
}

}  // namespace engine
