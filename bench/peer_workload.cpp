// A battle-shaped workload, headless: N zombies (capsules 0.3 by 1.8) walk from a ring of
// radius 40 straight to the middle at 1.5 units a second and start again on the ring when
// within 2 units of it; 20 trigger boxes (2 x 2 x 2) on the ring of radius 20 count the zombies
// that enter them; each fixed step a 50-unit ray from (0, 0.9, 0) sweeps round, 0.005 rad a step,
// counting hits. One fixed step of 0.02 s per frame; 100 frames of warm-up, then 3,000 timed.
#include "bench/run_benchmarks.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 100;
constexpr int kTimedFrames = 3000;

struct Counts {
    long enters = 0;
    long hits = 0;
};
Counts gCounts;

class Walker : public Behaviour {
public:
    Vector3 start;

protected:
    void Update() override {
        Vector3 p = transform().position();
        const Vector3 toMiddle = Vector3{-p.x, 0, -p.z};
        if (toMiddle.magnitude() <= 2.0f) {
            transform().SetPosition(start);
            return;
        }
        transform().SetPosition(p + toMiddle.normalized() * (1.5f * Time::deltaTime()));
    }
};

class EnterCounter : public Behaviour {
protected:
    void OnTriggerEnter(Collider&) override { ++gCounts.enters; }
};

class Sweeper : public Behaviour {
public:
    float angle = 0;

protected:
    void FixedUpdate() override {
        const Vector3 direction{std::sin(angle), 0, std::cos(angle)};
        if (Physics::Raycast(Vector3{0, 0.9f, 0}, direction, 50.0f)) ++gCounts.hits;
        angle += 0.005f;
    }
};

void BuildScene(int zombies) {
    Rng rng(20240601);
    for (int i = 0; i < zombies; ++i) {
        const float a = rng.Range(0.0f, 6.2831853f);
        GameObject* go = GameObject::Create("Zombie");
        auto* walker = go->AddComponent<Walker>();
        walker->start = Vector3{std::cos(a), 0, std::sin(a)} * 40.0f;
        // Spread along their paths so the ring is not crossed by all at once.
        go->transform().SetPosition(walker->start * rng.Range(0.1f, 1.0f));
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
    }
    for (int i = 0; i < 20; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
        GameObject* go = GameObject::Create("Zone");
        go->transform().SetPosition(Vector3{std::cos(a), 0, std::sin(a)} * 20.0f + Vector3{0, 1, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        box->isTrigger = true;
        go->AddComponent<EnterCounter>();
    }
    GameObject::Create("Gun")->AddComponent<Sweeper>();
}

void BM_PeerWorkload(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    double microsecondsPerFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessBackend backend;
        auto world = std::make_unique<World>(WorldOptions{&backend, 99});
        Time::SetFixedDeltaTime(kStep);
        BuildScene(zombies);
        for (int i = 0; i < kWarmUpFrames; ++i) world->Step(kStep);
        gCounts = {};
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedFrames; ++i) world->Step(kStep);
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        microsecondsPerFrame = std::chrono::duration<double, std::micro>(end - begin).count() / kTimedFrames;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = microsecondsPerFrame;
    state.counters["enters"] = static_cast<double>(gCounts.enters);
    state.counters["hits"] = static_cast<double>(gCounts.hits);
}
BENCHMARK(BM_PeerWorkload)->Arg(0)->Arg(24)->Arg(200)->Arg(1000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::RegisterComponents();
    engine::RegisterComponent<Walker>("Walker");
    engine::RegisterComponent<EnterCounter>("EnterCounter");
    engine::RegisterComponent<Sweeper>("Sweeper");
    return bench::RunBenchmarks(argc, argv);
}
