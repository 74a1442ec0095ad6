// Start-up cost of the game data: parsing and loading the data file, and the damage lookup that
// every hit runs.
#include <benchmark/benchmark.h>

#include "foundation/data/game_data_base.h"
#include <fstream>
#include <iterator>

namespace {

std::string DataText() {
    // The path is joined from adjacent literals, so the macro must be a string literal. A file
    // that cannot be opened gives an empty string here, not an error.
    std::ifstream file(BARRICADE_SOURCE_DIR "/resources/Data/data.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void BM_LoadGameData(benchmark::State& state) {
    // Read once outside the loop, so disk time is not measured; building and destroying the
    // database is.
    const std::string text = DataText();
    for (auto _ : state) {
        game::GameDataBase data;
        data.LoadDataFromText(text);
        benchmark::DoNotOptimize(data.stageDatase.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond);

void BM_WeaponDistanceDamage(benchmark::State& state) {
    game::GameDataBase data;
    data.LoadDataFromText(DataText());
    const game::WeaponData& weapon = *data.GetWeaponData(1);
    float distance = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.GetWeaponDistanceDamage(weapon, distance));
        // Sweeps 0, 0.7, 1.4 and on to about 200.2, then starts again, so lookups cover near and
        // far hits.
        distance = distance > 200 ? 0 : distance + 0.7f;
    }
}
BENCHMARK(BM_WeaponDistanceDamage);

}  // namespace

BENCHMARK_MAIN();
