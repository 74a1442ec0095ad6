// The room layer: what it takes from a room (only well-formed messages from seated rivals, under
// the name the room seated them with), what it sends (nothing without a room or against the AI),
// the loading handshake and the rivals' avatars.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/time.h"
#include "foundation/ports/versus_room.h"
#include "platform/platform.h"
#include "tests/foundation/game_world_test.h"
#include "tests/support/loopback_server.h"
#include "versus/multi_ai_manager.h"
#include "versus/network_manager.h"

namespace game::testing {
namespace {

// Each test starts in a connected room with the rival Mia in slot 0 under the participant id
// p_mia. The six handlers below only record what reaches them, so a test calls Receive and then
// reads received to see what passed the room's checks. The local player is PLAYER_1.
class NetworkManagerTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // The handler table is static and outlives a single test, so it is emptied before this
        // test adds its own handlers.
        VersusRoom::packetEventHandlers.clear();
        room().InitializeNetwork();
        MultiAIManager::Instance()->Initialize();
        // A connected room with one rival seated, as a room layer that connects would leave it.
        room().isConnected = true;
        // Sending needs this flag as well as isConnected. With it false, SendPacket leaves the
        // room instead of sending, as a test below shows.
        room().isFindingMatch = true;
        room().playerID = room().playerProvidedID = "PLAYER_1";
        room().rivalPlayerID[0] = "Mia";
        room().rivalPlayerProvidedID[0] = "p_mia";
        // LoadingComplete is not recorded here, so the handshake test reads the room's own flags
        // instead.
        for (PacketHeader kind : {PacketHeader::BossHit, PacketHeader::PlayerHit, PacketHeader::PlayerScore,
                                  PacketHeader::EndGame, PacketHeader::EmoticonChat, PacketHeader::SendPlayerInfo})
            room().SetEventRecvFunction(kind, [this](std::string text) {
                received.push_back(text);
                // The slot has to be read inside the handler, because it holds the sender's seat
                // only during delivery and is -1 again afterwards.
                receivingSlots.push_back(room().ReceivingSlot());
            });
    }
    void TearDown() override {
        // The recording handlers capture this fixture, so they must leave the shared table before
        // the fixture is destroyed.
        VersusRoom::packetEventHandlers.clear();
        GameWorldTest::TearDown();
    }

    static NetworkManager& room() { return *NetworkManager::Instance(); }
    // The sender is a participant id such as p_mia, not a display name. Delivery finishes within
    // the call, so tests check the result straight away without stepping.
    void Receive(const std::string& sender, const std::string& text) {
        room().OnRealTimeMessageReceived(sender, platform::Bytes(text.begin(), text.end()));
    }
    // Keeps the names of three room operations in the order they were made and drops other
    // platform calls, so a test can compare the whole list.
    static std::vector<std::string> RoomCalls() {
        std::vector<std::string> lines;
        for (const platform::ServiceCall& call : platform::Current().Calls().Calls())
            if (call.operation == "SendMessageToAll" || call.operation == "LeaveRoom" || call.operation == "CreateQuickGame")
                lines.push_back(call.operation);
        return lines;
    }

    // Grows in step with receivingSlots: entry i of both belongs to the same delivered message.
    std::vector<std::string> received;
    std::vector<int> receivingSlots;
};

TEST_F(NetworkManagerTest, AMessageFromASeatedRivalArrivesUnderTheNameTheRoomSeatedItWith) {
    Receive("p_mia", R"({"header": "PlayerScore", "displayPlayerId": "PLAYER_1", "playerScore": 40})");
    // Must stop the test on failure, because the first entry of both vectors is read below.
    ASSERT_EQ(received.size(), 1u) << AllErrors();
    const nlohmann::json message = nlohmann::json::parse(received[0]);
    EXPECT_EQ(message["displayPlayerId"], "Mia");  // not the local player's name the body claimed
    EXPECT_EQ(message["playerScore"], 40);
    EXPECT_EQ(receivingSlots[0], 0);
    EXPECT_EQ(room().ReceivingSlot(), -1);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

// Each case breaks one rule. The third lacks bossHP, the fifth has a negative score, and the sixth
// has a damage above the limit of 10000000. The last two carry a valid message, so only the sender
// can be the reason they are dropped. The empty sender matters because a freed seat also stores an
// empty id and must not match it.
TEST_F(NetworkManagerTest, BadMessagesAndStrangersAreLoggedAndDropped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"p_mia", "{not json"},
        {"p_mia", R"({"header": "Teleport"})"},
        {"p_mia", R"({"header": "BossHit", "displayPlayerId": "Mia", "damege": 12})"},
        {"p_mia", R"({"header": "EndGame", "displayPlayerId": "Mia", "isSuccess": "yes"})"},
        {"p_mia", R"({"header": "PlayerScore", "displayPlayerId": "Mia", "playerScore": -100})"},
        {"p_mia", R"({"header": "BossHit", "displayPlayerId": "Mia", "damege": 99999999, "bossHP": 1})"},
        {"p_stranger", R"({"header": "PlayerScore", "displayPlayerId": "Mia", "playerScore": 40})"},
        {"", R"({"header": "PlayerScore", "displayPlayerId": "Mia", "playerScore": 40})"},
    };
    for (const auto& [sender, text] : cases) Receive(sender, text);
    EXPECT_TRUE(received.empty());
    // One error per case proves that no bad message passes silently and none is reported twice.
    // The two checks below rely on the order of the table: index 1 is the unknown header, and the
    // last case is a sender without a seat.
    EXPECT_EQ(errors().size(), cases.size()) << AllErrors();
    EXPECT_NE(errors().back().find("holds no seat"), std::string::npos) << AllErrors();
    EXPECT_EQ(errors()[1], "Not found Enum-Value : PacketHeaderTeleport\n") << AllErrors();
}

