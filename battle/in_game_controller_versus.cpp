// The versus match as the battle keeps it: reports the player's score, boss hits and own HP,
// decides when the match ends, and answers the room layer's reports and the leave dialog.
#include <optional>

#include <nlohmann/json.hpp>

#include "battle/hud_paths.h"
#include "battle/in_game_controller.h"
#include "battle/stage_controller.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_result_view.h"
#include "foundation/ports/versus_room.h"
#include "foundation/ports/versus_top_view.h"
#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/debug.h"

namespace game {

namespace {

// Keeps a versus match in step with the room by turning local events into JSON packets and
// received packets into calls on the stage and the top view. Sending is limited to a running wave,
// except for the end of the game. Received text passes through ReadPacket and Member before its
// values are used. Both directions meet in EndMulti, which reads the room's end flags, with index
// 0 for this player and 1 to 3 for rivals, and starts Result once.
nlohmann::json Packet(PacketHeader header) {
    return {{"header", std::string(engine::EnumName(header))}, {"displayPlayerId", Port<VersusRoom>::Get().playerID}};
}

// A received message, or none (logged) when it is not the JSON object its kind promises.
std::optional<nlohmann::json> ReadPacket(const std::string& text, std::initializer_list<const char*> members) {
    // The last argument turns parse exceptions off, so broken text comes back as a discarded value
    // that the next test catches.
    nlohmann::json packet = nlohmann::json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        Debug::LogError("Versus message is not a JSON object: " + text);
        return std::nullopt;
    }
    // Only presence is checked here; Member finds a wrong type when the value is read.
    for (const char* member : members)
        if (!packet.contains(member)) {
            Debug::LogError(std::string("Versus message without \"") + member + "\": " + text);
            return std::nullopt;
        }
    return packet;
}

// Turns a missing or wrongly typed value into an empty result and a log line, so the caller can
// drop the message.
template <class T>
std::optional<T> Member(const nlohmann::json& packet, const char* name) {
    try {
        return packet.at(name).get<T>();
    } catch (const nlohmann::json::exception&) {
        Debug::LogError(std::string("Versus message with a bad \"") + name + "\": " + packet.dump());
        return std::nullopt;
    }
}

}  // namespace

bool InGameController::IsWaveRunningForVersus() const { return stageController && stageController->isStart; }

// A stopped wave alone is not enough; the match must be marked as over too. Without a stage
// controller messages are still read, so the handlers test that pointer themselves.
bool InGameController::IgnoresVersusMessages() const {
    return stageController && !stageController->isStart && stageController->isMultiEndGame;
}

void InGameController::SendEndGame(bool isSuccess) {
    VersusRoom& room = Port<VersusRoom>::Get();
    if (room.isPlayerEndGame[0]) return;
    nlohmann::json packet = Packet(PacketHeader::EndGame);
    packet["isSuccess"] = isSuccess;
    // Must be set before EndMulti, which counts this player as finished only through this flag.
    // Together with the test above it also limits the report to one.
    room.isPlayerEndGame[0] = true;
    EndMulti(isSuccess, true);
    // A match against the AI rival sends no end packet.
    if (!Port<VersusAiRival>::Get().isMultiAIStart) room.SendPacket(packet.dump());
}

void InGameController::SendPlayerScore(int playerScore) {
    if (!IsWaveRunningForVersus()) return;
    VersusRoom& room = Port<VersusRoom>::Get();
    nlohmann::json packet = Packet(PacketHeader::PlayerScore);
    packet["playerScore"] = playerScore;
    room.SendPacket(packet.dump());
    // The player's own row is updated here, through the same call that OnRecvPlayerScore makes for
    // a sender's row.
    if (multiTopViewContainer) multiTopViewContainer->UpdatePlayerScorePlus(room.playerID, playerScore);
}

// Sends the damage together with the HP value, because OnRecvHitBoss hands both to BossShoot.
void InGameController::SendHitBoss(int damege, int bossHP) {
    if (!IsWaveRunningForVersus()) return;
    nlohmann::json packet = Packet(PacketHeader::BossHit);
    packet["damege"] = damege;
    packet["bossHP"] = bossHP;
    Port<VersusRoom>::Get().SendPacket(packet.dump());
}

void InGameController::SendPlayerHit(int damege, int playerHP) {
    if (!IsWaveRunningForVersus()) return;
    VersusRoom& room = Port<VersusRoom>::Get();
    nlohmann::json packet = Packet(PacketHeader::PlayerHit);
    packet["damege"] = damege;
    packet["playerHP"] = playerHP;
    room.SendPacket(packet.dump());
    if (multiTopViewContainer) multiTopViewContainer->UpdatePlayerHP(room.playerID, damege, playerHP);
}

void InGameController::SendEmotionChat(int emotionChat) {
    if (!IsWaveRunningForVersus()) return;
    // Built without Packet, so this message carries no displayPlayerId.
    nlohmann::json packet = {{"header", "EmoticonChat"}, {"emoticonIndex", emotionChat}};
    Port<VersusRoom>::Get().SendPacket(packet.dump());
}

