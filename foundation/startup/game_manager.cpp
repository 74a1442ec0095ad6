/*
 * Keeps the app-wide values that scenes pass to each other and computes the survivor totals from
 * the equipped cards. Awake sets the starting values, reads the languages and prepares the country
 * table. GameRestart shows the overlay and hands over to the GoGameRestart coroutine, which
 * empties the data and returns to the start-up scene. SetTotalUserCurrentSurvivorsData needs the
 * game data loaded and must be called again after the equipped cards change, as the totals are not
 * updated on their own.
 */
#include "foundation/startup/game_manager.h"

#include "engine/core/scene.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "foundation/text/country_code_database.h"
#include "foundation/startup/lobby_hub.h"
#include "foundation/util/persistent_instance.h"
#include "platform/platform.h"

namespace game {

namespace {
constexpr int kNeverSleep = -1;
}

GameManager* GameManager::Instance() { return PersistentInstance(_instance, "GameManager"); }

void GameManager::Awake() {
    totalSurvivorsShortPer = 0;
    totalSurvivorsLongPer = 0;
    totalSurvivorsMinusTimeShort = 0;
    totalSurvivorsMinusTimeLong = 0;
    totalSurvivorsRewardPer = 0;
    deviceLanguage = Common::GetDeviceLang();
    // Unlike deviceLanguage, this is the stored choice, and reading it writes the preference on a
    // first run.
    defalutLanguage = Common::GetSystemLanguage();
    CountryCodeDatabase::Initialize();
    engine::Screen::SetSleepTimeout(kNeverSleep);
    systemTime = static_cast<double>(UnixMilliseconds(Common::NowTime()));
    isGetInfinitiMagazine = false;
    infinitiMagazineCurrentTime = 0;
    totalInGameTNTBuyPrice = 0;
    gameEquipGunIndex = 0;
    jumpSelectedLobbyMenuType = SelectedLobbyType::Size;
}

void GameManager::OnDestroy() {
    // Only the registered manager clears the pointer, so the destruction of another one leaves the
    // current one reachable.
    if (_instance.get() == this) _instance.Reset();
}

void GameManager::GameRestart() {
    // Outside the lobby there is no overlay to show, and the restart goes ahead without it.
    if (LobbyHub* lobby = LobbyHub::Current())
        if (engine::GameObject* overlay = lobby->LoadingOverlay()) overlay->SetActive(true);
    StartCoroutine(GoGameRestart());
}

engine::Co GameManager::GoGameRestart() {
    co_await engine::WaitForSeconds(kRestartDelaySeconds);
    // The tables are emptied before the scene changes; IntroLoading fills them again through
    // GameDataBase::LoadData.
    GameDataBase::GetInstance().Initialize();
    // Read again because the stored language may have changed since Awake.
    defalutLanguage = Common::GetSystemLanguage();
    engine::SceneManager::LoadScene(kStartupScene);
}

// Starts from fresh values each time, so repeated calls do not add up. Percentages are summed as
// whole numbers and scaled at the end; the two times start at the table's defaults and each card
// takes its share off. Without a profile the percentages are 0 and the times stay at the defaults.
void GameManager::SetTotalUserCurrentSurvivorsData() {
    const GameDataBase& data = GameDataBase::GetInstance();
    totalSurvivorsShortPer = 0;
    totalSurvivorsLongPer = 0;
    totalSurvivorsRewardPer = 0;
    totalSurvivorsMinusTimeShort = data.survivorsShotDefaultTimeShort;
    totalSurvivorsMinusTimeLong = data.survivorsShotDefaultTimeLong;
    int shortSum = 0, longSum = 0, rewardSum = 0;
    if (Common::mainUserInfo) {
        for (int cardIndex : Common::mainUserInfo->currentSurvivors) {
            // A slot naming no card row counts as empty.
            if (cardIndex < 0 || !data.survivorCardDatase.contains(cardIndex)) continue;
            // The test above guarantees the row exists, so the pointer is used without a null
            // check.
            const SurvivorCardData* card = data.GetSurvivorCardData(cardIndex);
            shortSum += card->shortPer;
            longSum += card->longPer;
            rewardSum += card->rewardPer;
            totalSurvivorsMinusTimeShort -= card->shotMinusTimeShort;
            totalSurvivorsMinusTimeLong -= card->shotMinusTimeLong;
        }
    }
    // Scales the sum so that 60 becomes 100: a sum of 30 gives 30 * 100 / 60 = 50. A sum of zero
    // or less leaves the total at the 0 set above.
    if (shortSum > 0) totalSurvivorsShortPer = static_cast<float>(shortSum) * 100.0f / 60.0f;
    if (longSum > 0) totalSurvivorsLongPer = static_cast<float>(longSum) * 100.0f / 60.0f;
    if (rewardSum > 0) totalSurvivorsRewardPer = static_cast<float>(rewardSum) * 100.0f / 60.0f;
}

void GameManager::KillProcess() {
    platform::ExitProcess(0);
}

void GameManager::Describe(engine::TypeInfo<GameManager>& t) {
    t.Field("gamePlayMode", &GameManager::gamePlayMode)
        .Field("totalSurvivorsShortPer", &GameManager::totalSurvivorsShortPer)
        .Field("totalSurvivorsLongPer", &GameManager::totalSurvivorsLongPer)
        .Field("totalSurvivorsMinusTimeShort", &GameManager::totalSurvivorsMinusTimeShort)
        .Field("totalSurvivorsMinusTimeLong", &GameManager::totalSurvivorsMinusTimeLong)
        .Field("totalSurvivorsRewardPer", &GameManager::totalSurvivorsRewardPer)
        .Field("gameEquipGunIndex", &GameManager::gameEquipGunIndex);
}

}  // namespace game
