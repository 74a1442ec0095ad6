// The versus waiting room, a panel of the lobby opened by the Battle tab's versus button. It checks
// the network and sign-in, seats the local player, asks the room layer for a match and counts down;
// with no rival seated it seats the AI opponent when 2 s are left, and at 0 it starts the match.
// The room callbacks (a connected room's seats, messages and leaving rivals) drive the same seats.
#pragma once

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"

namespace game {

class LobbyMultiViewContainer : public engine::Behaviour {
public:
    static constexpr float kAiSeatSecondsLeft = 2;
    static constexpr float kStartDelaySeconds = 1;
    static constexpr float kSendPlayerInfoDelaySeconds = 1;
    static constexpr const char* kLocalIcon = "Graphics/Texture/man_icon_blue";
    static constexpr const char* kRivalIcon = "Graphics/Texture/man_icon_red";

    engine::Ptr<engine::GameObject> waitRoomContainer;
    engine::Ptr<engine::UILabel> roomStatusLabel;
    engine::Ptr<engine::GameObject> leaveRoomButton;
    std::array<engine::Ptr<engine::UITexture>, 4> player_Icon;
    std::array<engine::Ptr<engine::UILabel>, 4> player_NameLabel;
    std::array<engine::Ptr<engine::UISprite>, 4> player_flag;
    std::array<engine::Ptr<engine::GameObject>, 3> player_waitObjects;
    std::array<engine::Ptr<engine::GameObject>, 3> player_RollingSprite;
    engine::Ptr<engine::UISprite> timmerSprite;
    engine::Ptr<engine::UILabel> timmerLabel;
    float currentTime = 0;
    bool isStartTimmer = false;
    engine::Ptr<engine::GameObject> waitingPlayerLoading;
    float multiInGameEnterWaitTimer = 0;
    int multiInGameEnterWaitingTime = 15;
    bool isMatched = false;
    bool isFindRivalSound = false;

    void OnStartMultiPlay();
    void OnLeaveRoom();
    void EndLoginCheck();
    void OnUnConnectInternetConfirm() { OnLeaveRoom(); }
    void OnChargeButton();
    void ResetTimmer();
    void StartTimmer() { isStartTimmer = true; }
    void PauseTimmer() { isStartTimmer = false; }
    void SetFindRivalSound(bool on);
    void AIReady();
    engine::Co StartPlay();

    // With a room.
    void OnRoomConnected(bool success);
    void OnSendPlayerInfo();
    void OnRecvPlayerInfo(std::string text);
    void SetRivalPlayer();
    void OnDisconnectedRival(std::string id);
    void OnDisconnected();
    void OnLoadedLocalUserIamage();
    void OnLoadedRivalUserIamage(std::string providedID);
    void OnPlayerDisconnected();
    void OnLeavedRoom_GK();

    static void Describe(engine::TypeInfo<LobbyMultiViewContainer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool AiSeated() const;
    void InstallRoomHandlers();
    void ShowSeat(int seat, const std::string& name, engine::Texture2D* icon, const std::string& countryCode);
    void ShowRivalWaiting(int slot, bool waiting);
    void ShowStarting();
    void StepCountdown();
    void StepRoomStartWait();
    void ShowLobbyLoading(bool shown);
    void ShowDialog(const char* title, const char* text, const char* confirm);
    engine::Co SendPlayerInfoLater();
};

}  // namespace game
