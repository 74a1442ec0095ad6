// The battle hub: one component on the battle scene's object "InGameController", reached by every
// other battle component through Common::InGameController(). It sets a battle up from the stage
// record the lobby left, runs the countdowns, owns the flags that say whether battle input is
// live, pauses, asks before leaving, changes scenes, keeps the HUD and the score, pays the result,
// sells the continue and in-battle TNT, runs the tutorials and the versus bookkeeping.
//
// The work is spread over several sources by topic, all on this one class:
//   in_game_controller.cpp           set-up, countdown, pause, exit, scene changes, end events
//   in_game_controller_input.cpp     fire/reload/switch/TNT buttons, per-step and per-frame work
//   in_game_controller_hud.cpp       HUD, score, combo, radar, aim speed
//   in_game_controller_result.cpp    result and rewards
//   in_game_controller_continue.cpp  continue, x2 video, TNT purchase, currency-pack shop
//   in_game_controller_tutorial.cpp  tutorials, help, developer panel
//   in_game_controller_versus.cpp    versus match bookkeeping
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_joystick.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "foundation/data/game_enums.h"
#include "foundation/data/stage_data.h"
#include "foundation/ports/rewarded_videos.h"

namespace game {

// Forward declarations are enough while the class holds these types through engine::Ptr. A source
// that calls into one of them has to include its full header, as the continue source does for the
// player and stage controllers.
class BarricadeDefenseAlarmController;
class PlayerController;
class StageController;
class MiniGameTopViewContainer;
class VersusResultView;
class VersusTopView;

// Dialogs and the currency-pack shop call back into this class by method name, passed as a string
// next to the game object. The compiler can't check such a link, so a rename of
// StageContinueGameDia, StartStageContinueGameAD, StartADBonusCoinReward, OnChargeButton,
// OnChargeButtonDia or UpdateUserData has to reach those strings too.
class InGameController : public engine::Behaviour {
public:
    // Scene references (set in the scene file, never created by code).
    engine::Ptr<BarricadeDefenseAlarmController> barricadeDefenseAlarmController;
    engine::Ptr<engine::GameObject> debugJoystickMoveButton;
    engine::Ptr<engine::GameObject> debugWeaponSelect;
    engine::Ptr<engine::UIRoot> uiRoot;
    engine::Ptr<engine::Camera> uiCamera;
    engine::Ptr<engine::GameObject> arrowObjectUIGroup;
    std::vector<engine::Ptr<engine::GameObject>> arrowObjects;
    engine::Ptr<engine::UIAnchor> topAnchor;
    engine::Ptr<engine::UIAnchor> topLeftAnchor;
    engine::Ptr<engine::UIAnchor> topRightAnchor;
    engine::Ptr<engine::UIAnchor> bottomAnchor;
    engine::Ptr<engine::UIAnchor> bottomRightAnchor;
    engine::Ptr<engine::UIAnchor> centerAnchor;
    // Goes up before a rewarded video is requested. A failed or closed video takes it down at
    // once; a rewarded one leaves it up until the continue countdown starts or the bonus gold has
    // been paid.
    engine::Ptr<engine::GameObject> loadingTopPanel;
    engine::Ptr<engine::GameObject> stageSuccessResult;
    engine::Ptr<engine::GameObject> miniGameSuccessResult;
    engine::Ptr<engine::GameObject> stageFailResult;
    engine::Ptr<engine::GameObject> pauseObject;
    engine::Ptr<engine::UIJoystick> joystickController;
    // May be null: the continue fetches the gun and the camera through it, and skips their resets
    // when it or either of them is missing.
    engine::Ptr<PlayerController> playerController;
    // Its GameContinueStart marks the point where a continued stage runs again, after the
    // countdown wait. BuyTnt also reaches the bomb through this pointer, and checks both links
    // first.
    engine::Ptr<StageController> stageController;
    engine::Ptr<VersusTopView> multiTopViewContainer;
    engine::Ptr<VersusResultView> multiResultContainer;
    engine::Ptr<MiniGameTopViewContainer> miniGameTopViewContainer;
    engine::Ptr<engine::UILabel> startGroupLabel;
    engine::Ptr<engine::GameObject> aimPointSR;
    engine::Ptr<engine::GameObject> aimPointAR;
    engine::Ptr<engine::GameObject> warringUI;
    engine::Ptr<engine::GameObject> scoreEffect;
    engine::Ptr<engine::GameObject> scoreSurvivorEffect;
    engine::Ptr<engine::GameObject> comboObject;
    engine::Ptr<engine::GameObject> srScope;
    engine::Ptr<engine::GameObject> aimPointSR_Display_Cross;
    engine::Ptr<engine::UIButton> tntButton;
    engine::Ptr<engine::UIButton> settingButton;
    engine::Ptr<engine::UITexture> zombieBlood;
    engine::Ptr<engine::UILabel> debugView;
    engine::Ptr<engine::GameObject> debugViewObject;
    // The empty braces set both entries to 0; without them a plain float array could start with
    // garbage.
    std::array<float, 2> debugBounceValue_x{};
    std::array<float, 2> debugBounceValue_y{};
    engine::Ptr<engine::UILabel> hpLabel;
    engine::Ptr<engine::UILabel> tntLabel;
    engine::Ptr<engine::UILabel> scoreLabel;
    engine::Ptr<engine::GameObject> zombieCountGageObject;
    engine::Ptr<engine::UIProgressBar> zombieCountGage;
    engine::Ptr<engine::UISprite> zombieCountGageEdge;
    engine::Ptr<engine::UISprite> zombieCountInfiniti;
    engine::Ptr<engine::GameObject> multiZombieCountGageObject;
    engine::Ptr<engine::UIProgressBar> multiZombieCountGage;
    engine::Ptr<engine::UISprite> multiZombieCountGageEdge;
    // This array and the ones after it hold two entries each, so an index into them must be 0 or
    // 1; operator[] on std::array makes no range check.
    std::array<engine::Ptr<engine::GameObject>, 2> weapon;
    std::array<engine::Ptr<engine::GameObject>, 2> infinitiMagazine;
    std::array<engine::Ptr<engine::UILabel>, 2> infinitiMagazineLabel;
    std::array<engine::Ptr<engine::UISprite>, 2> gunRemainBulletGage;
    engine::Ptr<engine::GameObject> bonusInfinitiMagazineEffect;
    engine::Ptr<engine::GameObject> bonusHPEffect;
    engine::Ptr<engine::GameObject> bonusGoldEffect;
    engine::Ptr<engine::GameObject> unLockItemAlarmObject;
    // Doubles as a state test: if it is shown when a TNT purchase succeeds, BuyTnt also ends the
    // TNT tutorial.
    engine::Ptr<engine::GameObject> tntWarnigAlarmUI;
    engine::Ptr<engine::UISlider> moveSpeedSlider;
    engine::Ptr<engine::GameObject> gameButton;
    engine::Ptr<engine::GameObject> tutorialButton;
    engine::Ptr<engine::GameObject> stageTutorial_1;
    engine::Ptr<engine::GameObject> stageTutorial_2;
    engine::Ptr<engine::GameObject> weaponChangeTutorial;
    engine::Ptr<engine::GameObject> tntTutorial;
    engine::Ptr<engine::GameObject> noAdBannerBG;
    // UpdateUserData hides it once the player holds at least one TNT; with a count of 0 it stays
    // as it was.
    engine::Ptr<engine::GameObject> inGameTNTBuy;
    // Shared notice for finished purchases. While it is still visible, BuyTnt neither restarts it
    // nor opens the "not enough gold" dialog over it.
    engine::Ptr<engine::GameObject> systemMessageObject;
    // Shows GameManager's running price, not the base price from the data table, so it has to be
    // rewritten whenever that total changes.
    engine::Ptr<engine::UILabel> inGameTNTBuyPrice;
    engine::Ptr<engine::UILabel> continuePriceLabel;
    engine::Ptr<engine::GameObject> moveSpeedButtonDown;
    engine::Ptr<engine::GameObject> moveSpeedButtonUp;
    // Both video buttons are hidden on any answer from the x2 video, whatever the mode, even when
    // the player just closed it.
    engine::Ptr<engine::GameObject> stageADBonusButton;
    engine::Ptr<engine::GameObject> modeADBonusButton;
    engine::Ptr<engine::GameObject> bonusReward;
    // Room for three items at most, indexes 0 to 2.
    std::array<engine::Ptr<engine::GameObject>, 3> bonusRewardItem;
    engine::Ptr<engine::UIGrid> bonusRewardGrid;
    engine::Ptr<engine::GameObject> helpObject;
    engine::Ptr<engine::GameObject> helpPopup_1;
    engine::Ptr<engine::GameObject> helpPopup_2;
    engine::Ptr<engine::GameObject> helpPopup_3;
    engine::Ptr<engine::UILabel> stageSuccessResultUserCoinLabel;
    engine::Ptr<engine::UILabel> miniResultUserCoinLabel;