TEST_F(NetworkManagerTest, WithoutARoomOrAgainstTheAiNothingIsTakenOrSent) {
    const std::string score = R"({"header": "PlayerScore", "displayPlayerId": "Mia", "playerScore": 40})";
    // The two conditions are tried apart: first a connected room with the AI match running, then
    // no AI match but no connection. Both drop the message without logging an error, unlike a
    // malformed one.
    MultiAIManager::Instance()->isMultiAIStart = true;
    Receive("p_mia", score);
    room().SendPacket(score);
    MultiAIManager::Instance()->isMultiAIStart = false;
    room().isConnected = false;
    Receive("p_mia", score);
    room().SendPacket(score);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(RoomCalls().empty());
    EXPECT_TRUE(errors().empty()) << AllErrors();

    // ConnectRoom prepares the request and submits nothing, so the room never connects.
    room().ConnectRoom(GamePlayMode::Multi);
    EXPECT_TRUE(room().isFindingMatch);
    // Must stop the test on failure, because the request is dereferenced below.
    ASSERT_TRUE(room().matchRequest);
    EXPECT_EQ(room().matchRequest->minPlayers, 3);
    EXPECT_EQ(room().matchRequest->maxPlayers, 4);
    EXPECT_EQ(room().matchRequest->variant, 101);
    EXPECT_FALSE(room().isConnected);
    EXPECT_EQ(GameManager::Instance()->gamePlayMode, GamePlayMode::Multi);
    EXPECT_TRUE(RoomCalls().empty());
}

// The first send goes out. Once isFindingMatch is cleared, the same call leaves the room instead,
// which also resets isConnected and empties the seats, so the log holds exactly one send followed
// by one leave.
TEST_F(NetworkManagerTest, AConnectedRoomSendsAndASendWithoutAMatchRequestLeaves) {
    room().SendPacket(R"({"header":"EmoticonChat","emoticonIndex":1})");
    room().isFindingMatch = false;
    room().SendPacket(R"({"header":"EmoticonChat","emoticonIndex":1})");
    EXPECT_EQ(RoomCalls(), (std::vector<std::string>{"SendMessageToAll", "LeaveRoom"}));
    EXPECT_FALSE(room().isConnected);
    EXPECT_TRUE(room().rivalPlayerID[0].empty());
}

// Mia's message marks slot 0 and makes this client send its own LoadingComplete, which sets
// isSendLoadingCompelte. Leo's message then marks slot 1 without a second send. The count is 2
// because both occupied seats have reported.
TEST_F(NetworkManagerTest, TheHandshakeCountsOnlyOccupiedSeatsAndAnswersOnce) {
    room().rivalPlayerID[1] = "Leo";
    room().rivalPlayerProvidedID[1] = "p_leo";
    Receive("p_mia", R"({"header": "LoadingComplete", "displayPlayerId": "whoever"})");
    EXPECT_TRUE(room().isRivalLoadingComplete[0]);  // the sender's seat, whatever name it gave
    EXPECT_FALSE(room().isRivalLoadingComplete[1]);
    EXPECT_TRUE(room().isSendLoadingCompelte);
    Receive("p_leo", R"({"header": "LoadingComplete", "displayPlayerId": "Leo"})");
    EXPECT_TRUE(room().isRivalLoadingComplete[1]);
    EXPECT_EQ(room().LoadedRivalCount(), 2);
    int sent = 0;
    for (const std::string& call : RoomCalls()) sent += call == "SendMessageToAll";
    EXPECT_EQ(sent, 1);  // this client's own message went out once
}

