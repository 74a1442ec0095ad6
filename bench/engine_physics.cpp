// Physics costs that a battle frame pays: one shot's ray among many colliders, and the trigger
// pass of a fixed step with many moving zombies and a few trigger zones.
#include "bench/run_benchmarks.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

struct Scene {
    HeadlessBackend backend;
    World world{WorldOptions{&backend, 7}};
    Rng rng{1234};

    Vector3 Anywhere(float half) { return {rng.Range(-half, half), 0.0f, rng.Range(-half, half)}; }

    CapsuleCollider* Zombie(Vector3 feet) {
        GameObject* go = GameObject::Create("Zombie");
        go->transform().SetPosition(feet);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        return capsule;
    }
    BoxCollider* Box(Vector3 position, Vector3 size, bool trigger) {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->isTrigger = trigger;
        return box;
    }
};

// A thousand colliders of all three shapes spread over a 100 x 100 field; rays of 60 units
// from points inside it, most of which hit something.
void BM_RayAmongThousandColliders(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        const Vector3 at = scene.Anywhere(50);
        switch (i % 3) {
            case 0: scene.Zombie(at); break;
            case 1: scene.Box(at + Vector3{0, 0.5f, 0}, {1, 1, 1}, false); break;
            default: GameObject::Create("Ball")->AddComponent<SphereCollider>()->transform().SetPosition(at); break;
        }
    }
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        const float angle = scene.rng.Range(0.0f, 6.2831853f);
        rays.emplace_back(scene.Anywhere(40) + Vector3{0, 0.9f, 0}, Vector3{std::cos(angle), 0.0f, std::sin(angle)});
    }
    RaycastHit hit;
    Physics::Raycast(rays[0], hit, 60.0f);  // places every collider once
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast(rays[next], hit, 60.0f) ? 1 : 0;
        next = (next + 1) % rays.size();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RayAmongThousandColliders)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A thousand zombies walking towards the middle past twenty trigger boxes; each iteration moves
// them all (untimed) and runs the trigger pass of one fixed step.
void BM_TriggerPassThousandMovingColliders(benchmark::State& state) {
    Scene scene;
    std::vector<Transform*> zombies;
    std::vector<Vector3> steps;
    for (int i = 0; i < 1000; ++i) {
        const float angle = scene.rng.Range(0.0f, 6.2831853f);
        const Vector3 out{std::cos(angle), 0, std::sin(angle)};
        zombies.push_back(&scene.Zombie(out * scene.rng.Range(5.0f, 40.0f))->transform());
        steps.push_back(out * -0.03f);
    }
    for (int i = 0; i < 20; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 20.0f;
        scene.Box(Vector3{std::cos(angle), 0, std::sin(angle)} * 20.0f + Vector3{0, 1, 0}, {2, 2, 2}, true);
    }
    PhysicsWorld* physics = PhysicsWorld::Current();
    physics->RunTriggerPass();
    int contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < zombies.size(); ++i) {
            Vector3 p = zombies[i]->position() + steps[i];
            if (p.sqrMagnitude() < 4.0f) p = p.normalized() * 40.0f;
            zombies[i]->SetPosition(p);
        }
        state.ResumeTiming();
        physics->RunTriggerPass();
        contacts += physics->contactCount();
    }
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TriggerPassThousandMovingColliders)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    engine::RegisterComponents();
    return bench::RunBenchmarks(argc, argv);
}