    // Run state.
    float fireTime = 0;
    float firedTime = 0;
    // Cleared together with isSiperFired and isGameStart when a continue begins, so no firing
    // state of the lost run carries over into the countdown.
    bool isShoot = false;
    bool isSiperFired = false;
    bool isGameStart = false;
    // Battle-side copy of UserInfo::currentTNTCount. UpdateUserData refreshes it with its label
    // only when the user's count is above 0.
    int tntRemainCount = 0;
    // A continue sets this and the next three totals to 0, so score and kills made before the loss
    // don't count towards the continued run.
    int totalScore = 0;
    int totalKill = 0;
    int totalHeadShotKill = 0;
    int totalComboCount = 0;
    int comboCount = 0;
    float cameraTurnSpeed = 0;
    bool isMultiGameEnd = false;
    bool isMultiPauseLeaveRoom = false;
    float joystickTurnSpeed = 0;
    float moveSpeedSliderValue = 0;
    bool isPauseRestart = false;
    bool isApplicationPause = true;
    float defaultWidth = 0;
    float defaultHeight = 0;
    bool isChecking = false;
    engine::Ptr<engine::GameObject> exitDialogObject;
    float comboTime = 0;
    // Base and boost gold are kept apart, one pair for Single mode and one for the other modes.
    // The x2 video picks its pair by the current mode, so the result has to fill the matching one
    // before the video can be offered.
    int stageGetRewardGold = 0;
    int stageGetRewardBoostGold = 0;
    int modeGetRewardGold = 0;
    int modeGetRewardBoostGold = 0;
    float SetMoveSpeedDownTime = 0;
    bool isSetMoveSpeedButtonDown = false;
    float SetMoveSpeedUpTime = 0;
    bool isSetMoveSpeedButtonUp = false;
    bool isStageTutorial = false;
    // Cleared before each video request and set by a Rewarded answer alone. The analytics event
    // and the RewardAdsEndCloudSave message read it later, so it must keep its value until they
    // have run.
    bool isRewardAdsSuccess = false;
    // Extra gold owed for the x2 video, without the part the result already counted. It is 0 from
    // the request until a Rewarded answer, and goes back to 0 on any other answer.
    int rewardVideoPrice = 0;
    std::string rewardAdsMsg;

