// The versus messages as they travel: every record written by member name and read back, and
// every kind of bad text rejected with its reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "versus/versus_packets.h"

namespace game {
namespace {

// Leaves the header alone, since the packet type supplies it. The numbers are not checked here.
Packet_HitBoss BossHit(std::string id, int damage, int hp) {
    Packet_HitBoss packet;
    packet.displayPlayerId = std::move(id);
    packet.damege = damage;
    packet.bossHP = hp;
    return packet;
}

// Both sides are compared as parsed JSON, so member order and spacing do not matter but spelling
// does. The key damege is part of the message format, and renaming it on one side would stop the
// other from reading it.
TEST(VersusPacketsTest, ABossHitIsWrittenByMemberNameAsThePartnerReadsIt) {
    const nlohmann::json written = nlohmann::json::parse(WritePacket(BossHit("PLAYER_1", 120, 880)));
    EXPECT_EQ(written, nlohmann::json::parse(R"({"header":"BossHit","displayPlayerId":"PLAYER_1","damege":120,"bossHP":880})"));
}

// Covers one packet of each kind through write, read and write again. Some numbers are negative on
// purpose: a player's damage and both HP values may be below zero, while a boss hit's damage may
// not.
TEST(VersusPacketsTest, EveryRecordComesBackAsItWasWritten) {
    Packet_PlayerInfo info;
    info.currentHP = 100;
    info.countryCode = "KR";
    info.iconImageURL = "https://avatars.example.invalid/a.png";
    Packet_LoadingCompelte loading;
    loading.displayPlayerId = "Mia";
    Packet_StartGame start;
    start.displayPlayerId = "Mia";
    Packet_PlayerHit hit;
    hit.displayPlayerId = "Mia";
    hit.damege = -15;
    hit.playerHP = -3;
    Packet_PlayerScore score;
    score.displayPlayerId = "Mia";
    score.playerScore = 250;
    Packet_EndGame end;
    end.displayPlayerId = "Mia";
    end.isSuccess = true;
    Packet_EmoticonChat chat;
    chat.emoticonIndex = 3;

    // The variant lets one loop handle all the kinds, and its index tells which kind a packet
    // holds.
    const std::vector<VersusPacket> packets = {info, loading, start, BossHit("Mia", 9, -4), hit, score, end, chat};
    for (const VersusPacket& packet : packets) {
        const std::string text = WritePacket(packet);
        PacketReadResult read = ReadPacket(text);
        // Must stop the test on failure, because the packet is dereferenced in the next checks.
        ASSERT_TRUE(read.packet) << text << ": " << read.error;
        EXPECT_EQ(read.packet->index(), packet.index()) << text;
        // Comparing the rewritten text covers every written member at once, without a comparison
        // operator for each packet type.
        EXPECT_EQ(WritePacket(*read.packet), text);
    }
    EXPECT_EQ(nlohmann::json::parse(WritePacket(end))["isSuccess"], true);
    EXPECT_EQ(nlohmann::json::parse(WritePacket(info))["header"], "SendPlayerInfo");
    // The two members are header and emoticonIndex.
    EXPECT_EQ(nlohmann::json::parse(WritePacket(chat)).size(), 2u);  // no display name
}

// The header comes last here, so the reader cannot depend on seeing the kind before the other
// members. The unknown member extra is skipped even though it holds an array.
TEST(VersusPacketsTest, MembersAreFoundByNameInAnyOrderAndOthersAreIgnored) {
    PacketReadResult read = ReadPacket(R"({"playerScore": 40, "extra": [1, 2], "displayPlayerId": "Leo", "header": "PlayerScore"})");
    ASSERT_TRUE(read.packet) << read.error;
    const auto& score = std::get<Packet_PlayerScore>(*read.packet);
    EXPECT_EQ(score.displayPlayerId, "Leo");
    EXPECT_EQ(score.playerScore, 40);
}

// The cases run from broken JSON through the header to single members and total length. Header
// names are case sensitive, and StartPacket is a known name that still carries no message. The
// number 18446744073709551615 is the largest unsigned 64-bit value and would turn into -1 if it
// were narrowed before the range check. The 4097 spaces are not JSON either, so their expected
// reason shows that length is checked before parsing.
TEST(VersusPacketsTest, BadTextsAreRejectedWithTheirReason) {
    struct Case {
        std::string text;
        std::string reason;  // a part of the reason
    };
    const std::vector<Case> cases = {
        {"", "not JSON"},
        {"{\"header\": \"BossHit\"", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{}", "no \"header\""},
        {R"({"header": 4})", "\"header\" is not a text"},
        {R"({"header": "Teleport"})", "Not found Enum-Value : PacketHeaderTeleport"},
        {R"({"header": "bosshit", "displayPlayerId": "a", "damege": 1, "bossHP": 1})", "Not found Enum-Value"},
        {R"({"header": "StartPacket"})", "is no message"},
        {R"({"header": "Size"})", "Not found Enum-Value"},
        {R"({"header": "BossHit", "displayPlayerId": "a", "bossHP": 1})", "no \"damege\""},
        {R"({"header": "BossHit", "displayPlayerId": "a", "damege": "12", "bossHP": 1})", "\"damege\" is not an integer"},
        {R"({"header": "BossHit", "displayPlayerId": "a", "damege": 1.5, "bossHP": 1})", "\"damege\" is not an integer"},
        {R"({"header": "BossHit", "displayPlayerId": "a", "damege": -1, "bossHP": 1})", "\"damege\" is out of range"},
        {R"({"header": "BossHit", "displayPlayerId": "a", "damege": 10000001, "bossHP": 1})", "out of range"},
        {R"({"header": "BossHit", "displayPlayerId": "a", "damege": 18446744073709551615, "bossHP": 1})", "out of range"},
        {R"({"header": "BossHit", "displayPlayerId": "a", "damege": 1, "bossHP": -10000001})", "\"bossHP\" is out of range"},
        {R"({"header": "BossHit", "displayPlayerId": 7, "damege": 1, "bossHP": 1})", "\"displayPlayerId\" is not a text"},
        {R"({"header": "PlayerScore", "displayPlayerId": "a", "playerScore": -5})", "\"playerScore\" is out of range"},
        {R"({"header": "EndGame", "displayPlayerId": "a", "isSuccess": "yes"})", "\"isSuccess\" is not a flag"},
        {R"({"header": "EndGame", "displayPlayerId": "a", "isSuccess": 1})", "\"isSuccess\" is not a flag"},
        {R"({"header": "EmoticonChat", "emoticonIndex": 64})", "\"emoticonIndex\" is out of range"},
        {R"({"header": "SendPlayerInfo", "currentHP": -1, "countryCode": "", "iconImageURL": ""})", "\"currentHP\" is out of range"},
        {R"({"header": "SendPlayerInfo", "currentHP": 1, "countryCode": null, "iconImageURL": ""})", "\"countryCode\" is not a text"},
        {"{\"header\": \"LoadingComplete\", \"displayPlayerId\": \"\xff\xfe\"}", "not JSON"},
        {R"({"header": "LoadingComplete", "displayPlayerId": ")" + std::string(129, 'x') + "\"}", "longer than 128 bytes"},
        {std::string(4097, ' '), "longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        PacketReadResult read = ReadPacket(c.text);
        EXPECT_FALSE(read.packet) << c.text;
        // Only a part of the reason has to match, so the rest of the wording may change. The text
        // is cut to 80 bytes in this message to keep the longest case readable.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.text.substr(0, 80) << " gave: " << read.error;
    }
}

// The counterpart of the rejected values above: -10000000 is accepted where -10000001 is not, and
// emoticon 63 where 64 is not. A boss hit may deal 0 but nothing negative, while a player hit may
// go down to -10000000. An empty display name is accepted too.
TEST(VersusPacketsTest, TheBoundsThemselvesAreAccepted) {
    for (const char* text : {
             R"({"header": "BossHit", "displayPlayerId": "", "damege": 0, "bossHP": -10000000})",
             R"({"header": "PlayerHit", "displayPlayerId": "a", "damege": -10000000, "playerHP": 10000000})",
             R"({"header": "EmoticonChat", "emoticonIndex": 63})",
         })
        EXPECT_TRUE(ReadPacket(text).packet) << text << ": " << ReadPacket(text).error;
}

// This replacement is what lets the room put the seated name over whatever name the sender wrote.
TEST(VersusPacketsTest, TheSendersNameReplacesTheOneInTheBody) {
    VersusPacket hit = BossHit("someone else", 5, 10);
    SetDisplayPlayerId(hit, "Mia");
    // Reading the variant as this type throws if it holds another kind, so this also confirms that
    // the packet kept its kind.
    EXPECT_EQ(std::get<Packet_HitBoss>(hit).displayPlayerId, "Mia");
    VersusPacket chat = Packet_EmoticonChat{};
    SetDisplayPlayerId(chat, "Mia");  // a kind without a name stays as it is
    // The raw text can be compared because the JSON library sorts object keys by default, which
    // puts emoticonIndex before header.
    EXPECT_EQ(WritePacket(chat), R"({"emoticonIndex":0,"header":"EmoticonChat"})");
}

}  // namespace
}  // namespace game
