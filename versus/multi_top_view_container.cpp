#include "versus/multi_top_view_container.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/in_game_controller.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "versus/multi_ai_manager.h"
#include "versus/network_manager.h"

namespace game {

namespace {

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

bool AiSeated() { return MultiAIManager::Instance()->isMultiAIStart; }

}  // namespace

void MultiTopViewContainer::Init(EndListener callback) {
    eventListenerFunction = std::move(callback);
    playerList.clear();
    ResetTimmer();
    NetworkManager* network = NetworkManager::Instance();
    playerList[network->playerID] = PlayerRow{0, 0, Common::mainUserInfo ? Common::mainUserInfo->currentHP : 0};
    for (int k = 0; k < 3; ++k) {
        const std::string& id = network->rivalPlayerID[k];
        if (!Common::isSaveMultiRivalUserInfo[k] || network->rivalPlayerProvidedID[k].empty()) continue;
        if (id == "Dummy0" || id == "Dummy1" || id == "Dummy2") continue;
        playerList[id] = PlayerRow{0, k + 1, Common::rivalUserInfo[k]->currentHP};
    }
    currentBossHP = static_cast<float>(GameDataBase::GetInstance().multiBossHP);
}

void MultiTopViewContainer::ResetTimmer() {
    const int seconds = GameDataBase::GetInstance().multiBossClearTime;
    isStartTimmer = false;
    currentTime = static_cast<float>(seconds);
    if (timmerLabel) {
        timmerLabel->SetText(TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60));
        timmerLabel->SetColor(engine::Color::white());
    }
}

void MultiTopViewContainer::ShowClock() {
    if (!timmerLabel) return;
    const int minutes = static_cast<int>(std::floor(currentTime / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(currentTime, 60.0f)));
    timmerLabel->SetText(minutes <= 0 ? TwoDigits(seconds) : TwoDigits(minutes) + ":" + TwoDigits(seconds));
    if (currentTime < 20) timmerLabel->SetColor(engine::Color(1, 0, 0, 1));
}

void MultiTopViewContainer::FixedUpdate() {
    if (!isStartTimmer) return;
    currentTime = std::max(0.0f, currentTime - engine::Time::deltaTime());
    ShowClock();
    if (currentTime > 0) return;
    InGameController* hub = Common::InGameController();
    if (AiSeated()) {
        NetworkManager::Instance()->isPlayerEndGame[0] = true;
        NetworkManager::Instance()->isPlayerEndGame[1] = true;
        if (hub) hub->EndMulti(currentBossHP <= 0, false);
    } else if (hub) {
        hub->SendEndGame(currentBossHP <= 0);
    }
    isStartTimmer = false;
}

void MultiTopViewContainer::UpdatePlayerScorePlus(const std::string& id, int score) {
    auto row = playerList.find(id);
    if (row == playerList.end()) return;
    if (row->second.currentHP > 0) row->second.score += score;
    Rank();
}

void MultiTopViewContainer::UpdatePlayerScore(const std::string& id, int score) {
    auto row = playerList.find(id);
    if (row == playerList.end()) return;
    if (row->second.currentHP > 0) row->second.score = score;
    Rank();
}

void MultiTopViewContainer::ApplyHp(PlayerRow& row, int damege, int hp) {
    if (row.currentHP < 1) return;
    if (damege >= 1) row.currentHP -= damege;
    else if (damege == 0) row.currentHP = hp;
    else row.currentHP += damege;
    if (row.currentHP > 0) return;
    row.currentHP = 0;
    if (!AiSeated())
        if (InGameController* hub = Common::InGameController()) hub->SendEndGame(false);
}

bool MultiTopViewContainer::AllRowsDead() const {
    return std::all_of(playerList.begin(), playerList.end(), [](const auto& entry) { return entry.second.currentHP <= 0; });
}

void MultiTopViewContainer::UpdatePlayerHP(const std::string& id, int damege, int hp) {
    auto row = playerList.find(id);
    if (row != playerList.end()) ApplyHp(row->second, damege, hp);
    if (!playerList.empty() && AllRowsDead()) {
        isStartTimmer = false;
        if (eventListenerFunction) eventListenerFunction(false, false);
    }
}

void MultiTopViewContainer::UpdateDisconnectedPlayerHP(const std::string& id) {
    auto row = playerList.find(id);
    if (row != playerList.end()) ApplyHp(row->second, row->second.currentHP, row->second.currentHP);
    if (!playerList.empty() && AllRowsDead()) {
        isStartTimmer = false;
        if (eventListenerFunction) eventListenerFunction(false, false);
    }
}

void MultiTopViewContainer::UpdateBossHP(int hp) {
    currentBossHP = static_cast<float>(hp);
    const int maxHp = GameDataBase::GetInstance().multiBossHP;
    if (InGameController* hub = Common::InGameController()) {
        hub->UpdateBossHP(static_cast<int>(currentBossHP), maxHp);
        if (currentBossHP <= 0 && !AiSeated()) hub->SendEndGame(true);
    }
}

void MultiTopViewContainer::Rank() {
    for (auto& [id, row] : playerList) {
        row.rank = static_cast<int>(std::count_if(playerList.begin(), playerList.end(), [&](const auto& other) {
            return other.first != id && other.second.score > row.score;
        }));
    }
}

}  // namespace game