    // --- Set-up and flow ---
    engine::Co Initilaize();
    void OnGameStart();
    engine::Co GameStartCount();
    void OnSettingButton();
    void OnCloseSettingButton();
    void OnExitButton();
    void OnExitButtonConfirm();
    void OnExitButtonCancel();
    engine::Co MoveLobby();
    void GoMoveLobby();
    void GoToMainLoby();
    // Taken by value on purpose of lifetime: the coroutine frame then owns its copy, while a
    // reference could dangle once the caller returns and the coroutine is still waiting.
    engine::Co ChangeScene(StageData stageData);
    void OnGameRestart();
    void RestartGame();
    void OnNextStage();
    void NextStage();
    void OnResetScreen();
    void GameOver();
    void GameClear();
    void EndMiniGame();

    // --- Input and per-step work ---
    void OnShoot();
    void OnNonShoot();
    void OnReload();
    void OnChangeWeapon();
    void OnTntBomb();

    // --- HUD and scoring ---
    void UpdateHp(float hp, bool isInit, bool isDamage);
    engine::Co PlayerHPDamageEffect();
    void UpdateEnemyCount(int cnt, int maxCnt);
    void UpdateBossHP(int cnt, int maxCnt);
    void UpdateWeaponBulletCount(int index, int remainCnt, int maxCnt);
    void SelectWeapon(int index);
    void UpdateScore(int score, bool isHeadShot, ZombieType zombieType, bool isSurvivorShot);
    void UpdateCombo(int score, bool isHeadShot, bool isSurvivorShot);
    void OnScoreEffect(int score, bool isHeadShot, bool isSurvivorShot);
    void ResetAlretArrow();
    engine::Co UpdateZombieIndecation();
    engine::Co ShowUIZombieBlood();
    void OnTntWarringlarmUI(bool setActive);
    // BuyTnt and AddRewardAds each call this straight after SetUserGold; another gold change in
    // battle wants the same pair in the same order.
    void UpdateUserInfoGold();
    void OnSetMoveSpeed();
    void OnSetMoveSpeedButton(engine::GameObject* button);
    void OnSetMoveSpeedButtonDownKeyPress(engine::GameObject* button, bool pressed);
    void OnSetMoveSpeedButtonUpKeyPress(engine::GameObject* button, bool pressed);
    void OnSetMoveSpeedButtonDownKeyRelease();
    void OnSetMoveSpeedButtonUpKeyRelease();
    void SetMoveSpeedDown();
    void SetMoveSpeedUp();

