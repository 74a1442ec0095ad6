// The versus messages: one record per kind, written to and read from one JSON object by their
// member names, with "header" naming the kind. Each record lists its members once in Visit, which
// both the writer and the reader walk.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/ports/packet_header.h"

namespace game {

// Which numbers a member accepts (both within PacketLimits::kMaxAmount).
enum class AmountRange { NonNegative, Signed };

struct JsonPacketBase {
    PacketHeader header = PacketHeader::StartPacket;
};

struct Packet_PlayerInfo : JsonPacketBase {
    Packet_PlayerInfo() { header = PacketHeader::SendPlayerInfo; }
    int currentHP = 0;
    std::string countryCode;
    std::string iconImageURL;

    template <class V>
    void Visit(V& v) {
        v.Count("currentHP", currentHP, AmountRange::NonNegative);
        v.Text("countryCode", countryCode);
        v.Text("iconImageURL", iconImageURL);
    }
};

struct Packet_LoadingCompelte : JsonPacketBase {
    Packet_LoadingCompelte() { header = PacketHeader::LoadingComplete; }
    std::string displayPlayerId;

    template <class V>
    void Visit(V& v) {
        v.Name("displayPlayerId", displayPlayerId);
    }
};

struct Packet_StartGame : JsonPacketBase {
    Packet_StartGame() { header = PacketHeader::StartGame; }
    std::string displayPlayerId;

    template <class V>
    void Visit(V& v) {
        v.Name("displayPlayerId", displayPlayerId);
    }
};

struct Packet_HitBoss : JsonPacketBase {
    Packet_HitBoss() { header = PacketHeader::BossHit; }
    std::string displayPlayerId;
    int damege = 0;
    int bossHP = 0;

    template <class V>
    void Visit(V& v) {
        v.Name("displayPlayerId", displayPlayerId);
        v.Count("damege", damege, AmountRange::NonNegative);
        // HP after the hit, below 0 when the hit was larger than what was left.
        v.Count("bossHP", bossHP, AmountRange::Signed);
    }
};

struct Packet_PlayerHit : JsonPacketBase {
    Packet_PlayerHit() { header = PacketHeader::PlayerHit; }
    std::string displayPlayerId;
    int damege = 0;    // the signed HP change, or 0 for a refill
    int playerHP = 0;  // HP after it

    template <class V>
    void Visit(V& v) {
        v.Name("displayPlayerId", displayPlayerId);
        v.Count("damege", damege, AmountRange::Signed);
        v.Count("playerHP", playerHP, AmountRange::Signed);
    }
};

struct Packet_PlayerScore : JsonPacketBase {
    Packet_PlayerScore() { header = PacketHeader::PlayerScore; }
    std::string displayPlayerId;
    int playerScore = 0;  // an increment, not a total

    template <class V>
    void Visit(V& v) {
        v.Name("displayPlayerId", displayPlayerId);
        v.Count("playerScore", playerScore, AmountRange::NonNegative);
    }
};

struct Packet_EndGame : JsonPacketBase {
    Packet_EndGame() { header = PacketHeader::EndGame; }
    std::string displayPlayerId;
    bool isSuccess = false;

    template <class V>
    void Visit(V& v) {
        v.Name("displayPlayerId", displayPlayerId);
        v.Flag("isSuccess", isSuccess);
    }
};

struct Packet_EmoticonChat : JsonPacketBase {
    Packet_EmoticonChat() { header = PacketHeader::EmoticonChat; }
    int emoticonIndex = 0;

    template <class V>
    void Visit(V& v) {
        v.Index("emoticonIndex", emoticonIndex);
    }
};

using VersusPacket = std::variant<Packet_PlayerInfo, Packet_LoadingCompelte, Packet_StartGame, Packet_HitBoss,
                                  Packet_PlayerHit, Packet_PlayerScore, Packet_EndGame, Packet_EmoticonChat>;

// The bounds a received message must keep.
struct PacketLimits {
    static constexpr std::size_t kMaxMessageBytes = 4096;
    static constexpr std::size_t kMaxNameBytes = 128;   // display names
    static constexpr std::size_t kMaxTextBytes = 2048;  // country codes, avatar addresses
    static constexpr int kMaxAmount = 10'000'000;       // HP, damage and score, either sign
    static constexpr int kEmoticonCount = 64;
};

// The message as its JSON text.
std::string WritePacket(const VersusPacket& packet);

PacketHeader HeaderOf(const VersusPacket& packet);

// Sets the sender's display name of a message that carries one.
void SetDisplayPlayerId(VersusPacket& packet, const std::string& displayPlayerId);

struct PacketReadResult {
    std::optional<VersusPacket> packet;
    std::string error;  // why the text is no message, when packet is empty
    bool unknownKind = false;  // the header names no PacketHeader member
};

// Reads one received message. Malformed JSON, a header that names no message, a missing or
// mistyped member, an out-of-range number or an oversized text gives no packet and the reason.
PacketReadResult ReadPacket(std::string_view text);

}  // namespace game
