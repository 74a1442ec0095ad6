// A versus battle as the game runs it: the battle hub of tests/battle/hub_world.h with the room
// layer and the AI opponent installed behind the battle's ports, the boss row the lobby copies in,
// and seats filled the way the waiting room fills them.
#pragma once

#include <memory>
#include <string>

#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_room.h"
#include "tests/battle/hub_world.h"
#include "versus/multi_ai_manager.h"
#include "versus/multi_top_view_container.h"
#include "versus/network_manager.h"

namespace game::testing {

// The room layer and the AI opponent behind the ports, as app/ports.cpp installs them.
inline void InstallVersusPorts() {
    Port<VersusRoom>::Install([]() -> VersusRoom& { return *NetworkManager::Instance(); });
    Port<VersusAiRival>::Install([]() -> VersusAiRival& { return *MultiAIManager::Instance(); });
}

inline void UninstallVersusPorts() {
    Port<VersusRoom>::Install(nullptr);
    Port<VersusAiRival>::Install(nullptr);
    VersusRoom::packetEventHandlers.clear();
}

class VersusWorld : public HubWorld {
protected:
    void SetUp() override {
        HubWorld::SetUp();
        // One table for the process: a test's handlers must not reach the next test.
        VersusRoom::packetEventHandlers.clear();
        InstallVersusPorts();
        GameDataBase& data = GameDataBase::GetInstance();
        data.multiBossHP = 500;
        data.multiBossClearTime = 90;
        data.multiBossDefenseDelayTime = 5;
        data.multiBossDefenseIdleTime = 3;
        room().ResetBattleInfo();
        room().playerID = room().playerProvidedID = "PLAYER_1";
        ai().Initialize();
    }
    void TearDown() override {
        UninstallVersusPorts();
        HubWorld::TearDown();
    }

    // Rival slot 0 held by the AI opponent, as the waiting room seats it.
    void SeatAi(const std::string& name = "Mia", int hp = 100) {
        ai().isMultiAIStart = true;
        SeatRival(0, name, name, hp);
        room().isRivalLoadingComplete[0] = true;
    }
    // Rival slot k held by a room participant.
    void SeatRival(int k, const std::string& name, const std::string& participantId, int hp = 100) {
        room().rivalPlayerID[k] = name;
        room().rivalPlayerProvidedID[k] = participantId;
        auto rival = std::make_shared<UserInfo>();
        rival->currentHP = hp;
        rival->countryCode = "US";
        Common::rivalUserInfo[k] = rival;
        Common::isSaveMultiRivalUserInfo[k] = true;
    }

    void StartVersus(bool untilLive = true) { StartBattle(GamePlayMode::Multi, untilLive); }

    static NetworkManager& room() { return *NetworkManager::Instance(); }
    static MultiAIManager& ai() { return *MultiAIManager::Instance(); }
    MultiTopViewContainer& topView() { return *dynamic_cast<MultiTopViewContainer*>(hub->multiTopViewContainer.get()); }
    MultiPlayerItemContainer& row(const std::string& id) {
        MultiPlayerItemContainer* found = topView().Row(id);
        EXPECT_NE(found, nullptr) << "no row " << id;
        return *found;
    }
    // A message as the room delivers it.
    void Receive(const std::string& senderId, const std::string& text) {
        room().OnRealTimeMessageReceived(senderId, platform::Bytes(text.begin(), text.end()));
    }
};

}  // namespace game::testing
