// The start-up reads the whole preferences store once; settings and the encrypted profile are then
// looked up from memory, and each change is written with Save.
#include "platform/preferences_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A store shaped like the game's: every setting with its tamper tag and check index, plus one
// profile entry of Base64 text.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "barricade-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        platform::PreferencesStore store(path_);
        for (int i = 0; i < 44; ++i) {
            const std::string name = "Setting" + std::to_string(i);
            store.SetString(name, i % 2 ? "True" : "False");
            store.SetString(name + "_encryption_check", std::string(32, 'a' + i % 26));
            store.SetInt(name + "_used_key", i % 5);
        }
        store.SetString(std::string(32, 'f'), std::string(24 * 1024, 'Q'));
        store.Save();
    }
    ~StoreFolder() { std::filesystem::remove_all(path_); }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_LoadStore(benchmark::State& state) {
    StoreFolder folder;
    for (auto _ : state) {
        platform::PreferencesStore store(folder.Path());
        benchmark::DoNotOptimize(store.HasKey("Setting0"));
    }
}
BENCHMARK(BM_LoadStore);

void BM_ReadSetting(benchmark::State& state) {
    StoreFolder folder;
    platform::PreferencesStore store(folder.Path());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetString("Setting17_encryption_check"));
        benchmark::DoNotOptimize(store.GetInt("Setting17_used_key"));
    }
}
BENCHMARK(BM_ReadSetting);

void BM_ChangeAndSave(benchmark::State& state) {
    StoreFolder folder;
    platform::PreferencesStore store(folder.Path());
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Setting3_used_key", ++value % 5);
        benchmark::DoNotOptimize(store.Save());
    }
}
BENCHMARK(BM_ChangeAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
