// The battle hub on the real HUD: set-up and countdown, pause and exit, one result per run, the
// result's payments, the continue, the in-battle TNT price, the HUD's gauges and HP, the combo
// window, the ink-blood slow turn, the tutorials and the back key.
#include <gtest/gtest.h>

#include "battle/gun_controller.h"
#include "battle/mini_game_top_view_container.h"
#include "battle/tnt_bomb_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/input/input.h"
#include "engine/ui/ui_progress_bar.h"
#include "foundation/ports/versus_result_view.h"
#include "foundation/ports/versus_room.h"
#include "foundation/ports/versus_top_view.h"
#include "foundation/profile/prefs.h"
#include "foundation/profile/security_player_prefs.h"
#include "foundation/profile/serializer.h"
#include "foundation/util/vx_util.h"
#include "tests/battle/hub_world.h"
#include "versus/multi_result_container.h"

namespace game::testing {
namespace {

using engine::Time;

// StartBattle without a second argument returns with the battle running. Passing false returns
// during the countdown, which the 2.6 s steps below run out.
class HubFlowTest : public HubWorld {
protected:
    // Press and release go into separate frames, so the game sees the key go down and come up, and
    // a second call counts as a new press.
    void BackKey() {
        engine::BackendEvent down;
        down.type = engine::BackendEvent::Type::KeyDown;
        down.key = static_cast<int>(engine::KeyCode::Escape);
        backend().Push(down);
        Step();
        engine::BackendEvent up = down;
        up.type = engine::BackendEvent::Type::KeyUp;
        backend().Push(up);
        Step();
    }
};

// A stock of 0 is raised to 1 at the start, in the profile as well as in the hub's own count. With
// a charge in hand the button shows no price.
TEST_F(HubFlowTest, CountdownHandsOverToALiveBattleWithTntToppedUpAndSaved) {
    profile().currentTNTCount = 0;
    StartBattle(GamePlayMode::Single, false);
    EXPECT_FALSE(hub->isGameStart);
    EXPECT_TRUE(Shown("CenterAnchor/StartGroupLabel"));
    EXPECT_EQ(Text("CenterAnchor/StartGroupLabel"), "1");  // the stage number
    EXPECT_EQ(profile().currentTNTCount, 1);
    EXPECT_EQ(hub->tntRemainCount, 1);
    EXPECT_FALSE(Shown("BottomRightAnchor/TNTButton/BuyPrice"));

    // A press during the countdown clears the fire state and leaves the turn speed alone.
    const float turnSpeed = camera().m_TurnSpeed;
    hub->OnShoot();
    EXPECT_FALSE(hub->isShoot);
    EXPECT_FLOAT_EQ(camera().m_TurnSpeed, turnSpeed);

    StepFor(2.6f);
    EXPECT_TRUE(hub->isGameStart);
    EXPECT_TRUE(stageController().isStart);
    EXPECT_FALSE(Shown("CenterAnchor/StartGroupLabel"));
    EXPECT_TRUE(hub->joystickController->enabled());
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

// Opening the pause must stop both the clock and the player's input, and closing it must bring
// back both.
TEST_F(HubFlowTest, PauseFreezesTimeAndResumeLetsItRun) {
    StartBattle();
    hub->OnSettingButton();
    EXPECT_TRUE(Shown("CenterAnchor/Pause"));
    EXPECT_FALSE(hub->isGameStart);
    EXPECT_EQ(Time::timeScale(), 0);
    hub->OnCloseSettingButton();
    EXPECT_FALSE(Shown("CenterAnchor/Pause"));
    EXPECT_TRUE(hub->isGameStart);
    EXPECT_EQ(Time::timeScale(), 1);
}

// Closing a pause or the exit dialog before the start's countdown is over must not hand the
// player a live gun while the banner still shows; nor may the countdown's end do so under an open
// pause panel or exit dialog.
TEST_F(HubFlowTest, InputGoesLiveOnlyOnceTheCountdownIsOverAndNothingIsOpen) {
    // Pairs an opening call with its closing call, so that the pause and the exit dialog go
    // through the same steps.
    struct Case {
        const char* name;
        void (InGameController::*open)();
        void (InGameController::*close)();
        float openFor;  // seconds of the countdown spent with it open
    };
    const Case cases[] = {
        {"pause closed within the countdown", &InGameController::OnSettingButton, &InGameController::OnCloseSettingButton, 0},
        {"exit dialog cancelled within the countdown", &InGameController::OnExitButton,
         &InGameController::OnExitButtonCancel, 0},
        {"pause open past the countdown's end", &InGameController::OnSettingButton, &InGameController::OnCloseSettingButton,
         2.6f},
        {"exit dialog open past the countdown's end", &InGameController::OnExitButton,
         &InGameController::OnExitButtonCancel, 2.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own countdown, as the former case has already used up the last one.
        StartBattle(GamePlayMode::Single, false);
        (hub->*c.open)();
        // The countdown runs on while the panel is open: in the 2.6 s cases closing alone makes
        // the battle live, with no further steps.
        StepFor(c.openFor);
        EXPECT_FALSE(hub->isGameStart);
        (hub->*c.close)();
        // Closed at once, the countdown is still running, so input must stay off until it has
        // finished.
        if (c.openFor == 0) {
            EXPECT_FALSE(hub->isGameStart);
            StepFor(2.6f);
        }
        EXPECT_TRUE(hub->isGameStart);
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

// A second request while the dialog is open is ignored. Cancel restarts the clock during play, but
// with a result panel up the battle is already decided and has to stay frozen.
TEST_F(HubFlowTest, ExitDialogOpensOnceAndItsCancelDuringAResultKeepsTheGameStopped) {
    StartBattle();
    hub->OnExitButton();
    hub->OnExitButton();
    EXPECT_EQ(DialogCount(), 1);
    EXPECT_EQ(Time::timeScale(), 0);
    hub->OnExitButtonCancel();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(hub->isGameStart);

    hub->stageFailResult->SetActive(true);
    // A lobby menu chosen before the dialog opened must not survive the cancel, which puts the
    // value back to Size.
    GameManager::Instance()->jumpSelectedLobbyMenuType = SelectedLobbyType::Weapon;
    hub->OnExitButton();
    hub->OnExitButtonCancel();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(hub->isGameStart);
    EXPECT_EQ(GameManager::Instance()->jumpSelectedLobbyMenuType, SelectedLobbyType::Size);
}

// The loss is reported twice, once in the same frame as the win and once 0.1 s later, to cover the
// moments before and after the result has begun. Neither may replace the win or pay the fail
// reward.
TEST_F(HubFlowTest, TheFirstEndEventOfARunIsTheOnlyResult) {
    StartBattle();
    const int goldBefore = profile().gold;
    hub->GameClear();
    hub->GameOver();  // in the same frame, before any panel shows
    StepFor(0.1f);
    hub->GameOver();
    // Long enough for the result panel to come up after its delay.
    StepFor(6);
    EXPECT_TRUE(Shown("CenterAnchor/StageSuccessResult"));
    EXPECT_FALSE(Shown("CenterAnchor/StageFailResult"));
    // A score of 0 earns no medal and no reward: only the fail reward could have changed the gold.
    EXPECT_EQ(profile().gold, goldBefore);
    EXPECT_FALSE(Shown("CenterAnchor/StageSuccessResult/Info/StageRewardADButton"));
}

// Gold is the medal's reward, plus a percentage of that reward, plus the stage's one-time 200. The
// silver threshold is inclusive, since a score of exactly score1 earns the medal.
TEST_F(HubFlowTest, AWinPaysTheMedalGoldAndTheOneTimeBonusAndSavesThem) {
    stage.bonusGold = 200;
    stage.bonusTnt = 1;
    profile().currentStageIndex = 0;
    profile().currentTNTCount = 0;
    GameManager::Instance()->totalSurvivorsRewardPer = 15;
    StartBattle();
    hub->totalScore = stage.score1;  // exactly the silver threshold
    profile().currentTNTCount = 0;   // the top-up at the start is spent
    hub->tntRemainCount = 0;
    hub->GameClear();
    StepFor(8);

    // The cast cuts the fraction off: a reward of 110 at 15 % would be 16.5 and pay 16. The game
    // must round the same way for the sums below to match.
    const int bonus = static_cast<int>(15.0f * stage.rewardGold1 / 100.0f);
    EXPECT_EQ(profile().gold, stage.rewardGold1 + bonus + 200);
    EXPECT_EQ(profile().currentMedalTypes[0], MedalType::Mark_SilverSkull);
    EXPECT_EQ(profile().currentStageIndex, 1);
    EXPECT_TRUE(profile().isGetStageBonusReward[0]);
    EXPECT_EQ(profile().currentTNTCount, 2);
    EXPECT_TRUE(Shown("CenterAnchor/StageSuccessResult/Info/SilverMedal"));
    EXPECT_FALSE(Shown("CenterAnchor/StageSuccessResult/Info/GoldMedal"));
    EXPECT_TRUE(Shown("CenterAnchor/StageSuccessResult/Buttons/NextStageButton"));
    EXPECT_EQ(Text("CenterAnchor/StageSuccessResult/Info/BOOSTRewardLabel"), std::to_string(bonus));
    EXPECT_TRUE(Shown("CenterAnchor/StageSuccessResult/Info/StageRewardADButton"));
    // The weapon menu opens at stage 2, not 1: no unlock prompt; the review prompt waits for stage 5.
    EXPECT_EQ(DialogCount(), 0);

    // The stored profile holds the same.
    Common::mainUserInfo = std::make_shared<UserInfo>();
    // Loading into a new object rules out values that were changed in memory and not stored.
    Common::mainUserInfo->LoadData();
    EXPECT_EQ(Common::mainUserInfo->gold, stage.rewardGold1 + bonus + 200);
    EXPECT_EQ(Common::mainUserInfo->currentMedalTypes[0], MedalType::Mark_SilverSkull);
}

// The profile is already at stage 5 with gold on the first stage, and its bonus is marked as
// taken. A poorer win there pays its own reward and leaves medal, progress and bonus as they were,
// so the gold is rewardGold0 without the 200.
TEST_F(HubFlowTest, AReplayedStageKeepsItsBetterMedalAndPaysNoBonusAgain) {
    stage.bonusGold = 200;
    profile().currentStageIndex = 5;
    profile().currentMedalTypes[0] = MedalType::Mark_GoldSkull;
    profile().isGetStageBonusReward[0] = true;
    StartBattle();
    hub->totalScore = stage.score0;
    hub->GameClear();
    StepFor(8);
    EXPECT_EQ(profile().currentMedalTypes[0], MedalType::Mark_GoldSkull);
    EXPECT_EQ(profile().currentStageIndex, 5);
    EXPECT_EQ(profile().gold, stage.rewardGold0);
    EXPECT_FALSE(Shown("CenterAnchor/StageSuccessResult/BonusReward"));
}

TEST_F(HubFlowTest, ALossWithZombiesLeftOffersTheContinueAndFiveDiaBuyIt) {
    profile().cash = 4;
    StartBattle();
    // The continue is offered when zombies are left, so without a live one the checks below would
    // test another path.
    ASSERT_GT(stageController().currentLiveZombie, 0);
    hub->GameOver();
    StepFor(1);
    EXPECT_TRUE(Shown("CenterAnchor/StageFailResult/CountinueButtons"));
    EXPECT_FALSE(Shown("CenterAnchor/StageFailResult/Buttons"));
    // Taken after the loss has been paid, as the base for the second loss at the end.
    const int failGold = profile().gold;
    EXPECT_EQ(failGold, stage.failRewardGold);

    hub->StageContinueGameDia();  // 4 dia: the shortage dialog
    EXPECT_EQ(DialogCount(), 1);
    EXPECT_EQ(profile().cash, 4);
    EXPECT_TRUE(Shown("CenterAnchor/StageFailResult"));

    profile().cash = 5;
    // A score to lose: continuing sets it back to 0, in the label too.
    hub->totalScore = 120;
    profile().currentTNTCount = 0;
    // Exactly 5 dia is enough. The purchase empties the cash, tops the TNT up from 0 to 1 and
    // closes the fail panel, and the battle goes live again after another countdown.
    hub->StageContinueGameDia();
    EXPECT_EQ(profile().cash, 0);
    EXPECT_EQ(hub->totalScore, 0);
    EXPECT_EQ(Text("TopAnchor/ScoreLabel"), "0");
    EXPECT_EQ(profile().currentTNTCount, 1);
    EXPECT_FALSE(Shown("CenterAnchor/StageFailResult"));
    StepFor(2.6f);
    EXPECT_TRUE(hub->isGameStart);
    EXPECT_TRUE(stageController().isStart);

    // The continued run can end again, and its loss pays the fail reward once more.
    hub->GameOver();
    StepFor(1);
    EXPECT_TRUE(Shown("CenterAnchor/StageFailResult"));
    EXPECT_EQ(profile().gold, failGold + stage.failRewardGold);
}

// The win's amounts are set by hand: 120 for the reward and 18 for the boost give a video price of
// 138. The button disappears with the payment, which keeps the offer from being taken twice.
TEST_F(HubFlowTest, TheX2VideoGrantsTheRewardAndBonusAgainOnce) {
    StartBattle();
    hub->stageGetRewardGold = 120;
    hub->stageGetRewardBoostGold = 18;
    hub->stageADBonusButton->SetActive(true);
    const int goldBefore = profile().gold;
    hub->StartADBonusCoinReward();
    // The payment arrives after the call has returned, so the test gives the video time to report
    // its end.
    StepFor(1);
    EXPECT_EQ(hub->rewardVideoPrice, 138);
    EXPECT_EQ(profile().gold, goldBefore + 138);
    EXPECT_FALSE(hub->stageADBonusButton->activeSelf());
    EXPECT_EQ(DialogCount(), 1);  // the success notice
}

// The test saves nothing after the bomb is used, so a stored count of 2 proves that the use itself
// wrote the profile.
TEST_F(HubFlowTest, ATntUseIsStoredAtOnceSoQuittingMidBattleKeepsItSpent) {
    profile().currentTNTCount = 3;
    profile().SaveData();
    StartBattle();
    hub->OnTntBomb();
    EXPECT_EQ(hub->tntRemainCount, 2);
    EXPECT_EQ(hub->tntLabel->text(), "2");
    // What the next start reads back.
    std::unique_ptr<UserInfo> stored =
        Serializer::Deserialize<UserInfo>(SecurityPlayerPrefs::GetString(UserInfo::kStoreKey, ""));
    // The stored text is read apart from the profile in memory, and a null means that it could not
    // be turned back into a UserInfo.
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->currentTNTCount, 2);
}

// With a price of 100 and a rise of 50 the start gold would be 350: the first charge costs 100 and
// leaves 250, the second costs 150 and leaves 100, and the label then asks 200. The purchases use
// just these amounts, so a wrong step shows in the gold.
TEST_F(HubFlowTest, BoughtTntCostsMoreEachTimeAndIsNotKept) {
    const GameDataBase& data = GameDataBase::GetInstance();
    profile().gold = data.inGameTNTBuyPrice * 3 + data.inGameTNTBuyUpPrice;
    stage.zombieCount = 50;  // the stage outlasts the three charges
    StartBattle();
    // Emptied after the start, because the start itself tops the stock up and a held charge would
    // be used before one is bought.
    hub->tntRemainCount = 0;
    profile().currentTNTCount = 0;
    TntBombController& tnt = *stageController().tntBombController;

    hub->OnTntBomb();
    EXPECT_EQ(profile().gold, data.inGameTNTBuyPrice * 2 + data.inGameTNTBuyUpPrice);
    EXPECT_TRUE(tnt.isBomb);
    // A bought charge goes off at once and does not enter the stock.
    EXPECT_EQ(hub->tntRemainCount, 0);
    hub->OnTntBomb();  // refused while a charge is going off
    EXPECT_EQ(profile().gold, data.inGameTNTBuyPrice * 2 + data.inGameTNTBuyUpPrice);

    StepFor(10);
    // The next purchase is refused until the last charge is done, so this guards the step before
    // it.
    ASSERT_FALSE(tnt.isBomb);
    hub->OnTntBomb();
    EXPECT_EQ(profile().gold, data.inGameTNTBuyPrice);
    EXPECT_EQ(Text("BottomRightAnchor/TNTButton/BuyPrice/Price"),
              VxUtil::FormatComma(data.inGameTNTBuyPrice + 2 * data.inGameTNTBuyUpPrice));

    StepFor(10);
    profile().gold = 0;
    ASSERT_FALSE(tnt.isBomb);
    // If the battle had ended while waiting, the call would not reach the gold check.
    ASSERT_TRUE(hub->isGameStart);
    hub->OnTntBomb();  // not enough gold: the shortage dialog freezes the battle
    EXPECT_EQ(DialogCount(), 1);
    EXPECT_EQ(Time::timeScale(), 0);
    hub->UpdateUserData();  // the dialog's cancel
    EXPECT_EQ(Time::timeScale(), 1);
}

// A total of 0 must yield an empty gauge and not a division by zero, even when the current value
// is 5. The enemy gauge fills as zombies fall: 1 left of 4 gives 1 - 1/4 = 0.75.
TEST_F(HubFlowTest, GaugesWithNothingToCountStayEmpty) {
    StartBattle();
    hub->UpdateEnemyCount(0, 0);
    EXPECT_FLOAT_EQ(hub->zombieCountGage->value(), 0);
    hub->UpdateBossHP(5, 0);
    EXPECT_FLOAT_EQ(hub->multiZombieCountGage->value(), 0);
    hub->UpdateEnemyCount(1, 4);
    EXPECT_FLOAT_EQ(hub->zombieCountGage->value(), 0.75f);
    hub->UpdateWeaponBulletCount(0, 3, 0);
    EXPECT_FLOAT_EQ(hub->gunRemainBulletGage[0]->fillAmount(), 0);
}

// 31 is still white and 30 is red, so the limit belongs to the red range. Healing to 80 does not
// bring white back; the second argument does, which marks a start. The third argument shows the
// warning panel.
TEST_F(HubFlowTest, HpTurnsRedAtThirtyAndStaysRedUntilTheNextStart) {
    StartBattle();
    hub->UpdateHp(31, false, false);
    EXPECT_EQ(hub->hpLabel->color(), engine::Color::white());
    hub->UpdateHp(30, false, true);
    EXPECT_TRUE(Shown("CenterAnchor/WarringUI"));
    StepFor(0.4f);  // the label's colour tween ends on the red it was given
    EXPECT_EQ(hub->hpLabel->color(), engine::Color(1, 0, 0, 1));
    hub->UpdateHp(80, false, false);
    EXPECT_EQ(hub->hpLabel->color(), engine::Color(1, 0, 0, 1));
    // A negative value is shown as 0, while the start flag resets the colour in the same call.
    hub->UpdateHp(-5, true, false);
    EXPECT_EQ(Text("TopLeftAnchor/HP/HPLabel"), "0");
    EXPECT_EQ(hub->hpLabel->color(), engine::Color::white());
    StepFor(0.3f);
    EXPECT_FALSE(Shown("CenterAnchor/WarringUI"));
}

// The second kill comes after 4.9 s, inside the window, and adds 37 instead of 25 through the
// combo. The third comes 5.2 s later and drops the count back to 1.
TEST_F(HubFlowTest, KillsWithinFiveSecondsKeepTheComboAndALaterOneRestartsIt) {
    StartBattle();
    hub->UpdateScore(25, false, ZombieType::Zombie_Normal, false);
    StepFor(4.9f);
    hub->UpdateScore(25, false, ZombieType::Zombie_Normal, false);
    EXPECT_EQ(hub->comboCount, 2);
    // 25 for the first kill and the raised 37 for the second.
    EXPECT_EQ(hub->totalScore, 25 + 37);
    StepFor(5.2f);
    hub->UpdateScore(25, false, ZombieType::Zombie_Normal, false);
    EXPECT_EQ(hub->comboCount, 1);
    StepFor(30);  // the broken combo has no anchor: the next kill continues it whenever it comes
    hub->UpdateScore(25, true, ZombieType::Zombie_Normal, false);
    EXPECT_EQ(hub->comboCount, 2);
    EXPECT_EQ(hub->totalComboCount, 2);
    EXPECT_EQ(hub->totalKill, 4);
    EXPECT_EQ(hub->totalHeadShotKill, 1);
    EXPECT_EQ(Text("TopAnchor/ScoreLabel"), std::to_string(hub->totalScore));
}

// What a hit on a zombie scores: only a kill counts, and a kill in the far survivor zone counts
// half again, rounded down.
TEST_F(HubFlowTest, OnlyAKillScoresAndTheFarZoneAddsHalfRoundedDown) {
    StartBattle();
    StageController& wave = stageController();
    // The kills below would otherwise bring the count of living zombies to zero and end the stage.
    wave.currentLiveZombie = 100;  // the wave goes on through every case
    // Every zombie gets 20 HP, so 20 damage kills and 5 does not. In the far zone 10 becomes 15
    // and 11 becomes 16, from 16.5; the near zone adds nothing.
    const struct {
        const char* what;
        float damage;
        int score;
        bool nearZone, farZone;
        int scored;
    } cases[] = {
        {"kill in the open", 20, 11, false, false, 11},
        {"kill in the near zone", 20, 11, true, false, 11},
        {"kill in the far zone", 20, 10, false, true, 15},
        {"kill in the far zone, odd score", 20, 11, false, true, 16},
        {"hit that does not kill", 5, 11, true, true, 0},
    };
    for (const auto& c : cases) {
        wave.zombieCreateCount = 1;
        wave.CreateWalker();
        ZombieMoveController* zombie = nullptr;
        // Bodies of former cases are dead or hidden by now, so the one that is active and alive is
        // the walker just created.
        for (const auto& z : wave.zombieContainers)
            if (z && z->gameObject().activeSelf() && !z->isDie) zombie = z.get();
        ASSERT_NE(zombie, nullptr) << c.what;
        zombie->hp = 20;
        zombie->isInShortZone = c.nearZone;
        zombie->isInLongZone = c.farZone;
        // Kills follow each other within the combo window, and a running combo would raise the
        // score of this case.
        hub->comboCount = 0;
        hub->comboTime = 0;
        const int before = hub->totalScore;
        zombie->HitAndScore(c.damage, c.score, false, false);
        EXPECT_EQ(hub->totalScore - before, c.scored) << c.what;
        const bool killed = c.scored > 0;
        // A hit that leaves the zombie alive must keep the marks, since a later kill still needs
        // them for its score.
        EXPECT_EQ(zombie->isInLongZone, !killed && c.farZone) << c.what << ": the zone marks last until a kill scores";
        EXPECT_EQ(zombie->isInShortZone, !killed && c.nearZone) << c.what;
        // Kills the zombie left standing, so the search in the next case finds just one that is
        // alive.
        if (!killed) zombie->HitBullet(100);
        StepFor(3.0f);  // the body lies and fades back into the pool
    }
}

// A bomb zombie shot down just short of the barricade: its blast reaches the player.
TEST_F(HubFlowTest, ABombZombieBlastingNearThePlayerTakesItsBlastDamage) {
    StartBattle();
    StageController& wave = stageController();
    ZombieGroupData bombRow;
    bombRow.zombieType = ZombieType::Zombie_Bomb;
    bombRow.prefName = "Zombie_Bomb";
    bombRow.dieSoundName = "std_zombie_die";
    bombRow.probability = 100;
    // With this as the sole row, and a probability of 100, the next walker has to be the bomb
    // zombie.
    wave.zombieGroupDatas = {bombRow};
    wave.zombieCreateCount = 1;
    wave.CreateWalker();
    // The newest walker is the last one in the list; the check below confirms its type.
    ZombieMoveController* bomber = wave.zombieContainers.back().get();
    ASSERT_EQ(bomber->zombieType, ZombieType::Zombie_Bomb);
    // Stops its walk, so that it stays at the place set next until it is shot.
    bomber->Pause();
    bomber->transform().SetPosition({0, 0, 8});  // its blast reaches the player's zone at z 3 to 5
    Step();
    PlayerController& player = *hub->playerController;
    // Read before the shot, so that the blast is the one difference measured.
    const float hp = player.currentHp;
    bomber->HitBullet(1000);
    // The blast follows the death with a delay, so the damage is not there right after the hit.
    StepFor(3.5f);
    EXPECT_FLOAT_EQ(player.currentHp, hp - bomber->dieBombDamage);
}

// The last argument marks the kill as one made with a survivor's part in it. Without an equipped
// card the popup for survivors has nothing to show, so the points appear in the ordinary one.
TEST_F(HubFlowTest, ASurvivorShotWithNoCardEquippedShowsThePlainPopup) {
    StartBattle();
    hub->UpdateScore(10, false, ZombieType::Zombie_Normal, true);
    EXPECT_TRUE(Shown("CenterAnchor/ScoreEffect"));
    EXPECT_EQ(Text("CenterAnchor/ScoreEffect/ScoreLabel"), "10 POINT");
    EXPECT_FALSE(Shown("CenterAnchor/ScoreSurvivorEffect"));
}

// The effect slows the camera to 0.3 for about two seconds. Changing joystickTurnSpeed meanwhile
// tells apart a value read at the end from one remembered at the start, which would undo the
// player's choice.
TEST_F(HubFlowTest, InkBloodEndsAtTheSpeedThePlayerChoseLast) {
    StartBattle();
    const float chosen = hub->joystickTurnSpeed + 0.5f;
    hub->StartCoroutine(hub->ShowUIZombieBlood());
    EXPECT_FLOAT_EQ(camera().m_TurnSpeed, 0.3f);
    hub->joystickTurnSpeed = chosen;  // the aim-speed controls during the effect
    StepFor(2.1f);
    EXPECT_FLOAT_EQ(camera().m_TurnSpeed, chosen);
}

// One press moves the speed by 0.1 and has to reach the camera, the profile and the hub's
// joystickTurnSpeed alike, since each of them is read separately.
TEST_F(HubFlowTest, AimSpeedButtonsStepTheTurnSpeedWithinTheSlider) {
    StartBattle();
    const float before = camera().m_TurnSpeed;
    hub->OnSetMoveSpeedButton(hub->moveSpeedButtonUp.get());
    EXPECT_NEAR(camera().m_TurnSpeed, before + 0.1f, 1e-4);
    EXPECT_NEAR(profile().cameraSpeed, before + 0.1f, 1e-4);
    EXPECT_NEAR(hub->joystickTurnSpeed, before + 0.1f, 1e-4);

    hub->moveSpeedSlider->SetValue(0.05f);
    // The hub keeps its own copy of the slider's value, so both are set to the lowest position
    // before the press.
    hub->moveSpeedSliderValue = 0.05f;
    const float atBottom = camera().m_TurnSpeed;
    hub->OnSetMoveSpeedButton(hub->moveSpeedButtonDown.get());
    // A step down from 0.05 would make the speed negative, so the button must leave it alone.
    EXPECT_FLOAT_EQ(camera().m_TurnSpeed, atBottom);
    EXPECT_FLOAT_EQ(hub->moveSpeedSlider->value(), 0.05f);
}

// The label shows ten times the speed, rounded. 1.5 less three times 0.1 is slightly under 1.2 in
// floating point, and cutting off its fraction would show 11; 0.25 gives 2.5 and shows 3.
TEST_F(HubFlowTest, TheSliderShowsTheStoredTurnSpeedRoundedAtSetUp) {
    const struct {
        float cameraSpeed;
        const char* shown;
    } cases[] = {{1.5f - 0.1f - 0.1f - 0.1f, "12"},  // three steps down from 15, a hair below 1.2
                 {0.7f, "7"},
                 {0.25f, "3"}};
    for (const auto& c : cases) {
        // The slider is filled when the battle is set up, so the speed has to be in the profile
        // first.
        profile().cameraSpeed = c.cameraSpeed;
        StartBattle();
        engine::Transform* label = hub->moveSpeedSlider->transform().Find("Thumb/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject().GetComponent<engine::UILabel>()->text(), c.shown) << c.cameraSpeed;
    }
}

// A kill of the bonus zombie starts the infinite magazine for the gun in hand. Its label holds
// whole seconds, and each change of the number sets off a pulse that ends at scale 1.
TEST_F(HubFlowTest, TheInfiniteMagazineCountsWholeSecondsDownWithAPulseEach) {
    StartBattle();
    hub->UpdateScore(10, false, ZombieType::Zombie_Bonus_Magazine, false);
    // The counter belongs to the weapon slot in use, so the label must be taken from the same
    // slot.
    const int slot = GameManager::Instance()->gameEquipGunIndex;
    engine::UILabel* label = hub->infinitiMagazineLabel[slot].get();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(hub->infinitiMagazine[slot]->activeInHierarchy());
    StepFor(0.1f);
    const std::string first = label->text();
    // Step to the next whole second: the label changes and pulses from its larger size.
    for (int i = 0; i < 100 && label->text() == first; ++i) Step();
    // The loop stops after 100 frames even without a change, and this tells that case from a real
    // one.
    ASSERT_NE(label->text(), first);
    EXPECT_EQ(std::stoi(label->text()), std::stoi(first) - 1);
    // Checked in the very frame of the change, as the pulse starts large and shrinks from there.
    EXPECT_GT(label->transform().localScale().x, 1.1f);
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
    // Together with the time already passed this runs beyond the whole duration, so the counter
    // must stand at 0 and be hidden.
    StepFor(GameDataBase::GetInstance().stageBonusInfinitiMagazineTime);
    EXPECT_EQ(label->text(), "0");
    EXPECT_FALSE(hub->infinitiMagazine[slot]->activeInHierarchy());
}

// The marker starts one and a half shrinks above 1. Taking off whole shrinks would step past 1, so
// the exact comparison holds if the last step stops at 1.
TEST_F(HubFlowTest, TheAimBloomShrinksBackToExactlyOne) {
    StartBattle();
    engine::Transform& mark = hub->aimPointSR->transform();
    const float shrink = hub->playerController->gunController->GetEquipWeaponData()->bounceAimReturnTimeValue;
    // With a shrink of 0 the marker would start at 1 and the test would prove nothing.
    ASSERT_GT(shrink, 0);
    mark.SetLocalScale({1 + shrink * 1.5f, 1 + shrink * 1.5f, 1});
    Time::SetTimeScale(1);
    StepFor(0.1f);
    EXPECT_EQ(mark.localScale(), engine::Vector3::one());
}

// The kill of the tutorial zombie starts a closing step that takes effect about a second later.
// The kill at 0.5 s falls into that wait and must not start a second one.
TEST_F(HubFlowTest, TheStageTutorialClearRunsOnceHoweverManyKillsLandDuringIt) {
    profile().isClearStageTuto = false;
    // Left open as well, because the weapon change tutorial follows the stage tutorial and its
    // freeze marks the end of the closing step.
    profile().isClearWeaponChangeTuto = false;
    StartBattle();
    EXPECT_TRUE(Shown("CenterAnchor/StageTutorial_1"));
    EXPECT_EQ(Time::timeScale(), 0);
    hub->OnClickStageTutorialStart_1();
    hub->OnClickStageTutorialStart_2();
    EXPECT_EQ(Time::timeScale(), 1);

    hub->UpdateScore(10, false, ZombieType::Zombie_Tutorial, false);
    StepFor(0.5f);
    hub->UpdateScore(10, false, ZombieType::Zombie_Normal, false);
    // 1.1 s after the first kill the closing step is done: the tutorial is stored as cleared and
    // the next one has frozen the battle.
    StepFor(0.6f);
    EXPECT_TRUE(profile().isClearStageTuto);
    EXPECT_TRUE(Shown("CenterAnchor/WeaponChangeTutorial"));
    EXPECT_EQ(Time::timeScale(), 0);
    hub->OnClickWeaponChangeTutorialStart();
    EXPECT_EQ(Time::timeScale(), 1);
    StepFor(1.5f);  // a second closing step would freeze the battle again here
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("CenterAnchor/WeaponChangeTutorial"));
}

// The second page keeps the time scale at 0, so an animation on scaled time would stand still. A
// finger below 0.9 after 0.3 s shows that it runs on real time.
TEST_F(HubFlowTest, TheFingerOfTheSecondTutorialPageMovesOverTheFrozenBattle) {
    profile().isClearStageTuto = false;
    StartBattle();
    hub->OnClickStageTutorialStart_1();
    ASSERT_EQ(Time::timeScale(), 0);
    engine::GameObject* finger = Find("CenterAnchor/StageTutorial_2/Info/FingerTouchAni");
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(finger->activeInHierarchy());
    StepFor(0.3f);  // the press of the loop: the finger shrinks to 0.8
    EXPECT_LT(finger->transform().localScale().x, 0.9f);
}

// The same key press has no effect before the battle is live and opens the pause afterwards.
TEST_F(HubFlowTest, TheBackKeyWaitsOutTheCountdownThenPausesThePlay) {
    StartBattle(GamePlayMode::Single, false);
    BackKey();
    EXPECT_FALSE(Shown("CenterAnchor/Pause"));
    StepFor(2.6f);
    BackKey();
    EXPECT_TRUE(Shown("CenterAnchor/Pause"));
    EXPECT_EQ(Time::timeScale(), 0);
}

// With a result panel up there is nothing left to exit from, so the event is passed over. An open
// pause panel does not block it, and the dialog comes up over it.
TEST_F(HubFlowTest, AnApplicationPauseOpensTheExitDialogOnlyOutsideTheResultPanels) {
    StartBattle();
    hub->stageFailResult->SetActive(true);
    world().RaiseApplicationPause(true);
    Step();
    EXPECT_EQ(DialogCount(), 0);
    hub->stageFailResult->SetActive(false);
    hub->OnSettingButton();
    world().RaiseApplicationPause(true);
    Step();
    EXPECT_EQ(DialogCount(), 1);
}

// The score turns into gold one to one, so 40 points pay 40 gold. A second end that paid again
// would leave 80.
TEST_F(HubFlowTest, TheMiniGameEndsOnceWhenItsClockRunsOut) {
    // The clock takes its length when the battle starts, so the value must be in place before.
    GameDataBase::GetInstance().miniGameTime = 3;
    StartBattle(GamePlayMode::Mini);
    MiniGameTopViewContainer& clock = *hub->miniGameTopViewContainer;
    EXPECT_TRUE(clock.isStartTimmer);
    hub->totalScore = 40;
    StepFor(3.2f);
    EXPECT_FALSE(clock.isStartTimmer);
    // At the end the display stands at zero and does not run into negative time, though 3.2 s have
    // passed on a clock of 3 s.
    EXPECT_EQ(Text("TopAnchor/MiniGameTopView/Timer"), "00");
    StepFor(4);
    EXPECT_TRUE(Shown("CenterAnchor/MiniGameSuccessResult"));
    hub->EndMiniGame();  // a late second end changes nothing
    StepFor(4);
    EXPECT_EQ(profile().gold, 40);
    // The end of the mini game also clears the field of zombies.
    EXPECT_EQ(stageController().zombieContainers.size(), 0u);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Uses the same battle world for the two modes that need more than a normal stage: the endless one
// with many zombies for the radar, and the versus match with its room and boss.
class HubVersusAndRadarTest : public HubWorld {
protected:
    // The boss values the lobby copies in before a versus match.
    static void SetVersusBoss() {
        // These values live in the shared database, so a versus test must call this before
        // StartBattle.
        GameDataBase& data = GameDataBase::GetInstance();
        data.multiBossHP = 500;
        data.multiBossClearTime = 180;
        data.multiBossDefenseDelayTime = 5;
        data.multiBossDefenseIdleTime = 3;
    }
};

// 110 zombies against 100 arrows: the last ten get none, and the radar must pass over them without
// reaching beyond its list or logging an error.
TEST_F(HubVersusAndRadarTest, TheRadarPoolOfAHundredLeavesLaterZombiesWithoutAnArrow) {
    stage.zombieCount = 200;
    StartBattle(GamePlayMode::Infiniti);
    StageController& zombies = stageController();
    // Raised by hand so that CreateWalker has enough zombies left to bring the list to 110.
    zombies.zombieCreateCount = 200;
    while (zombies.zombieContainers.size() < 110) zombies.CreateWalker();
    Step(3);
    // The pool must not grow with the number of zombies.
    EXPECT_EQ(hub->arrowObjects.size(), 100u);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(HubVersusAndRadarTest, TheRadarPointsAtZombiesOffTheScreenOnTheSideOfTheirScreenPoint) {
    stage.zombieCount = 10;
    StartBattle(GamePlayMode::Infiniti);
    Time::SetTimeScale(0);  // the zombies stay where they are put; the radar runs every frame
    // The camera's own axes place the zombies, so the cases hold whichever way the player faces at
    // the start.
    const engine::Transform& eye = hub->playerController->playerCamera->transform();
    const struct {
        const char* where;
        engine::Vector3 offset;  // from the camera, along its right, up and forward axes
        bool shown;
        float side;  // the arrow's local x sign
    } cases[] = {{"ahead", {0, 0, 20}, false, 0},
                 {"far right", {60, 0, 5}, true, 1},
                 {"far left", {-60, 0, 5}, true, -1},
                 {"straight behind", {0, 0, -20}, false, 0}};
    StageController& zombies = stageController();
    for (const auto& c : cases) {
        zombies.CreateWalker();
        ZombieMoveController* zombie = zombies.zombieContainers.back().get();
        ASSERT_NE(zombie, nullptr);
        // Its walk is driven by a tween, which would otherwise still own the position.
        if (zombie->tween) zombie->tween->Kill();  // it stands where it is put
        zombie->transform().SetPosition(eye.position() + eye.right() * c.offset.x + eye.up() * c.offset.y +
                                        eye.forward() * c.offset.z);
    }
    // The radar moves its arrows frame by frame, so it needs a few frames after the zombies have
    // been placed.
    Step(3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // An arrow has the same index as its zombie in zombieContainers. The zombies of this test
        // are the last ones there, so with 6 zombies and 4 cases the first case is at 6 - 4 + 0 =
        // 2.
        engine::GameObject* arrow = hub->arrowObjects[zombies.zombieContainers.size() - std::size(cases) + i].get();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->activeSelf(), c.shown) << c.where;
        if (c.shown) {
            // Multiplying by the side turns the left case positive too: an x of -40 with side -1
            // gives 40.
            EXPECT_GT(arrow->transform().localPosition().x * c.side, 0) << c.where;
        }
    }
    Time::SetTimeScale(1);
}

TEST_F(HubVersusAndRadarTest, AVersusMatchReportsTheLocalEndOnceAndShowsOneResult) {
    // These flags are static and may still be set by an earlier match.
    for (bool& seat : Common::isSaveMultiRivalUserInfo) seat = false;
    VersusRoom& room = Port<VersusRoom>::Get();
    // The room is reached through a port and outlives a single battle, so old end reports must be
    // removed before the start.
    room.ResetBattleInfo();
    SetVersusBoss();
    StartBattle(GamePlayMode::Multi);
    ASSERT_NE(hub->multiResultContainer, nullptr);

    // The first report, a win, decides the match. The loss sent next and the direct EndMulti call
    // both contradict it and must change neither the title nor the play count.
    hub->SendEndGame(true);
    EXPECT_TRUE(room.isPlayerEndGame[0]);
    EXPECT_TRUE(hub->isMultiGameEnd);
    hub->SendEndGame(false);
    hub->EndMulti(false, true);
    StepFor(1);
    EXPECT_TRUE(hub->multiResultContainer->gameObject().activeSelf());
    // The hub holds the panel through its interface, and the cast to a reference throws if another
    // type is behind it.
    EXPECT_TRUE(dynamic_cast<MultiResultContainer&>(*hub->multiResultContainer).successTitle->activeSelf());
    EXPECT_EQ(profile().multiPlayCount, 1);  // a second result would have counted twice

    // Reports after the wave stopped change nothing.
    const int scoreBefore = hub->multiTopViewContainer->playerList[room.playerID].score;
    hub->SendPlayerScore(50);
    EXPECT_EQ(hub->multiTopViewContainer->playerList[room.playerID].score, scoreBefore);
}

// Three kinds of damage: text that is not JSON, a score message without its score, and an end
// message whose isSuccess is a string. Each must leave exactly one error and have no other effect.
TEST_F(HubVersusAndRadarTest, MalformedVersusMessagesAreLoggedAndDropped) {
    SetVersusBoss();
    StartBattle(GamePlayMode::Multi);
    hub->OnRecvPlayerScore("not json");
    hub->OnRecvPlayerScore(R"({"header": "PlayerScore", "displayPlayerId": "x"})");
    hub->OnRecvEndGame(R"({"header": "EndGame", "displayPlayerId": "x", "isSuccess": "yes"})");
    // The value "yes" must not be read as true, which would end the match.
    EXPECT_FALSE(hub->isMultiGameEnd);
    EXPECT_EQ(errors().size(), 3u) << AllErrors();
}

}  // namespace
}  // namespace game::testing
