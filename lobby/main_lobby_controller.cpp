/*
 * Runs the lobby screen from creation to teardown: it fits the layout, draws the balances,
 * switches tabs, starts battles and answers the back key. Awake registers the instance and puts
 * the state at neutral values; Start then reads the profile, opens the first tab and may open the
 * daily reward, so it relies on Awake having run. A way into a battle leaves its mode data in
 * shared state first and then starts ChangeScene, which waits briefly and loads the battle scene.
 * Callbacks from shops and dialogs come back by method name through the names registered in
 * Describe.
 */
#include "lobby/main_lobby_controller.h"

#include <memory>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/more_games.h"
#include "foundation/ports/store.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_room.h"
#include "foundation/ports/versus_waiting_room.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/battle_scene_load.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/ports/store.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/ui/screen_fit.h"
#include "foundation/util/debug.h"
#include "foundation/util/vx_util.h"
#include "lobby/battle_view_container.h"
#include "lobby/charge_shop_container.h"
#include "lobby/daily_reward_controller.h"
#include "lobby/item_shop_container.h"
#include "lobby/lobby_direct_start.h"
#include "lobby/lobby_ui.h"
#include "lobby/package_shop_container.h"
#include "lobby/setting_container.h"
#include "lobby/stage_hand_off.h"
#include "lobby/stage_view_container.h"
#include "lobby/survivors_view_container.h"
#include "lobby/weapon_view_container.h"

