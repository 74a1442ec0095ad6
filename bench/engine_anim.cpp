// One frame of a busy battle's movers: zombies walking curved, oriented path tweens and
// models playing a looping walk clip (three parts and a foot-step event each).
#include "bench/run_benchmarks.h"
#include "engine/anim/animation.h"
#include "engine/anim/path_tween.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Describe publishes OnStep under the name that the walk clip's events use. Counting gives each
// event a small effect to carry out.
class FootSteps : public engine::Behaviour {
public:
    int steps = 0;
    void OnStep() { ++steps; }
    static void Describe(engine::TypeInfo<FootSteps>& t) { t.Method("OnStep", &FootSteps::OnStep); }
};

// Each track ends on its first value, so the loop has no jump, and the legs swing in opposite
// phase. At 35 frames a second the 0.8 second cycle lasts 28 frames, with two events in it for
// each model.
std::unique_ptr<engine::AnimationClip> WalkClip() {
    return engine::AnimationClip::Parse(R"({"wrapMode": "Loop", "tracks": [
        {"path": "Body", "property": "localPosition", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.4, "value": [0, 1.1, 0]}, {"time": 0.8, "value": [0, 1, 0]}]},
        {"path": "Body/LegL", "property": "localRotation",
         "keys": [{"time": 0, "value": [30, 0, 0]}, {"time": 0.4, "value": [-30, 0, 0]}, {"time": 0.8, "value": [30, 0, 0]}]},
        {"path": "Body/LegR", "property": "localRotation",
         "keys": [{"time": 0, "value": [-30, 0, 0]}, {"time": 0.4, "value": [30, 0, 0]}, {"time": 0.8, "value": [-30, 0, 0]}]}],
        "events": [{"time": 0.2, "function": "OnStep"}, {"time": 0.6, "function": "OnStep"}]})",
                                        "bench/Walk.anim", "Walk");
}

// The object names and nesting must match the clip's track paths, such as Body/LegL below the
// zombie. Start times are 1 ms apart, so 1000 models spread over more than one full cycle.
void AddModels(int count, engine::AnimationClip* walk) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* zombie = engine::GameObject::Create("Zombie");
        engine::GameObject* body = engine::GameObject::Create("Body", &zombie->transform());
        engine::GameObject::Create("LegL", &body->transform());
        engine::GameObject::Create("LegR", &body->transform());
        zombie->AddComponent<FootSteps>();
        auto* anim = zombie->AddComponent<engine::Animation>();
        anim->AddClip(walk, "Walk");
        anim->Play("Walk");
        (*anim)["Walk"].SetTime(0.001f * i);  // out of step, as a crowd is
    }
}

void AddWalkers(int count) {
    engine::PathTweenOptions options;
    options.pathType = engine::PathType::CatmullRom;
    options.closed = true;
    options.orientToPath = true;
    options.lookAhead = 0.01f;
    options.lockRotation.x = true;
    // With this set, the 0.5 below acts as a speed and not as a time. A loop some 377 units round
    // then takes over 12 minutes of game time.
    options.speedBased = true;
    options.duration = 0.5f;  // slow enough never to finish while measured
    for (int i = 0; i < count; ++i) {
        engine::GameObject* walker = engine::GameObject::Create("Walker");
        std::vector<engine::Vector3> points;
        for (int p = 0; p < 6; ++p) {
            float a = static_cast<float>(p) / 6 * 6.2831853f;
            // Six points 60 degrees apart on a circle of radius 60, with a gentle rise and fall;
            // point 1 is near (30, 1.7, 52). The path is closed, so the first point is not
            // repeated. The remainder shifts walkers by 0 to 9 units.
            points.push_back({std::cos(a) * 60 + static_cast<float>(i % 10), std::sin(a * 2) * 2, std::sin(a) * 60});
        }
        engine::PathTween::Create(walker->transform(), points, options)->PlayTo(6);
    }
}

// The step before the loop absorbs the first frame's set-up, so the timed frames show steady
// running.
void BM_AnimatedFrame(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::World world(engine::WorldOptions{&backend, 1});
    std::unique_ptr<engine::AnimationClip> walk = WalkClip();
    AddModels(static_cast<int>(state.range(0)), walk.get());
    AddWalkers(static_cast<int>(state.range(1)));
    world.Step(1.0f / 35);
    for (auto _ : state) world.Step(1.0f / 35);
    // Models and tweens count alike as items, 2000 a frame in the mixed run.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
// The mixed load comes first, then each half alone, to show which one a change in cost belongs to.
BENCHMARK(BM_AnimatedFrame)
    ->Args({1000, 1000})
    ->Args({1000, 0})
    ->Args({0, 1000})
    ->ArgNames({"models", "tweens"})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::RegisterComponents();
    // Registration must precede the benchmarks, which add this component to every model.
    engine::RegisterComponent<FootSteps>("FootSteps");
    return bench::RunBenchmarks(argc, argv);
}
