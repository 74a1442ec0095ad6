/*
 * Turns the two optional test flags into a stage record and a play mode for a battle opened
 * without the lobby. Request checks the texts and keeps the parsed values in static members;
 * ApplyRequestedStage later reads them, builds the records in Common and sets the mode. It
 * therefore has to run after Request and once the game data is there to read.
 */
#include "battle/battle_direct_start.h"

#include <charconv>
#include <memory>

#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/util/debug.h"

namespace game {

bool BattleDirectStart::Request(std::optional<std::string> stage, std::optional<std::string> mode, std::string& error) {
    // Drops what an earlier call kept, so an absent flag means no request and not the old one.
    Clear();
    if (stage) {
        int key = -1;
        const auto [end, failure] = std::from_chars(stage->data(), stage->data() + stage->size(), key);
        // from_chars stops at the first character it cannot use, so the end check refuses "3x",
        // which would otherwise count as 3. "-1" parses but fails the sign check; an empty text or
        // a number too large for int comes back as a failure.
        if (failure != std::errc() || end != stage->data() + stage->size() || key < 0) {
            error = "--stage takes a stage key (0, 1, ...), not '" + *stage + "'";
            return false;
        }
        requestedStage = key;
    }
    if (mode) {
        const std::optional<GamePlayMode> parsed = engine::EnumTryParse<GamePlayMode>(*mode);
        // A name that parses is still refused unless it is one of these three modes.
        if (!parsed || (*parsed != GamePlayMode::Single && *parsed != GamePlayMode::Mini && *parsed != GamePlayMode::Infiniti)) {
            error = "--mode takes Single, Mini or Infiniti, not '" + *mode + "'";
            return false;
        }
        requestedMode = parsed;
    }
    return true;
}

void BattleDirectStart::Clear() {
    requestedStage.reset();
    requestedMode.reset();
}

void BattleDirectStart::ApplyRequestedStage() {
    if (!requestedStage && !requestedMode) return;
    GameDataBase& data = GameDataBase::GetInstance();
    GameManager* manager = GameManager::Instance();
    // With just a stage given, the mode is Single; with just a mode given, a single stage has key
    // 0. Mini and Infiniti do not look at the stage key.
    const GamePlayMode mode = requestedMode.value_or(GamePlayMode::Single);
    switch (mode) {
        case GamePlayMode::Mini:
            Common::miniGameData = std::make_shared<MiniGameData>(data.singleMiniData);
            Common::nowStageData = std::make_shared<StageData>(StageData::FromModeRow(data.singleMiniData));
            break;
        case GamePlayMode::Infiniti: {
            auto row = data.infinitiGameDatase.find(0);
            if (row == data.infinitiGameDatase.end()) {
                Debug::LogError("No endless-mode wave rows in the game data.");
                return;
            }
            Common::infinitiGameData = std::make_shared<InfinitiGameData>(row->second);
            Common::nowStageData = std::make_shared<StageData>(StageData::FromModeRow(row->second));
            break;
        }
        default: {
            const StageData* stage = data.GetStageData(requestedStage.value_or(0));
            if (!stage) {
                Debug::LogError("No stage of key " + std::to_string(requestedStage.value_or(0)) + " in the game data.");
                return;
            }
            Common::nowStageData = std::make_shared<StageData>(*stage);
            break;
        }
    }
    // Reached once a record was found: the failing lookups return earlier, so the mode does not
    // change without its stage data.
    manager->gamePlayMode = mode;
    // A lobby start leaves the player at least one TNT, saved.
    if (UserInfo* user = Common::mainUserInfo.get(); user && user->currentTNTCount < 1) {
        // A count of 0 becomes 1 and is saved; a player with 5 keeps 5 and nothing is written.
        user->currentTNTCount = 1;
        user->SaveData();
    }
}

}  // namespace game
