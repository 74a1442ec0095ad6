// The Lobby scene's load as the way back from a battle pays it: the scene file and its screen
// templates read from disk, built, and through the first frame (every screen's Awake and Start,
// the tab switch, the balances and the lock covers).
#include <filesystem>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/engine_setup.h"
#include "lobby/main_lobby_controller.h"
#include "platform/platform.h"

namespace {

class LobbyFixture {
public:
    LobbyFixture()
        : folder_(std::filesystem::temp_directory_path() /
                  ("barricade-bench-lobby-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        platform::Configure({.dataDir = folder_.string(), .locale = "en_US", .headless = true});
        engine::Resources::SetSearchRoots({std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources",
                                           std::filesystem::path(BARRICADE_BINARY_DIR) / "generated-resources"});
        engine::WorldOptions options;
        options.backend = &backend_;
        world_ = std::make_unique<engine::World>(options);
        game::SetUpEngine();
        game::Prefs::Initialize();
        game::GameDataBase::GetInstance().Initialize();
        game::GameDataBase::GetInstance().LoadData();
        game::Common::mainUserInfo = std::make_shared<game::UserInfo>();
        game::Common::mainUserInfo->Init();
        game::Common::mainUserInfo->currentStageIndex = 12;
    }
    ~LobbyFixture() {
        game::Common::mainUserInfo.reset();
        world_.reset();
        engine::Resources::UnloadAll();
        platform::Shutdown();
        std::filesystem::remove_all(folder_);
    }
    engine::World& world() { return *world_; }

private:
    std::filesystem::path folder_;
    engine::HeadlessBackend backend_{1280, 720};
    std::unique_ptr<engine::World> world_;
};

void BM_LobbySceneLoad(benchmark::State& state) {
    LobbyFixture lobby;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadScene("LobbyTest");  // a small scene stands in for the battle left
        lobby.world().Step(0.02f);
        engine::Resources::UnloadAll();
        state.ResumeTiming();
        engine::SceneManager::LoadScene("Lobby");
        lobby.world().Step(0.02f);  // the switch
        lobby.world().Step(0.02f);  // the first frame: Start of every screen
        if (!game::MainLobbyController::_instance) {
            state.SkipWithError("the lobby did not open");
            break;
        }
    }
}
BENCHMARK(BM_LobbySceneLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
