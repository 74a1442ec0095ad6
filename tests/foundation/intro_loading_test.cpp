/*
 * Drives the Intro scene frame by frame and checks what the player sees, what gets stored and how
 * the start-up ends. SetUp prepares empty game data, sound clips, a small lobby and recording
 * services; LoadIntro then switches to the scene and keeps its IntroLoading component in `intro`,
 * which the other helpers read. Stored preferences and broken resource files have to be in place
 * before LoadIntro, because the start-up reads them as it runs. RunToLobby carries on from there
 * and returns the step texts shown on the way. The profile, the game data and the fatal error
 * state outlive a scene, so tests that start up twice or break a file reset them by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_widget.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/profile/prefs.h"
#include "foundation/profile/security_player_prefs.h"
#include "foundation/startup/fatal_error.h"
#include "foundation/startup/intro_loading.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/text/local_string_database.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "platform/platform.h"
#include "tests/foundation/recording_services.h"
#include "tests/foundation/game_ui_test.h"

namespace game {
namespace {

using engine::GameObject;

// Paths from the scene's root object down. Both toggles sit under Window, so renaming any object
// along a path in the scene breaks the clicks and label reads that use it.
constexpr const char* kPrivacy = "UI Root/PrivacyDialog";
constexpr const char* kTopToggle = "UI Root/PrivacyDialog/Window/TopToggle";
constexpr const char* kBottomToggle = "UI Root/PrivacyDialog/Window/BottomToggle";

// Notes each new text of a label as it stands late in every frame, the last one before a scene
// switch included.
class TextRecorder : public engine::Behaviour {
public:
    // Checked before each read, because the recorder is kept across scene loads while the label
    // belongs to the intro.
    engine::Ptr<engine::UILabel> label;
    std::vector<std::string> texts;

protected:
    void LateUpdate() override {
        // Compares with the last recorded text only, so a text held for many frames is noted once,
        // while one that comes back after another is noted again: A, A, B, A gives A, B, A. An
        // empty label adds nothing.
        if (label && !label->text().empty() && (texts.empty() || texts.back() != label->text())) texts.push_back(label->text());
    }
};

// Uses the default device locale, under which the start-up goes ahead without the privacy dialog.
// KoreanIntroTest derives from it for the cases that need the dialog.
class IntroLoadingTest : public testing::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // The start-up reads the game data itself, into an empty holder.
        GameDataBase::GetInstance().Initialize();
        // The tests look for both clips by name: the lobby music has to be playing at the end of a
        // full run, and the back key's sound shows whether a press was handled.
        WriteClip("Sound/BGM/bgm_mainlobby", 4.0f);
        WriteClip("Sound/SFX/sys_back_button", 0.2f);
        services = testing::RecordingServices::Install();
        // The real lobby's components live in a later layer; a lobby of labels stands in for it.
        WriteResource("Scenes/Lobby.json", R"({"name": "Lobby", "children": [{"name": "UI Root", "layer": 5,
            "components": [{"type": "UIRoot"}], "children": [{"name": "Title", "layer": 5,
            "components": [{"type": "UILabel", "text": "UI_GoLobby"}]}]}]})");
    }
    void TearDown() override {
        // Undoes SetUp in reverse, so the recording services are gone before the base fixture
        // takes its world down.
        testing::RecordingServices::Uninstall();
        GameUiTest::TearDown();
    }
    // The log of calls made to the later subsystems; the full run compares it as one ordered list.
    std::shared_ptr<testing::RecordingServices::Log> services;

    // The scene switches at the end of one frame and starts in the next.
    void LoadIntro() {
        engine::SceneManager::LoadScene("Intro");
        Step(2);
        // The component goes into a member and not a return value, since googletest's ASSERT
        // macros work only in functions that return void. Loading the scene again replaces it.
        intro = engine::FindObjectOfType<IntroLoading>();
        ASSERT_NE(intro, nullptr);
    }
    // Steps until the lobby is the scene, at most `seconds`; the texts the loading step label
    // showed on the way, each once in order.
    std::vector<std::string> RunToLobby(float seconds = 15) {
        GameObject* holder = GameObject::Create("TextRecorder");
        // Without this the holder would go with the intro at the scene switch, and the texts of
        // the last frames would be lost with it.
        engine::DontDestroyOnLoad(holder);
        auto* recorder = holder->AddComponent<TextRecorder>();
        recorder->label = intro ? intro->loadingLabelDesc : nullptr;
        // The limit counts frames of 0.02 s, so the default 15 s allows about 750 steps. Running
        // out of them is no failure here; a test that needs the lobby checks the active scene's
        // name afterwards.
        for (int frame = 0; frame < seconds / 0.02f && engine::SceneManager::GetActiveScene().name() != "Lobby"; ++frame)
            Step();
        // Copied before the holder is destroyed, because the list lives in the recorder component
        // on it.
        std::vector<std::string> texts = recorder->texts;
        engine::Destroy(holder);
        return texts;
    }
    // A null reference counts as hidden, and so does an object that is switched on under a hidden
    // parent.
    bool Active(const engine::Ptr<GameObject>& object) { return object && object->activeInHierarchy(); }
    // Reads through `intro`, as LoadingStarted does, so LoadIntro must have succeeded first.
    bool PrivacyShown() { return Active(intro->applyTextDialog); }
    bool QuitDialogOpen() { return engine::FindObjectOfType<PopupDialogController>() != nullptr; }
    // The loading label stays empty until the loading begins, so its first text marks the moment.
    bool LoadingStarted() { return !intro->loadingLabel->text().empty(); }
    // With `file` holding `content`, the start-up stops, and its first error names `named`.
    void ExpectFatal(const char* file, const char* content, const char* named);

    // Null until LoadIntro has run. RunToLobby allows for that and then records no texts.
    IntroLoading* intro = nullptr;
};

// Changes the device's locale and nothing else. The tests below keep two effects apart: the
// device's locale decides on the privacy dialog, while the UI language decides on the age rating
// and the texts. A stored language preference can set the two against each other.
class KoreanIntroTest : public IntroLoadingTest {
protected:
    platform::PlatformOptions PlatformOptions() const override {
        platform::PlatformOptions options;
        options.locale = "ko_KR";
        return options;
    }
};

// Follows one start-up from the first page to the lobby: page switch, progress texts, profile,
// translated labels, music and the order in which the subsystems start.
TEST_F(IntroLoadingTest, TheWholeStartUpReachesTheLobbyWithItsProgressTexts) {
    LoadIntro();
    EXPECT_EQ(engine::Application::targetFrameRate(), 35);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    PlatformToolsManager* tools = PlatformToolsManager::Instance();
    EXPECT_EQ(intro->versionLabel->text(), "VER." + tools->clientVersion + " " + tools->clientVersionCode);
    EXPECT_TRUE(Active(intro->introUIGroup));
    EXPECT_FALSE(Active(intro->initLoadingUIGroup));

    // The first page has given way to the loading page by 2.1 s. The privacy dialog tests wait
    // just as long before they look for it.
    StepFor(2.1f);
    EXPECT_FALSE(Active(intro->introUIGroup));
    EXPECT_TRUE(Active(intro->initLoadingUIGroup));
    EXPECT_FALSE(Active(intro->gameRatingTexture));
    EXPECT_FALSE(PrivacyShown());

    // The lobby text ends in a bare "%" because a progress of 0 formats without digits. No 90%
    // text is expected, as the recorder sees the label only once a frame, after that frame's last
    // change.
    const std::vector<std::string> texts = RunToLobby();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby") << AllErrors();
    // Steps that share a frame show only their last text; the lobby's load reports 0, then 0.9.
    EXPECT_EQ(texts, (std::vector<std::string>{"Connecting to the server", "Loading player data", "Checking your region",
                                               "Starting services", "Entering the lobby... %", "Get ready to fight!"}));
    // An assertion that stops the test, because the next line reads through the pointer.
    ASSERT_NE(Common::mainUserInfo, nullptr);
    EXPECT_EQ(Common::mainUserInfo->countryCode, Common::userCountryCode);
    EXPECT_TRUE(SecurityPlayerPrefs::GetStoredEntry(UserInfo::kStoreKey).has_value());
    // The game data is read, so the lobby's labels show their keys' texts.
    EXPECT_EQ(LabelText("UI Root/Title"), "Lobby");
    EXPECT_TRUE(SoundManager::Instance()->IsPlayBGM());
    EXPECT_EQ(SoundManager::Instance()->bgmAudioSource->clip->name(), "bgm_mainlobby");
    // The later subsystems are started in this order, through their interfaces.
    EXPECT_EQ(services->calls,
              (std::vector<std::string>{"InitializeAnalytics", "InitializeLogin", "CheckConsent", "InitializeMoreGames",
                                        "InitializeAds", "InitializeMultiAI", "InitializeNetwork", "LogAppEvent(Load_OK)"}));
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

// A broken resource file used to leave the start-up on its loading screen for good, the error only
// in the log. Now it is the run's fatal error: logged naming its place first, and the run ends.
void IntroLoadingTest::ExpectFatal(const char* file, const char* content, const char* named) {
    // The raised state is not tied to a scene or a fixture. It is cleared first so that an earlier
    // test cannot satisfy the check below, and again at the end so that later tests start without
    // it.
    FatalError::Reset();
    WriteResource(file, content);
    // Follows the write, so that the start-up reads the new content and not a copy loaded earlier.
    engine::Resources::UnloadAll();
    LoadIntro();
    StepFor(6);
    EXPECT_TRUE(FatalError::Raised());
    // A fatal error asks the application to quit and the test process lives on, which is why the
    // state can still be examined here.
    EXPECT_TRUE(engine::Application::quitRequested());
    ASSERT_FALSE(errors().empty());
    // Looks at the first error only: a later message that names the place would not do, since
    // follow-up errors could bury the cause.
    EXPECT_NE(errors().front().find(named), std::string::npos) << AllErrors();
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "Lobby");
    FatalError::Reset();
}

// The text stops right after a key's colon, so parsing itself fails and the message names the file
// without a section.
TEST_F(IntroLoadingTest, ACutDataFileEndsTheRun) { ExpectFatal("Data/data.json", R"({"init": )", "Data/data: not valid JSON"); }

// This one parses, but has no "init" section, so it gets past the syntax check and fails when the
// sections are read. The message has to name the section as well as the file.
TEST_F(IntroLoadingTest, ADataFileWithABadRowEndsTheRun) {
    ExpectFatal("Data/data.json", R"({"languageData": []})", "Data/data: section \"init\"");
}

// The table is a number where a list of rows belongs. This is the separate table of start-up
// texts, so its own file must be named and not the game data's.
TEST_F(IntroLoadingTest, ABrokenStartUpStringFileEndsTheRun) {
    ExpectFatal("Data/localString.json", R"({"locallanguageData": 5})", "Data/localString");
}

// Runs the start-up twice on the same storage. The second run has to find the first one's profile
// rather than make a new one.
TEST_F(IntroLoadingTest, TheNextStartLoadsTheStoredProfile) {
    LoadIntro();
    RunToLobby();
    ASSERT_NE(Common::mainUserInfo, nullptr);
    const std::string firstId = Common::mainUserInfo->userUUID;
    const std::string stored = SecurityPlayerPrefs::GetStoredEntry(UserInfo::kStoreKey).value_or("");
    // Both values must be non-empty, or the comparisons at the end could pass by matching nothing
    // with nothing.
    ASSERT_FALSE(firstId.empty());
    ASSERT_FALSE(stored.empty());

    // The program starts again on the same data folder.
    Common::mainUserInfo.reset();
    GameDataBase::GetInstance().Initialize();
    // The profile in memory and the game data are dropped before this, so whatever the second run
    // knows must come from storage.
    temporaryPlatform().Restart();
    LoadIntro();
    RunToLobby();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby");
    ASSERT_NE(Common::mainUserInfo, nullptr);
    EXPECT_EQ(Common::mainUserInfo->userUUID, firstId);
    // Loading must leave the stored entry as it was, not merely keep the same user id in it.
    EXPECT_EQ(SecurityPlayerPrefs::GetStoredEntry(UserInfo::kStoreKey).value_or(""), stored);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(IntroLoadingTest, TheLoadingTextCyclesThroughOneTwoAndThreeDots) {
    LoadIntro();
    // Waits for the first text instead of a fixed time, so the samples below start close to the
    // beginning of the cycle. The 400 frames only keep a start-up that never gets there from
    // looping for ever.
    for (int frame = 0; frame < 400 && !LoadingStarted(); ++frame) Step();
    ASSERT_TRUE(LoadingStarted());
    std::vector<std::string> seen;
    // Half a second is one step of the cycle. The label starts on one dot, so the samples read
    // two, three, one, two; the fourth shows that the cycle goes on after wrapping round.
    for (int i = 0; i < 4; ++i) {
        StepFor(0.5f);
        seen.push_back(intro->loadingLabel->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading..", "Loading...", "Loading.", "Loading.."}));
}

TEST_F(IntroLoadingTest, TheProgressTextShowsAtMostOneDecimalOfAPercent) {
    // LoadingProgressText takes its sentence from the start-up table, so the table has to be
    // loaded by hand in a test that never loads the scene.
    LocalStringDatabase::Initialize(LanguageType::English);
    EXPECT_EQ(IntroLoading::LoadingProgressText(0.45f), "Entering the lobby... 45%");
    // The fraction is multiplied by 100 and rounded to one decimal: 0.4567 gives 45.67 and shows
    // as 45.7%. A zero is left out on either side of the point, so 0.45 has no ".0", 0.004 becomes
    // ".4%" and 0 leaves just the sign.
    const std::pair<float, const char*> cases[] = {
        {0.45f, "45%"}, {0.9f, "90%"}, {1.0f, "100%"}, {0.456f, "45.6%"}, {0.4567f, "45.7%"}, {0.004f, ".4%"}, {0, "%"}};
    for (const auto& [progress, text] : cases) EXPECT_EQ(IntroLoading::FormatPercent(progress), text) << progress;
}

// A screen size in pixels and the side the UI root should fit. One flag is enough, because the
// test expects fitHeight to be its opposite.
struct FitCase {
    int width;
    int height;
    bool fitsWidth;
};

class IntroScreenFit : public IntroLoadingTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(IntroScreenFit, TallScreensFitTheWidthAndEnlargeTheBackground) {
    const FitCase c = GetParam();
    // Set before the scene loads, so this checks the first fit. The foldable test covers a change
    // of size afterwards.
    world().SetScreenSize(c.width, c.height);
    LoadIntro();
    EXPECT_EQ(intro->uiRoot->fitWidth, c.fitsWidth);
    EXPECT_EQ(intro->uiRoot->fitHeight, !c.fitsWidth);
    EXPECT_FLOAT_EQ(intro->BG->transform().localScale().x, c.fitsWidth ? 1.2f : 1.0f);
    EXPECT_EQ(intro->defaultWidth, c.width);
    EXPECT_EQ(intro->defaultHeight, c.height);
}

// 2400 / 1080 is 2.22; 1920 / 1080 is exactly the 16:9 threshold, which does not count as taller.
INSTANTIATE_TEST_SUITE_P(Screens, IntroScreenFit,
                         ::testing::Values(FitCase{1080, 2400, true}, FitCase{1080, 1920, false},
                                           FitCase{1280, 720, false}, FitCase{2400, 1080, false}));

// Shows that the fit is worked out again while the intro runs, and that a foldable uses a higher
// limit than other devices.
TEST_F(IntroLoadingTest, AFoldableRefitsWithItsOwnThresholdWhenTheScreenChanges) {
    LoadIntro();
    // Set once the scene is up, so it first counts at the next change of size.
    PlatformToolsManager::Instance()->isGalaxyfoldable = true;
    // 1785 / 1000 is above 16:9 but below the foldable's threshold.
    world().SetScreenSize(1000, 1785);
    Step(2);
    EXPECT_EQ(intro->defaultWidth, 1000);
    EXPECT_EQ(intro->defaultHeight, 1785);
    EXPECT_FALSE(intro->uiRoot->fitWidth);
    EXPECT_TRUE(intro->uiRoot->fitHeight);
    // The ratio is now 1.8 and the width is fitted, where 1.785 still fitted the height. The
    // foldable's limit therefore lies between these two, while 16:9 is about 1.778.
    world().SetScreenSize(1000, 1800);
    Step(2);
    EXPECT_TRUE(intro->uiRoot->fitWidth);
    // The anchors placed their objects again: the version's corner is the new screen's.
    auto* camera = intro->guiCamera->GetComponent<engine::Camera>();
    const engine::Vector3 corner = camera->WorldToScreenPoint(intro->topRightAnchor->transform().position());
    // Screen points count from the bottom left, so the top right corner is the full width and
    // height. One pixel of slack absorbs rounding in the projection.
    EXPECT_NEAR(corner.x, 1000, 1.0f);
    EXPECT_NEAR(corner.y, 1800, 1.0f);
}

// Presses the key on the first page and again 3 s in, on the loading page, since either could
// react on its own.
TEST_F(IntroLoadingTest, TheBackKeyDoesNothingWhileThePrivacyDialogIsHidden) {
    LoadIntro();
    PressBack();
    StepFor(3.0f);
    PressBack();
    EXPECT_FALSE(QuitDialogOpen());
    EXPECT_FALSE(engine::FindObjectOfType<SoundManager>() &&
                 SoundManager::Instance()->lastSFXPlayTime.contains("sys_back_button"));
}

// Agreement means both toggles on at the same time. Top on and off, then bottom alone, must not
// add up to it.
TEST_F(KoreanIntroTest, TheLoadingWaitsForBothPrivacyTogglesAndThePictureShows) {
    LoadIntro();
    StepFor(2.1f);
    ASSERT_TRUE(PrivacyShown());
    // The UI language follows the Korean device: the age rating shows, the texts are Korean.
    EXPECT_TRUE(Active(intro->gameRatingTexture));
    // The first check ties the label to its key and the second fixes the wording, so a table that
    // fell back to another language would not pass.
    EXPECT_EQ(LabelText("UI Root/PrivacyDialog/Window/Title"), LocalStringDatabase::GetString("Intro_PrivacyTitle"));
    EXPECT_EQ(LabelText("UI Root/PrivacyDialog/Window/Title"), "이용약관 및 개인정보 처리방침");

    // One toggle on and off again leaves the dialog up and stores nothing.
    ASSERT_TRUE(Click(kTopToggle));
    EXPECT_TRUE(intro->isTopEnable);
    EXPECT_TRUE(Active(intro->topSelected));
    ASSERT_TRUE(Click(kTopToggle));
    EXPECT_FALSE(intro->isTopEnable);
    EXPECT_FALSE(Active(intro->topSelected));
    ASSERT_TRUE(Click(kBottomToggle));
    EXPECT_TRUE(Active(intro->bottomSelected));
    // Longer than the loading page needs to start working when no dialog is up, so the start-up
    // really is waiting for the second toggle.
    StepFor(5.0f);
    EXPECT_TRUE(PrivacyShown());
    EXPECT_FALSE(LoadingStarted());
    EXPECT_FALSE(Prefs::GetBoolean(PrefsKeys::ApplyPrivate, false));

    // The bottom toggle is still on, so this click completes the pair. The agreement is stored
    // within the click, and the dialog goes on the following frame.
    ASSERT_TRUE(Click(kTopToggle));
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::ApplyPrivate, false));
    Step();
    EXPECT_FALSE(PrivacyShown());
    RunToLobby();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby") << AllErrors();
}

TEST_F(KoreanIntroTest, AStoredAgreementSkipsThePrivacyDialog) {
    // Stored before the scene loads, as if an earlier run had agreed.
    Prefs::SetBoolean(PrefsKeys::ApplyPrivate, true);
    LoadIntro();
    StepFor(2.1f);
    EXPECT_FALSE(PrivacyShown());
    RunToLobby();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby");
}

// The stored language overrides the one taken from the device. The dialog still shows, in English,
// because it depends on the device's locale.
TEST_F(KoreanIntroTest, AnotherUiLanguageHidesTheAgeRatingOnAKoreanDevice) {
    Prefs::SetString(PrefsKeys::Language, "English");
    LoadIntro();
    StepFor(2.1f);
    EXPECT_TRUE(PrivacyShown());
    EXPECT_FALSE(Active(intro->gameRatingTexture));
    EXPECT_EQ(LabelText("UI Root/PrivacyDialog/Window/Title"), "Terms of Service and Privacy");
}

// The reverse of the case before: Korean texts on a device that is not Korean bring the age rating
// but no dialog.
TEST_F(IntroLoadingTest, AKoreanUiLanguageShowsTheAgeRatingWithoutThePrivacyDialog) {
    Prefs::SetString(PrefsKeys::Language, "Korean");
    LoadIntro();
    StepFor(2.1f);
    EXPECT_TRUE(Active(intro->gameRatingTexture));
    EXPECT_FALSE(PrivacyShown());
}

TEST_F(KoreanIntroTest, TheBackKeyOnThePrivacyDialogAsksToQuitAndASecondOneCancels) {
    LoadIntro();
    StepFor(2.1f);
    ASSERT_TRUE(PrivacyShown());
    PressBack();
    // Found by type, as it is made at run time; the "(Clone)" in the paths marks it as an instance
    // of a prefab.
    auto* dialog = engine::FindObjectOfType<PopupDialogController>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel->text(), "게임 종료");
    EXPECT_EQ(dialog->popupType, PopupType::MB_OKCancle);
    // The dialog holds its handlers by method name, so renaming the method means changing the
    // string that is passed too.
    EXPECT_EQ(dialog->confirmEventFuncName, "OnConfirmApplicationQuit");
    EXPECT_EQ(dialog->cancelEventFuncName, "");
    EXPECT_EQ(LabelText("UI Root/PopupDialogController(Clone)/Window/Buttons/ConfirmButton/Label"), "확인");
    EXPECT_TRUE(SoundManager::Instance()->lastSFXPlayTime.contains("sys_back_button"));

    // The open dialog takes the key: cancel, which only closes it.
    StepFor(0.2f);
    PressBack();
    EXPECT_FALSE(QuitDialogOpen());
    EXPECT_TRUE(PrivacyShown());
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(KoreanIntroTest, ThePrivacyDialogKeepsClearOfTheScreenEdgesFromFourByThreeToTwentyOneByNine) {
    const std::pair<int, int> screens[] = {{1024, 768}, {1280, 720}, {2560, 1080}, {1080, 2400}};
    for (const auto& [width, height] : screens) {
        // Each round loads the scene again at its own size. No round agrees to anything, so the
        // dialog comes up every time.
        world().SetScreenSize(width, height);
        LoadIntro();
        StepFor(2.1f);
        ASSERT_TRUE(PrivacyShown());
        auto* camera = intro->guiCamera->GetComponent<engine::Camera>();
        // Starts inside out, so the first corner sets both bounds.
        float left = 1e9f, right = -1e9f;
        engine::Transform* window = intro->applyTextDialog->transform().Find("Window");
        ASSERT_NE(window, nullptr);
        // Passing false leaves hidden widgets out; they could lie outside the window without the
        // player seeing them.
        for (engine::UIWidget* widget : window->gameObject().GetComponentsInChildren<engine::UIWidget>(false))
            for (const engine::Vector3& corner : widget->worldCorners()) {
                // Corners are in world space, so they go through the GUI camera to be compared
                // with pixels. The margin is 2% of the width, for example 21.6 pixels on a screen
                // 1080 wide.
                const float x = camera->WorldToScreenPoint(corner).x;
                left = std::min(left, x), right = std::max(right, x);
            }
        // A window that meets the screen's edges reads as cut off.
        const float margin = 0.02f * static_cast<float>(width);
        EXPECT_GE(left, margin) << width << "x" << height;
        EXPECT_LE(right, static_cast<float>(width) - margin) << width << "x" << height;
    }
}

using IntroLoadingDeathTest = KoreanIntroTest;

// Confirming ends the whole process, so this has to be a death test: the block runs in a child
// process and the parent checks its exit code. Code 3 at the end of the block makes a confirm
// without effect fail, as 0 is expected.
TEST_F(IntroLoadingDeathTest, ConfirmingTheQuitDialogEndsTheProcess) {
    // In this style the child starts the test program afresh and runs this test from the top,
    // fixture included, instead of continuing from a fork. A fork would carry over only the
    // calling thread, which can hang code that relies on others.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoadIntro();
            StepFor(2.1f);
            PressBack();
            Click("UI Root/PopupDialogController(Clone)/Window/Buttons/ConfirmButton");
            Step();
            std::exit(3);  // not reached when the confirm ends the process
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace game
