/*
 * Runs the settings window: player id, version, language, cloud save, sign-in, consent and the
 * reward claim. Initialize lends it a loading overlay and shows it, and OnEnable rebuilds the
 * visible state from the profile, Common and the ports. Cloud, consent and reward tasks follow one
 * pattern: a handler raises the overlay, hands over a method name or callback, and the answer
 * lowers the overlay again. ShowUserId must have run before a reward claim, because the claim
 * sends the short id it leaves in csUserUUID.
 */
#include "lobby/setting_container.h"

#include <ctime>

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/ad_consent.h"
#include "foundation/ports/cloud_storage.h"
#include "foundation/ports/sign_in.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/text/string_database.h"
#include "foundation/util/debug.h"
#include "foundation/util/ui_helper.h"
#include "lobby/language_type_select_button.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/support_reward_claim.h"

namespace game {

namespace {

constexpr engine::Color kLoginBackground = LobbyStyle::Hex(0xd49900ff);

std::string Text(std::string_view key) { return StringDatabase::GetString(key); }

UserInfo& Profile() { return *Common::mainUserInfo; }

// "yyyy -MM-dd HH:mm:ss" in local time: the year, a space, then a hyphen.
std::string LastSaveText(DateTime savedAt) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(savedAt);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    // 5 March 2024, 07:08:09 gives "2024 -03-05 07:08:09", which is 20 characters and the closing
    // zero, well within the 32 of the buffer.
    std::strftime(text, sizeof text, "%Y -%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

void SettingContainer::Awake() {
    languageTypeContainers.clear();
    // Awake runs once, ahead of OnEnable: the debug buttons start hidden, and the consent button
    // shows only where the consent port reports the EU.
    SetShown(debugButtonGroup.get(), false);
    SetShown(gdprCheckButton.get(), Port<AdConsent>::Get().isEU());
}

void SettingContainer::OnEnable() {
    SetShown(gameRating.get(), Common::GetSystemLanguage() == LanguageType::Korean);
    if (auto* panel = GetComponent<engine::UIPanel>()) panel->SetAlpha(0);
    UIHelper::ResetForwardTweener(&gameObject(), false);
    const PlatformToolsManager* tools = PlatformToolsManager::Instance();
    if (clientVersionLabel) clientVersionLabel->SetText("VER." + tools->clientVersion + " " + tools->clientVersionCode);
    // The enum's name completes the text key, so Korean reads UI_LanguageType_Korean; a new
    // language needs a text under its own name.
    if (languageTypeDescLabel)
        languageTypeDescLabel->SetText(
            Text("UI_LanguageType_" + std::string(engine::EnumName(Common::GetSystemLanguage()))));
    // A language list left open when the window was hidden is closed here and its rows are
    // destroyed.
    if (IsShown(languageTypeSelect.get())) OnCloseLanguageTypeSelect();
    ShowUserId();
    SetShown(googleLoginButton.get(), true);
    UpdateGoogleLoginButton();
    UpdateLastSaveTime();
    if (bottomButtuns) {
        SetShown(Child(bottomButtuns->gameObject(), "FaceBookButton"), true);
        SetShown(Child(bottomButtuns->gameObject(), "YoutubeButton"), false);
        // The grid is laid out after its buttons are switched, since the layout has to match which
        // ones show.
        bottomButtuns->Reposition();
    }
    if (buttuns) buttuns->Reposition();
}

void SettingContainer::ShowUserId() {
    UserInfo& user = Profile();
    // A profile without an id takes the device's and is saved at once, so later openings find the
    // same id.
    if (user.userUUID.empty()) {
        user.userUUID = PlatformToolsManager::Instance()->GetDeviceUUID();
        user.SaveData();
    }
    userUUID = user.userUUID;
    // A shorter id than usual is shown whole.
    csUserUUID = userUUID.size() > kShortUserIdLength ? userUUID.substr(userUUID.size() - kShortUserIdLength) : userUUID;
    // csUserUUID is set even without the button, as the reward claim sends it. With a short length
    // of 8, a 36-character id would show its characters from position 28 on.
    if (userUUIDButton)
        if (engine::UILabel* label = ChildLabel(*userUUIDButton, "UserUUIDLabel")) label->SetText("User ID : " + csUserUUID);
}

void SettingContainer::Initialize(engine::GameObject* overlay) {
    // A null overlay keeps the one from before. It is set before showing, so it is in place when
    // OnEnable runs.
    if (overlay) loadingObject = overlay;
    SetShown(&gameObject(), true);
}

void SettingContainer::OnClickCloseSetting() {
    // The overlay is only borrowed; after closing, ShowLoading has nothing to switch until
    // Initialize brings one again.
    loadingObject = nullptr;
    SetShown(&gameObject(), false);
    SoundManager::Instance()->PlaySFX("sys_back_button");
}

void SettingContainer::ShowLoading(bool shown) { SetShown(loadingObject.get(), shown); }

// The completion method named to cloud save and load. Save time and button are read afresh, so the
// window shows the state after the transfer.
void SettingContainer::HideLoading() {
    ShowLoading(false);
    UpdateLastSaveTime();
    UpdateGoogleLoginButton();
}

void SettingContainer::UpdateLastSaveTime() {
    if (!lastSaveTimeLabel) return;
    const DateTime savedAt = Profile().GetSaveDateTime();
    // The minimum date stands for a profile without a save time; the label is then hidden instead
    // of showing that date.
    const bool saved = savedAt != DateTimeMinValue();
    SetShown(&lastSaveTimeLabel->gameObject(), saved);
    if (saved) lastSaveTimeLabel->SetText(Debug::Format(Text("UI_LastSaveDate"), {LastSaveText(savedAt)}));
}

// ---------------------------------------------------------------------------------------------
// Cloud save and load

void SettingContainer::OnGameCloudSave() {
    // The transfer does not start here: the question's confirmation calls StartGameCloudSave by
    // name.
    AskWhenOnline("UI_CloudGameSaveTitle", "UI_CloudGameSaveDesc", &gameObject(), "StartGameCloudSave");
}

void SettingContainer::StartGameCloudSave() {
    // The overlay goes up before the request, so an answer given during the call can still lower
    // it.
    ShowLoading(true);
    Port<CloudStorage>::Get().CloudSave(&gameObject(), "HideLoading", false);
}

void SettingContainer::OnGameCloudLoad() {
    AskWhenOnline("UI_CloudGameLoadTitle", "UI_CloudGameLoadDesc", &gameObject(), "StartGameCloudLoad");
}

void SettingContainer::StartGameCloudLoad() {
    ShowLoading(true);
    Port<CloudStorage>::Get().CloudLoad(&gameObject(), "HideLoading");
}

// ---------------------------------------------------------------------------------------------
// Language

void SettingContainer::OnLanguageTypeSelect() {
    SetShown(languageTypeSelect.get(), true);
    if (!languageTypeGrid) return;
    std::vector<int> languages;
    // A row's key is the enum value itself, which the cast below turns back; this needs values
    // that run from 0 without gaps.
    for (int k = 0; k < engine::EnumCount<LanguageType>(); ++k) languages.push_back(k);
    languageTypeContainers.clear();
    FillRows(*languageTypeGrid, languageTypeSelectButtonPrefab.get(), languages, [this](engine::GameObject& row, int k) {
        // The row is given the enum's name, which comes back as OnChangelanguage's argument and is
        // what the preferences store.
        if (auto* button = row.GetComponent<LanguageTypeSelectButton>())
            button->SetData(std::string(engine::EnumName(static_cast<LanguageType>(k))), &gameObject(),
                            "OnChangelanguage");
        languageTypeContainers.push_back(&row);
    });
    if (languageTypeScrollView) languageTypeScrollView->ResetPosition();
}

void SettingContainer::OnCloseLanguageTypeSelect() {
    SetShown(languageTypeSelect.get(), false);
    // A row may have been destroyed already, so each pointer is tested first.
    for (engine::Ptr<engine::GameObject>& row : languageTypeContainers)
        if (row) engine::Destroy(row.get());
    languageTypeContainers.clear();
}

void SettingContainer::OnChangelanguage(std::string languageType) {
    // Stored before the restart, so the new run can start with the choice.
    Prefs::SetString(PrefsKeys::Language, languageType);
    GameManager::Instance()->GameRestart();
}

// ---------------------------------------------------------------------------------------------
// Sign-in

void SettingContainer::UpdateGoogleLoginButton() {
    const bool signedIn = Port<SignIn>::Get().IsSignedIn();
    if (engine::GameObject* button = googleLoginButton.get()) {
        if (engine::GameObject* background = Child(*button, "Background"))
            if (auto* sprite = background->GetComponent<engine::UISprite>()) sprite->SetColor(kLoginBackground);
        // Colour and text are set in both states, but only a signed-out player sees the button.
        if (engine::UILabel* label = ChildLabel(*button, "Label"))
            label->SetText(Text(signedIn ? "UI_GoogleLogout" : "UI_GoogleLogin"));
        SetShown(button, !signedIn);
    }
    if (buttuns) buttuns->Reposition();
}

void SettingContainer::OnGoogleLoginOut() {
    // The sign-in test comes first, so a signed-in player triggers no network check.
    if (Port<SignIn>::Get().IsSignedIn() || !RequireNetwork()) return;
    Port<SignIn>::Get().LoginCheck(loadingObject.get(), &gameObject(), "StartGoogleLoginCloudSave", true);
}

void SettingContainer::StartGoogleLoginCloudSave() {
    // Asks the port again instead of taking the login as done; one that did not succeed leaves the
    // button alone. No cloud save starts here.
    if (Port<SignIn>::Get().IsSignedIn()) UpdateGoogleLoginButton();
}

void SettingContainer::GoogleLogout() {
    // The button is refreshed only through the completion method, when the port can report the new
    // state.
    Port<SignIn>::Get().LogOut(loadingObject.get(), &gameObject(), "GoogleLogoutComplete");
}

void SettingContainer::GoogleLogoutComplete() { UpdateGoogleLoginButton(); }

// ---------------------------------------------------------------------------------------------
// Consent and the maker's pages

void SettingContainer::OnClickGDPRButton() {
    ShowLoading(true);
    // The consent form may outlive this window; the callback then finds a null pointer and does
    // nothing.
    engine::Ptr<SettingContainer> self = this;
    Port<AdConsent>::Get().Show([self] {
        if (SettingContainer* window = self.get()) window->OnAgreeGDPR();
    });
}

void SettingContainer::OnAgreeGDPR() { ShowLoading(false); }

void SettingContainer::OnMoveQuorvex() { OpenPage(PlatformToolsManager::kDeveloperStoreUrl); }

void SettingContainer::OnMoveQuorvexFanButton() { OpenPage(kFanPageUrl); }

void SettingContainer::OnMoveQuorvexYoutube() { OpenPage(kVideoChannelUrl); }

void SettingContainer::OnZenDeskURLOpen() { OpenPage(kHelpCentreUrl); }

void SettingContainer::OnMoreGame() {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->OnClickMoreGame();
}

// ---------------------------------------------------------------------------------------------
// The maker's reward claim

void SettingContainer::OnSupportPopUp() {
    ShowDialog("UI_QuorvexReward", Text("UI_QuorvexRewardDesc"), &gameObject(), "OnSendQuorvexRewardCheck",
               PopupType::MB_OKCancle, Text("UI_QuorvexRewardCheck"));
}

void SettingContainer::OnSendQuorvexRewardCheck() {
    // The last result is cleared first, so an old amount does not stand while the new claim is
    // under way.
    supportRewardRequest = 0;
    ShowLoading(true);
    const GameDataBase& data = GameDataBase::GetInstance();
    engine::Ptr<SettingContainer> self = this;
    // The window holds the request until OnRewardReply resets it. Capturing self instead of this
    // lets the callback notice that the window has gone.
    supportRequest_ = SupportRewardClaim::Send(data.quorvexGameID_URL, csUserUUID, data.quorvexGameID,
                                               [self](const platform::HttpResult& reply) { OnRewardReply(self, reply); });
}

// The window may be null here, because the reward goes to the profile and not to the window. A
// reward of 50 stores 50 in supportRewardRequest, passes 50 to SetUserCash and puts 50 in the
// message; without a reward the field becomes 0 and the fail dialog shows.
void SettingContainer::OnRewardReply(engine::Ptr<SettingContainer> window, const platform::HttpResult& reply) {
    std::string why;
    const std::optional<int> reward = SupportRewardClaim::Reward(reply, &why);
    if (SettingContainer* settings = window.get()) {
        settings->supportRequest_.reset();
        settings->ShowLoading(false);
        settings->supportRewardRequest = reward.value_or(0);
    }
    if (!reward) {
        // A plain "nothing for you" (0 or less) is no fault; a failed request or a reply that is no
        // such number is.
        if (!why.empty()) Debug::LogError("The support reward claim failed: " + why);
        ShowDialog("UI_QuorvexRewardFailTitle", Text("UI_QuorvexRewardFailDesc"));
        return;
    }
    if (Common::mainUserInfo) Profile().SetUserCash(*reward, "QuorvexReward");
    // Comes after the cash, so the lobby shows the new amount.
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->UpdateUserInfo();
    ShowDialog("UI_QuorvexRewardSuccessTitle", Debug::Format(Text("UI_QuorvexRewardSuccessDesc"), {std::to_string(*reward)}));
}

// ---------------------------------------------------------------------------------------------

void SettingContainer::Describe(engine::TypeInfo<SettingContainer>& t) {
    // Names given here match the strings this class passes as callbacks, such as HideLoading and
    // StartGameCloudSave; renaming a method means changing both places.
    t.Field("languageTypeDescLabel", &SettingContainer::languageTypeDescLabel)
        .Field("lastSaveTimeLabel", &SettingContainer::lastSaveTimeLabel)
        .Field("clientVersionLabel", &SettingContainer::clientVersionLabel)
        .Field("languageTypeButton", &SettingContainer::languageTypeButton)
        .Field("googleLoginButton", &SettingContainer::googleLoginButton)
        .Field("supportButton", &SettingContainer::supportButton)
        .Field("userUUIDButton", &SettingContainer::userUUIDButton)
        .Field("languageTypeSelect", &SettingContainer::languageTypeSelect)
        .Field("languageTypeSelectButtonPrefab", &SettingContainer::languageTypeSelectButtonPrefab)
        .Field("debugButtonGroup", &SettingContainer::debugButtonGroup)
        .Field("gdprCheckButton", &SettingContainer::gdprCheckButton)
        .Field("languageTypeScrollView", &SettingContainer::languageTypeScrollView)
        .Field("languageTypeGrid", &SettingContainer::languageTypeGrid)
        .Field("bottomButtuns", &SettingContainer::bottomButtuns)
        .Field("buttuns", &SettingContainer::buttuns)
        .Field("gameRating", &SettingContainer::gameRating)
        .Field("isViewFacebookButton", &SettingContainer::isViewFacebookButton)
        .Method("OnClickCloseSetting", &SettingContainer::OnClickCloseSetting)
        .Method("HideLoading", &SettingContainer::HideLoading)
        .Method("OnGameCloudSave", &SettingContainer::OnGameCloudSave)
        .Method("StartGameCloudSave", &SettingContainer::StartGameCloudSave)
        .Method("OnGameCloudLoad", &SettingContainer::OnGameCloudLoad)
        .Method("StartGameCloudLoad", &SettingContainer::StartGameCloudLoad)
        .Method("OnLanguageTypeSelect", &SettingContainer::OnLanguageTypeSelect)
        .Method("OnCloseLanguageTypeSelect", &SettingContainer::OnCloseLanguageTypeSelect)
        .Method("OnChangelanguage", &SettingContainer::OnChangelanguage)
        .Method("OnGoogleLoginOut", &SettingContainer::OnGoogleLoginOut)
        .Method("StartGoogleLoginCloudSave", &SettingContainer::StartGoogleLoginCloudSave)
        .Method("GoogleLogout", &SettingContainer::GoogleLogout)
        .Method("GoogleLogoutComplete", &SettingContainer::GoogleLogoutComplete)
        .Method("OnClickGDPRButton", &SettingContainer::OnClickGDPRButton)
        .Method("OnMoveQuorvex", &SettingContainer::OnMoveQuorvex)
        .Method("OnMoveQuorvexFanButton", &SettingContainer::OnMoveQuorvexFanButton)
        .Method("OnMoveQuorvexYoutube", &SettingContainer::OnMoveQuorvexYoutube)
        .Method("OnZenDeskURLOpen", &SettingContainer::OnZenDeskURLOpen)
        .Method("OnMoreGame", &SettingContainer::OnMoreGame)
        .Method("OnSupportPopUp", &SettingContainer::OnSupportPopUp)
        .Method("OnSendQuorvexRewardCheck", &SettingContainer::OnSendQuorvexRewardCheck);
#ifndef NDEBUG
    // Registered only in builds without NDEBUG, so in other builds these names are not in the
    // type's table.
    t.Method("OnInitStage", &SettingContainer::OnInitStage)
        .Method("OnAllStageClear", &SettingContainer::OnAllStageClear)
        .Method("OnAddCash", &SettingContainer::OnAddCash)
        .Method("OnAddGold", &SettingContainer::OnAddGold)
        .Method("MultiAIWait1Sec", &SettingContainer::MultiAIWait1Sec)
        .Method("MultiAIWait5Sec", &SettingContainer::MultiAIWait5Sec)
        .Method("MultiAIWait10Sec", &SettingContainer::MultiAIWait10Sec);
#endif
}

}  // namespace game
