// The real Lobby scene on the real game data, headless: a profile of the test's own (every tutorial
// done, no cards), objects read by their path under the UI root, and battle scenes of the test's
// own for the hand-offs to land in.
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui_label.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "lobby/main_lobby_controller.h"
#include "tests/foundation/ui_root_paths.h"
#include "tests/foundation/game_ui_test.h"
#include "tests/lobby/scripted_services.h"

namespace game::testing {

class LobbyWorld : public GameUiTest, protected UiRootPaths {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        services = std::make_shared<ScriptedServices>();
        services->Install();
        GameDataBase::GetInstance().Initialize();
        GameDataBase::GetInstance().LoadData();
        GameManager::Instance()->jumpSelectedLobbyMenuType = SelectedLobbyType::Size;
        StartNewProfile();
    }
    void TearDown() override {
        Common::nowStageData.reset();
        GameManager::Instance()->jumpSelectedLobbyMenuType = SelectedLobbyType::Size;
        ScriptedServices::Uninstall();
        GameUiTest::TearDown();
    }

    // A new player's profile, stored, with every tutorial done and today's daily reward claimed
    // (so its strip does not cover the lobby at the start).
    void StartNewProfile() {
        Common::mainUserInfo = std::make_shared<UserInfo>();
        profile().Init();
        profile().isClearSurvivorTuto = true;
        profile().dailyRewardItemDate = Common::NowTime();
    }

    // Loads "Lobby" and steps through its start.
    void OpenLobby() {
        engine::SceneManager::LoadScene("Lobby");
        Step(3);
        ASSERT_NE(lobby(), nullptr);
    }

    // A battle scene of the test's own under `name`, so a hand-off has a scene to land in.
    void WriteBattleScene(const std::string& name) {
        WriteResource("Scenes/" + name + ".json", R"({"name": ")" + name + R"(", "children": [{"name": "Arrived"}]})");
    }

    // Every row of the stage, mode and versus tables plays in the test's own battle scene.
    void PlayEveryBattleIn(const std::string& sceneName) {
        WriteBattleScene(sceneName);
        GameDataBase& data = GameDataBase::GetInstance();
        for (auto& [key, row] : data.stageDatase) row.mapSceneName = sceneName;
        for (auto& [key, row] : data.infinitiGameDatase) row.mapSceneName = sceneName;
        for (auto& [key, row] : data.multiGameDatase) row.mapSceneName = sceneName;
        data.singleMiniData.mapSceneName = sceneName;
    }
    // The profile as stored now, read back without replacing the one in play.
    UserInfo StoredProfile() {
        std::shared_ptr<UserInfo> inPlay = Common::mainUserInfo;
        UserInfo().LoadData();
        UserInfo stored = *Common::mainUserInfo;
        Common::mainUserInfo = inPlay;
        return stored;
    }
    bool OverlayShown() { return Shown("LoadingTopPanel"); }

    std::shared_ptr<ScriptedServices> services;

    static MainLobbyController* lobby() { return MainLobbyController::_instance.get(); }
    UserInfo& profile() { return *Common::mainUserInfo; }

    using UiRootPaths::Find;
    using UiRootPaths::Shown;
    using UiRootPaths::Text;
    static int DialogCount() { return static_cast<int>(engine::FindObjectsOfType<PopupDialogController>().size()); }
    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }
};

}  // namespace game::testing
