/*
 * Runs one search for a versus opponent, from the panel being enabled until play starts or the
 * panel is switched off. OnEnable clears the last match and enters OnStartMultiPlay, which stops
 * early without network or sign-in and otherwise connects a room and starts the countdown. From
 * then on Update moves the clock while room callbacks fill and empty the rival slots; the two meet
 * in isMatched, the room's rival arrays and the AI flag. Seat 0 is the local player, so rival slot
 * k is drawn at seat k + 1.
 */
#include "versus/lobby_multi_view_container.h"

#include <cmath>

#include "engine/core/time.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/ports/sign_in.h"
#include "foundation/data/shop_data.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/text/country_code_database.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "lobby/main_lobby_controller.h"
#include "platform/platform.h"
#include "versus/multi_ai_manager.h"
#include "versus/network_manager.h"
#include "versus/versus_packets.h"

namespace game {

namespace {

constexpr const char* kFindRivalSound = "sys_find_rival";
constexpr const char* kNoLocalUser = "PLAYER_1";

// Compares activeSelf, the object's own switch, so an object under a hidden parent still gets its
// state set, and a repeated call does not reach SetActive.
void Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void Show(engine::Component* widget, bool shown) {
    if (widget) Show(&widget->gameObject(), shown);
}

engine::Texture2D* Icon(const char* path) { return Common::ResourceLoad<engine::Texture2D>(path); }

NetworkManager& Room() { return *NetworkManager::Instance(); }

MainLobbyController* Lobby() { return MainLobbyController::_instance.get(); }

// Matches the whole id, so "Dummy10" is not one of these. SetRivalPlayer leaves such slots
// undrawn.
bool IsDummy(const std::string& id) { return id == "Dummy0" || id == "Dummy1" || id == "Dummy2"; }

SignIn& SignInService() { return Port<SignIn>::Get(); }

}  // namespace

// Reads the manager's flag each time instead of keeping a copy here, since other code changes it
// too.
bool LobbyMultiViewContainer::AiSeated() const { return MultiAIManager::Instance()->isMultiAIStart; }

void LobbyMultiViewContainer::ShowLobbyLoading(bool shown) {
    if (MainLobbyController* lobby = Lobby()) lobby->ShowLoading(shown);
}

// A null confirm passes neither a target nor a method name, so closing the dialog calls nothing on
// this panel. Otherwise confirm has to be a name registered in Describe.
void LobbyMultiViewContainer::ShowDialog(const char* title, const char* text, const char* confirm) {
    PopupDialogController::Create(StringDatabase::GetString(title), StringDatabase::GetString(text), PopupType::MB_OK,
                                  confirm ? &gameObject() : nullptr, confirm ? confirm : "", "", "", false, "");
}

// --- Entry, sign-in, leaving ---------------------------------------------------------------------

void LobbyMultiViewContainer::OnEnable() {
    ShowLobbyLoading(true);
    Show(waitRoomContainer.get(), false);
    isMatched = false;
    // The profile and its saved flag are cleared together: OnRecvPlayerInfo refuses a profile for
    // a slot whose flag is set, so a flag left over from the last match would shut out the new
    // rival's profile.
    for (int k = 0; k < 3; ++k) {
        Common::rivalUserInfo[k].reset();
        Common::isSaveMultiRivalUserInfo[k] = false;
    }
    Room().ResetBattleInfo();
    multiInGameEnterWaitTimer = 0;
    OnStartMultiPlay();
}

void LobbyMultiViewContainer::OnDisable() { SetFindRivalSound(false); }

void LobbyMultiViewContainer::OnStartMultiPlay() {
    Show(leaveRoomButton.get(), true);
    Show(waitingPlayerLoading.get(), false);
    // Without a configured platform the network test is skipped and the search goes on.
    if (platform::IsConfigured() && !platform::Current().Network().IsReachable()) {
        ShowLobbyLoading(false);
        ShowDialog("UI_DialogTitleMessage", "SYSTEM_MSG_UnableConnectNetwork", "OnUnConnectInternetConfirm");
        return;
    }
    // The rest of the setup waits for the sign-in result: EndLoginCheck is called back by name
    // and, on success, runs this method again from the top.
    if (!SignInService().IsSignedIn()) {
        ShowLobbyLoading(true);
        MainLobbyController* lobby = Lobby();
        SignInService().LoginCheck(lobby ? lobby->loadingTopPanel.get() : nullptr, &gameObject(), "EndLoginCheck", true);
        return;
    }

    NetworkManager& room = Room();
    Show(player_flag[0].get(), false);
    MultiAIManager::Instance()->isMultiAIStart = false;
    // Repeats part of OnEnable because a return from sign-in enters here directly. It has to come
    // before ConnectRoom, or it would wipe what the new room brings.
    room.ResetBattleInfo();
    isMatched = false;
    multiInGameEnterWaitTimer = 0;
    if (roomStatusLabel) roomStatusLabel->SetText(StringDatabase::GetString("UI_MultiReadyTitle"));
    // Installed before ConnectRoom, so that a result arriving during that call already finds its
    // receiver.
    InstallRoomHandlers();

    // ShowSeat ignores the name for seat 0; the local label is written further down, once playerID
    // is known.
    ShowSeat(0, "", room.playerImage ? room.playerImage.get() : Icon(kLocalIcon), Common::mainUserInfo ? Common::mainUserInfo->countryCode : "");
    ShowLobbyLoading(false);
    Show(waitRoomContainer.get(), true);
    UIHelper::ResetForwardTweener(waitRoomContainer.get(), true);
    for (int k = 0; k < 3; ++k) ShowRivalWaiting(k, true);

    const platform::UserProfile* user = platform::IsConfigured() ? &platform::Current().GameServices().LocalUser() : nullptr;
    // The name decides for both values: a user with an id but an empty name still becomes PLAYER_1
    // in both. playerID is thus never left empty here, which StepRoomStartWait relies on.
    const bool hasUser = user && !user->name.empty();
    room.playerID = hasUser ? user->name : kNoLocalUser;
    room.playerProvidedID = hasUser ? user->id : kNoLocalUser;
    if (player_NameLabel[0]) player_NameLabel[0]->SetText(room.playerID);

    engine::Texture2D* rivalIcon = Icon(kRivalIcon);
    for (int k = 0; k < 3; ++k) {
        ShowSeat(k + 1, "", rivalIcon, "");
        // The room holds the placeholder too, so OnRoomConnected has an icon to draw until a
        // rival's own image is loaded.
        room.rivalPlayerImage[k] = rivalIcon;
    }
    room.ConnectRoom(GamePlayMode::Multi);
    SetFindRivalSound(true);
    ResetTimmer();
}

// Success starts the setup over; failure shows a dialog whose confirmation leaves the room and
// closes the panel.
void LobbyMultiViewContainer::EndLoginCheck() {
    if (SignInService().IsSignedIn()) {
        ShowLobbyLoading(true);
        ShowLobbyLoading(false);
        OnStartMultiPlay();
        return;
    }
    ShowLobbyLoading(false);
    ShowDialog("UI_DialogTitleMessage", "SYSTEM_MSG_GooglePlayUnableConnect", "OnUnConnectInternetConfirm");
}

void LobbyMultiViewContainer::OnLeaveRoom() {
    // Once the AI opponent holds the seat the match starts whatever the player presses.
    if (AiSeated()) return;
    Room().LeaveRoom(false);
    SetFindRivalSound(false);
    // Size stands for no mode being chosen. With it set, OnApplicationPause no longer reports a
    // lost connection.
    GameManager::Instance()->gamePlayMode = GamePlayMode::Size;
    isMatched = false;
    multiInGameEnterWaitTimer = 0;
    MultiAIManager::Instance()->isMultiAIStart = false;
    // Comes last because disabling the object triggers OnDisable, which stops the search sound
    // once more without harm.
    gameObject().SetActive(false);
}

void LobbyMultiViewContainer::OnChargeButton() {
    if (MainLobbyController* lobby = Lobby()) lobby->OpenChargeShop(ShopData::ChargeType::_Gold);
}

// Only going into the pause counts, and only in versus mode; coming back does nothing here.
void LobbyMultiViewContainer::OnApplicationPause(bool paused) {
    if (paused && GameManager::Instance()->gamePlayMode == GamePlayMode::Multi) OnDisconnected();
}

void LobbyMultiViewContainer::OnDisconnected() {
    ShowDialog("SYSTEM_MSG_Error", "SYSTEM_MSG_DisconnectedServer", "OnLeaveRoom");
}

// The sound and the game mode are dropped at once, while the room itself is left only when the
// player confirms the dialog.
void LobbyMultiViewContainer::OnPlayerDisconnected() {
    SetFindRivalSound(false);
    GameManager::Instance()->gamePlayMode = GamePlayMode::Size;
    ShowDialog("UI_DialogTitleMessage", "SYSTEM_MSG_ConnectionClosed", "OnUnConnectInternetConfirm");
}

void LobbyMultiViewContainer::OnLeavedRoom_GK() {
    SetFindRivalSound(false);
    ShowDialog("SYSTEM_MSG_Error", "SYSTEM_MSG_BattleRoomOut", nullptr);
}

void LobbyMultiViewContainer::SetFindRivalSound(bool on) {
    // Only a repeated start is dropped, so the sound is not played twice. A stop goes through to
    // the sound manager even if the flag is already off.
    if (on == isFindRivalSound && on) return;
    if (on)
        SoundManager::Instance()->PlaySFX(kFindRivalSound, 0, true);
    else
        SoundManager::Instance()->StopSFX(kFindRivalSound);
    isFindRivalSound = on;
}

// --- Seats ---------------------------------------------------------------------------------------

void LobbyMultiViewContainer::ShowSeat(int seat, const std::string& name, engine::Texture2D* icon,
                                       const std::string& countryCode) {
    // Seat 0 keeps its label whatever name is passed.
    if (seat > 0 && player_NameLabel[seat]) player_NameLabel[seat]->SetText(name);
    // A null icon keeps the texture the seat already has; AIReady depends on this.
    if (player_Icon[seat] && icon) player_Icon[seat]->SetMainTexture(icon);
    engine::UISprite* flag = player_flag[seat].get();
    if (!flag) return;
    // An empty country code hides the flag, and SetRivalPlayer later takes a hidden flag as the
    // sign that it still has to be set.
    Show(flag, !countryCode.empty());
    if (!countryCode.empty()) flag->SetSpriteName(CountryCodeDatabase::GetNationalFlagName(countryCode));
}

// Takes a rival slot from 0 to 2, not a seat: the AI in slot 0 is shown with ShowSeat(1, ...) but
// ShowRivalWaiting(0, ...).
void LobbyMultiViewContainer::ShowRivalWaiting(int slot, bool waiting) {
    Show(player_waitObjects[slot].get(), waiting);
    Show(player_RollingSprite[slot].get(), waiting);
}

// --- Countdown and start -------------------------------------------------------------------------

void LobbyMultiViewContainer::ResetTimmer() {
    const int waitingTime = MultiAIManager::Instance()->multiAIWaitingTime;
    if (timmerSprite) {
        timmerSprite->SetFillAmount(1);
        timmerSprite->SetColor(VxUtil::ColorPercentFromBinary(29, 223, 33, 255));
    }
    if (timmerLabel) {
        timmerLabel->SetText(std::to_string(waitingTime));
        timmerLabel->SetColor(engine::Color::white());
    }
    // Starts from the same number StepCountdown divides by, so the full bar set above agrees with
    // the first frame.
    currentTime = static_cast<float>(waitingTime);
    isStartTimmer = true;
}

// The room wait runs even when the countdown is off, because it only matters once the countdown
// has ended.
void LobbyMultiViewContainer::Update() {
    if (isStartTimmer) StepCountdown();
    StepRoomStartWait();
}

void LobbyMultiViewContainer::StepCountdown() {
    const float waitingTime = static_cast<float>(MultiAIManager::Instance()->multiAIWaitingTime);
    // Clamped so that a long frame cannot push the bar or label below zero. With a waiting time of
    // 10 and 2.5 s left, the bar is filled to 0.25 and the label reads 3, as lround rounds halves
    // away from zero.
    currentTime = std::max(0.0f, currentTime - engine::Time::deltaTime());
    if (timmerSprite) timmerSprite->SetFillAmount(waitingTime > 0 ? currentTime / waitingTime : 0);
    if (timmerLabel) timmerLabel->SetText(std::to_string(static_cast<int>(std::lround(currentTime))));

    const NetworkManager& room = Room();
    const bool noRival = room.rivalPlayerID[0].empty() && room.rivalPlayerID[1].empty() && room.rivalPlayerID[2].empty();
    // Runs before the end test below, so one long frame can do both: with 2.5 s left and a 3 s
    // frame, the AI is seated and the start then takes the AI branch. AIReady sets the flag tested
    // here, so it is not called again on the next frame.
    if (currentTime <= kAiSeatSecondsLeft && !AiSeated() && noRival && !isMatched) AIReady();

    if (currentTime > 0) return;
    // Cleared before starting, so the end of the countdown is handled once.
    isStartTimmer = false;
    ShowStarting();
    // Against the AI the match starts locally. Otherwise this side only reports that it is ready,
    // and StepRoomStartWait limits how long it then waits.
    if (AiSeated()) {
        SetFindRivalSound(false);
        StartCoroutine(StartPlay());
    } else {
        Room().SendLoadingCompelte();
    }
}

// Raising waitingPlayerLoading does more than show an overlay: StepRoomStartWait counts only while
// it is active, and LobbyWaitingRoom reports it to the lobby.
void LobbyMultiViewContainer::ShowStarting() {
    Show(leaveRoomButton.get(), false);
    Show(waitingPlayerLoading.get(), true);
    for (int k = 0; k < 3; ++k) ShowRivalWaiting(k, false);
}

void LobbyMultiViewContainer::AIReady() {
    MultiAIManager* ai = MultiAIManager::Instance();
    NetworkManager& room = Room();
    // A match left through the exit dialog or a pause keeps the AI's shots going; seated afresh,
    // it waits for the next match's start.
    ai->Reset();
    // Must follow Reset, which clears this same flag.
    ai->isMultiAIStart = true;
    room.LeaveRoom(false);
    isMatched = true;
    ShowRivalWaiting(0, false);

    // Marks slot 0 as filled, so a late profile packet from a real player cannot replace the AI's.
    Common::isSaveMultiRivalUserInfo[0] = true;
    auto rival = std::make_shared<UserInfo>();
    // The starting HP, from which the AI manager subtracts the losses it rolls during the match.
    rival->currentHP = 100;
    rival->countryCode = ai->GetAIPlaterCountryCode();
    Common::rivalUserInfo[0] = rival;

    room.isConnected = false;
    // No loading message will come from an AI, so its slot counts as loaded from the start.
    room.isRivalLoadingComplete[0] = true;
    const std::string name = ai->GetAIPlaterNameOtherThan(room.playerID);
    // One name serves as both ids. A filled slot 0 also ends the noRival condition in
    // StepCountdown.
    room.rivalPlayerID[0] = room.rivalPlayerProvidedID[0] = name;
    room.rivalPlayerImage[0] = ai->GetAIPlaterIcon();

    if (player_NameLabel[1]) player_NameLabel[1]->SetText(name);
    if (player_Icon[1]) player_Icon[1]->SetMainTexture(room.rivalPlayerImage[0].get());
    // Passes no icon, which keeps the texture set just above; the call is needed for the flag.
    ShowSeat(1, name, nullptr, rival->countryCode);
    if (roomStatusLabel) roomStatusLabel->SetText(StringDatabase::GetString("UI_MultiWaitingStartTitle"));
    SetFindRivalSound(false);
}

// Repeats steps StepCountdown has already done, since it can also be called directly; doing them
// twice changes nothing.
engine::Co LobbyMultiViewContainer::StartPlay() {
    SetFindRivalSound(false);
    isStartTimmer = false;
    ShowStarting();
    // Done before the pause, not after it: a room connecting during that second would make
    // OnRoomConnected clear the AI flag just before the start.
    Room().StopMatchSearch();
    co_await engine::WaitForSeconds(kStartDelaySeconds);
    // The equipped cards' gold bonus pays a versus win too, also in a run that started no stage.
    GameManager::Instance()->SetTotalUserCurrentSurvivorsData();
    // The lobby is looked up after the wait, as it may have gone in the meantime.
    if (MainLobbyController* lobby = Lobby()) lobby->OnStartMultiGame();
}

void LobbyMultiViewContainer::StepRoomStartWait() {
    const NetworkManager& room = Room();
    // Counts only for a match with real players whose start overlay is up; an AI match starts by
    // itself.
    if (room.playerID.empty() || !isMatched || AiSeated() || !waitingPlayerLoading || !waitingPlayerLoading->activeSelf())
        return;
    multiInGameEnterWaitTimer += engine::Time::deltaTime();
    // The comparison is strict: with the default of 15, exactly 15 s still waits one more frame.
    if (multiInGameEnterWaitTimer <= static_cast<float>(multiInGameEnterWaitingTime)) return;
    // Takes full effect because AiSeated was ruled out above; it would return at once otherwise.
    OnLeaveRoom();
    multiInGameEnterWaitTimer = 0;
    ShowLobbyLoading(false);
    // OnLeaveRoom does not touch this overlay, so it is lowered here to be down when the panel is
    // opened again.
    Show(waitingPlayerLoading.get(), false);
}

// --- With a room ---------------------------------------------------------------------------------

void LobbyMultiViewContainer::InstallRoomHandlers() {
    NetworkManager& room = Room();
    // The room keeps these handlers and can outlive the panel, so each one captures a Ptr and
    // tests it before calling instead of holding a bare this.
    engine::Ptr<LobbyMultiViewContainer> self(this);
    // A single peer changes nothing here; seats are filled from the participant list in
    // OnRoomConnected.
    room._OnPeerConnected = [](std::string) {};
    room._OnDisconnectedRival = [self](std::string id) {
        if (self) self->OnDisconnectedRival(std::move(id));
    };
    room._OnDisconnected = [self]() {
        if (self) self->OnDisconnected();
    };
    room._OnRoomConnected = [self](bool success) {
        if (self) self->OnRoomConnected(success);
    };
    room._OnLoadedLocalUserIamage = [self]() {
        if (self) self->OnLoadedLocalUserIamage();
    };
    room._OnLoadedRivalIamage = [self](std::string providedID) {
        if (self) self->OnLoadedRivalUserIamage(std::move(providedID));
    };
    room.SetEventRecvFunction(PacketHeader::SendPlayerInfo, [self](std::string text) {
        if (self) self->OnRecvPlayerInfo(std::move(text));
    });
}

void LobbyMultiViewContainer::OnRoomConnected(bool success) {
    // A failed connection changes nothing, so the countdown runs on and can still seat the AI.
    if (!success) return;
    multiInGameEnterWaitTimer = 0;
    isMatched = true;
    // A connected room takes precedence over an AI opponent.
    MultiAIManager::Instance()->isMultiAIStart = false;
    if (!platform::IsConfigured()) return;
    platform::RealTimeRooms& rooms = platform::Current().GameServices().RealTime();
    const std::string self = rooms.GetSelf().participantId;
    NetworkManager& room = Room();
    int slot = 0;
    for (const platform::Participant& participant : rooms.GetConnectedParticipants()) {
        if (slot >= 3) break;
        // Passes over participants that carry a playerId and the local one, whose id is looked for
        // as a substring. The slot grows only for a seated rival, so there are no gaps: if the
        // second of three is skipped, the other two get slots 0 and 1.
        if (!participant.playerId.empty() || self.find(participant.participantId) != std::string::npos) continue;
        room.rivalPlayerParticipant[slot] = participant;
        room.rivalPlayerID[slot] = participant.displayName;
        room.rivalPlayerProvidedID[slot] = participant.participantId;
        engine::Texture2D* image = room.rivalPlayerImage[slot].get();
        ShowSeat(slot + 1, participant.displayName, image ? image : Icon(kRivalIcon), "");
        ++slot;
    }
    // Names and ids are seated at once; HP and country follow in the packets the players send each
    // other.
    StartCoroutine(SendPlayerInfoLater());
}

engine::Co LobbyMultiViewContainer::SendPlayerInfoLater() {
    co_await engine::WaitForSeconds(kSendPlayerInfoDelaySeconds);
    OnSendPlayerInfo();
}

void LobbyMultiViewContainer::OnSendPlayerInfo() {
    Packet_PlayerInfo packet;
    // Without a local profile the packet still goes out, with its default values.
    if (Common::mainUserInfo) {
        packet.currentHP = Common::mainUserInfo->currentHP;
        packet.countryCode = Common::mainUserInfo->countryCode;
    }
    // The game services give no avatar address for the local player here.
    Room().SendPacket(WritePacket(packet));
}

void LobbyMultiViewContainer::OnRecvPlayerInfo(std::string text) {
    PacketReadResult read = ReadPacket(text);
    // Null for unreadable text and for any other kind of packet; nothing is stored then, but the
    // seats are still redrawn below.
    const auto* packet = read.packet ? std::get_if<Packet_PlayerInfo>(&*read.packet) : nullptr;
    NetworkManager& room = Room();
    // The profile goes to the seat of the rival who sent it.
    const int slot = room.ReceivingSlot();
    // The first profile for a slot wins and repeats are ignored until the flag is cleared, for
    // instance when the rival leaves.
    if (packet && slot >= 0 && !Common::isSaveMultiRivalUserInfo[slot]) {
        auto rival = std::make_shared<UserInfo>();
        rival->currentHP = packet->currentHP;
        rival->countryCode = packet->countryCode;
        Common::rivalUserInfo[slot] = rival;
        Common::isSaveMultiRivalUserInfo[slot] = true;
        if (!packet->iconImageURL.empty()) room.LoadRivalUserImage(packet->iconImageURL, room.rivalPlayerProvidedID[slot]);
    }
    SetRivalPlayer();
}

void LobbyMultiViewContainer::SetRivalPlayer() {
    const NetworkManager& room = Room();
    for (int k = 0; k < 3; ++k) {
        if (room.rivalPlayerProvidedID[k].empty() || IsDummy(room.rivalPlayerID[k])) continue;
        ShowRivalWaiting(k, false);
        if (player_NameLabel[k + 1]) player_NameLabel[k + 1]->SetText(room.rivalPlayerID[k]);
        engine::UISprite* flag = player_flag[k + 1].get();
        const auto& profile = Common::rivalUserInfo[k];
        // A flag already showing is left alone. ShowSeat hides it when a rival leaves, so the next
        // one in that slot gets its own.
        if (profile && flag && !flag->gameObject().activeSelf() && !profile->countryCode.empty()) {
            flag->SetSpriteName(CountryCodeDatabase::GetNationalFlagName(profile->countryCode));
            Show(flag, true);
        }
    }
    if (roomStatusLabel) roomStatusLabel->SetText(StringDatabase::GetString("UI_MultiWaitingStartTitle"));
}

void LobbyMultiViewContainer::OnDisconnectedRival(std::string id) {
    NetworkManager& room = Room();
    for (int k = 0; k < 3; ++k) {
        // The id is compared with the displayed rivalPlayerID, not the provided one, and the first
        // match ends the loop. The other slots do not move up: if slot 1 leaves, slots 0 and 2
        // keep their seats.
        if (room.rivalPlayerID[k].empty() || room.rivalPlayerID[k] != id) continue;
        room.rivalPlayerProvidedID[k].clear();
        room.rivalPlayerID[k].clear();
        room.rivalPlayerImage[k] = nullptr;
        room.rivalPlayerParticipant[k].reset();
        // Lets the next rival in this slot store a profile over the old one.
        Common::isSaveMultiRivalUserInfo[k] = false;
        ShowRivalWaiting(k, true);
        ShowSeat(k + 1, "", Icon(kRivalIcon), "");
        break;
    }
    bool anySeated = false;
    for (const std::string& provided : room.rivalPlayerProvidedID) anySeated = anySeated || !provided.empty();
    // With the last rival gone, a countdown still running can seat the AI, and StepRoomStartWait
    // stops counting.
    if (!anySeated) isMatched = false;
}

// Unlike ShowSeat, sets the texture even when the room's image is null, and leaves the icon active
// whatever its state was.
void LobbyMultiViewContainer::OnLoadedLocalUserIamage() {
    engine::UITexture* icon = player_Icon[0].get();
    if (!icon) return;
    Show(icon, false);
    icon->SetMainTexture(Room().playerImage.get());
    Show(icon, true);
}

void LobbyMultiViewContainer::OnLoadedRivalUserIamage(std::string providedID) {
    const NetworkManager& room = Room();
    // Only the slot with the matching id gets a new texture, but each existing rival icon ends up
    // active.
    for (int k = 0; k < 3; ++k) {
        engine::UITexture* icon = player_Icon[k + 1].get();
        if (!icon) continue;
        Show(icon, false);
        if (room.rivalPlayerImage[k] && room.rivalPlayerProvidedID[k] == providedID)
            icon->SetMainTexture(room.rivalPlayerImage[k].get());
        Show(icon, true);
    }
}

void LobbyMultiViewContainer::Describe(engine::TypeInfo<LobbyMultiViewContainer>& t) {
    // These strings are the link to callers that use names: renaming a method here also means
    // changing the text passed to ShowDialog or LoginCheck.
    t.Field("waitRoomContainer", &LobbyMultiViewContainer::waitRoomContainer)
        .Field("roomStatusLabel", &LobbyMultiViewContainer::roomStatusLabel)
        .Field("leaveRoomButton", &LobbyMultiViewContainer::leaveRoomButton)
        .Field("player_Icon", &LobbyMultiViewContainer::player_Icon)
        .Field("player_NameLabel", &LobbyMultiViewContainer::player_NameLabel)
        .Field("player_flag", &LobbyMultiViewContainer::player_flag)
        .Field("player_waitObjects", &LobbyMultiViewContainer::player_waitObjects)
        .Field("player_RollingSprite", &LobbyMultiViewContainer::player_RollingSprite)
        .Field("timmerSprite", &LobbyMultiViewContainer::timmerSprite)
        .Field("timmerLabel", &LobbyMultiViewContainer::timmerLabel)
        .Field("waitingPlayerLoading", &LobbyMultiViewContainer::waitingPlayerLoading)
        .Field("multiInGameEnterWaitingTime", &LobbyMultiViewContainer::multiInGameEnterWaitingTime)
        .Method("OnLeaveRoom", &LobbyMultiViewContainer::OnLeaveRoom)
        .Method("EndLoginCheck", &LobbyMultiViewContainer::EndLoginCheck)
        .Method("OnUnConnectInternetConfirm", &LobbyMultiViewContainer::OnUnConnectInternetConfirm)
        .Method("OnChargeButton", &LobbyMultiViewContainer::OnChargeButton);
}

}  // namespace game
