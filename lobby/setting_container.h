// The settings window: music, effects and vibration toggles, the language list (a choice restarts
// the game in that language), the version and the short user id, the last cloud-save time with
// cloud save and load, sign-in, the consent form for players where consent applies, the maker's
// pages and the maker's reward claim. The lobby's settings button opens it with Initialize; its
// back key closes the language list first, then the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "platform/http_request.h"

namespace game {

class SettingContainer : public engine::Behaviour {
public:
    static constexpr std::string_view kFanPageUrl = "https://social.quorvex.invalid/barricade";
    static constexpr std::string_view kVideoChannelUrl = "https://video.quorvex.invalid/quorvex";
    static constexpr std::string_view kHelpCentreUrl = "https://support.quorvex.invalid/hc/barricade";
    // The short user id is the end of the profile's id.
    static constexpr std::size_t kShortUserIdLength = 12;

    engine::Ptr<engine::UILabel> languageTypeDescLabel;
    engine::Ptr<engine::UILabel> lastSaveTimeLabel;
    engine::Ptr<engine::UILabel> clientVersionLabel;
    engine::Ptr<engine::GameObject> languageTypeButton;
    engine::Ptr<engine::GameObject> googleLoginButton;
    engine::Ptr<engine::GameObject> supportButton;
    engine::Ptr<engine::GameObject> userUUIDButton;
    engine::Ptr<engine::GameObject> loadingObject;
    engine::Ptr<engine::GameObject> languageTypeSelect;
    engine::Ptr<engine::GameObject> languageTypeSelectButtonPrefab;
    engine::Ptr<engine::GameObject> debugButtonGroup;
    engine::Ptr<engine::GameObject> gdprCheckButton;
    engine::Ptr<engine::UIScrollView> languageTypeScrollView;
    engine::Ptr<engine::UIGrid> languageTypeGrid;
    engine::Ptr<engine::UIGrid> bottomButtuns;
    engine::Ptr<engine::UIGrid> buttuns;
    engine::Ptr<engine::GameObject> gameRating;
    std::vector<engine::Ptr<engine::GameObject>> languageTypeContainers;
    bool isViewFacebookButton = true;
    std::string userUUID;
    std::string csUserUUID;
    int supportRewardRequest = 0;

    // `overlay` (may be null) becomes the overlay the window shows while it waits; the window is
    // shown when hidden.
    void Initialize(engine::GameObject* overlay);
    void OnClickCloseSetting();

    // The loading overlay, when there is one. Steps show it when they start and hide it when they
    // end, so a late answer never brings back an overlay that already hid itself on its timeout.
    void ShowLoading(bool shown);
    // The end of a cloud save or load: the overlay comes down, and the last-save time and the
    // sign-in button (the step may have signed the player in) are read again.
    void HideLoading();
    void UpdateLastSaveTime();

    // Cloud save and load, each after a question and only online.
    void OnGameCloudSave();
    void StartGameCloudSave();
    void OnGameCloudLoad();
    void StartGameCloudLoad();

    // The language list, one row per language; a confirmed choice stores it and restarts.
    void OnLanguageTypeSelect();
    void OnCloseLanguageTypeSelect();
    void OnChangelanguage(std::string languageType);

    // Sign-in and sign-out.
    void UpdateGoogleLoginButton();
    void OnGoogleLoginOut();
    void StartGoogleLoginCloudSave();
    void GoogleLogout();
    void GoogleLogoutComplete();

    // The consent form again, with the overlay up until the player closes it.
    void OnClickGDPRButton();
    void OnAgreeGDPR();

    // The maker's pages and the more-games window.
    void OnMoveQuorvex();
    void OnMoveQuorvexFanButton();
    void OnMoveQuorvexYoutube();
    void OnZenDeskURLOpen();
    void OnMoreGame();

    // The maker's reward claim: a question, then the post; the reply grants its dia.
    void OnSupportPopUp();
    void OnSendQuorvexRewardCheck();
    // The claim's end. It runs also after the window closed, so a granted reward is never lost.
    static void OnRewardReply(engine::Ptr<SettingContainer> window, const platform::HttpResult& reply);

#ifndef NDEBUG
    // The test buttons of the hidden debugButtonGroup: only developer builds have them, so a
    // player's build carries no way to stage progress or currency.
    void OnInitStage();
    void OnAllStageClear();
    void OnAddCash();
    void OnAddGold();
    void MultiAIWait1Sec();
    void MultiAIWait5Sec();
    void MultiAIWait10Sec();
    void ResetMainLobyDebug();
#endif

    static void Describe(engine::TypeInfo<SettingContainer>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowUserId();

    std::shared_ptr<const platform::HttpRequest> supportRequest_;
};

}  // namespace game
