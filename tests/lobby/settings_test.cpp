// The settings window: what it shows when it opens, the toggles, the language list and its
// restart, cloud save and load, sign-in, consent, the maker's pages and the hidden test buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/time.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/text/string_database.h"
#include "lobby/language_type_select_button.h"
#include "lobby/lobby_ui.h"
#include "lobby/setting_container.h"
#include "lobby/setting_on_off_button.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

// Opens the settings window in the real lobby, presses its buttons and compares the labels, the
// preferences, the stored profile and the recorded service calls. Most of the window's texts are
// filled when it opens, so tests put preferences, sign-in and region in place first, or close and
// open it again after a change. Steps that need confirming go through a popup dialog; cloud and
// consent answers can be held, so the loading overlay can be seen both before and after they
// arrive. State that outlives the profile, such as the time zone, the network or an extra port, is
// put back by the test that changed it.
constexpr const char* kWindow = "CenterAnchor/SettingContainer";
constexpr const char* kList = "CenterAnchor/SettingContainer/LanguageTypeSelect";

class SettingsTest : public LobbyWorld {
protected:
    // Loads the lobby afresh each time, so a test can call it once per case in a loop.
    void OpenSettings() {
        OpenLobby();
        ASSERT_TRUE(Click("UI Root/TopLeftAnchor/SettingButton"));
        ASSERT_TRUE(Shown(kWindow));
        // Drops the calls made while the lobby started and the window opened, so a test can
        // compare the whole list with what it caused itself.
        services->calls.clear();
    }
    SettingContainer& settings() { return *lobby()->settingContainer; }
    // Gives the path below the UI root, as Shown, Text and Find take it; ClickIn puts the root's
    // name in front.
    static std::string In(const std::string& child) { return std::string(kWindow) + "/" + child; }
    bool ClickIn(const std::string& child) { return Click("UI Root/" + In(child)); }
    // Gives a marker text when there is no dialog or no label, so a comparison fails with a
    // readable message and not with a null pointer.
    static std::string DialogText() {
        auto* dialog = engine::FindObjectOfType<PopupDialogController>();
        return dialog && dialog->contextLabel ? dialog->contextLabel->text() : "<no dialog>";
    }
    // Null when no dialog is open, so tests that go on to use it depend on the press before having
    // opened one.
    static PopupDialogController* Dialog() { return engine::FindObjectOfType<PopupDialogController>(); }
    // Has no null checks: the path must exist and carry a sprite.
    static engine::Color SpriteColor(const std::string& path) {
        return Find(path)->GetComponent<engine::UISprite>()->color();
    }
    // A reference to the device's running record, so later requests show up in it without asking
    // again.
    const std::vector<std::string>& Urls() { return platform::Current().Device().Urls().Requests(); }
};

// ---------------------------------------------------------------------------------------------
// Opening

TEST_F(SettingsTest, OpeningShowsTheVersionLanguageAndTheShortUserIdAndFadesIn) {
    // Run before the window opens, because the version label is compared with this manager's
    // fields.
    PlatformToolsManager::Instance()->Initialize();
    OpenSettings();
    const PlatformToolsManager* tools = PlatformToolsManager::Instance();
    EXPECT_EQ(Text(In("ClientVersionLabel")), "VER." + tools->clientVersion + " " + tools->clientVersionCode);
    EXPECT_EQ(Text(In("LanguageTypeButton/LanguageTypeDescLabel")), "English");
    EXPECT_FALSE(Shown(In("GameRating"))) << "the rating badge is for Korean only";
    EXPECT_TRUE(Shown(In("BottomButtons/FaceBookButton")));
    EXPECT_FALSE(Shown(In("BottomButtons/YoutubeButton")));
    EXPECT_FALSE(Shown(In("DebugButtonGroup")));
    EXPECT_FALSE(Shown(In("Buttons/GDPRCheckButton"))) << "outside the consent region";
    EXPECT_FALSE(Shown(kList));

    auto* panel = Find(kWindow)->GetComponent<engine::UIPanel>();
    // Checked right after the opening, while the fade is still in its first half; half a second of
    // steps is then enough to finish it.
    EXPECT_LT(panel->alpha(), 0.5f);
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
}