void InGameController::EndMulti(bool isSuccess, bool isResiveData) {
    // Once the end is decided further reports stop here, so Result is not started again.
    if (isMultiGameEnd) return;
    VersusRoom& room = Port<VersusRoom>::Get();
    // An end decided locally and not yet reported goes through SendEndGame, which sets the flag
    // and calls back with isResiveData true. If that inner call ended the match, this one stops;
    // otherwise it goes on to the checks below.
    if (!room.isPlayerEndGame[0] && !isResiveData) {
        SendEndGame(isSuccess);
        if (isMultiGameEnd) return;
    }
    int ended = 0;
    // With two rivals seated and one of them finished, 1 >= 2 fails and the match waits. When the
    // second finishes, 2 >= 2 holds and only this player's own flag is still needed. With no rival
    // seated that flag is enough.
    for (int seat = 1; seat <= 3; ++seat) ended += room.isPlayerEndGame[seat] ? 1 : 0;
    int seated = 0;
    for (bool rival : Common::isSaveMultiRivalUserInfo) seated += rival ? 1 : 0;
    if (ended >= seated && room.isPlayerEndGame[0]) {
        isMultiGameEnd = true;
        if (stageController) {
            stageController->DestroyBoss();
            stageController->DestroyBarricade();
        }
        StartCoroutine(Result(isSuccess));
        return;
    }
    // The second way to end: every listed player has 0 HP or less, even if end reports are still
    // due. The list must not be empty, since 0 dead out of 0 would count as everyone.
    if (multiTopViewContainer && !multiTopViewContainer->playerList.empty()) {
        int dead = 0;
        for (const auto& [id, row] : multiTopViewContainer->playerList) dead += row.currentHP <= 0 ? 1 : 0;
        if (dead >= static_cast<int>(multiTopViewContainer->playerList.size())) {
            isMultiGameEnd = true;
            StartCoroutine(Result(isSuccess));
        }
    }
}

void InGameController::OnDisconnected() {
    PopupDialogController::Create(StringDatabase::GetString("SYSTEM_MSG_Error"),
                                  StringDatabase::GetString("SYSTEM_MSG_ConnectionClosed"), PopupType::MB_OK, &gameObject(),
                                  "OnExitButtonConfirm", "", "", false, "");
}

void InGameController::OnDisconnectedRival(std::string rivalPlayerID) {
    if (Port<VersusAiRival>::Get().isMultiAIStart || IsMultiResultShowing()) return;
    VersusRoom& room = Port<VersusRoom>::Get();
    for (int k = 0; k < 3; ++k) {
        // Empty slots are skipped, so an empty ID cannot match one. Slot k belongs to flag k + 1,
        // so the rival in slot 0 sets flag 1, and EndMulti counts that rival as finished from then
        // on.
        if (room.rivalPlayerID[k].empty() || room.rivalPlayerID[k] != rivalPlayerID) continue;
        room.isPlayerEndGame[k + 1] = true;
        if (multiTopViewContainer) multiTopViewContainer->UpdateDisconnectedPlayerHP(rivalPlayerID);
    }
}

void InGameController::OnRecvHitBoss(std::string recvPacketStr) {
    if (IgnoresVersusMessages()) return;
    auto packet = ReadPacket(recvPacketStr, {"damege", "bossHP"});
    if (!packet) return;
    // Both values are read before either is used, so a message with one bad value does not reach
    // the boss.
    auto damage = Member<int>(*packet, "damege");
    auto bossHp = Member<int>(*packet, "bossHP");
    if (damage && bossHp && stageController) stageController->BossShoot(false, *damage, *bossHp, true, false);
}

void InGameController::OnRecvPlayerHit(std::string recvPacketStr) {
    if (IgnoresVersusMessages()) return;
    auto packet = ReadPacket(recvPacketStr, {"displayPlayerId", "damege", "playerHP"});
    if (!packet) return;
    auto id = Member<std::string>(*packet, "displayPlayerId");
    auto damage = Member<int>(*packet, "damege");
    auto hp = Member<int>(*packet, "playerHP");
    if (id && damage && hp && multiTopViewContainer) multiTopViewContainer->UpdatePlayerHP(*id, *damage, *hp);
}

void InGameController::OnRecvPlayerScore(std::string recvPacketStr) {
    if (IgnoresVersusMessages()) return;
    auto packet = ReadPacket(recvPacketStr, {"displayPlayerId", "playerScore"});
    if (!packet) return;
    auto id = Member<std::string>(*packet, "displayPlayerId");
    auto score = Member<int>(*packet, "playerScore");
    if (id && score && multiTopViewContainer) multiTopViewContainer->UpdatePlayerScorePlus(*id, *score);
}

void InGameController::OnRecvEndGame(std::string recvPacketStr) {
    if (IgnoresVersusMessages()) return;
    auto packet = ReadPacket(recvPacketStr, {"displayPlayerId", "isSuccess"});
    if (!packet) return;
    auto id = Member<std::string>(*packet, "displayPlayerId");
    auto isSuccess = Member<bool>(*packet, "isSuccess");
    if (!id || !isSuccess) return;
    VersusRoom& room = Port<VersusRoom>::Get();
    // The sender's flag is set before EndMulti counts them. A slot without a provided ID is passed
    // over.
    for (int k = 0; k < 3; ++k)
        if (!room.rivalPlayerProvidedID[k].empty() && room.rivalPlayerID[k] == *id) room.isPlayerEndGame[k + 1] = true;
    // Passing true marks this as a received end, so it does not make this player report an end as
    // well.
    EndMulti(*isSuccess, true);
}

void InGameController::OnRecvEmoticonChat(std::string recvPacketStr) {
    if (IgnoresVersusMessages()) return;
    (void)ReadPacket(recvPacketStr, {"emoticonIndex"});
}

void InGameController::OnMultiExitButtonConfirm() {
    hud::SetShown(loadingTopPanel, true);
    StartCoroutine(MoveLobby());
}

void InGameController::OnMultiExitButtonCancel() {
    // The sticks come back only while no result is showing, because Result has already put them
    // away by then.
    if (!IsMultiResultShowing()) SetStickShown(true);
}

}  // namespace game