// The room is told participant ids, but the rival callback receives the display name: p_mia goes
// in and Mia comes out. The local player's own id takes the other path, calling _OnDisconnected
// and closing the connection.
TEST_F(NetworkManagerTest, ADisconnectFreesTheRivalsSeatAndAnUnknownIdChangesNothing) {
    std::vector<std::string> gone;
    room()._OnDisconnectedRival = [&gone](std::string id) { gone.push_back(id); };
    room().OnPeersDisconnected({"p_nobody"});
    EXPECT_EQ(room().rivalPlayerID[0], "Mia");
    room().OnPeersDisconnected({"p_mia"});
    EXPECT_EQ(gone, std::vector<std::string>{"Mia"});
    EXPECT_TRUE(room().rivalPlayerID[0].empty());
    EXPECT_TRUE(room().rivalPlayerProvidedID[0].empty());
    bool lost = false;
    room()._OnDisconnected = [&lost] { lost = true; };
    room().OnPeersDisconnected({"PLAYER_1"});
    EXPECT_TRUE(lost);
    EXPECT_FALSE(room().isConnected);
}

// The fixture has already initialized the room once and then added its handlers. Initializing
// again must neither remove them nor make one message arrive twice, hence exactly one entry.
TEST_F(NetworkManagerTest, ASecondInstanceKeepsTheHandlersOfTheTable) {
    room().InitializeNetwork();
    Receive("p_mia", R"({"header": "EmoticonChat", "emoticonIndex": 2})");
    EXPECT_EQ(received.size(), 1u);
}

// --- Avatars ---------------------------------------------------------------------------------

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps the image bytes unchanged. A file that cannot be opened gives an empty
    // string, so callers check the size before they use it.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RivalAvatarTest : public NetworkManagerTest {
protected:
    // Steps the game up to 500 times with a 5 ms pause each, so a reply has at least 2.5 seconds
    // to arrive. Running out of time is not reported here; the checks after the call must catch
    // it.
    void Await(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(RivalAvatarTest, AnImageOverHttpBecomesTheRivalsAvatar) {
    const std::string png = ReadBytes(std::string(BARRICADE_BINARY_DIR) + "/generated-resources/Graphics/Texture/GooglePlayerIcon/icon_3.png");
    ASSERT_FALSE(png.empty());
    // The route reads the image by reference, so the image is declared before the server and
    // outlives it.
    platform_test::LoopbackServer server([&png](httplib::Server& s) {
        s.Get("/a.png", [&png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    });
    std::vector<std::string> loaded;
    room()._OnLoadedRivalIamage = [&loaded](std::string id) { loaded.push_back(id); };
    room().LoadRivalUserImage(server.Url("/a.png"), "p_mia");
    Await([&] { return !loaded.empty(); });
    // The callback names the rival by participant id, not by display name as the disconnect
    // callback does.
    EXPECT_EQ(loaded, std::vector<std::string>{"p_mia"});
    ASSERT_TRUE(room().rivalPlayerImage[0]);
    EXPECT_EQ(room().rivalPlayerImage[0]->width(), 128);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(RivalAvatarTest, OnlyWebAddressesSmallRepliesAndReadableImagesAreTaken) {
    // One byte over the limit, the smallest reply that must be refused for its size.
    const std::string big(NetworkManager::kAvatarMaxBytes + 1, 'x');
    // A PNG head that claims 4000 x 4000 pixels.
    std::string huge = ReadBytes(std::string(BARRICADE_BINARY_DIR) + "/generated-resources/Graphics/Texture/GooglePlayerIcon/icon_3.png");
    ASSERT_GT(huge.size(), 24u);
    // A PNG stores its width at byte 16 and its height at byte 20, each as four big-endian bytes.
    // The bytes 00 00 0f a0 give 15 * 256 + 160 = 4000. The last byte written is 23, which the
    // size check above covers.
    for (int at : {16, 20}) {
        huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = static_cast<char>(0x0f), huge[at + 3] = static_cast<char>(0xa0);
    }
    platform_test::LoopbackServer server([&](httplib::Server& s) {
        s.Get("/big", [&big](const httplib::Request&, httplib::Response& res) { res.set_content(big, "image/png"); });
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/huge", [&huge](const httplib::Request&, httplib::Response& res) { res.set_content(huge, "image/png"); });
    });
    bool loaded = false;
    room()._OnLoadedRivalIamage = [&loaded](std::string) { loaded = true; };
    for (const char* url : {"file:///etc/passwd", "ftp://example.invalid/a.png", "javascript:alert(1)", "http://"})
        room().LoadRivalUserImage(url, "p_mia");
    // These addresses are refused within the call, so their four errors are there without waiting.
    // The last one has an accepted scheme but no host.
    EXPECT_EQ(errors().size(), 4u) << AllErrors();
    for (const char* path : {"/big", "/text", "/huge"}) room().LoadRivalUserImage(server.Url(path), "p_mia");
    // The three replies fail only after they arrive, which brings the total to 4 + 3 = 7. The wait
    // accepts seven or more, and the exact check after it catches an extra error.
    Await([&] { return errors().size() >= 7u; });
    EXPECT_EQ(errors().size(), 7u) << AllErrors();
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(room().rivalPlayerImage[0]);
}

}  // namespace
}  // namespace game::testing
