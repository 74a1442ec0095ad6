/*
 * Drives the local game services through a scripted platform and checks sign-in, the player
 * profile, saved games, achievements, scores and rooms. A test queues an answer for one kind of
 * decision and makes the call through a fixture helper, which then runs a few frames so that the
 * answer can reach its callback. With nothing queued, sign-in, saves, unlocks and scores succeed
 * as long as the network is reachable. Calling Start() again begins a new run on the same data
 * folder, which separates what is kept on disk from what lives in memory.
 */
#include "platform/services/local_game_services.h"

#include "services_test_support.h"

namespace {

using platform::Bytes;
using platform::SavedGameMetadata;
using platform::SavedGameStatus;
using platform::ServiceAnswer;
using platform::ServiceDecision;
using platform::SignInKind;

class GameServicesTest : public platform_test::ScriptedPlatformTest {
protected:
    platform::GameServices& Services() { return P().GameServices(); }

    // "succeeded" or "failed: reason" for one attempt, or "" when it never answered.
    std::string SignIn(SignInKind kind = SignInKind::UserStarted) {
        std::string outcome;
        // The listener holds references to a local of this helper, so it has to be replaced with
        // an empty one before the helper returns.
        Services().SetSignInListener({[&] { outcome = "succeeded"; }, [&](const std::string& why) { outcome = "failed: " + why; }});
        Services().Authenticate(kind);
        EXPECT_EQ(outcome, "") << "answers come on a later frame";
        Frames(3);
        Services().SetSignInListener({});
        return outcome;
    }

    std::pair<SavedGameStatus, SavedGameMetadata> Open(const std::string& name) {
        // Starts as InternalError, so an open that is never answered reads the same as one that
        // failed inside the service.
        std::pair<SavedGameStatus, SavedGameMetadata> result{SavedGameStatus::InternalError, {}};
        Services().SavedGame().OpenWithAutomaticConflictResolution(
            name, [&](SavedGameStatus status, const SavedGameMetadata& game) { result = {status, game}; });
        Frames(3);
        return result;
    }

    SavedGameStatus Commit(const SavedGameMetadata& game, const Bytes& data) {
        SavedGameStatus result = SavedGameStatus::InternalError;
        // A separate flag is needed because InternalError is both the starting value and a real
        // answer; without it a silent commit would pass for a failed one.
        bool answered = false;
        Services().SavedGame().CommitUpdate(game, data, [&](SavedGameStatus status, const SavedGameMetadata&) {
            result = status;
            answered = true;
        });
        Frames(3);
        EXPECT_TRUE(answered);
        return result;
    }

    std::pair<SavedGameStatus, Bytes> Read(const SavedGameMetadata& game) {
        std::pair<SavedGameStatus, Bytes> result{SavedGameStatus::InternalError, {}};
        Services().SavedGame().ReadBinaryData(game, [&](SavedGameStatus status, const Bytes& data) { result = {status, data}; });
        Frames(3);
        return result;
    }

    std::optional<bool> Unlock(const std::string& id) {
        // Three outcomes: true for success, false for a refusal, and nullopt when the callback
        // never ran.
        std::optional<bool> result;
        Services().UnlockAchievement(id, [&](bool success) { result = success; });
        Frames(3);
        return result;
    }

    std::optional<bool> Score(std::int64_t score, const std::string& board) {
        std::optional<bool> result;
        Services().ReportScore(score, board, [&](bool success) { result = success; });
        Frames(3);
        return result;
    }

    // Reaches the queries for stored achievements and scores. The cast to a reference throws
    // std::bad_cast if the platform runs some other implementation.
    platform::LocalGameServices& Local() { return dynamic_cast<platform::LocalGameServices&>(Services()); }
};

TEST_F(GameServicesTest, SignInSucceedsFailsAndCancelsThroughTheListener) {
    EXPECT_FALSE(Services().IsAuthenticated());
    EXPECT_EQ(SignIn(SignInKind::Automatic), "succeeded");
    EXPECT_TRUE(Services().IsAuthenticated());

    // A queued answer is used up by the next request of its kind, so each attempt below needs its
    // own.
    Script().Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("account locked"));
    EXPECT_EQ(SignIn(), "failed: account locked");
    // A failed attempt also ends the earlier session: the player was signed in two steps before.
    EXPECT_FALSE(Services().IsAuthenticated());