TEST_F(SettingsTest, AProfileWithoutUserIdGetsADeviceIdWhichIsStored) {
    // An empty id is what makes the opening create one.
    profile().userUUID.clear();
    OpenSettings();
    const std::string id = profile().userUUID;
    // A UUID in text form has 32 digits and 4 hyphens, 36 characters in all.
    ASSERT_EQ(id.size(), 36u);
    // Compared with the stored profile, because an id kept only in memory would be a different one
    // at the next start.
    EXPECT_EQ(StoredProfile().userUUID, id);
    // The last group starts at index 24, and 36 - 24 leaves the 12 characters shown.
    EXPECT_EQ(settings().csUserUUID, id.substr(24));
    EXPECT_EQ(Text(In("UserUUIDButton/UserUUIDLabel")), "User ID : " + id.substr(24));
}

TEST_F(SettingsTest, TheShortUserIdIsTheIdsLastTwelveCharacters) {
    struct Case {
        const char* id;
        const char* shown;
    };
    // The first id has 18 characters and loses its first 6. The other two have 12 and 5 and must
    // come out whole, so the cut may only be made on longer ids.
    for (const Case& c : {Case{"ABCDEFGHIJKLMNOPQR", "GHIJKLMNOPQR"}, Case{"123456789012", "123456789012"},
                          Case{"SHORT", "SHORT"}}) {
        profile().userUUID = c.id;
        OpenSettings();
        EXPECT_EQ(Text(In("UserUUIDButton/UserUUIDLabel")), std::string("User ID : ") + c.shown) << c.id;
        settings().OnClickCloseSetting();
    }
}

TEST_F(SettingsTest, TheRatingBadgeAndTheConsentButtonShowWhereTheyApply) {
    // Set before the lobby loads, since the language and the region decide what the opening shows.
    Prefs::SetString(PrefsKeys::Language, "Korean");
    services->consentRegion = true;
    OpenSettings();
    EXPECT_TRUE(Shown(In("GameRating")));
    EXPECT_TRUE(Shown(In("Buttons/GDPRCheckButton")));
    EXPECT_EQ(Text(In("LanguageTypeButton/LanguageTypeDescLabel")), "한국어");
}

