/*
 * Decides whether the consent panel is needed and carries the player's answer back to the caller.
 * Initialize stores the callback and the mode, then a coroutine compares the country code with the
 * list and either passes or asks. PassGDPR and OnAgrre both run onAgree, but only OnAgrre records
 * an agreement; refusing leads towards AppQuit, which withdraws it. isIntro selects the start-up
 * or the settings panel, and the loading overlay stays up while the decision is pending.
 */
#include "services/gdpr_controller.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_info.h"
#include "engine/input/input.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/lobby_hub.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/debug.h"
#include "platform/platform.h"

namespace game {

namespace {

void SetShown(const engine::Ptr<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->SetActive(shown);
}

// Makes a code such as "DE" match the listed "de". The sizes are compared first so that std::equal
// cannot run past the end of b, and the casts are needed because std::tolower is undefined for
// negative char values.
bool SameLetters(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Hides the panels until the check has decided, whatever state the scene left them in.
void GDPRController::Awake() {
    if (engine::UILabel* label = debugLabel.get()) label->gameObject().SetActive(false);
    SetShown(introGDPRCheckObject, false);
    SetShown(settingGDPRCheckObject, false);
    SetShown(settingGDPRAppCloseObject, false);
}

// Both fields are set before the coroutine starts because it reads isIntro for its first wait and
// may later run the callback. A second call replaces the callback of the first.
void GDPRController::Initialize(std::function<void()> agreed, bool intro) {
    onAgree = std::move(agreed);
    isIntro = intro;
    StartCoroutine(InitializeSequence());
}

engine::Co GDPRController::InitializeSequence() {
    co_await engine::WaitForSeconds(isIntro ? 1.0f : 0.1f);
    ShowLoading(true);
    const std::string code = Common::gdprCountryCode;
    // These values name no country to look up, so the player goes on without being asked.
    if (code == "none" || code == "UN" || code.empty()) {
        AddDebugText("\nNone GDPR Country Code, Start Check EU Web Server : " + code);
        PassGDPR();
        co_return;
    }
    AddDebugText("\nCheck GDPR Country Code : " + code);
    const bool inEU = std::any_of(gdprCountryCodes.begin(), gdprCountryCodes.end(),
                                  [&code](const std::string& listed) { return SameLetters(listed, code); });
    co_await engine::WaitForSeconds(0.1f);
    // The result is recorded before the branch, because PassGDPR may run the caller's onAgree at
    // once and that code should find the country mark already set.
    MarkEUCountry(inEU);
    if (inEU) AskUnlessAgreed();
    else PassGDPR();
}

engine::Co GDPRController::CheckEUWebServer() {
    platform::HttpOptions options;
    options.timeLimit = std::chrono::milliseconds(static_cast<int>(kEUCheckSeconds * 1000));
    options.maxBodyBytes = 1024;
    std::shared_ptr<const platform::HttpRequest> request = platform::Current().Http().Get(euCheckUrl, {}, options);
    float waited = 0;
    // Waiting frame by frame keeps the game running during the request. The loop has its own count
    // of 3 seconds beside the 3000 ms limit given to the request, and whichever is reached first
    // ends the wait.
    while (!request->Done() && waited < kEUCheckSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    // A timeout or an error is treated as being in the EU, so an unknown location leads to the
    // question and not past it. Done is tested first, since the result is read only from a
    // finished request.
    if (!request->Done() || !request->Result().Succeeded()) {
        Debug::LogError(request->Done() ? request->Result().errorText : "the EU check timed out");
        AddDebugText("\nChecked EU Web Server WWW error OR TimeOut");
        MarkEUCountry(true);
        AskUnlessAgreed();
        co_return;
    }
    const std::string reply = request->Result().Text();
    AddDebugText("\nChecked EU Web Server : " + reply);
    // Only the exact text "Y" counts as yes; a lower-case "y" or a reply with extra characters is
    // taken as no.
    MarkEUCountry(reply == "Y");
    if (reply == "Y") AskUnlessAgreed();
    else PassGDPR();
}

// Keeps the stored setting and the value in Common in step; change them together.
void GDPRController::MarkEUCountry(bool inEU) {
    Prefs::SetBoolean(PrefsKeys::is_GDPR_EU_Country, inEU);
    Common::isGDPRCountry = inEU;
}

// A player who agreed before goes on at once; waiting for a panel that never opens would hold the
// caller forever.
void GDPRController::AskUnlessAgreed() {
    if (Prefs::GetBoolean(PrefsKeys::isAgreeGDPR, false)) PassGDPR();
    else OnStartGDPRCheck(isIntro);
}

// The overlay has to go first, as Update ignores the back key while it is active. Exactly one of
// the two panels is shown, and the close buttons are hidden so that the panel offers no way round
// the answer.
void GDPRController::OnStartGDPRCheck(bool intro) {
    ShowLoading(false);
    SetShown(introGDPRCheckObject, intro);
    SetShown(settingGDPRCheckObject, !intro);
    SetShown(introCloseButton, false);
    SetShown(settingCloseButton, false);
}

// Lets the player continue without touching isAgreeGDPR, so passing because of the country is not
// stored as consent.
void GDPRController::PassGDPR() {
    ShowLoading(false);
    SetShown(introGDPRCheckObject, false);
    SetShown(settingGDPRCheckObject, false);
    if (onAgree) onAgree();
}

// The agreement is stored before onAgree runs, so the caller's code already sees it. The callback
// is kept afterwards and runs again on another agreement.
void GDPRController::OnAgrre() {
    SetShown(introGDPRCheckObject, false);
    SetShown(settingGDPRCheckObject, false);
    Prefs::SetBoolean(PrefsKeys::isAgreeGDPR, true);
    if (onAgree) onAgree();
}

// At start-up a refusal quits directly. From the settings it first opens a second panel, where the
// player either confirms quitting or closes it.
void GDPRController::OnDisagree() {
    if (isIntro) AppQuit();
    else SetShown(settingGDPRAppCloseObject, true);
}

void GDPRController::OnClickAppQuit() { AppQuit(); }

// Closing the quit panel counts as agreeing: it stores the agreement and runs onAgree through
// OnAgrre.
void GDPRController::OnClickCloseAppQuit() {
    SetShown(settingGDPRAppCloseObject, false);
    OnAgrre();
}

void GDPRController::OnCloseSettingGDPRCheckObject() { SetShown(settingGDPRCheckObject, false); }

void GDPRController::AppQuit() { StartCoroutine(OnConfirmAppQuit()); }

// The agreement is withdrawn before the wait, so it is already cleared when the process ends. The
// overlay covers the half second in between.
engine::Co GDPRController::OnConfirmAppQuit() {
    Prefs::SetBoolean(PrefsKeys::isAgreeGDPR, false);
    ShowLoading(true);
    co_await engine::WaitForSeconds(0.5f);
    ShowLoading(false);
    GameManager::Instance()->KillProcess();
}

void GDPRController::OnClickLearnMoreButton() { platform::Current().Device().OpenUrl(kLearnMoreUrl); }

// The back key goes to whatever is on top: an active overlay swallows it, then an open dialog
// handles it, and only then does the start-up panel take it as a wish to quit. Outside the
// start-up mode this method ignores the key.
void GDPRController::Update() {
    if (!isIntro || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (engine::GameObject* overlay = LoadingOverlay(); overlay && overlay->activeInHierarchy()) return;
    if (PopupDialogController* dialog = engine::FindObjectOfType<PopupDialogController>()) {
        dialog->AndroidBackKey();
        return;
    }
    if (engine::GameObject* panel = introGDPRCheckObject.get(); panel && panel->activeInHierarchy()) {
        SoundManager::Instance()->PlaySFX("sys_back_button");
        AppQuit();
    }
}

// Looked up afresh on each call because the lobby can open or close in between. The result may be
// null, which ShowLoading and Update both check.
engine::GameObject* GDPRController::LoadingOverlay() const {
    if (LobbyHub* lobby = LobbyHub::Current()) return lobby->LoadingOverlay();
    return loadingTopPanel.get();
}

void GDPRController::ShowLoading(bool shown) const {
    if (engine::GameObject* overlay = LoadingOverlay()) overlay->SetActive(shown);
}

// Appends to the text already there, so the label gathers a running log even though Awake hides
// it.
void GDPRController::AddDebugText(const std::string& text) {
    if (engine::UILabel* label = debugLabel.get()) label->SetText(label->text() + text);
}

// The handlers are registered under these exact names, including the spelling OnAgrre, so anything
// that calls them by name depends on the strings staying the same.
void GDPRController::Describe(engine::TypeInfo<GDPRController>& t) {
    t.Field("euCheckUrl", &GDPRController::euCheckUrl)
        .Field("debugLabel", &GDPRController::debugLabel)
        .Field("introGDPRCheckObject", &GDPRController::introGDPRCheckObject)
        .Field("settingGDPRCheckObject", &GDPRController::settingGDPRCheckObject)
        .Field("settingGDPRAppCloseObject", &GDPRController::settingGDPRAppCloseObject)
        .Field("loadingTopPanel", &GDPRController::loadingTopPanel)
        .Field("introCloseButton", &GDPRController::introCloseButton)
        .Field("settingCloseButton", &GDPRController::settingCloseButton)
        .Field("isIntro", &GDPRController::isIntro)
        .Field("gdprCountryCodes", &GDPRController::gdprCountryCodes)
        .Method("OnAgrre", &GDPRController::OnAgrre)
        .Method("OnDisagree", &GDPRController::OnDisagree)
        .Method("OnClickAppQuit", &GDPRController::OnClickAppQuit)
        .Method("OnClickCloseAppQuit", &GDPRController::OnClickCloseAppQuit)
        .Method("OnCloseSettingGDPRCheckObject", &GDPRController::OnCloseSettingGDPRCheckObject)
        .Method("AppQuit", &GDPRController::AppQuit)
        .Method("OnClickLearnMoreButton", &GDPRController::OnClickLearnMoreButton);
}

}  // namespace game
