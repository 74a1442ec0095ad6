/*
 * Runs the cloud save manager from the request to its dialog and the listener's answer, on a
 * temporary platform whose saved game is a real file. The fixture gives the global profile known
 * amounts; a test then queues the services' answers, or edits the saved file, before the request
 * that meets them. Stepping game time lets the manager's wait and those answers run out. After
 * that the tests compare dialogs, listener answers, the profile in memory and its stored copy,
 * since a save or load must leave these in agreement. Profile, managers and platform are reached
 * through globals, so changes made in a test persist until its end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/scene.h"
#include "foundation/profile/serializer.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "platform/atomic_file.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/utf16.h"
#include "services/cloud_save_content.h"
#include "services/cloud_save_manager.h"
#include "services/login_manager.h"
#include "tests/services/services_world.h"

namespace game {
namespace {

using platform::ServiceAnswer;
using platform::ServiceDecision;

class CloudSaveTest : public testing::ServicesWorld {
protected:
    // The amounts are saved as well as set, so memory and Stored() agree when a test begins. Gold
    // 1234 is the value later looked for to recognise this profile after a load.
    void SetUp() override {
        ServicesWorld::SetUp();
        Common::mainUserInfo = std::make_shared<UserInfo>();
        profile().Init();
        profile().gold = 1234;
        profile().cash = 56;
        profile().SaveData();
    }

    CloudSaveManager& cloud() { return *CloudSaveManager::Instance(); }
    // Looked up on each call, so a test reads whichever profile is current after a load instead of
    // holding on to an earlier object.
    UserInfo& profile() { return *Common::mainUserInfo; }

    // The three steps give the automatic attempt time to be answered. A failed ASSERT here returns
    // from this helper and not from the test that called it; the same holds for SignedOut().
    void SignIn() {
        LoginManager::Instance()->Initialize();
        Step(3);
        ASSERT_TRUE(LoginManager::Instance()->IsSignedIn());
    }
    // A new run of the platform on the same folder, where the automatic sign-in fails.
    void SignedOut() {
        temporaryPlatform().Restart();
        // The refusal has to be queued before Initialize() starts the automatic attempt. With
        // nothing queued the attempt succeeds, as SignIn() relies on.
        Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("no"));
        LoginManager::Instance()->Initialize();
        Step(3);
        ASSERT_FALSE(LoginManager::Instance()->IsSignedIn());
    }

public:
    // Public because the case tables reach these helpers through a CloudSaveTest& parameter: a
    // test body is a class derived from the fixture, and C++ refuses it protected members through
    // a reference to the base.
    std::filesystem::path SavedGameFile() {
        return temporaryPlatform().root() / "services" / "saved_games" / "savedata.bin";
    }
    // A missing file gives an empty result and no error, because the iterator of an unopened
    // stream is at its end straight away. Callers that need a file therefore check for empty
    // first.
    platform::Bytes SavedGameBytes() {
        std::ifstream in(SavedGameFile(), std::ios::binary);
        return platform::Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // An output stream makes the file but not its folders, so they are created first. Existing
    // content is replaced, and the temporary stream closes the file before the next statement can
    // read it.
    void WriteSavedGame(const platform::Bytes& bytes) {
        std::filesystem::create_directories(SavedGameFile().parent_path());
        std::ofstream(SavedGameFile(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                static_cast<std::streamsize>(bytes.size()));
    }

protected:
    // The profile as stored on the device now.
    static UserInfo Stored() {
        // Goes to the device's store and not to mainUserInfo, so a change made in memory without
        // SaveData() does not show here.
        return *Serializer::Deserialize<UserInfo>(SecurityPlayerPrefs::GetString(UserInfo::kStoreKey, ""));
    }
    // Past the 3 s wait and the services' answers.
    void Finish() { StepFor(3.2f); }

    // The line for a request the services refused. Offline the same description stands under
    // another title, UI_CloudGameSaveTitle, which is why the offline cases spell their line out.
    std::string SaveFailedLine() const { return Line("UI_CloudGameSaveFailed", "UI_CloudGameSavedFailedDesc"); }
    std::string LoadFailedLine() const { return Line("UI_CloudGameLoadFailed", "UI_CloudGameLoadFailedDesc"); }
};

// Each character of the text takes two bytes, low byte first: 'A' becomes 41 00, so n characters
// give 2n bytes. The way back is compared through the serialised text, which covers the whole
// profile and not just a few fields.
TEST_F(CloudSaveTest, TheContentIsTheProfilesBase64TextAsUtf16LowByteFirst) {
    const std::string text = Serializer::ObjectToStringSerialize(profile());
    const platform::Bytes content = CloudSaveContent::FromProfile(profile());
    ASSERT_EQ(content.size(), 2 * text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        ASSERT_EQ(content[2 * i], static_cast<std::uint8_t>(text[i]));
        ASSERT_EQ(content[2 * i + 1], 0);
    }
    EXPECT_EQ(platform::Utf16LeToUtf8(content), text);
    platform::Result<std::unique_ptr<UserInfo>> back = CloudSaveContent::ToProfile(content);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(Serializer::ObjectToStringSerialize(**back.value), text);
}

TEST_F(CloudSaveTest, ContentThatIsNoProfileIsRefusedWithItsReason) {
    const platform::Bytes good = CloudSaveContent::FromProfile(profile());
    platform::Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    platform::Bytes odd = good;
    // One more byte makes the length odd, leaving a last code unit without its high half.
    odd.push_back('A');
    platform::Bytes wide = good;
    // Index 1 is the high byte of the first character. An 'A', stored as 41 00, would become 41 30
    // and so read as U+3041.
    wide[1] = 0x30;  // a code unit outside ASCII
    // The cases fail at different depths: some are broken as UTF-16 or Base64, while the last two
    // decode properly and are refused for what they contain.
    const std::vector<std::pair<const char*, platform::Bytes>> cases = {
        {"empty", {}},
        {"cut in half", cut},
        {"an odd last byte", odd},
        {"a character that is no Base64", wide},
        {"Base64 of something else", platform::Utf8ToUtf16Le("aGVsbG8gd29ybGQ=")},
        {"another kind of record",
         platform::Utf8ToUtf16Le(platform::Base64Encode(Serializer::Pack("Settings", nlohmann::json::object())))},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        platform::Result<std::unique_ptr<UserInfo>> read = CloudSaveContent::ToProfile(content);
        EXPECT_FALSE(read);
        EXPECT_FALSE(read.error.empty());
    }
}

TEST_F(CloudSaveTest, TheProfilesByteFormIsTakenBackOnlyWhenItIsAProfile) {
    // Taken while gold is still 1234. The profile is set to 777 further down, so the final load
    // must visibly bring the old amount back.
    const platform::Bytes bytes = cloud().CreateSaveDataToByte();
    // The content made for the cloud is among the refused forms: the byte form and the text form
    // cannot be exchanged for one another.
    const std::vector<std::pair<const char*, platform::Bytes>> refused = {
        {"empty", {}},
        {"the text form instead", CloudSaveContent::FromProfile(profile())},
        {"another kind of record", Serializer::Pack("Settings", nlohmann::json::object())},
    };
    for (const auto& [what, content] : refused) {
        SCOPED_TRACE(what);
        // Put in memory and in the store before each attempt, so a refused load that touched
        // either of them would show.
        profile().gold = 777;
        profile().SaveData();
        EXPECT_FALSE(cloud().SaveLoadDataByByte(content));
        EXPECT_EQ(profile().gold, 777);
        EXPECT_EQ(Stored().gold, 777);
    }
    EXPECT_TRUE(cloud().SaveLoadDataByByte(bytes));
    EXPECT_EQ(profile().gold, 1234);
    EXPECT_EQ(Stored().gold, 1234) << "stored on the device";
}

TEST_F(CloudSaveTest, ASaveUploadsTheProfileAndStoresTheMomentItSucceeded) {
    SignIn();
    const DateTime before = profile().GetSaveDateTime();
    cloud().CloudSave(listenerObject, "SetLoading", false);
    // Just short of the wait, so an answer that came without it would be caught. Finish() then
    // adds 3.2 s, which carries the save past the 3 s mark.
    StepFor(2.9f);
    EXPECT_TRUE(listener->answers.empty()) << "the save waits 3 s";
    Finish();
    EXPECT_EQ(DialogLines(), std::vector<std::string>{Line("UI_CloudGameSaveComplete", "UI_CloudGameSaved")});
    EXPECT_EQ(listener->answers, std::vector<std::string>{"SetLoading"});
    const platform::Bytes uploaded = SavedGameBytes();
    ASSERT_FALSE(uploaded.empty());
    platform::Result<std::unique_ptr<UserInfo>> copy = CloudSaveContent::ToProfile(uploaded);
    ASSERT_TRUE(copy) << copy.error;
    EXPECT_EQ((*copy.value)->gold, 1234);
    // The two bounds place the new save time after the old one and no later than now; a time left
    // unchanged fails the first.
    EXPECT_GT(profile().GetSaveDateTime(), before);
    EXPECT_LE(profile().GetSaveDateTime(), Common::NowTime());
    EXPECT_EQ(Stored().GetSaveDateTime(), profile().GetSaveDateTime()) << "the save time is stored on the device";
}

TEST_F(CloudSaveTest, AFailedSaveSaysSoAndKeepsTheSaveTime) {
    struct Case {
        const char* what;
        // The lambdas capture nothing and get the fixture as an argument, so a case can be built
        // before it is run and still act on the current test.
        std::function<void(CloudSaveTest&)> arrange;
        std::string dialog;
    };
    const std::vector<Case> cases = {
        {"offline", [](CloudSaveTest&) { SetOnline(false); }, Line("UI_CloudGameSaveTitle", "UI_CloudGameSavedFailedDesc")},
        {"the open fails", [](CloudSaveTest&) { Queue(ServiceDecision::SavedGameOpen, ServiceAnswer::Fail("busy")); },
         SaveFailedLine()},
        {"the write fails", [](CloudSaveTest&) { Queue(ServiceDecision::SavedGameWrite, ServiceAnswer::Unreachable()); },
         SaveFailedLine()},
    };
    SignIn();
    const DateTime before = profile().GetSaveDateTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the offline case, which would otherwise make the following cases fail for the
        // wrong reason.
        SetOnline(true);
        listener->answers.clear();
        c.arrange(*this);
        cloud().CloudSave(listenerObject, "SetLoading", false);
        Finish();
        EXPECT_EQ(DialogLines(), std::vector<std::string>{c.dialog});
        EXPECT_EQ(listener->answers, std::vector<std::string>{"SetLoading"});
        EXPECT_EQ(profile().GetSaveDateTime(), before);
        // Dialogs stay open until confirmed, and the next case expects exactly one line, so this
        // case's dialog must be gone by then.
        for (PopupDialogController* dialog : Dialogs()) dialog->OnConfirm();
        Step();
    }
    // A refused write must leave no file behind either, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(SavedGameFile()));
}

TEST_F(CloudSaveTest, ASaveWhileSignedOutSignsInFirstAndFailsAfterTheWaitWhenThatFails) {
    SignedOut();
    ClearCalls();
    // A second refusal, for the attempt that the save itself starts; the one queued in SignedOut()
    // was used up by the automatic sign-in.
    Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("no"));
    cloud().CloudSave(listenerObject, "SetLoading", false);
    EXPECT_EQ(Calls(), std::vector<std::string>{"gameServices.Authenticate(user)"});
    Step(3);
    // The sign-in's own dialog comes first. The save still runs out its wait before adding a
    // second dialog, hence back() below, and the listener hears once, at the end.
    EXPECT_EQ(DialogLines(), std::vector<std::string>{Line("UI_DialogTitleMessage", "SYSTEM_MSG_GooglePlayUnableConnect")});
    Finish();
    EXPECT_EQ(DialogLines().back(), Line("UI_CloudGameSaveTitle", "UI_CloudGameSavedFailedDesc"));
    EXPECT_EQ(listener->answers, std::vector<std::string>{"SetLoading"});
}

TEST_F(CloudSaveTest, TheQuietSaveShowsNoDialogAndAnswersWithTheText) {
    SignIn();
    cloud().CloudSave(listenerObject, "EndSocialCloudSave", true);
    Finish();
    EXPECT_TRUE(Dialogs().empty());
    // A quiet save passes its message to the listener as "method: text", where a save with dialogs
    // answers with the bare method name.
    EXPECT_EQ(listener->answers,
              std::vector<std::string>{"EndSocialCloudSave: " + StringDatabase::GetString("UI_CloudGameSaved")});
    EXPECT_FALSE(cloud().isPurchase);
}

TEST_F(CloudSaveTest, ALoadReplacesTheProfileStoresItAndItsOkRestartsTheGame) {
    // Confirming the load's dialog changes to this scene, so it has to exist as a resource
    // beforehand.
    WriteResource("Scenes/Intro.json", R"({"name": "Intro"})");
    SignIn();
    cloud().CloudSave(listenerObject, "SetLoading", false);
    Finish();
    // Closes the save's dialog, so that front() further down is the load's.
    Dialogs().front()->OnConfirm();
    Step();
    // Overwritten in memory and in the store, so the 1234 seen after the load can have come from
    // the cloud copy alone.
    profile().gold = 1;
    profile().SaveData();

    cloud().CloudLoad(listenerObject, "SetLoading");
    Finish();
    EXPECT_EQ(profile().gold, 1234);
    EXPECT_EQ(Stored().gold, 1234) << "stored before the dialog shows";
    EXPECT_EQ(DialogLines(), std::vector<std::string>{Line("UI_CloudGameLoadComplete", "UI_CloudGameLoadCompleteDesc")});
    EXPECT_EQ(listener->answers.back(), "SetLoading");
    // The flag stays up while the dialog waits for its OK and is down again once the restart has
    // reached the Intro scene.
    EXPECT_TRUE(cloud().dataLoad);
    Dialogs().front()->OnConfirm();
    StepFor(1.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Intro");
    EXPECT_FALSE(cloud().dataLoad);
}

TEST_F(CloudSaveTest, AFailedLoadSaysSoAndLeavesTheProfileAsItWas) {
    struct Case {
        const char* what;
        std::function<void(CloudSaveTest&)> arrange;
        std::string dialog;
        // True for the case that must also write to the error log: a file that was fetched but
        // cannot be read as a profile. Offline and refused requests are expected to log nothing.
        bool logged = false;
    };
    const std::vector<Case> cases = {
        {"offline", [](CloudSaveTest&) { SetOnline(false); }, Line("UI_CloudGameLoadTitle", "UI_CloudGameLoadFailedDesc")},
        {"no saved game yet", [](CloudSaveTest& t) { std::filesystem::remove(t.SavedGameFile()); }, LoadFailedLine()},
        {"the open fails", [](CloudSaveTest&) { Queue(ServiceDecision::SavedGameOpen, ServiceAnswer::Fail("busy")); },
         LoadFailedLine()},
        {"the read fails", [](CloudSaveTest&) { Queue(ServiceDecision::SavedGameRead, ServiceAnswer::Fail("busy")); },
         LoadFailedLine()},
        {"content that is no profile", [](CloudSaveTest& t) { t.WriteSavedGame({'x', 0, 'y', 0, 'z'}); }, LoadFailedLine(),
         true},
    };
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetOnline(true);
        // Earlier cases delete or spoil the file, so each round starts from a readable one. This
        // has to come before arrange(), which would otherwise have its damage undone.
        WriteSavedGame(CloudSaveContent::FromProfile(profile()));
        profile().gold = 777;
        profile().SaveData();
        listener->answers.clear();
        // The log grows over the rounds, so a new error is recognised by comparing lengths and not
        // by looking for an empty log.
        const std::string errorsBefore = AllErrors();
        c.arrange(*this);
        cloud().CloudLoad(listenerObject, "SetLoading");
        Finish();
        EXPECT_EQ(DialogLines(), std::vector<std::string>{c.dialog});
        EXPECT_EQ(listener->answers, std::vector<std::string>{"SetLoading"});
        EXPECT_EQ(profile().gold, 777);
        EXPECT_EQ(Stored().gold, 777);
        EXPECT_FALSE(cloud().dataLoad);
        EXPECT_EQ(AllErrors().size() > errorsBefore.size(), c.logged);
        for (PopupDialogController* dialog : Dialogs()) dialog->OnConfirm();
        Step();
    }
}

TEST_F(CloudSaveTest, ALoadWhileSignedOutSignsInFirst) {
    SignIn();
    WriteSavedGame(CloudSaveContent::FromProfile(profile()));
    // The file written above holds 1234. SignedOut() restarts the platform on the same folder, so
    // that file is still there for the load to find.
    profile().gold = 5;
    SignedOut();
    ClearCalls();
    // No answer is queued for this sign-in, so it succeeds, and the load goes on by itself within
    // the time Finish() allows.
    cloud().CloudLoad(listenerObject, "SetLoading");
    EXPECT_EQ(Calls(), std::vector<std::string>{"gameServices.Authenticate(user)"});
    Finish();
    EXPECT_EQ(profile().gold, 1234);
}

}  // namespace
}  // namespace game
