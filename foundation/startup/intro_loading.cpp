/*
 * Takes the player from the start-up scene to the lobby. Awake prepares the platform tools, screen
 * fit and frame rate; Start opens the preferences and the start-up texts. A chain of coroutines
 * follows: StartLoading shows the intro and, where needed, the agreement, OnCheckGDPR asks for
 * consent, and its callback leads to GameLoadingStart, with LoadingText animating beside it. The
 * order matters: game data comes before the profile, and the profile before the lobby. A failure
 * in the start-up texts or game data stops the chain and leaves the rest to FatalError.
 */
#include "foundation/startup/intro_loading.h"

#include <cmath>

#include "engine/input/input.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/ad_consent.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/more_games.h"
#include "foundation/ports/rewarded_videos.h"
#include "foundation/ports/sign_in.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_room.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/fatal_error.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/text/local_string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/number_format.h"
#include "foundation/util/vx_util.h"
#include "platform/platform.h"

namespace game {

namespace {
constexpr float kIntroSeconds = 2.0f;
constexpr float kStepSeconds = 0.5f;
constexpr int kTargetFrameRate = 35;
// The progress at which a load held back from activation stops.
constexpr float kHeldLoadProgress = 0.9f;
}  // namespace

void IntroLoading::Awake() {
    // Zero means no size was set on the component. The size kept here is what Update compares with
    // to notice a foldable being opened or closed.
    if (defaultWidth == 0) defaultWidth = static_cast<float>(engine::Screen::width());
    if (defaultHeight == 0) defaultHeight = static_cast<float>(engine::Screen::height());
    if (gameRatingTexture) gameRatingTexture->SetActive(false);
    // Multi-touch is always on in this engine.
    PlatformToolsManager* tools = PlatformToolsManager::Instance();
    // Comes before the reads of the country code and the version text below, which both go through
    // these tools.
    tools->Initialize();
    Port<AnalyticsEvents>::Get().Initialize();
    // Must run before the background is scaled, since it sets the fitWidth flag that the next line
    // tests.
    FitScreen(kFitWidthRatio);
    if (BG && uiRoot && uiRoot->fitWidth) BG->transform().SetLocalScale(engine::Vector3::one() * kWideBackgroundScale);
    // Fills Common::userCountryCode, which GameLoadingStart later puts into the profile.
    Common::GetGDPRCountryCode();
    if (introUIGroup) introUIGroup->SetActive(false);
    if (initLoadingUIGroup) initLoadingUIGroup->SetActive(false);
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    if (versionLabel) versionLabel->SetText("VER." + tools->clientVersion + " " + tools->clientVersionCode);
}

void IntroLoading::Start() {
    // The preferences come first because GetSystemLanguage below reads the stored language and may
    // write it.
    Prefs::Initialize();
    Port<SignIn>::Get().Initialize();
    try {
        LocalStringDatabase::Initialize(Common::GetSystemLanguage());
    } catch (const std::exception& e) {
        // Every text of this scene comes from that table.
        FatalError::Raise(e.what());
        // Leaves without starting the coroutine, so nothing loads behind the error dialog.
        return;
    }
    StartCoroutine(StartLoading());
}

// Exactly one of the two fits is on afterwards: width for a screen taller than the ratio, height
// otherwise. The casts matter: 1920 / 1080 is 1.78 as floats but 1 in whole numbers.
void IntroLoading::FitScreen(float fitWidthRatio) {
    if (!uiRoot) return;
    const bool tall = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) > fitWidthRatio;
    uiRoot->fitWidth = tall;
    uiRoot->fitHeight = !tall;
}

