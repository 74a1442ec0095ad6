// Opening the lobby's heaviest screen: the Survivor tab with every card of the data owned (six of
// them equipped), its list rebuilt from the profile, through the frame that lays the whole screen
// out and builds its draw lists. The game is booted headless into the real Lobby scene.
#include "app/command_line.h"
#include "app/game_boot.h"
#include "engine/core/world.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/survivors_view_container.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 35;

void BM_LobbyOpenSurvivorListEveryCard(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("barricade-bench-lobby-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const std::string dataDir = data.string();
    const char* argv[] = {"barricade", "--headless", "--scene", "Lobby", "--data-dir", dataDir.c_str(), "--locale", "en_US"};
    const app::CommandLine options = app::ParseCommandLine(static_cast<int>(std::size(argv)), argv).options;
    std::string error;
    int exitCode = 0;
    std::unique_ptr<app::GameBoot> game = app::GameBoot::Start(options, error, exitCode);
    if (!game) {
        state.SkipWithError(("the game did not start: " + error).c_str());
        return;
    }
    for (int i = 0; i < 5; ++i) game->world().Step(kFrame);
    game::MainLobbyController* lobby = game::MainLobbyController::_instance.get();
    game::SurvivorsViewContainer* tab = lobby ? lobby->survivorsViewContainer.get() : nullptr;
    if (!tab) {
        state.SkipWithError("the lobby has no Survivor tab");
        return;
    }
    game::UserInfo& user = *game::Common::mainUserInfo;
    const int cards = static_cast<int>(game::GameDataBase::GetInstance().survivorCardDatase.size());
    for (int card = 0; card < cards; ++card) user.survivors[card] = 1;
    user.currentSurvivors = {0, 6, 12, 18, 24, 30};
    user.isClearSurvivorTuto = true;

    for (auto _ : state) {
        tab->OnClose();
        tab->selectTapButton = nullptr;  // as after a draw: the next opening rebuilds
        tab->isListReset = true;
        tab->Init();
        game->world().Step(kFrame);
    }
    const auto rows = static_cast<double>(tab->survivorsViewItemContainers.size());
    if (rows != cards) state.SkipWithError("the list does not hold every card");
    state.counters["rows"] = rows;
    game.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LobbyOpenSurvivorListEveryCard)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