TEST_F(SettingsTest, TheLastSaveTimeShowsInLocalTimeOnceTheProfileWasSaved) {
    const char* zone = std::getenv("TZ");
    // Copied because setenv below may change the text that getenv's pointer refers to. After this
    // the pointer only tells whether a zone was set at all.
    const std::string previousZone = zone ? zone : "";
    struct Case {
        const char* zone;
        const char* shown;
    };
    // 2026-12-27 03:04:05 UTC.
    const DateTime savedAt = DateTimeFromUnixMilliseconds(1798340645000);
    OpenSettings();
    EXPECT_FALSE(Shown(In("LastSaveTimeLabel"))) << "never saved";
    // In a TZ value the sign runs the other way: "JST-9" lies nine hours ahead of UTC, so 03:04:05
    // becomes 12:04:05. "UTC0" shows the time unchanged.
    for (const Case& c : {Case{"UTC0", "Last save: 2026 -12-27 03:04:05"}, Case{"JST-9", "Last save: 2026 -12-27 12:04:05"}}) {
        setenv("TZ", c.zone, 1);
        // Makes the C library take up the new zone for its local time conversions.
        tzset();
        profile().SetSaveDateTime(savedAt);
        // The label is filled on opening, so the window has to close and open again to show the
        // new time.
        settings().OnClickCloseSetting();
        ASSERT_TRUE(Click("UI Root/TopLeftAnchor/SettingButton"));
        EXPECT_TRUE(Shown(In("LastSaveTimeLabel")));
        EXPECT_EQ(Text(In("LastSaveTimeLabel")), c.shown) << c.zone;
    }
    // The zone belongs to the whole process, so later tests would inherit it. It is unset when
    // there was none, as an empty TZ is not the same as no TZ.
    if (zone) setenv("TZ", previousZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// ---------------------------------------------------------------------------------------------
// Toggles

TEST_F(SettingsTest, EachToggleShowsItsSettingAndFlipsIt) {
    struct Case {
        const char* button;
        PrefsKeys key;
        const char* onText;
        const char* offText;
    };
    // The profile is new, so none of these settings has been chosen yet; each round starts from on
    // and its two clicks end there.
    const Case cases[] = {{"BGMButton", PrefsKeys::SettingBGM, "Music On", "Music Off"},
                          {"SFXButton", PrefsKeys::SettingSFX, "Sound On", "Sound Off"},
                          {"VibrateButton", PrefsKeys::Vibrate, "Vibration On", "Vibration Off"}};
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(Text(In(std::string(c.button) + "/Label")), c.onText) << "unset settings read as on";
        // The fallback passed is the opposite of what is expected, here and in the checks below,
        // so a match can only come from a stored value.
        EXPECT_TRUE(Prefs::GetBoolean(c.key, false)) << "opening stores the default it read";
        EXPECT_EQ(SpriteColor(In(std::string(c.button) + "/Background")), LobbyStyle::Hex(0xd49900ff));
        ASSERT_TRUE(ClickIn(c.button));
        EXPECT_EQ(Text(In(std::string(c.button) + "/Label")), c.offText);
        EXPECT_FALSE(Prefs::GetBoolean(c.key, true));
        EXPECT_EQ(SpriteColor(In(std::string(c.button) + "/Background")), LobbyStyle::Hex(0xffffff7d));
        ASSERT_TRUE(ClickIn(c.button));
        EXPECT_EQ(Text(In(std::string(c.button) + "/Label")), c.onText);
        EXPECT_TRUE(Prefs::GetBoolean(c.key, false));
    }
}

TEST_F(SettingsTest, TheSoundTogglesSwitchTheSoundAndOnlyAnOnClickSounds) {
    SoundManager* sound = SoundManager::Instance();
    OpenSettings();
    // The music's switch is checked on the manager itself, as the label and the preference could
    // change without the sound following.
    ASSERT_TRUE(ClickIn("BGMButton"));
    EXPECT_FALSE(sound->isEnableBGM);
    ASSERT_TRUE(ClickIn("BGMButton"));
    EXPECT_TRUE(sound->isEnableBGM);

    StepFor(0.2f);  // past the repeat guard of earlier clicks
    // Removes the record of earlier clicks, so an entry found afterwards must come from this
    // press.
    sound->lastSFXPlayTime.erase("sys_button");
    ASSERT_TRUE(ClickIn("SFXButton"));
    // The switch takes effect before the click's own sound is due, which is why turning off is
    // silent and turning on is heard.
    EXPECT_FALSE(sound->isEnableSFX);
    EXPECT_FALSE(sound->lastSFXPlayTime.contains("sys_button")) << "switched off, the click is silent";
    StepFor(0.2f);
    ASSERT_TRUE(ClickIn("SFXButton"));
    EXPECT_TRUE(sound->isEnableSFX);
    ASSERT_TRUE(sound->lastSFXPlayTime.contains("sys_button"));
    // No step runs between the press and this check, so the recorded time has to be the current
    // one.
    EXPECT_FLOAT_EQ(sound->lastSFXPlayTime["sys_button"], engine::Time::time());
}

TEST_F(SettingsTest, SwitchingVibrationOnVibratesOnceAsATest) {
    // Stored as off beforehand, so the first press is the one that switches it on.
    Prefs::SetBoolean(PrefsKeys::Vibrate, false);
    // Refers to the device's live record, so the same variable shows the count before and after
    // each press.
    const std::vector<int>& vibrations = platform::Current().Device().Vibrations();
    OpenSettings();
    EXPECT_TRUE(vibrations.empty()) << "showing the toggle does not vibrate";
    ASSERT_TRUE(ClickIn("VibrateButton"));
    EXPECT_EQ(vibrations, std::vector<int>{100});
    ASSERT_TRUE(ClickIn("VibrateButton"));
    EXPECT_EQ(vibrations.size(), 1u) << "switching off does not vibrate";
}

// ---------------------------------------------------------------------------------------------
// Language

TEST_F(SettingsTest, TheLanguageListHasEveryLanguageWithTheOneInUseMarked) {
    OpenSettings();
    ASSERT_TRUE(ClickIn("LanguageTypeButton"));
    ASSERT_TRUE(Shown(kList));
    ASSERT_EQ(settings().languageTypeContainers.size(), 16u);
    // The index is used both as the row's place and as the enum's value, so the rows must follow
    // the order of LanguageType.
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        engine::GameObject* row = settings().languageTypeContainers[k].get();
        auto* select = row->GetComponent<LanguageTypeSelectButton>();
        // The enum's name is also the stored language and the end of the text key: 9 gives
        // "German" and "UI_LanguageType_German".
        const std::string name(engine::EnumName(static_cast<LanguageType>(k)));
        EXPECT_EQ(select->languageType, name);
        EXPECT_EQ(select->language->text(), StringDatabase::GetString("UI_LanguageType_" + name));
        EXPECT_EQ(select->selectedLanguage, k == 0);
        auto* button = row->GetComponent<engine::UIButton>();
        // The row in use can't be pressed, and only that one.
        EXPECT_EQ(button->isEnabled(), k != 0);
        if (k == 0) {
            EXPECT_EQ(button->normalSprite(), "lobbyButtonWhite");
            EXPECT_EQ(button->pressedSprite(), "lobbyButtonWhite_down");
            EXPECT_EQ(row->GetComponent<engine::UISprite>()->color(), LobbyStyle::Hex(0x00b4ffc8));
        }
    }
    ASSERT_TRUE(Click("UI Root/" + std::string(kList) + "/CloseButton"));
    // Lets the destruction of the rows finish before the grid's children are counted.
    Step();
    EXPECT_FALSE(Shown(kList));
    // The window's own list must be emptied along with the objects, or it would keep entries for
    // destroyed rows and show double the next time.
    EXPECT_TRUE(settings().languageTypeContainers.empty());
    EXPECT_EQ(settings().languageTypeGrid->transform().childCount(), 0u) << "the rows are destroyed";
}