void IntroLoading::Update() {
    // OnResetScreen stores the new size, so this fires once per change and not on every frame
    // after it.
    if (PlatformToolsManager::Instance()->isGalaxyfoldable &&
        ((defaultWidth > 0 && defaultWidth != static_cast<float>(engine::Screen::width())) ||
         (defaultHeight > 0 && defaultHeight != static_cast<float>(engine::Screen::height()))))
        OnResetScreen();
    // The back key is handled here only while the agreement is on screen.
    if (applyTextDialog && applyTextDialog->activeInHierarchy() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnBackKey();
}

void IntroLoading::OnBackKey() {
    // A dialog that is already open gets the key itself, so a second press does not stack another
    // quit dialog on the first.
    if (auto* dialog = engine::FindObjectOfType<PopupDialogController>()) {
        dialog->AndroidBackKey();
        return;
    }
    SoundManager::Instance()->PlaySFX("sys_back_button");
    // The dialog is given this object and the method's name as text, so "OnConfirmApplicationQuit"
    // must stay the same here and in Describe.
    PopupDialogController::Create(LocalStringDatabase::GetString("SYSTEM_MSG_ApplicationQuitTitle"),
                                  LocalStringDatabase::GetString("SYSTEM_MSG_ApplicationQuitMsg"), PopupType::MB_OKCancle,
                                  &gameObject(), "OnConfirmApplicationQuit", "",
                                  LocalStringDatabase::GetString("SYSTEM_MSG_Confirm"), false,
                                  LocalStringDatabase::GetString("SYSTEM_MSG_Cancel"));
}

void IntroLoading::OnResetScreen() {
    // The new size is recorded first; otherwise Update would see the same change again on the next
    // frame.
    defaultWidth = static_cast<float>(engine::Screen::width());
    defaultHeight = static_cast<float>(engine::Screen::height());
    FitScreen(kFoldableFitWidthRatio);
    // The anchors were placed for the old screen shape and are reset once the new fit is set.
    if (uiRoot) VxUtil::ResetUiAnchors(&uiRoot->gameObject());
}

// Works on the caller's own flag through the reference. When both boxes are ticked the agreement
// is stored, which releases the wait in StartLoading; unticking one later does not take the stored
// value back.
void IntroLoading::ToggleAgreement(bool& flag, engine::GameObject* checkMark) {
    flag = !flag;
    if (checkMark) checkMark->SetActive(flag);
    if (isTopEnable && isBottomEnable) Prefs::SetBoolean(PrefsKeys::ApplyPrivate, true);
}

void IntroLoading::OnApplyPrivateTop() { ToggleAgreement(isTopEnable, topSelected.get()); }

void IntroLoading::OnApplyPrivateBottom() { ToggleAgreement(isBottomEnable, bottomSelected.get()); }

void IntroLoading::ShowSplash() { StartCoroutine(StartLoading()); }

// Shows the intro for two seconds, then the loading group, and holds there until the agreement is
// stored if one is needed. On later runs the stored preference lets the player straight through.
engine::Co IntroLoading::StartLoading() {
    if (introUIGroup) introUIGroup->SetActive(true);
    co_await engine::WaitForSeconds(kIntroSeconds);
    if (introUIGroup) introUIGroup->SetActive(false);
    if (initLoadingUIGroup) initLoadingUIGroup->SetActive(true);
    // Follows the chosen UI language, while the agreement below follows the device locale: a
    // Korean device set to English shows no rating picture but still asks for the agreement.
    if (gameRatingTexture) gameRatingTexture->SetActive(Common::GetSystemLanguage() == LanguageType::Korean);

    if (Common::GetDeviceLangByAds() == "kr" && !Prefs::GetBoolean(PrefsKeys::ApplyPrivate, false)) {
        if (applyTextDialog) applyTextDialog->SetActive(true);
        while (!Prefs::GetBoolean(PrefsKeys::ApplyPrivate, false)) co_await engine::NextFrame();
    }
    // Also hides a dialog that the scene may have left active when no agreement was needed.
    if (applyTextDialog) applyTextDialog->SetActive(false);
    OnCheckGDPR();
    co_await engine::NextFrame();
}

void IntroLoading::OnCheckGDPR() {
    // The answer may come after this scene is gone, so the callback holds a weak handle instead of
    // a bare this.
    engine::Ptr<IntroLoading> self = this;
    // Without consent the game still loads, and asks its ads as non-personalised.
    Port<AdConsent>::Get().OnCheck([self](bool) {
        // Null once the component has been destroyed; the late answer is then dropped.
        if (IntroLoading* intro = self.get()) intro->StartCoroutine(intro->OnAgreeGDPR());
    });
}

engine::Co IntroLoading::OnAgreeGDPR() {
    co_await engine::WaitForSeconds(1.0f);
    // Both coroutines run side by side: this one only animates the caption while the other does
    // the loading.
    StartCoroutine(LoadingText());
    StartCoroutine(GameLoadingStart());
}

void IntroLoading::ShowLoadingStep(const char* key) {
    if (loadingLabelDesc) loadingLabelDesc->SetText(LocalStringDatabase::GetString(key));
}

// Runs the loading steps in a fixed order, with a caption for most of them. The waits between
// steps give the screen frames in which to draw the captions, as much of the work itself blocks.
engine::Co IntroLoading::GameLoadingStart() {
    co_await engine::WaitForSeconds(1.0f);

    SoundManager* sound = SoundManager::Instance();
    sound->InitializeBGM();
    // Music that is already playing is left alone instead of being started over.
    if (!sound->IsPlayBGM()) sound->PlayBGM(BGMSound::bgm_mainlobby);
    ShowLoadingStep("Intro_Loading2");
    try {
        // Must precede the creation of the profile, whose per-stage arrays take their length from
        // the loaded stages.
        GameDataBase::GetInstance().LoadData();
    } catch (const std::exception&) {
        co_return;  // the load has raised it as the fatal error
    }
    ShowLoadingStep("Intro_Loading3");
    ShowLoadingStep("Intro_Loading4");
    co_await Port<MoreGames>::Get().Initialize();
    co_await engine::WaitForSeconds(kStepSeconds);

    ShowLoadingStep("Intro_Loading5");
    // The new profile is installed before LoadData, which loads into Common::mainUserInfo and not
    // into a separate result.
    Common::mainUserInfo = std::make_shared<UserInfo>();
    Common::mainUserInfo->LoadData();
    co_await engine::WaitForSeconds(kStepSeconds);

    ShowLoadingStep("Intro_Loading6");
    co_await engine::WaitForSeconds(kStepSeconds);

    Common::GetCountryCode();
    co_await engine::WaitForSeconds(kStepSeconds);

    Common::mainUserInfo->countryCode = Common::userCountryCode;
    ShowLoadingStep("Intro_Loading7");
    // The returned prefab is not used here; the call brings it in ahead of its first use.
    Common::ResourceLoad<engine::GameObject>(std::string("Prefabs/BulletHole/default_bullethole_") + "0");
    ShowLoadingStep("Intro_Loading8");
    SoundManager::Instance()->PreloadSFX("std_target_default");
    Port<RewardedVideos>::Get().Initialize();
    Port<VersusAiRival>::Get().Initialize();
    Port<VersusRoom>::Get().Init();
    Port<AnalyticsEvents>::Get().LogAppEvent("Load_OK", "Complete Loading", "", true);
    co_await engine::WaitForSeconds(kStepSeconds);

    asyncOperation_ = engine::SceneManager::LoadSceneAsync(kLobbyScene);
    // Held back so that the lobby does not replace this screen before the last caption is set.
    asyncOperation_->SetAllowSceneActivation(false);
    while (!asyncOperation_->isDone()) {
        if (loadingLabelDesc) loadingLabelDesc->SetText(LoadingProgressText(asyncOperation_->progress()));
        // Reached when the load waits only for permission. The caption replaces the percentage
        // written just above in the same frame, and the loop then goes on until the scene is in.
        if (asyncOperation_->progress() == kHeldLoadProgress) {
            ShowLoadingStep("Intro_Loading10");
            asyncOperation_->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }
}

// Shows one to three dots in turn. Time counts double, so the cycle of 3 lasts 1.5 seconds and
// each dot count about half a second: a phase of 1.4 is above 0 and 1 but not 2, giving two dots.
// The loop has no end of its own.
engine::Co IntroLoading::LoadingText() {
    while (true) {
        loadingTextTime_ += engine::Time::deltaTime() * 2;
        // Fetched afresh each frame, so the dots are added to the bare text and do not pile up.
        std::string text = LocalStringDatabase::GetString("Intro_Loading1");
        const float phase = std::fmod(loadingTextTime_, 3.0f);
        for (int k = 0; k < 3; ++k)
            if (phase > static_cast<float>(k)) text += '.';
        if (loadingLabel) loadingLabel->SetText(std::move(text));
        co_await engine::NextFrame();
    }
}

std::string IntroLoading::FormatPercent(float fraction) { return NumberFormat::Format(fraction, "#.#%"); }

std::string IntroLoading::LoadingProgressText(float progress) {
    std::string text = LocalStringDatabase::GetString("Intro_Loading9");
    // Only the first "{0}" is filled in; a translation without the mark is shown unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, FormatPercent(progress));
    return text;
}

void IntroLoading::OnConfirmApplicationQuit() { KillProcess(); }

void IntroLoading::KillProcess() { platform::ExitProcess(0); }

// These names are the link to everything that reaches the component by text, such as the quit
// dialog's method name, so renaming a member must not change its string here unless those users
// change too.
void IntroLoading::Describe(engine::TypeInfo<IntroLoading>& t) {
    t.Field("introUIGroup", &IntroLoading::introUIGroup)
        .Field("initLoadingUIGroup", &IntroLoading::initLoadingUIGroup)
        .Field("loadingLabel", &IntroLoading::loadingLabel)
        .Field("versionLabel", &IntroLoading::versionLabel)
        .Field("loadingLabelDesc", &IntroLoading::loadingLabelDesc)
        .Field("camera", &IntroLoading::camera)
        .Field("guiCamera", &IntroLoading::guiCamera)
        .Field("applyTextDialog", &IntroLoading::applyTextDialog)
        .Field("uiRoot", &IntroLoading::uiRoot)
        .Field("topAnchor", &IntroLoading::topAnchor)
        .Field("topRightAnchor", &IntroLoading::topRightAnchor)
        .Field("BG", &IntroLoading::BG)
        .Field("gameRatingTexture", &IntroLoading::gameRatingTexture)
        .Field("defaultWidth", &IntroLoading::defaultWidth)
        .Field("defaultHeight", &IntroLoading::defaultHeight)
        .Field("isTopEnable", &IntroLoading::isTopEnable)
        .Field("isBottomEnable", &IntroLoading::isBottomEnable)
        .Field("topSelected", &IntroLoading::topSelected)
        .Field("bottomSelected", &IntroLoading::bottomSelected)
        .Method("OnApplyPrivateTop", &IntroLoading::OnApplyPrivateTop)
        .Method("OnApplyPrivateBottom", &IntroLoading::OnApplyPrivateBottom)
        .Method("OnCheckGDPR", &IntroLoading::OnCheckGDPR)
        .Method("OnConfirmApplicationQuit", &IntroLoading::OnConfirmApplicationQuit)
        .Method("OnResetScreen", &IntroLoading::OnResetScreen)
        .Method("ShowSplash", &IntroLoading::ShowSplash)
        .Method("EndLoginCheck", &IntroLoading::EndLoginCheck);
}

}  // namespace game