namespace game {

namespace {

// Dereferences without a null test, so the profile has to exist before a caller runs.
UserInfo& Profile() { return *Common::mainUserInfo; }

void PlayBackSound() { SoundManager::Instance()->PlaySFX("sys_back_button"); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and start

void MainLobbyController::Awake() {
    // Zero means not measured yet, so a size that is already set is kept. Update later compares
    // this pair with the current screen to notice a foldable changing its size.
    if (defaultWidth == 0) defaultWidth = static_cast<float>(engine::Screen::width());
    if (defaultHeight == 0) defaultHeight = static_cast<float>(engine::Screen::height());
    LobbyDirectStart::BootIfNeeded(true);
    _instance = this;
    RegisterAsCurrent();
    // Size stands for no tab. Starting from it keeps the first SelectedMainLobbyButton call from
    // being dropped as a second press on the current tab.
    selectedLobbyType = SelectedLobbyType::Size;
    isRewardAdsSuccess = false;
    rewardVideoPrice = 0;
    // The amount is taken from the game data and not from this object's rewardVideoPrice, which
    // was just zeroed and is filled when a video has paid.
    if (freeCoinButton)
        if (engine::UILabel* label = ChildLabel(*freeCoinButton, "FreeCoinDescLabel"))
            label->SetText(Debug::Format(StringDatabase::GetString("UI_FreeCoinDesc"),
                                         {VxUtil::FormatComma(GameDataBase::GetInstance().rewardVideoPrice)}));
    ScreenFit::Apply(uiRoot.get(), ScreenFit::kTallRatio);
    if (PlatformToolsManager::Instance()->isGalaxyResetTopAnchor) {
        // Run comes after the offset is set, so that it works with the new value. An anchor the
        // scene leaves unset is skipped.
        for (engine::UIAnchor* anchor : {topAnchor.get(), topLeftAnchor.get(), topRightAnchor.get()}) {
            if (!anchor) continue;
            anchor->pixelOffset = {0, -100};
            anchor->Run();
        }
    }
    Port<Store>::Get().Initialize();
}

void MainLobbyController::Start() {
    CheckButtomMenuUnLock();
    SetShown(noAdBannerBG.get(), true);
    // The AI opponent holds no seat outside a match.
    Port<VersusAiRival>::Get().isMultiAIStart = false;
    Profile().countryCode = Common::userCountryCode;
    SoundManager* sound = SoundManager::Instance();
    // Music that is already playing goes on; starting it here regardless would cut into it on a
    // return to the lobby.
    if (!sound->IsPlayBGM()) sound->PlayBGM(BGMSound::bgm_mainlobby);
    UpdateUserInfo();
    if (crossPromotionBannerPanel) SetShown(&crossPromotionBannerPanel->gameObject(), false);
    // Has to run before isFirstPlay is cleared further down, because it reads the same flag to
    // recognise a first play.
    CheckFirstShowMoreGame();
    // A free coin never watched is offered at once; otherwise the countdown decides on the next
    // fixed step.
    if (Profile().GetShowRewardVideoTime() == DateTimeMinValue()) ShowFreeCoinAvailable(true);
    else isPossibleShowRewardVideo = false;
    // Drops the mode and gun index a previous battle may have left. The ways into a battle choose
    // the mode again.
    GameManager* manager = GameManager::Instance();
    manager->gamePlayMode = GamePlayMode::Size;
    manager->gameEquipGunIndex = 0;
    // A missing key counts as a first play. The flag is cleared after CheckFirstShowMoreGame has
    // read it; clearing it earlier would make a new player's first visit look like a later one.
    if (Prefs::GetBoolean(PrefsKeys::isFirstPlay, true)) Prefs::SetBoolean(PrefsKeys::isFirstPlay, false);
    // Opens the tab of the first button in the list, unless a jump target waits in GameManager:
    // with a jump to Weapon, this same call opens Weapon.
    if (!mainLobbyButtons.empty()) SelectedMainLobbyButton(mainLobbyButtons[0].get());
    if (DailyRewardController* daily = dailyRewardController.get()) {
        // The window is put into a definite state either way: opened when there is something new
        // to receive, closed otherwise, whatever the scene had it set to.
        if (daily->IsNewRecvItem()) OnOpenDailyReward();
        else daily->OnClose();
    }
}

void MainLobbyController::OnDestroy() {
    // The pointer is cleared only while it still names this object. If the next lobby has already
    // run Awake, the pointer belongs to that one and must survive.
    if (_instance.get() == this) _instance.Reset();
    UnregisterAsCurrent();
}

// ---------------------------------------------------------------------------------------------
// Balances and tabs

void MainLobbyController::UpdateUserInfo() {
    // The labels do not follow the profile by themselves, so code that changes gold or cash has to
    // call this afterwards. AddRewardAds does so directly, and the charge shop is given the
    // method's name.
    const UserInfo& user = Profile();
    if (goldLabel) goldLabel->SetText(VxUtil::FormatComma(user.gold));
    if (cashLabel) cashLabel->SetText(VxUtil::FormatComma(user.cash));
}

// Turns a button into a tab by the button object's name, closes the open screens and calls Init on
// the chosen one. Buttons must therefore be named exactly like the SelectedLobbyType values, such
// as Weapon or Store.
void MainLobbyController::SelectedMainLobbyButton(engine::GameObject* selectedButton) {
    if (!selectedButton) return;
    GameManager* manager = GameManager::Instance();
    // A name that matches no tab becomes Size. Unless a jump target replaces it, the switch below
    // then opens nothing.
    const SelectedLobbyType pressed =
        engine::EnumTryParse<SelectedLobbyType>(selectedButton->name()).value_or(SelectedLobbyType::Size);
    // A second press on the current tab does nothing, so its screen is not rebuilt. With
    // stageListReset set the press goes through and the tab is closed and initialised again.
    if (!stageListReset && selectedLobbyType == pressed) return;
    // A waiting jump target wins over the pressed button; Size means that no jump is waiting.
    const SelectedLobbyType tab =
        manager->jumpSelectedLobbyMenuType != SelectedLobbyType::Size ? manager->jumpSelectedLobbyMenuType : pressed;
    selectedLobbyType = tab;

    // The stage map and its info popup stay open when the target is Battle and are closed for
    // other tabs. The popup goes first because it lies on top of the map.
    if (tab != SelectedLobbyType::Battle) {
        if (StageViewContainer* map = stageViewContainer.get()) {
            if (IsShown(map->stageInfoPopup.get())) map->OnCloseStageInfoPopup();
            if (IsShown(&map->gameObject())) map->OnCloseStagePopup();
        }
    }
    // These four are closed even when one of them is the target, so Init below starts from a
    // closed screen in that case too.
    if (battleViewContainer && IsShown(&battleViewContainer->gameObject())) battleViewContainer->OnClosePopup();
    if (weaponViewContainer && IsShown(&weaponViewContainer->gameObject())) weaponViewContainer->OnClose();
    if (survivorsViewContainer && IsShown(&survivorsViewContainer->gameObject())) survivorsViewContainer->OnClose();
    if (itemShopContainer && IsShown(&itemShopContainer->gameObject())) itemShopContainer->OnClose();

    switch (tab) {
        case SelectedLobbyType::Battle:
            if (battleViewContainer) battleViewContainer->Init();
            break;
        case SelectedLobbyType::Weapon:
            if (weaponViewContainer) weaponViewContainer->Init();
            break;
        case SelectedLobbyType::Survivor:
            if (survivorsViewContainer) survivorsViewContainer->Init();
            break;
        case SelectedLobbyType::Store:
            if (itemShopContainer) itemShopContainer->Init();
            break;
        default:
            break;
    }
    // The marker follows the resolved tab and not the pressed button. Pressing Battle while a jump
    // to Store waits lights the line under Store.
    for (engine::Ptr<engine::GameObject>& button : mainLobbyButtons) {
        if (!button) continue;
        SetShown(Child(*button, "SelectLine"), button->name() == engine::EnumName(tab));
    }
    // Both requests are good for one switch. Left set, stageListReset would rebuild the tab on
    // repeated presses, and the jump target would override the next button.
    stageListReset = false;
    manager->jumpSelectedLobbyMenuType = SelectedLobbyType::Size;
}

void MainLobbyController::CheckButtomMenuUnLock() {
    const GameDataBase& data = GameDataBase::GetInstance();
    // Each cover is given its own unlock stage from the game data. Battle has no cover in this
    // list.
    SetLockCover(lockMenuWeapon.get(), data.weaponMenuUnLockStageIndex);
    SetLockCover(lockMenuSurvivor.get(), data.survivorMenuUnLockStageIndex);
    SetLockCover(lockMenuStore.get(), data.shopMenuUnLockStageIndex);
}

// ---------------------------------------------------------------------------------------------
// Ways into a battle

void MainLobbyController::OnEnterStage(const StageData& selectedStageData) {
    // The stage is handed over before the coroutine starts, so the data is in place however soon
    // the load begins.
    HandOverSingleStage(selectedStageData);
    StartCoroutine(ChangeScene(selectedStageData));
}

void MainLobbyController::OnStartMiniGame() {
    const GameDataBase& data = GameDataBase::GetInstance();
    // The battle gets its own copy of the row, so it holds no pointer into the game data and can
    // change its copy without touching the table.
    Common::miniGameData = std::make_shared<MiniGameData>(data.singleMiniData);
    GameManager::Instance()->gamePlayMode = GamePlayMode::Mini;
    StartCoroutine(ChangeScene(StageData::FromModeRow(data.singleMiniData)));
}

void MainLobbyController::OnStartInfinitiGame() {
    const GameDataBase& data = GameDataBase::GetInstance();
    // The mode uses the row with key 0. When it is missing, the overlay is taken down and the
    // method returns before the play mode or the shared data has changed.
    auto row = data.infinitiGameDatase.find(0);
    if (row == data.infinitiGameDatase.end()) {
        ShowLoading(false);
        return;
    }
    Common::infinitiGameData = std::make_shared<InfinitiGameData>(row->second);
    GameManager::Instance()->gamePlayMode = GamePlayMode::Infiniti;
    StartCoroutine(ChangeScene(StageData::FromModeRow(row->second)));
}

void MainLobbyController::OnStartMultiGame() {
    const GameDataBase& data = GameDataBase::GetInstance();
    const int rivals = Port<VersusRoom>::Get().LoadedRivalCount();
    // Boss rows count from zero while rivals count from one: one rival takes row 0, three rivals
    // take row 2. With no rival the lookup is skipped, so an index of -1 is never asked for.
    const MultiBossData* boss = rivals > 0 ? data.GetMultiBossData(rivals - 1) : nullptr;
    auto row = data.multiGameDatase.find(0);
    // A match needs a seated rival and its boss row; without them nothing starts.
    if (!boss || row == data.multiGameDatase.end()) {
        Debug::LogError("OnStartMultiGame: no versus boss row for " + std::to_string(rivals) + " loaded rivals.");
        ShowLoading(false);
        return;
    }
    // The boss values are written into the shared game data, replacing those of the previous
    // match. This waits until both rows are known to exist, so a refused start leaves the old
    // values alone.
    GameDataBase& settings = GameDataBase::GetInstance();
    settings.multiBossHP = boss->hp;
    settings.multiBossClearTime = boss->clearTime;
    settings.multiBossDefenseIdleTime = boss->defenseIdleTime;
    settings.multiBossDefenseDelayTime = boss->defenseDelayTime;
    Common::multiGameData = std::make_shared<MultiGameData>(row->second);
    GameManager::Instance()->gamePlayMode = GamePlayMode::Multi;
    StartCoroutine(ChangeScene(StageData::FromModeRow(row->second)));
}

// Takes the stage by value because the coroutine outlives the call: after the wait, a reference to
// the caller's object or to a temporary row could be dangling.
engine::Co MainLobbyController::ChangeScene(StageData stageData) {
    UserInfo& user = Profile();
    // Guarantees at least one TNT for the battle: 0 becomes 1, while 3 stays 3. The profile is
    // saved only when the count was raised.
    if (user.currentTNTCount <= 0) {
        user.currentTNTCount = 1;
        user.SaveData();
    }
    // The overlay is left out when the versus waiting room shows a waiting display of its own, so
    // the two do not cover each other.
    if (!Port<VersusWaitingRoom>::Get().ShowsItsOwnWaiting()) ShowLoading(true);
    // Lets frames pass with the waiting display up before the load starts.
    co_await engine::WaitForSeconds(0.5f);
    co_await LoadBattleScene(std::move(stageData));
}

// ---------------------------------------------------------------------------------------------
// Windows

void MainLobbyController::OnChargeButton(engine::GameObject* button) {
    if (!button) return;
    const std::optional<ShopData::ChargeType> tab = engine::EnumTryParse<ShopData::ChargeType>(button->name());
    // _Size can be a parsable name like the real tabs, so it is refused separately; it marks the
    // end of the list and is no shop tab.
    if (!tab || *tab == ShopData::ChargeType::_Size) return;
    OpenChargeShop(*tab);
}

void MainLobbyController::OpenChargeShop(ShopData::ChargeType tab) {
    // The shop gets this object and a method name to call back, so the name has to stay the one
    // registered in Describe or the balances would not be redrawn.
    if (ChargeShopContainer* shop = chargeShopContainer.get()) shop->SetShopData(tab, &gameObject(), "UpdateUserInfo", false);
}

void MainLobbyController::SetLoading() { ShowLoading(!IsShown(loadingTopPanel.get())); }

// While the overlay is shown, Update also ignores the back key. A path that shows it must
// therefore reach a call that hides it, or load another scene.
void MainLobbyController::ShowLoading(bool shown) { SetShown(loadingTopPanel.get(), shown); }

void MainLobbyController::OnClickSetting() {
    if (SettingContainer* settings = settingContainer.get()) settings->Initialize(loadingTopPanel.get());
}

void MainLobbyController::OnOpenDailyReward() {
    if (DailyRewardController* daily = dailyRewardController.get()) {
        // The object is shown before Open, so that Open runs on an active window.
        SetShown(&daily->gameObject(), true);
        daily->Open();
    }
}

void MainLobbyController::OpenVersusRoom() { SetShown(lobbyMultiViewContainer.get(), true); }

void MainLobbyController::OnClickCrossPromotionBannerClose() {
    if (crossPromotionBannerPanel) SetShown(&crossPromotionBannerPanel->gameObject(), false);
    GameManager* manager = GameManager::Instance();
    // Marks the banner as done and drops its image and addresses. CheckFirstShowMoreGame also
    // comes through here on a first play, when no banner has been closed by hand.
    manager->crossPromotionBannerShowed = true;
    manager->crossPromotionBannerImage_url.clear();
    manager->crossPromotionBannerImage = nullptr;
    manager->crossPromotionBannerLink_url.clear();
    SetShown(noAdBannerBG.get(), true);
}

// Hides the banner panel and shows the background in its place. Unlike the close handler, it
// leaves the banner data in GameManager untouched.
void MainLobbyController::CrossPromotionBanner() {
    if (crossPromotionBannerPanel) SetShown(&crossPromotionBannerPanel->gameObject(), false);
    SetShown(noAdBannerBG.get(), true);
}

void MainLobbyController::OnConfirmApplicationQuit() { Common::OnConfirmApplicationQuit(); }

// ---------------------------------------------------------------------------------------------
// The back key

void MainLobbyController::Update() {
    // OnResetScreen stores the new size before it waits, so the following frames compare equal and
    // one change does not start a coroutine per frame.
    if (PlatformToolsManager::Instance()->isGalaxyfoldable && ScreenFit::SizeChanged(defaultWidth, defaultHeight))
        StartCoroutine(OnResetScreen());
    // A press during loading is swallowed, so no window can be closed and no quit dialog opened
    // under the overlay.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || IsShown(loadingTopPanel.get())) return;
    // An open dialog comes before the windows below it and decides for itself what the key does.
    // The scene is searched only in a frame where the key went down.
    if (auto* dialog = engine::FindObjectOfType<PopupDialogController>()) {
        dialog->AndroidBackKey();
        return;
    }
    if (!CloseTopmost()) AskToQuit();
}

// Closes at most one window per press: the first visible one in this order answers and the method
// returns. The order is the stacking order, so an inner window must stand before the one that
// holds it. Tab screens such as Weapon are not in the chain, so on a bare tab the press leads to
// the quit dialog.
bool MainLobbyController::CloseTopmost() {
    if (engine::GameObject* moreGames = Port<MoreGames>::Get().OpenMoreGamesWindow()) {
        PlayBackSound();
        // The port hands out a plain object, so the window is closed by message and not through a
        // typed call.
        moreGames->SendMessage("OnClose");
        return true;
    }
    if (crossPromotionBannerPanel && IsShown(&crossPromotionBannerPanel->gameObject())) {
        PlayBackSound();
        OnClickCrossPromotionBannerClose();
        return true;
    }
    if (packageShopContainer && IsShown(&packageShopContainer->gameObject())) {
        PlayBackSound();
        packageShopContainer->OnClose();
        return true;
    }
    if (SettingContainer* settings = settingContainer.get()) {
        // The language list opens from the settings, so it is tested first; the other way round,
        // one press would close the settings beneath it.
        if (IsShown(settings->languageTypeSelect.get())) {
            PlayBackSound();
            settings->OnCloseLanguageTypeSelect();
            return true;
        }
        if (IsShown(&settings->gameObject())) {
            PlayBackSound();
            settings->OnClickCloseSetting();
            return true;
        }
    }
    if (chargeShopContainer && IsShown(&chargeShopContainer->gameObject())) {
        PlayBackSound();
        chargeShopContainer->OnClose();
        return true;
    }
    if (StageViewContainer* map = stageViewContainer.get()) {
        // With the info popup open over the map, the first press closes the popup and the second
        // the map.
        if (IsShown(map->stageInfoPopup.get())) {
            PlayBackSound();
            map->OnCloseStageInfoPopup();
            return true;
        }
        if (IsShown(&map->gameObject())) {
            PlayBackSound();
            map->OnCloseStagePopup();
            return true;
        }
    }
    if (SurvivorsViewContainer* survivors = survivorsViewContainer.get()) {
        if (IsShown(survivors->tutorialObject.get())) {
            // For a player who has not finished the tutorial, a visible page uses up the press
            // silently. Once it is finished, or with no page showing, the press moves on through
            // OnNextTuto4.
            const bool onPage = IsShown(survivors->tutoPopup1.get()) || IsShown(survivors->tutoPopup2.get()) ||
                                IsShown(survivors->tutoPopup3.get());
            if (onPage && !Profile().isClearSurvivorTuto) return true;  // the tutorial's pages hold the key
            PlayBackSound();
            survivors->OnNextTuto4();
            return true;
        }
        if (IsShown(survivors->abilityInfoObject.get())) {
            PlayBackSound();
            survivors->OnClickCloseAbilityInfo();
            return true;
        }
        if (engine::GameObject* compose = survivors->composeDisplayPanel.get(); IsShown(compose)) {
            // While the compose still reveals, its close button is hidden and the key waits.
            if (IsShown(Child(*compose, "Button"))) {
                PlayBackSound();
                survivors->OnCloseComposeDisplayPanel();
            }
            // True is returned even when nothing was closed; otherwise the press would fall
            // through and could raise the quit dialog during the reveal.
            return true;
        }
    }
    // Tests the gacha result panel and not the shop screen, so the Store tab itself stays open.
    if (itemShopContainer && IsShown(itemShopContainer->gachaDisplayPanel.get())) {
        PlayBackSound();
        itemShopContainer->OnCloseGachaDisplayPanel();
        return true;
    }
    if (IsShown(lobbyMultiViewContainer.get())) {
        PlayBackSound();
        // The room is asked to leave instead of being hidden here, so its own leaving steps can
        // run.
        lobbyMultiViewContainer->SendMessage("OnLeaveRoom");
        return true;
    }
    if (dailyRewardController && IsShown(&dailyRewardController->gameObject())) {
        dailyRewardController->OnClose();
        return true;
    }
    return false;
}

void MainLobbyController::AskToQuit() {
    PlayBackSound();
    // OK calls OnConfirmApplicationQuit on this object by name. While the dialog is open, Update
    // passes further back presses to it, so a second press cannot stack another one.
    PopupDialogController::Create(StringDatabase::GetString("UI_ApplicationQuitTitle"),
                                  StringDatabase::GetString("UI_ApplicationQuitMsg"), PopupType::MB_OKCancle,
                                  &gameObject(), "OnConfirmApplicationQuit", "", "", true, "");
}

// ---------------------------------------------------------------------------------------------

void MainLobbyController::Describe(engine::TypeInfo<MainLobbyController>& t) {
    // Ties the members to the strings used by scene data and by callbacks such as HideLoading or
    // OnCloseMoreGame. Renaming a string here without its users breaks the link at run time and
    // not at compile time. Running state such as stageListReset is not listed and starts from its
    // default in the class.
    t.Field("lockMenuWeapon", &MainLobbyController::lockMenuWeapon)
        .Field("lockMenuSurvivor", &MainLobbyController::lockMenuSurvivor)
        .Field("lockMenuStore", &MainLobbyController::lockMenuStore)
        .Field("chargeButton", &MainLobbyController::chargeButton)
        .Field("loadingTopPanel", &MainLobbyController::loadingTopPanel)
        .Field("mainLobbyButtons", &MainLobbyController::mainLobbyButtons)
        .Field("stageViewContainer", &MainLobbyController::stageViewContainer)
        .Field("battleViewContainer", &MainLobbyController::battleViewContainer)
        .Field("weaponViewContainer", &MainLobbyController::weaponViewContainer)
        .Field("survivorsViewContainer", &MainLobbyController::survivorsViewContainer)
        .Field("lobbyMultiViewContainer", &MainLobbyController::lobbyMultiViewContainer)
        .Field("settingContainer", &MainLobbyController::settingContainer)
        .Field("chargeShopContainer", &MainLobbyController::chargeShopContainer)
        .Field("itemShopContainer", &MainLobbyController::itemShopContainer)
        .Field("packageShopContainer", &MainLobbyController::packageShopContainer)
        .Field("miniGameButton", &MainLobbyController::miniGameButton)
        .Field("crossPromotionBannerPanel", &MainLobbyController::crossPromotionBannerPanel)
        .Field("crossPromotionBannerTexture", &MainLobbyController::crossPromotionBannerTexture)
        .Field("goldLabel", &MainLobbyController::goldLabel)
        .Field("cashLabel", &MainLobbyController::cashLabel)
        .Field("rewardVideoRemainTimeLabel", &MainLobbyController::rewardVideoRemainTimeLabel)
        .Field("freeCoinButton", &MainLobbyController::freeCoinButton)
        .Field("uiRoot", &MainLobbyController::uiRoot)
        .Field("topAnchor", &MainLobbyController::topAnchor)
        .Field("topLeftAnchor", &MainLobbyController::topLeftAnchor)
        .Field("topRightAnchor", &MainLobbyController::topRightAnchor)
        .Field("bottomAnchor", &MainLobbyController::bottomAnchor)
        .Field("bottomRightAnchor", &MainLobbyController::bottomRightAnchor)
        .Field("crossBannertopRightAnchor", &MainLobbyController::crossBannertopRightAnchor)
        .Field("noAdBannerBG", &MainLobbyController::noAdBannerBG)
        .Field("dailyRewardController", &MainLobbyController::dailyRewardController)
        .Method("UpdateUserInfo", &MainLobbyController::UpdateUserInfo)
        .Method("SelectedMainLobbyButton", &MainLobbyController::SelectedMainLobbyButton)
        .Method("OnChargeButton", &MainLobbyController::OnChargeButton)
        .Method("SetLoading", &MainLobbyController::SetLoading)
        .Method("HideLoading", &MainLobbyController::HideLoading)
        .Method("ShowRewardedVideoAd", &MainLobbyController::ShowRewardedVideoAd)
        .Method("StartShowRewardedVideoAd", &MainLobbyController::StartShowRewardedVideoAd)
        .Method("OnShowLeaderboard", &MainLobbyController::OnShowLeaderboard)
        .Method("OnShowAchievement", &MainLobbyController::OnShowAchievement)
        .Method("StartShowLeaderboard", &MainLobbyController::StartShowLeaderboard)
        .Method("StartShowAchievement", &MainLobbyController::StartShowAchievement)
        .Method("OnGameCloudSave", &MainLobbyController::OnGameCloudSave)
        .Method("StartGameCloudSave", &MainLobbyController::StartGameCloudSave)
        .Method("StartSocialCloudSave", &MainLobbyController::StartSocialCloudSave)
        .Method("EndSocialCloudSave", &MainLobbyController::EndSocialCloudSave)
        .Method("RewardAdsEndCloudSave", &MainLobbyController::RewardAdsEndCloudSave)
        .Method("OnClickMoreGame", &MainLobbyController::OnClickMoreGame)
        .Method("OnCloseMoreGame", &MainLobbyController::OnCloseMoreGame)
        .Method("OnClickSetting", &MainLobbyController::OnClickSetting)
        .Method("OnOpenDailyReward", &MainLobbyController::OnOpenDailyReward)
        .Method("OnClickCrossPromotionBannerClose", &MainLobbyController::OnClickCrossPromotionBannerClose)
        .Method("OnConfirmApplicationQuit", &MainLobbyController::OnConfirmApplicationQuit);
}

}  // namespace game