    Script().Queue(ServiceDecision::SignIn, ServiceAnswer::Cancelled());
    EXPECT_EQ(SignIn(), "failed: the player cancelled the sign-in");

    // Nothing is queued here, so the failure comes from the network state alone. It is switched
    // back on afterwards so that the next attempt is silent because of the script and not because
    // of the network.
    P().Network().SetReachable(false);
    EXPECT_EQ(SignIn(), "failed: the network is not reachable");
    P().Network().SetReachable(true);

    Script().Queue(ServiceDecision::SignIn, ServiceAnswer::Never());
    EXPECT_EQ(SignIn(), "");
    // Every attempt is recorded when it is made, including the one without a network and the one
    // that got no answer.
    EXPECT_EQ(CallLines(), (std::vector<std::string>{
                               "gameServices.Authenticate(automatic)", "gameServices.Authenticate(user)",
                               "gameServices.Authenticate(user)", "gameServices.Authenticate(user)",
                               "gameServices.Authenticate(user)"}));
}

TEST_F(GameServicesTest, LocalUserHasAConfiguredNameAndAStableId) {
    // Kept in a copy for comparison with the id of the next run, after the name has been changed.
    const std::string id = Services().LocalUser().id;
    EXPECT_EQ(Services().LocalUser().name, "Player");
    EXPECT_EQ(id.size(), 17u);
    EXPECT_TRUE(Services().LocalUser().avatarPng.empty());

    platform_test::WriteText(folder / "services.json", R"({"playerName": "Mina"})");
    // The eight signature bytes of a PNG followed by ten bytes of filler. That is enough to be
    // accepted as an avatar, and gives the 18 bytes expected below, so the image itself is not
    // decoded at this point.
    platform_test::WriteText(folder / "services/avatar.png", std::string("\x89PNG\r\n\x1a\n", 8) + "image data");
    Start();
    EXPECT_EQ(Services().LocalUser().name, "Mina");
    EXPECT_EQ(Services().LocalUser().id, id);
    EXPECT_EQ(Services().LocalUser().avatarPng.size(), 18u);
    // The real-time client shows the same configured name as the local user.
    EXPECT_EQ(Services().RealTime().GetSelf().displayName, "Mina");

    platform_test::WriteText(folder / "services/avatar.png", "not a png at all");
    // Capturing begins before the restart so that an error logged while the new run loads its
    // files is caught too.
    platform_test::LogCapture log;
    Start();
    EXPECT_TRUE(Services().LocalUser().avatarPng.empty());
    EXPECT_TRUE(log.ErrorContains("avatar.png"));
}

TEST_F(GameServicesTest, SavedGameRoundTripsAcrossRuns) {
    ASSERT_EQ(SignIn(), "succeeded");
    auto [opened, game] = Open("savedata");
    ASSERT_EQ(opened, SavedGameStatus::Success);
    EXPECT_TRUE(game.isOpen);
    EXPECT_EQ(Read(game), std::make_pair(SavedGameStatus::Success, Bytes{})) << "a new saved game is empty";

    // Zero bytes and 0xFF are in the content on purpose: handling it as a C string would cut it
    // after the first byte.
    Bytes content{'Q', 0, 'U', 0, 'J', 0, 0xFF, 0x00};
    ASSERT_EQ(Commit(game, content), SavedGameStatus::Success);
    // The metadata still says isOpen here, because the caller's copy does not change. The refusal
    // shows that the service keeps its own record of which games are open.
    EXPECT_EQ(Commit(game, content), SavedGameStatus::BadInputError) << "a commit closes the saved game";

    // The new run has to find the content on disk; the sign-in is repeated because opening
    // requires it.
    Start();
    ASSERT_EQ(SignIn(), "succeeded");
    auto [reopened, again] = Open("savedata");
    ASSERT_EQ(reopened, SavedGameStatus::Success);
    EXPECT_GT(again.lastModifiedUtcMilliseconds, 0);
    EXPECT_EQ(Read(again), std::make_pair(SavedGameStatus::Success, content));
}