    // --- Result and rewards ---
    engine::Co Result(bool isSuccess);
    bool CheckUnLockItem();
    void GoStageMenu();
    void GoNewWeaponMenu();
    void GoNewSurvivorMenu();
    void GoNewStoreMenu();
    void GoNewItemMenu();
    void OnReviewWrite();

    // --- Continue and in-battle purchases ---
    void OnClickStageContinueGame();
    void StageContinueGameDia();
    void OnClickStageContinueGameAD();
    // Second half of the video continue. The confirm dialog names it, so it runs some time after
    // the button was pressed and has to check the network for itself.
    void StartStageContinueGameAD();
    void OnAdContinueGameCallback(AdsResult result, std::string msg);
    engine::Co AdContinueGame();
    // Both ways to continue meet here, after the dia has been taken or the video rewarded. It
    // charges nothing and checks nothing, so a caller must have settled the price first.
    engine::Co ContinueGameStartCount();
    void OnViewBonusAd();
    void StartADBonusCoinReward();
    void OnRewardAdCallback(AdsResult result, std::string msg);
    engine::Co AddRewardAds();
    // Passed to the video port as the second callback. It has no work to do, as the loading panel
    // is already up when the request goes out.
    void SetLoading();
    void RewardAdsEndCloudSave(std::string desc);
    void OnChargeButton();
    void OnChargeButtonDia();
    // Brings the battle back after a shop visit or a declined purchase: time scale 1, the stick
    // where it belongs, and a fresh TNT count. BuyTnt freezes time and relies on this method to
    // release it.
    void UpdateUserData();

    // --- Tutorials, help and the developer panel ---
    void OnStartStageTutorial();
    void OnClickStageTutorialStart_1();
    void OnClickStageTutorialStart_2();
    void OntutorialPushFire(bool isShow);
    engine::Co OnClickStageTutorialClear();
    void OnClickWeaponChangeTutorialStart();
    void OnWeaponChangeTutorialClear();
    void OnStartTNTTutorial();
    void OnClickTNTTutorialStart();
    void OnTNTChangeTutorialClear();
    void OnClickHelpButton();
    void OnClickHelpButton_Popup_1();
    void OnClickHelpButton_Popup_2();
    void OnClickHelpButton_Popup_3();
    void DebugChangeWeapon1(engine::GameObject* button);
    void DebugChangeWeapon2(engine::GameObject* button);
    void DebugWeaponReset();
    void OnTNTSetUp();
    void OnTNTSetDown();
    void OnDebugJoystickMoveButtonMinus();
    void OnDebugJoystickMoveButtonPlus();
    void OnDebugJoystickSmoothOnOffButton();
    void OnDebugWeaponBoundButtonX(engine::GameObject* button);
    void OnDebugWeaponBoundButtonY(engine::GameObject* button);
    void OnDebugReloadCancel();