TEST_F(SettingsTest, ChoosingTheLanguageInUseDoesNothingAndAnotherAsksFirst) {
    OpenSettings();
    settings().OnLanguageTypeSelect();
    // Looks the row up on each call, so no pointer to it is held across the dialogs and steps
    // between.
    auto row = [&](int k) { return settings().languageTypeContainers[k]->GetComponent<LanguageTypeSelectButton>(); };
    // Calls the handler directly, since the button of the language in use is disabled. The handler
    // must therefore refuse by itself.
    row(0)->OnChangelanguage();
    EXPECT_EQ(DialogCount(), 0);

    row(9)->OnChangelanguage();  // German
    ASSERT_EQ(DialogCount(), 1);
    EXPECT_EQ(DialogText(), StringDatabase::GetString("UI_LanguageChangeMsg"));
    Dialog()->OnCancel();
    // Gives the cancelled dialog time to go before the same row is chosen again.
    Step(2);
    // Cancelling must leave the stored language alone; the empty fallback shows that a value is
    // really stored.
    EXPECT_EQ(Prefs::GetString(PrefsKeys::Language, ""), "English");

    row(9)->OnChangelanguage();
    Dialog()->OnConfirm();
    Step();
    EXPECT_EQ(Prefs::GetString(PrefsKeys::Language, ""), "German");
    EXPECT_TRUE(OverlayShown()) << "the restart waits behind the overlay";
    // Long enough for the wait before the restart to run out, after which the first scene is
    // loaded again.
    StepFor(1.1f);
    EXPECT_EQ(SceneName(), "Intro");
    // The new language has to reach the running game too, not only the preference.
    EXPECT_EQ(GameManager::Instance()->defalutLanguage, LanguageType::German);
}