TEST_F(GameServicesTest, SavedGamesNeedSignInAndCheckNamesAndLengths) {
    EXPECT_EQ(Open("savedata").first, SavedGameStatus::AuthenticationError);
    ASSERT_EQ(SignIn(), "succeeded");
    // Covers a step to the parent folder, a separator, an empty name, a bare parent reference and
    // a space. Names become file names under services/saved_games, so none of these may get
    // through.
    for (const char* name : {"../prefs", "a/b", "", "..", "name with space"})
        EXPECT_EQ(Open(name).first, SavedGameStatus::BadInputError) << name;
    EXPECT_EQ(Open(std::string(101, 'a')).first, SavedGameStatus::BadInputError);

    auto [status, game] = Open("savedata");
    ASSERT_EQ(status, SavedGameStatus::Success);
    // One byte over the limit is enough to be refused.
    EXPECT_EQ(Commit(game, Bytes(platform::SavedGames::kMaxDataBytes + 1, 1)), SavedGameStatus::BadInputError);
    // Metadata built by hand with isOpen set to true does not grant access; the game must have
    // been opened through the service.
    EXPECT_EQ(Read(SavedGameMetadata{"other", true, 0}).first, SavedGameStatus::BadInputError) << "never opened";
    EXPECT_EQ(Script().Pending(ServiceDecision::SavedGameWrite), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs"));
}

TEST_F(GameServicesTest, OversizedFileOnDiskIsRefusedWithAnError) {
    ASSERT_EQ(SignIn(), "succeeded");
    // Placed directly on disk, since a commit of this size would be refused. Opening still
    // succeeds, and the size is checked when the data is read.
    platform_test::WriteText(folder / "services/saved_games/savedata.bin", std::string(platform::SavedGames::kMaxDataBytes + 10, 'x'));
    auto [status, game] = Open("savedata");
    ASSERT_EQ(status, SavedGameStatus::Success);
    platform_test::LogCapture log;
    auto [read, data] = Read(game);
    EXPECT_EQ(read, SavedGameStatus::InternalError);
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(log.ErrorContains("savedata"));
}

TEST_F(GameServicesTest, SavedGameFailuresOfflineAndSilence) {
    ASSERT_EQ(SignIn(), "succeeded");
    // The reason text of a scripted failure is not passed on for saved games: the caller sees
    // InternalError.
    Script().Queue(ServiceDecision::SavedGameOpen, ServiceAnswer::Fail("conflict"));
    EXPECT_EQ(Open("savedata").first, SavedGameStatus::InternalError);

    auto [status, game] = Open("savedata");
    ASSERT_EQ(status, SavedGameStatus::Success);
    Script().Queue(ServiceDecision::SavedGameWrite, ServiceAnswer::Fail("quota"));
    EXPECT_EQ(Commit(game, Bytes{1, 2}), SavedGameStatus::InternalError);
    // The game was new, so after the refused write there must be no file at all, not even an empty
    // one.
    EXPECT_FALSE(std::filesystem::exists(folder / "services/saved_games/savedata.bin")) << "a failed write keeps nothing";

    P().Network().SetReachable(false);
    // Being offline has a status of its own, distinct from the InternalError of a scripted
    // failure.
    EXPECT_EQ(Open("savedata").first, SavedGameStatus::TimeoutError);
    P().Network().SetReachable(true);

    // Answers are queued per kind of decision, so the open that follows does not use up this one.
    Script().Queue(ServiceDecision::SavedGameRead, ServiceAnswer::Never());
    auto [reopened, again] = Open("savedata");
    bool answered = false;
    // Called directly and not through Read(), which would return InternalError both for a failure
    // and for silence.
    Services().SavedGame().ReadBinaryData(again, [&](SavedGameStatus, const Bytes&) { answered = true; });
    Frames(20);
    EXPECT_FALSE(answered);
}

TEST_F(GameServicesTest, AchievementsAndBestScoresAreKept) {
    EXPECT_EQ(Unlock("ach_first_kill"), false) << "not signed in";
    EXPECT_EQ(Score(100, "board_endless"), false);
    ASSERT_EQ(SignIn(), "succeeded");

    EXPECT_EQ(Unlock("ach_first_kill"), true);
    Script().Queue(ServiceDecision::AchievementUnlock, ServiceAnswer::Fail("unknown id"));
    EXPECT_EQ(Unlock("ach_typo"), false);
    P().Network().SetReachable(false);
    EXPECT_EQ(Unlock("ach_offline"), false);
    P().Network().SetReachable(true);
    Script().Queue(ServiceDecision::AchievementUnlock, ServiceAnswer::Never());
    // No answer is not the same as a refusal, hence nullopt and not false.
    EXPECT_EQ(Unlock("ach_silent"), std::nullopt);

    // Larger than 32 bits can hold (at most 4,294,967,295), so a narrowed score would show up in
    // the best score below.
    EXPECT_EQ(Score(5'000'000'000LL, "board_endless"), true);
    // A lower score is accepted as a report but must not replace the best one.
    EXPECT_EQ(Score(10, "board_endless"), true);
    Script().Queue(ServiceDecision::LeaderboardScore, ServiceAnswer::Fail("rejected"));
    // Higher than the stored best, but rejected, so the best score stays at 5,000,000,000.
    EXPECT_EQ(Score(9'000'000'000LL, "board_endless"), false);

    Start();
    // The refused, offline and unanswered unlocks left no trace; just the successful one was
    // stored. No sign-in is needed to read these back.
    EXPECT_EQ(Local().UnlockedAchievements(), (std::set<std::string>{"ach_first_kill"}));
    EXPECT_EQ(Local().BestScore("board_endless"), 5'000'000'000LL);
    EXPECT_EQ(Local().BestScore("board_versus"), std::nullopt);
}

// Writes each room callback down as a short line, so that a test can compare the whole sequence
// and notice extra events as well as absent ones. The progress percentage is cut to a whole
// number.
class RecordingRoomListener : public platform::RealTimeRoomListener {
public:
    void OnRoomSetupProgress(float percent) override { events.push_back("progress " + std::to_string(static_cast<int>(percent))); }
    void OnRoomConnected(bool success) override { events.push_back(success ? "connected" : "connect failed"); }
    void OnLeftRoom() override { events.push_back("left"); }
    void OnParticipantLeft(const platform::Participant&) override { events.push_back("participant left"); }
    void OnPeersConnected(const std::vector<std::string>&) override { events.push_back("peers connected"); }
    void OnPeersDisconnected(const std::vector<std::string>&) override { events.push_back("peers disconnected"); }
    void OnRealTimeMessageReceived(const std::string&, const Bytes&) override { events.push_back("message"); }
    bool ShouldReinviteDisconnectedPlayer(const platform::Participant&) override { return true; }

    std::vector<std::string> events;
};

TEST_F(GameServicesTest, RoomsNeverConnect) {
    auto signedOut = std::make_shared<RecordingRoomListener>();
    Services().RealTime().CreateQuickGame(2, 3, 101, signedOut);
    Frames(3);
    EXPECT_EQ(signedOut->events, (std::vector<std::string>{"connect failed"})) << "no room without sign-in";

    ASSERT_EQ(SignIn(), "succeeded");
    auto listener = std::make_shared<RecordingRoomListener>();
    Services().RealTime().CreateQuickGame(2, 3, 101, listener);
    // Far more frames than an answer needs, to show that the room stays at its first progress
    // report and neither connects nor fails.
    Frames(100);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"progress 0"}));
    EXPECT_FALSE(Services().RealTime().IsRoomConnected());
    EXPECT_TRUE(Services().RealTime().GetConnectedParticipants().empty());

    // Sending without a connected room is tolerated and adds no event for the listener.
    Services().RealTime().SendMessageToAll(true, Bytes{'{', '}'});
    Services().RealTime().LeaveRoom();
    Frames(2);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"progress 0", "left"}));
    EXPECT_EQ(CallLines().back(), "gameServices.LeaveRoom()");
}

TEST_F(GameServicesTest, DamagedStateIsReportedAndAFreshOneStarts) {
    // Valid JSON with the wrong types: a number for the id and a text for the achievement list.
    platform_test::WriteText(folder / "services/game_services.json", R"({"playerId": 12, "achievements": "all"})");
    platform_test::LogCapture log;
    Start();
    EXPECT_TRUE(log.ErrorContains("game-services state"));
    EXPECT_EQ(Services().LocalUser().id.size(), 17u);
    EXPECT_TRUE(Local().UnlockedAchievements().empty());
    // The damaged file is set aside under a new name and not overwritten, and one restart makes
    // exactly one such copy.
    EXPECT_EQ(platform_test::FilesStartingWith(folder / "services", "game_services.json.bad-").size(), 1u);
}

}  // namespace