    // --- Versus match ---
    void SendEndGame(bool isSuccess);
    void SendPlayerScore(int playerScore);
    void SendHitBoss(int damege, int bossHP);
    void SendPlayerHit(int damege, int playerHP);
    void EndMulti(bool isSuccess, bool isResiveData);
    void OnDisconnected();
    void OnDisconnectedRival(std::string rivalPlayerID);
    void OnRecvHitBoss(std::string recvPacketStr);
    void OnRecvPlayerHit(std::string recvPacketStr);
    void OnRecvPlayerScore(std::string recvPacketStr);
    void OnRecvEndGame(std::string recvPacketStr);
    void OnRecvEmoticonChat(std::string recvPacketStr);
    void SendEmotionChat(int emotionChat);
    void OnMultiExitButtonConfirm();
    void OnMultiExitButtonCancel();
    // Counts a result label up from 0 to target in half a second, with a sound each frame, then
    // rests half a second (the versus result counts its tallies the same way).
    engine::Co CountUp(engine::Ptr<engine::UILabel> label, int target, std::string soundName);

    static void Describe(engine::TypeInfo<InGameController>& t);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    // Set by the first end event of a run, so one run shows one result; a continue starts a new run.
    bool resultLatched_ = false;
    // The start or continue countdown runs: closing a pause or the exit dialog leaves input off.
    bool isCountingDown_ = false;

    // Shared steps of the start and the continue.
    void TopUpTnt();
    // Opens the countdown bracket that EndCountdownInput closes. The continue calls it before the
    // READY text and calls the other one after the wait, so code added between them runs with the
    // countdown still on.
    void StartCountdownInput();
    void EndCountdownInput();
    void ResetWeaponSlots();
    void HideTutorialCircles();
    // Called after the countdown has ended and the stick and TNT button are back on, so whatever
    // it does to those controls is not overwritten by these steps.
    void RunTutorialGate();
    void ShowAimMarksForGunInHand();
    void SetStickShown(bool shown);
    // Separate from SetStickShown because a stick can be visible but dead: during a continue
    // countdown it is shown at once and goes live only after the wait.
    void SetStickLive(bool live);
    void ShowInGameTntPrice();
    void ShowSlotIcons();
    void FillDebugJoystickPanel();
    void ShowDebugBoundLabels();
    void HideResultPanels();
    void RefreshGauge();
    void StartAlarm();
    void StepInfinitiMagazine();
    void HandleBackKey();
    void StepAimSpread();
    void BuyTnt();

    bool IsShowing(const engine::Ptr<engine::GameObject>& object) const;
    bool IsWinPanelShowing() const;
    // UpdateUserData asks this, and whether the pause panel is up, before it shows the stick. A
    // shop closed on top of a result therefore leaves the stick hidden.
    bool IsAnyResultPanelShowing() const;
    bool IsMultiResultShowing() const;
    GunType GunInHand() const;
    bool IsWaveRunningForVersus() const;
    bool IgnoresVersusMessages() const;

    // Result steps.
    void ShowStartCountdown(const std::string& text, bool showTurn);
    void ReadyPlayerHud();
    void ShowResultTallies(engine::GameObject* panel, const char* videoRewardLabel, int videoReward);
    // The panel is a raw pointer held across waits, so it has to stay alive until the counting is
    // done.
    engine::Co CountUpResult(engine::GameObject* panel, int rewardGold, int rewardGoldBonus);
    engine::Co ResultModeGame();
    engine::Co ResultStageWin();
    void ResultStageFail();
    // A plain function, not a coroutine, so the reference only has to stay valid for the length of
    // the call.
    void PayStageBonus(const StageData& stage);
};

}  // namespace game