// ---------------------------------------------------------------------------------------------
// Cloud save and load

TEST_F(SettingsTest, CloudSaveAndLoadAskFirstAndBringTheOverlayDownWhenAnswered) {
    struct Case {
        const char* button;
        const char* title;
        const char* call;
    };
    // The name in brackets is the message the window wants back with the answer; both steps use
    // HideLoading, so one handler ends either of them.
    for (const Case& c : {Case{"Buttons/CloudSaveButton", "UI_CloudGameSaveTitle", "CloudSave(HideLoading)"},
                          Case{"Buttons/CloudLoadButton", "UI_CloudGameLoadTitle", "CloudLoad(HideLoading)"}}) {
        SCOPED_TRACE(c.button);
        services->calls.clear();
        // Set before the press, or the service would answer at once and the overlay could not be
        // seen.
        services->holdCloudAnswers = true;
        OpenSettings();
        ASSERT_TRUE(ClickIn(c.button));
        ASSERT_EQ(DialogCount(), 1);
        EXPECT_EQ(Dialog()->titleLabel->text(), StringDatabase::GetString(c.title));
        Dialog()->OnConfirm();
        Step();
        // Exactly one call shows that the confirmation reached the cloud once and nothing else
        // did.
        EXPECT_EQ(services->calls, std::vector<std::string>{c.call});
        EXPECT_TRUE(OverlayShown());
        // The answer came while the overlay showed: it brings it down and reads the save time.
        profile().SetSaveDateTime(Common::NowTime());
        // Sends the message inside this call, so the overlay can be checked without a step.
        services->AnswerHeldCloud();
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(Shown(In("LastSaveTimeLabel")));

        // A late answer, after the overlay hid itself on its timeout, does not bring it back.
        ASSERT_TRUE(ClickIn(c.button));
        Dialog()->OnConfirm();
        Step();
        // Hides the overlay by hand in place of waiting for the timeout.
        lobby()->ShowLoading(false);
        // The same HideLoading message now finds the overlay already down, so its handler may only
        // hide and must not switch it over.
        services->AnswerHeldCloud();
        EXPECT_FALSE(OverlayShown());
    }
}

TEST_F(SettingsTest, OfflineTheNetworkStepsOnlySaySo) {
    OpenSettings();
    // Cut only after the lobby has opened, so just the window's own steps meet the missing
    // network.
    platform::Current().Network().SetReachable(false);
    profile().userUUID = "ABCDEFGHIJKLMNOPQR";
    services->signedIn = false;
    // The sign-in state changed after the window was filled; without this the button would still
    // be hidden and could not be pressed.
    settings().UpdateGoogleLoginButton();
    for (const char* button : {"Buttons/CloudSaveButton", "Buttons/CloudLoadButton", "Buttons/GoogleLoginButton"}) {
        SCOPED_TRACE(button);
        services->calls.clear();
        ASSERT_TRUE(ClickIn(button));
        ASSERT_EQ(DialogCount(), 1);
        EXPECT_EQ(DialogText(), StringDatabase::GetString("SYSTEM_MSG_UnableConnectNetwork"));
        // The network check has to come before the service is called, so nothing may be recorded
        // here.
        EXPECT_TRUE(services->calls.empty());
        EXPECT_FALSE(OverlayShown());
        // Closes the message, so the next round's count of one dialog is its own.
        Dialog()->OnConfirm();
        Step(2);
    }
    // The network belongs to the platform shared by the tests, so it is put back.
    platform::Current().Network().SetReachable(true);
}

