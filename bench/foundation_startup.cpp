// The start-up's own work before the lobby: the strict game-data load with its string table, the
// start-up strings, the country table, and the profile created, saved, loaded and decrypted.
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/run_benchmarks.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "foundation/data/game_data_base.h"
#include "foundation/foundation_components.h"
#include "foundation/profile/prefs.h"
#include "foundation/profile/security_player_prefs.h"
#include "foundation/startup/common.h"
#include "foundation/text/country_code_database.h"
#include "foundation/text/local_string_database.h"
#include "platform/platform.h"

namespace {

class StartupFixture {
public:
    // The process id and a random number keep runs from sharing a folder, which matters because
    // the destructor deletes it whole. The world is a member initialiser, so it already exists
    // when this body configures the platform.
    StartupFixture()
        : folder_(std::filesystem::temp_directory_path() /
                  ("barricade-bench-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        platform::Configure({.dataDir = folder_.string(), .locale = "ko_KR", .headless = true});
        engine::Resources::SetSearchRoots({std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources"});
        game::Prefs::Initialize();
    }
    // The profile and the world are released while resources and platform are still up; the folder
    // goes last, after the platform that was configured on it has shut down.
    ~StartupFixture() {
        game::Common::mainUserInfo.reset();
        world_.reset();
        engine::Resources::UnloadAll();
        platform::Shutdown();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
};

void BM_StartupDataAndProfile(benchmark::State& state) {
    StartupFixture startup;
    for (auto _ : state) {
        engine::Resources::UnloadAll();  // every file is read from disk, as on a real start
        // This is the shared instance, so every pass loads again into the same object.
        game::GameDataBase& data = game::GameDataBase::GetInstance();
        data.Initialize();
        data.LoadData();
        game::LocalStringDatabase::Initialize(game::Common::GetSystemLanguage());
        game::CountryCodeDatabase::Initialize();

        // Without this, the second pass would find the profile saved by the first, and creating
        // one would no longer be measured.
        game::SecurityPlayerPrefs::DeleteKey(game::UserInfo::kStoreKey);
        game::Common::mainUserInfo = std::make_shared<game::UserInfo>();
        game::Common::mainUserInfo->LoadData();  // nothing stored: a new profile, saved
        // A copy, because the next line replaces the object that holds the string.
        const std::string created = game::Common::mainUserInfo->userUUID;
        // A fresh object has no identity left over from the first, so the match below shows that
        // the id came from the store.
        game::Common::mainUserInfo = std::make_shared<game::UserInfo>();
        game::Common::mainUserInfo->LoadData();  // read back and decrypted
        if (game::Common::mainUserInfo->userUUID != created || data.stageDatase.empty()) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the start-up work did not load what it stored");
            break;
        }
    }
}
BENCHMARK(BM_StartupDataAndProfile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    game::RegisterFoundationComponents();
    return bench::RunBenchmarks(argc, argv);
}
