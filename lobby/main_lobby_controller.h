// The lobby scene's hub: the four tabs and their lock covers, the gold and dia balances, the
// free-coin video with its cooldown, the back key, the top bar's buttons, and the four ways into a
// battle, each ending in the background load of the battle scene. The tab screens are components
// of their own; the hub only opens and closes them, and every screen reaches it through
// MainLobbyController::_instance.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_texture.h"
#include "foundation/data/shop_data.h"
#include "foundation/data/stage_data.h"
#include "foundation/ports/rewarded_videos.h"
#include "foundation/startup/lobby_hub.h"
#include "foundation/startup/selected_lobby_type.h"

namespace game {

class BattleViewContainer;
class ChargeShopContainer;
class DailyRewardController;
class ItemShopContainer;
class PackageShopContainer;
class SettingContainer;
class StageViewContainer;
class SurvivorsViewContainer;
class WeaponViewContainer;

class MainLobbyController : public engine::Behaviour, public LobbyHub {
public:
    static inline engine::Ptr<MainLobbyController> _instance;

    engine::Ptr<engine::GameObject> lockMenuWeapon;
    engine::Ptr<engine::GameObject> lockMenuSurvivor;
    engine::Ptr<engine::GameObject> lockMenuStore;
    std::vector<engine::Ptr<engine::GameObject>> chargeButton;
    engine::Ptr<engine::GameObject> loadingTopPanel;
    std::vector<engine::Ptr<engine::GameObject>> mainLobbyButtons;
    engine::Ptr<StageViewContainer> stageViewContainer;
    engine::Ptr<BattleViewContainer> battleViewContainer;
    engine::Ptr<WeaponViewContainer> weaponViewContainer;
    engine::Ptr<SurvivorsViewContainer> survivorsViewContainer;
    // The versus waiting room's object; its component belongs to the versus mode.
    engine::Ptr<engine::GameObject> lobbyMultiViewContainer;
    engine::Ptr<SettingContainer> settingContainer;
    engine::Ptr<ChargeShopContainer> chargeShopContainer;
    engine::Ptr<ItemShopContainer> itemShopContainer;
    engine::Ptr<PackageShopContainer> packageShopContainer;
    engine::Ptr<engine::GameObject> miniGameButton;
    engine::Ptr<engine::UIPanel> crossPromotionBannerPanel;
    engine::Ptr<engine::UITexture> crossPromotionBannerTexture;
    engine::Ptr<engine::UILabel> goldLabel;
    engine::Ptr<engine::UILabel> cashLabel;
    engine::Ptr<engine::UILabel> rewardVideoRemainTimeLabel;
    engine::Ptr<engine::GameObject> freeCoinButton;
    bool isPossibleShowRewardVideo = false;
    bool isRewardAdsSuccess = false;
    int rewardVideoPrice = 0;
    engine::Ptr<engine::UIRoot> uiRoot;
    engine::Ptr<engine::UIAnchor> topAnchor;
    engine::Ptr<engine::UIAnchor> topLeftAnchor;
    engine::Ptr<engine::UIAnchor> topRightAnchor;
    engine::Ptr<engine::UIAnchor> bottomAnchor;
    engine::Ptr<engine::UIAnchor> bottomRightAnchor;
    engine::Ptr<engine::UIAnchor> crossBannertopRightAnchor;
    engine::Ptr<engine::GameObject> noAdBannerBG;
    SelectedLobbyType selectedLobbyType = SelectedLobbyType::Size;
    bool stageListReset = false;
    engine::Ptr<DailyRewardController> dailyRewardController;
    float defaultWidth = 0;
    float defaultHeight = 0;
    std::string moveSocialMenu;
    std::string rewardAdsMsg;

    // LobbyHub
    engine::GameObject& HubObject() override { return gameObject(); }
    engine::GameObject* LoadingOverlay() override { return loadingTopPanel.get(); }

    // Balances
    void UpdateUserInfo();

    // Tabs
    void SelectedMainLobbyButton(engine::GameObject* selectedButton);
    void CheckButtomMenuUnLock();

    // Ways into a battle
    void OnEnterStage(const StageData& selectedStageData);
    void OnStartMiniGame();
    void OnStartInfinitiGame();
    void OnStartMultiGame();
    engine::Co ChangeScene(StageData stageData);

    // The currency-pack shop on the tab the button's name gives ("_Gold", "_Dia").
    void OnChargeButton(engine::GameObject* button);
    void OpenChargeShop(ShopData::ChargeType tab);

    // The loading overlay: SetLoading flips it (the cloud save's and the video's listeners call it
    // by name); completion paths set it explicitly.
    void SetLoading();
    void ShowLoading(bool shown);
    void HideLoading() { ShowLoading(false); }

    // Free coin: a rewarded video that pays dia, then rests for a while.
    void ShowRewardedVideoAd();
    void StartShowRewardedVideoAd();
    void OnAdCallback(AdsResult adResult, std::string msg);
    engine::Co AddRewardAds();

    // The platform's score screens and the cloud save, each behind sign-in.
    void OnShowLeaderboard();
    void OnShowAchievement();
    void StartShowLeaderboard();
    void StartShowAchievement();
    void OnGameCloudSave();
    void StartGameCloudSave();
    void StartSocialCloudSave();
    void EndSocialCloudSave(std::string endCloudSaveResultDesc);
    void RewardAdsEndCloudSave(std::string endCloudSaveResultDesc);

    void OnClickMoreGame();
    void OnCloseMoreGame();
    engine::Co MoreGame();

    void OnClickSetting();
    void OnOpenDailyReward();
    void OpenVersusRoom();
    void OnClickCrossPromotionBannerClose();
    void CrossPromotionBanner();
    void OnConfirmApplicationQuit();

    static void Describe(engine::TypeInfo<MainLobbyController>& t);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void CheckFirstShowMoreGame();
    void OpenMoreGameWindow();
    void CountDownFreeCoin();
    void ShowFreeCoinAvailable(bool available);
    engine::Co OnResetScreen();
    // The back key's chain; false when nothing in it answered (the quit dialog then asks).
    bool CloseTopmost();
    void AskToQuit();
};

}  // namespace game