// ---------------------------------------------------------------------------------------------
// Sign-in, consent and links

TEST_F(SettingsTest, TheSignInButtonShowsUntilThePlayerIsSignedIn) {
    // Set before the opening, which decides whether the button shows.
    services->signedIn = false;
    OpenSettings();
    ASSERT_TRUE(Shown(In("Buttons/GoogleLoginButton")));
    EXPECT_EQ(Text(In("Buttons/GoogleLoginButton/Label")), "Sign In");
    EXPECT_EQ(SpriteColor(In("Buttons/GoogleLoginButton/Background")), LobbyStyle::Hex(0xd49900ff));
    ASSERT_TRUE(ClickIn("Buttons/GoogleLoginButton"));
    // The scripted service counts the player as signed in from this call on, which is what lets
    // the button disappear right after the press.
    EXPECT_EQ(services->calls, std::vector<std::string>{"LoginCheck(StartGoogleLoginCloudSave)"});
    EXPECT_FALSE(Shown(In("Buttons/GoogleLoginButton")));
    // The buttons below move up into its place.
    EXPECT_FLOAT_EQ(Find(In("Buttons/CloudSaveButton"))->transform().localPosition().y, 0.0f);

    services->calls.clear();
    // The window has to look at the sign-in state itself, even when its button is not the way in.
    settings().OnGoogleLoginOut();
    EXPECT_TRUE(services->calls.empty()) << "already signed in";
    settings().GoogleLogout();
    EXPECT_EQ(services->calls, std::vector<std::string>{"LogOut(GoogleLogoutComplete)"});
    // The scripted LogOut leaves the player signed in, so the button has no reason to return.
    EXPECT_FALSE(Shown(In("Buttons/GoogleLoginButton")));
}

TEST_F(SettingsTest, ACloudStepThatSignedThePlayerInHidesTheSignInButton) {
    services->signedIn = false;
    services->holdCloudAnswers = true;
    OpenSettings();
    ASSERT_TRUE(Shown(In("Buttons/GoogleLoginButton")));
    ASSERT_TRUE(ClickIn("Buttons/CloudSaveButton"));
    Dialog()->OnConfirm();
    Step();
    services->signedIn = true;  // the save asked for the sign-in itself
    // The answer does more than drop the overlay: it also reads the sign-in state again. The state
    // must therefore change before this line.
    services->AnswerHeldCloud();
    EXPECT_FALSE(Shown(In("Buttons/GoogleLoginButton")));
}

TEST_F(SettingsTest, TheConsentFormKeepsTheOverlayUpUntilItCloses) {
    services->consentRegion = true;
    OpenSettings();
    ASSERT_TRUE(ClickIn("Buttons/GDPRCheckButton"));
    EXPECT_EQ(services->calls, std::vector<std::string>{"ShowConsentForm"});
    EXPECT_TRUE(OverlayShown());
    // Checked first, because calling an empty std::function throws.
    ASSERT_TRUE(services->heldConsentForm);
    // Stands for the player closing the form; the overlay comes down within the callback, with no
    // step needed.
    services->heldConsentForm();
    EXPECT_FALSE(OverlayShown());
}

TEST_F(SettingsTest, TheLinkButtonsOpenTheMakersPages) {
    OpenSettings();
    struct Case {
        const char* button;
        std::string_view url;
    };
    for (const Case& c : {Case{"BottomButtons/FaceBookButton", SettingContainer::kFanPageUrl},
                          Case{"BottomButtons/DeveloperButton", PlatformToolsManager::kDeveloperStoreUrl},
                          Case{"BottomButtons/HelpButton", SettingContainer::kHelpCentreUrl}}) {
        ASSERT_TRUE(ClickIn(c.button));
        // Guards the call to back() below, which needs at least one entry.
        ASSERT_FALSE(Urls().empty());
        EXPECT_EQ(Urls().back(), c.url) << c.button;
    }
    // The button for this page is hidden, so its handler is called directly.
    settings().OnMoveQuorvexYoutube();
    EXPECT_EQ(Urls().back(), SettingContainer::kVideoChannelUrl);
    // Goes over each address requested in this test, so a page the platform's opener would turn
    // down fails here.
    for (const std::string& url : Urls()) EXPECT_TRUE(platform::UrlOpener::IsAccepted(url)) << url;
}

