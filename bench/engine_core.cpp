// One frame of the engine core with many live behaviours: each has an Update and a coroutine
// that waits most of the time.
#include "bench/run_benchmarks.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Behaviour {
public:
    float sum = 0;
    engine::Co Pulse() {
        for (;;) {
            co_await engine::WaitForSeconds(0.5f);
            sum += 1;
        }
    }

protected:
    void Start() override { StartCoroutine(Pulse()); }
    void Update() override { sum += engine::Time::deltaTime(); }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::World world(engine::WorldOptions{&backend, 1});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("T")->AddComponent<Ticker>();
    world.Step(1.0f / 35);  // Start runs, coroutines begin waiting
    for (auto _ : state) world.Step(1.0f / 35);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::RegisterComponents();
    return bench::RunBenchmarks(argc, argv);
}
