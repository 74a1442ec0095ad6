// One frame of a battle, headless: the real bridge scene with its hub, HUD, player rig and stage
// level, a crowd of zombies walking their paths with their clips, the radar, the HUD's layout and
// draw lists, and one shot fired down the road each frame (ray, hit effects, scoring).
#include <filesystem>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/app_components.h"
#include "battle/battle_setup.h"
#include "battle/gun_controller.h"
#include "battle/in_game_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/zombie_move_controller.h"
#include "bench/run_benchmarks.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "platform/platform.h"

namespace {

constexpr float kFrame = 1.0f / 35.0f;

class BattleFixture {
public:
    explicit BattleFixture(int zombies)
        : folder_(std::filesystem::temp_directory_path() /
                  ("barricade-bench-battle-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        platform::Configure({.dataDir = folder_.string(), .locale = "en_US", .headless = true});
        // The generated textures and sounds sit in the build folder, beside this program's folder.
        const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
        engine::Resources::SetSearchRoots(
            {std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources", build / "generated-resources"});
        backend_ = std::make_unique<engine::HeadlessBackend>(1280, 720);
        backend_->SetKeepSceneData(false);  // as the program's headless runs: nothing draws the scene
        world_ = std::make_unique<engine::World>(engine::WorldOptions{backend_.get(), 1});
        std::string error;
        game::ConfigureBattle(std::nullopt, std::nullopt, error);
        game::Prefs::Initialize();
        game::GameDataBase& data = game::GameDataBase::GetInstance();
        data.Initialize();
        data.LoadData();

        game::Common::mainUserInfo = std::make_shared<game::UserInfo>();
        game::UserInfo& user = *game::Common::mainUserInfo;
        user.Init();
        user.isClearStageTuto = user.isClearWeaponChangeTuto = user.isClearTNTTuto = true;
        user.currentHP = 1000000;  // the crowd reaching the barricade does not end the battle
        // The endless mode makes as many zombies as it is asked for; the other modes pool 24.
        game::GameManager::Instance()->gamePlayMode = game::GamePlayMode::Infiniti;
        game::StageData stage = *data.GetStageData(0);
        stage.zombieCount = zombies;
        game::Common::nowStageData = std::make_shared<game::StageData>(stage);

        engine::SceneManager::LoadScene("Bridge");
        for (int i = 0; i < 200; ++i) world_->Step(kFrame);  // set-up and the start countdown
        hub_ = game::Common::InGameController();
        game::StageController* stageController = hub_ ? hub_->stageController.get() : nullptr;
        if (!stageController || !hub_->isGameStart) return;
        stageController->zombieCreateCount = zombies;
        while (static_cast<int>(stageController->zombieContainers.size()) < zombies) stageController->CreateWalker();
        stageController->zombieCreateCount = 1000000;  // no more spawns are due within the run
        stageController->zombieCreatedTime = 1e9f;
        ready_ = true;
        // The crowd's first frames start its behaviours and fill the effect pools: not a battle frame.
        for (int i = 0; i < 10; ++i) Play();
    }
    ~BattleFixture() {
        game::Common::mainUserInfo.reset();
        game::Common::nowStageData.reset();
        world_.reset();
        engine::Resources::UnloadAll();
        platform::Shutdown();
        std::filesystem::remove_all(folder_);
    }

    bool ready() const { return ready_; }

    // Out of line, so that a profiler can count the timed frames alone.
    [[gnu::noinline]] void Frame() { Play(); }

private:
    void Play() {
        if (game::GunController* gun = hub_->playerController->gunController.get()) gun->HitCheck();
        world_->Step(kFrame);
    }

    std::filesystem::path folder_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<engine::World> world_;
    game::InGameController* hub_ = nullptr;
    bool ready_ = false;
};

void BM_BattleFrame(benchmark::State& state) {
    BattleFixture battle(static_cast<int>(state.range(0)));
    if (!battle.ready()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (auto _ : state) battle.Frame();
}
BENCHMARK(BM_BattleFrame)->Arg(24)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    app::RegisterComponents();
    return bench::RunBenchmarks(argc, argv);
}