TEST_F(SettingsTest, MoreGamesGoesThroughTheLobby) {
    OpenSettings();
    ASSERT_TRUE(ClickIn("Buttons/MoreGameButton"));
    // Gives the lobby's own handling of the button time to run before the requests are read.
    Step(2);
    // With no games on offer the lobby opens the maker's store page.
    ASSERT_FALSE(Urls().empty());
    // Opening a page must not leave the overlay covering the window.
    EXPECT_FALSE(OverlayShown());
}

// ---------------------------------------------------------------------------------------------
// The hidden test buttons

TEST_F(SettingsTest, TheTestButtonsStayHidden) {
    OpenSettings();
    EXPECT_FALSE(Shown(In("DebugButtonGroup")));
    // Closes and opens the window again, so a group that only appears on a later opening is caught
    // too.
    ASSERT_TRUE(ClickIn("CloseButton"));
    ASSERT_TRUE(Click("UI Root/TopLeftAnchor/SettingButton"));
    EXPECT_FALSE(Shown(In("DebugButtonGroup")));
}

#ifdef NDEBUG
TEST_F(SettingsTest, APlayersBuildHasNoTestButtonThatGrantsOrResets) {
    // Above zero, so a reset of the stages would be seen.
    profile().currentStageIndex = 3;
    OpenSettings();
    // Sent by name and not called, so the test compiles whether or not the window has these
    // methods in this build.
    for (const char* method : {"OnAddCash", "OnAddGold", "OnAllStageClear", "OnInitStage"})
        Find(kWindow)->SendMessage(method);
    EXPECT_EQ(profile().cash, 0);
    EXPECT_EQ(profile().gold, 0);
    EXPECT_EQ(profile().currentStageIndex, 3);
}
#else
TEST_F(SettingsTest, ADevelopersBuildHasTheTestButtons) {
    OpenSettings();
    settings().OnAddCash();
    settings().OnAddGold();
    // Read back from storage each time, so the buttons are shown to save what they grant.
    EXPECT_EQ(StoredProfile().cash, 100000);
    EXPECT_EQ(StoredProfile().gold, 100000);
    EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), "100,000");
    settings().OnAllStageClear();
    // The index ends at the number of stages, the state of a player who has cleared each one.
    EXPECT_EQ(StoredProfile().currentStageIndex, static_cast<int>(GameDataBase::GetInstance().stageDatase.size()));
    // Clearing fills the medals from the front, and the reset below must reach the back; there
    // Size stands for no medal.
    EXPECT_EQ(StoredProfile().currentMedalTypes.front(), MedalType::Mark_BronzeSkull);
    settings().OnInitStage();
    EXPECT_EQ(StoredProfile().currentStageIndex, 0);
    EXPECT_EQ(StoredProfile().currentMedalTypes.back(), MedalType::Size);
    settings().MultiAIWait5Sec();
    EXPECT_EQ(DialogText(), "Multi AI play wait time \n 5 second changed");
    // Checked on the port's rival as well, since the dialog alone would not prove the change.
    EXPECT_EQ(Port<VersusAiRival>::Get().multiAIWaitingTime, 5);
    // The shared teardown does not reset this port, so the test does it, or the shorter wait would
    // carry over to later tests.
    Port<VersusAiRival>::Install(nullptr);
}
#endif

}  // namespace
}  // namespace game::testing
