// The battle HUD and the score: HP, gauges, weapon slots, score with combo, bonus zombies, score
// popups, radar arrows, the ink-blood overlay, the TNT warning and the aim-speed controls.
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/combo_score.h"
#include "battle/gun_controller.h"
#include "battle/hud_paths.h"
#include "battle/in_game_controller.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/ui/tween_color.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/social.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/util/debug.h"
#include "foundation/util/number_format.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"

namespace game {

namespace {

// Turns battle events into what the player sees and into the running score. A kill enters at
// UpdateScore, which applies any bonus effect and hands the raw points to UpdateCombo; that scales
// them by mode and combo, adds them to totalScore and passes the same figure to OnScoreEffect for
// the popup. The radar is an endless coroutine that pairs zombies by index with a pool of arrows
// built by ResetAlretArrow. Aim-speed changes end in OnSetMoveSpeed, which keeps the slider, the
// camera and the saved profile in step. joystickTurnSpeed holds the player's chosen speed, to
// which temporary slow-downs return.
constexpr int kRadarArrowCount = 100;
const engine::Color kRed{1, 0, 0, 1};

GamePlayMode Mode() { return GameManager::Instance()->gamePlayMode; }

// Whole values take the integer path, so 10 gives "10". Others go through std::to_string, which
// writes six decimals, and then lose their trailing zeros: 2.5 becomes "2.500000" and then "2.5".
std::string PlainNumber(float value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// The share of the gauge already done; an empty gauge when there is nothing to count.
float GaugeShare(int cnt, int maxCnt) {
    // Guards the division below. With 3 left of 12 the share is (12 - 3) / 12 = 0.75; the clamp
    // keeps it at 0 when cnt exceeds maxCnt and at 1 when cnt is negative.
    if (maxCnt <= 0) return 0;
    return std::clamp(static_cast<float>(maxCnt - cnt) / static_cast<float>(maxCnt), 0.0f, 1.0f);
}

void FillGauge(engine::UIProgressBar* gauge, engine::UISprite* edge, float share) {
    if (!gauge) return;
    gauge->SetValue(share);
    if (!edge) return;
    const float width = gauge->foregroundWidget ? static_cast<float>(gauge->foregroundWidget->width()) : 0;
    // The edge marker travels from x = width at share 0 down to x = 0 at share 1, so a 200-wide
    // gauge at 0.25 puts it at 150. Without a foreground widget the width is 0 and the marker
    // stays at the origin.
    edge->transform().SetLocalPosition({width - share * width, 0, 0});
}

// Changes only the colour the tween ends on. It neither starts the tween nor recolours the object,
// so callers that need the colour at once set it themselves.
void SetColorTweenTarget(engine::GameObject* object, engine::Color color) {
    if (!object) return;
    if (auto* tween = object->GetComponent<engine::TweenColor>()) tween->to = color;
}

// Lets sprites in the HUD hierarchy serve as a palette: the colour is read from the named child. A
// missing root, child or sprite component yields white.
engine::Color SpriteColorOf(engine::GameObject* root, std::string_view name) {
    if (!root) return engine::Color::white();
    engine::Transform* found = VxUtil::GetChildFromName(root->transform(), name);
    engine::UISprite* sprite = found ? found->gameObject().GetComponent<engine::UISprite>() : nullptr;
    return sprite ? sprite->color() : engine::Color::white();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// HP and gauges

void InGameController::UpdateHp(float hp, bool isInit, bool isDamage) {
    const float shown = hp <= 0 ? 0 : hp;
    if (!hpLabel) return;
    hpLabel->SetText(NumberFormat::Format(shown, "#,##0"));
    // Set-up returns here, before the low-HP colouring and the damage effect. The label and its
    // tween target are changed together, because PlayerHPDamageEffect replays the label's tweens
    // and a stale target would bring the old colour back.
    if (isInit) {
        hpLabel->SetColor(engine::Color::white());
        SetColorTweenTarget(&hpLabel->gameObject(), engine::Color::white());
        return;
    }
    // At 30 HP or less the red is set before the damage effect starts, so the replayed tween
    // already ends on red.
    if (shown <= 30) {
        hpLabel->SetColor(kRed);
        SetColorTweenTarget(&hpLabel->gameObject(), kRed);
    }
    if (isDamage) StartCoroutine(PlayerHPDamageEffect());
}

engine::Co InGameController::PlayerHPDamageEffect() {
    if (UserInfo* user = Common::mainUserInfo.get(); user && !user->achievementFirstDamage) {
        // The flag goes up before the achievement update is sent, so later hits skip this block.
        user->achievementFirstDamage = true;
        Port<Social>::Get().UpdateAchievementDatas();
    }
    hud::SetShown(warringUI, true);
    UIHelper::ResetForwardTweener(warringUI, false);
    if (hpLabel) UIHelper::ResetForwardTweener(&hpLabel->gameObject(), false);
    // Waits in real time, so the warning goes away after 0.6 seconds even if the game's time scale
    // is slowed or stopped.
    co_await engine::WaitForSecondsRealtime(0.6f);
    hud::SetShown(warringUI, false);
}

void InGameController::UpdateEnemyCount(int cnt, int maxCnt) {
    // A versus match leaves this gauge alone; its progress is drawn by UpdateBossHP on a separate
    // one. Infiniti mode pins the share at 0, whatever the counts passed in.
    if (Mode() == GamePlayMode::Multi) return;
    const float share = Mode() == GamePlayMode::Infiniti ? 0 : GaugeShare(cnt, maxCnt);
    FillGauge(zombieCountGage, zombieCountGageEdge, share);
}

// Fills with the damage done rather than the HP left: a boss at 40 of 100 gives a share of 0.6.
void InGameController::UpdateBossHP(int cnt, int maxCnt) {
    FillGauge(multiZombieCountGage, multiZombieCountGageEdge, GaugeShare(cnt, maxCnt));
}

// ---------------------------------------------------------------------------------------------
// Weapon slots

void InGameController::UpdateWeaponBulletCount(int index, int remainCnt, int maxCnt) {
    // There are two weapon slots, and the index goes straight into their arrays, so other values
    // are dropped here. A maximum of 0 gives an empty gauge below instead of a division by zero.
    if (index < 0 || index > 1) return;
    if (engine::UISprite* gage = gunRemainBulletGage[index].get())
        gage->SetFillAmount(maxCnt > 0 ? static_cast<float>(remainCnt) / static_cast<float>(maxCnt) : 0);
    hud::SetChildText(weapon[index], "IconGroup/RemainBullet/RemainBulletLabel", std::to_string(remainCnt));
    hud::SetChildText(weapon[index], "IconGroup/RemainBullet/TotalBulletLabel", std::to_string(maxCnt));
}

void InGameController::SelectWeapon(int index) {
    // Any index other than 1 selects slot 0, so the array accesses below stay in range.
    const int chosen = index == 1 ? 1 : 0;
    for (int slot = 0; slot < 2; ++slot) {
        engine::GameObject* button = weapon[slot].get();
        if (!button) continue;
        for (engine::UITweener* tween : button->GetComponents<engine::UITweener>()) {
            // Only position and scale tweens take part in the selection move; other tweens on the
            // button are left as they are.
            if (!dynamic_cast<engine::TweenPosition*>(tween) && !dynamic_cast<engine::TweenScale*>(tween)) continue;
            tween->SetEnabled(true);
            // The slot not chosen plays forward and the chosen one plays backward, so a tween's
            // start pose is the selected look and its end pose the unselected one.
            tween->Play(slot != chosen);
        }
    }
    engine::GameObject* chosenButton = weapon[chosen].get();
    if (engine::UISprite* gage = hud::ChildSprite(chosenButton, "IconGroup/Gage"))
        gage->SetColor(VxUtil::ColorPercentFromBinary(255, 255, 255, 200));
    for (const char* path : {"IconGroup/RemainBullet/RemainBulletLabel", "IconGroup/RemainBullet/TotalBulletLabel",
                             "IconGroup/RemainBullet/Slash"})
        if (engine::UILabel* label = hud::ChildLabel(chosenButton, path)) label->SetColor(engine::Color::white());
    ShowAimMarksForGunInHand();
}

// ---------------------------------------------------------------------------------------------
// Score, combo and popups

void InGameController::UpdateScore(int score, bool isHeadShot, ZombieType zombieType, bool isSurvivorShot) {
    GameDataBase& data = GameDataBase::GetInstance();
    GameManager* manager = GameManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    UserInfo& user = *Common::mainUserInfo;
    switch (zombieType) {
        case ZombieType::Zombie_Bonus_HP:
            if (playerController) playerController->UpdatePlayerHp(static_cast<float>(data.stageBonusHP), ZombieType::Zombie_Bonus_HP);
            VxUtil::ResetTweener(bonusHPEffect);
            hud::SetShown(bonusHPEffect, true);
            sound->PlaySFX("std_BonusHP");
            break;
        case ZombieType::Zombie_Bonus_Magazine: {
            // Opens the infinite-magazine period that StepInfinitiMagazine counts down. The time
            // is assigned, not added: a second pickup with 3 of 10 seconds left starts again at 10
            // rather than 13.
            manager->isGetInfinitiMagazine = true;
            manager->infinitiMagazineCurrentTime = data.stageBonusInfinitiMagazineTime;
            // Both slots' signs have their tweens reset, but only the sign of the equipped gun's
            // slot is shown.
            for (auto& sign : infinitiMagazine) VxUtil::ResetTweener(sign);
            const int slot = manager->gameEquipGunIndex == 1 ? 1 : 0;
            hud::SetShown(infinitiMagazine[slot], true);
            if (infinitiMagazineLabel[slot]) infinitiMagazineLabel[slot]->SetText(PlainNumber(data.stageBonusInfinitiMagazineTime));
            VxUtil::ResetTweener(bonusInfinitiMagazineEffect);
            hud::SetShown(bonusInfinitiMagazineEffect, true);
            GunController* gun = playerController ? playerController->gunController.get() : nullptr;
            if (gun) gun->ResetRemainBulletCountBonusMagazine();
            sound->PlaySFX("std_BonusInfinitiMagazine");
            if (gun) gun->StopReloadWeapon();
            break;
        }
        case ZombieType::Zombie_Bonus_Gold:
            user.SetUserGold(data.stageBonusGold, "KillBonusZombie");
            // Runs after the gold has been changed, because the labels are filled from the
            // profile's current gold.
            UpdateUserInfoGold();
            hud::SetChildText(bonusGoldEffect, "BGIcon/Label", VxUtil::FormatComma(data.stageBonusGold));
            VxUtil::ResetTweener(bonusGoldEffect);
            hud::SetShown(bonusGoldEffect, true);
            sound->PlaySFX("std_BonusGold");
            break;
        default:
            break;
    }

    UpdateCombo(score, isHeadShot, isSurvivorShot);
    if (isHeadShot) ++totalHeadShotKill;
    ++totalKill;
    // The score was passed to UpdateCombo by value, so the raw points are sent here. They match
    // what the local total gained, since in Multi the combo changes nothing in the score.
    if (Mode() == GamePlayMode::Multi) SendPlayerScore(score);

    // The closing step of the stage tutorial runs once, however many kills land during it.
    if (!user.isClearStageTuto && !isStageTutorial && Mode() == GamePlayMode::Single && Common::nowStageData &&
        Common::nowStageData->index == 0)
        StartCoroutine(OnClickStageTutorialClear());

    if (!user.achievementFirstKill) {
        user.achievementFirstKill = true;
        Port<Social>::Get().UpdateAchievementDatas();
    }
}

// Extends or restarts the combo, turns the raw points into the mode's final figure, and feeds that
// one figure to both the total and the popup so they agree.
void InGameController::UpdateCombo(int score, bool isHeadShot, bool isSurvivorShot) {
    hud::SetShown(comboObject, true);
    const float now = engine::Time::time();
    // Zero in comboTime means no deadline is running, so the kill joins the combo whatever the
    // gap. Otherwise the deadline slides with each kill: a long combo needs only each gap to stay
    // within kComboWindowSeconds, not the whole chain.
    if (comboTime == 0 || now <= comboTime + kComboWindowSeconds) {
        ++comboCount;
        comboTime = now;
    } else {
        comboCount = 1;
        comboTime = 0;
    }
    totalComboCount = std::max(totalComboCount, comboCount);

    // Multi skips the tier colours, the hit count text and the combo score, so its points stay as
    // passed in. In the other modes the tier for the current count names two sprites whose colours
    // become the text gradient.
    if (Mode() != GamePlayMode::Multi) {
        const ComboTier tier = ComboTierOf(comboCount);
        const engine::Color top = SpriteColorOf(comboObject, tier.topSprite);
        const engine::Color bottom = SpriteColorOf(comboObject, tier.bottomSprite);
        for (const char* path : {"ComboObj/HitLabel", "ComboObj/Label"})
            if (engine::UILabel* label = hud::ChildLabel(comboObject, path)) {
                label->SetGradientTop(top);
                label->SetGradientBottom(bottom);
            }
        score = ComboScore(score, comboCount);
        hud::SetChildText(comboObject, "ComboObj/HitLabel", std::to_string(comboCount));
        UIHelper::ResetForwardTweener(comboObject, false);
    }
    // Replaces the figure worked out above: in Infiniti the points depend on the combo and the
    // headshot alone, not on the score the caller passed.
    if (Mode() == GamePlayMode::Infiniti) score = InfinitiKillScore(comboCount, isHeadShot);

    totalScore += score;
    if (scoreLabel) {
        scoreLabel->SetText(VxUtil::FormatComma(totalScore));
        UIHelper::ResetForwardTweener(&scoreLabel->gameObject(), false);
    }
    OnScoreEffect(score, isHeadShot, isSurvivorShot);
}

// Chooses between two popups. The survivor one needs a survivor shot, its own popup object and a
// card found for a randomly drawn equipped slot; if one of these is absent, card stays null and
// the ordinary popup is used.
void InGameController::OnScoreEffect(int score, bool isHeadShot, bool isSurvivorShot) {
    engine::GameObject* popup = scoreEffect.get();
    const SurvivorCardData* card = nullptr;
    if (isSurvivorShot && scoreSurvivorEffect) {
        // Only the equipped slots are drawn from, so an empty line-up can never stall the draw.
        std::vector<int> equipped;
        // Negative entries mark empty slots and must not reach the card lookup.
        for (int cardIndex : Common::mainUserInfo->currentSurvivors)
            if (cardIndex >= 0) equipped.push_back(cardIndex);
        if (!equipped.empty())
            card = GameDataBase::GetInstance().GetSurvivorCardData(
                equipped[random().Range(0, static_cast<int>(equipped.size()))]);
    }
    if (card) {
        popup = scoreSurvivorEffect.get();
        // The popup object is reused, so the background left from an earlier card is hidden before
        // the one for this card's rarity is shown. Rarities other than ULTRA and GOLD use the
        // normal one.
        for (const char* background : {"ULTRA_BG", "GOLD_BG", "NORMAL_BG"})
            hud::SetChildShown(popup, std::string("ScoreLabel/SurvivorShot/Current/") + background, false);
        const char* shownBackground = card->rareType == SurvivorCardRareType::ULTRA  ? "ULTRA_BG"
                                      : card->rareType == SurvivorCardRareType::GOLD ? "GOLD_BG"
                                                                                     : "NORMAL_BG";
        hud::SetChildShown(popup, std::string("ScoreLabel/SurvivorShot/Current/") + shownBackground, true);
        if (engine::UISprite* icon = hud::ChildSprite(popup, "ScoreLabel/SurvivorShot/Current/Icon"))
            icon->SetSpriteName(card->name);
    } else {
        // Set on every ordinary popup, not just on headshots, so that the label from an earlier
        // headshot is cleared.
        hud::SetChildShown(popup, "ScoreLabel/HeadShotLabel", isHeadShot);
        SetColorTweenTarget(hud::Child(popup, "ScoreBG"), kRed);
    }
    if (!popup) return;
    hud::SetChildText(popup, "ScoreLabel", std::to_string(score) + " POINT");
    hud::SetShown(popup, true);
    UIHelper::ResetForwardTweener(popup, false);
}

// ---------------------------------------------------------------------------------------------
// Radar

void InGameController::ResetAlretArrow() {
    // The pool is built once and reused afterwards. If the prefab or the parent group is missing
    // it stays empty, no arrow is drawn, and the next call tries again.
    if (arrowObjects.empty()) {
        auto* arrowTemplate = Common::ResourceLoad<engine::GameObject>("Prefabs/UI/RadarArrow");
        if (arrowTemplate && arrowObjectUIGroup) {
            arrowObjects.reserve(kRadarArrowCount);
            for (int i = 0; i < kRadarArrowCount; ++i) {
                engine::GameObject* arrow = engine::Instantiate(arrowTemplate, &arrowObjectUIGroup->transform());
                arrow->transform().SetLocalPosition(engine::Vector3::zero());
                arrow->transform().SetLocalScale(engine::Vector3::one());
                arrowObjects.push_back(arrow);
            }
        }
    }
    for (auto& arrow : arrowObjects) hud::SetShown(arrow, false);
}

engine::Co InGameController::UpdateZombieIndecation() {
    // Update starts this coroutine only while the flag is false, so setting it keeps a second loop
    // from running over the same arrows.
    isChecking = true;
    ResetAlretArrow();
    const engine::Color nearColor = VxUtil::ColorPercentFromBinary(255, 0, 0, 255);
    const engine::Color farColor = VxUtil::ColorPercentFromBinary(0, 223, 255, 255);
    while (true) {
        // Looked up again on every pass, because the loop outlives many frames and the player or
        // camera can be absent in some of them. Such a frame skips the drawing and leaves the
        // arrows as they were.
        engine::Camera* camera = playerController ? playerController->playerCamera.get() : nullptr;
        if (stageController && camera && uiCamera) {
            const engine::Rect screen = camera->pixelRect();
            // Half the UI width in the root's own units, used as the x of the screen edge: 640 for
            // the fallback width of 1280.
            const float halfWidth = 0.5f * static_cast<float>(uiRoot ? uiRoot->manualWidth : 1280);
            const engine::Vector3 player = playerController->transform().position();
            const auto& zombies = stageController->zombieContainers;
            // Arrows beyond the pool's size are never shown: zombies past it go without one.
            const size_t count = std::min(zombies.size(), arrowObjects.size());
            for (size_t i = 0; i < count; ++i) {
                engine::GameObject* arrow = arrowObjects[i].get();
                ZombieMoveController* zombie = zombies[i].get();
                if (!arrow) continue;
                // Arrow i belongs to zombie i for this frame, so a missing, inactive or dead
                // zombie must have its arrow hidden, or the last position would linger.
                if (!zombie || !zombie->gameObject().activeSelf() || zombie->isDie) {
                    hud::SetShown(arrow, false);
                    continue;
                }
                const engine::Vector3 position = zombie->transform().position();
                // A zombie behind the camera projects mirrored, and counts as seen where its
                // mirror image lands on the screen: the arrows follow the screen point alone.
                const engine::Vector3 onScreen = camera->WorldToScreenPoint(position);
                if (screen.Contains({onScreen.x, onScreen.y})) {
                    hud::SetShown(arrow, false);
                    continue;
                }
                // Red marks a zombie closer than 30 world units to the player; from 30 upwards the
                // far colour is used.
                if (engine::UISprite* mark = hud::ChildSprite(arrow, "Arrow"))
                    mark->SetColor(engine::Vector3::Distance(position, player) < 30 ? nearColor : farColor);
                const engine::Vector3 top = position + engine::Vector3(0, zombie->transform().localScale().y, 0);
                // Viewport coordinates run from 0 to 1 for both cameras, so they carry the point
                // from the game camera into the UI camera's world. The point is lifted by the
                // zombie's vertical scale, which raises the arrow above its position.
                const engine::Vector3 placed = uiCamera->ViewportToWorldPoint(camera->WorldToViewportPoint(top));
                engine::Transform& t = arrow->transform();
                t.SetPosition(placed);
                // A screen x above 0 puts the arrow on the right edge, otherwise on the left: x =
                // -50 gives -640 with the default width.
                const bool right = onScreen.x > 0;
                // Must follow SetPosition, since the local y it keeps comes from the projected
                // point. The x is replaced by the screen edge and the depth is flattened to 0.
                t.SetLocalPosition({right ? halfWidth : -halfWidth, t.localPosition().y, 0});
                // The arrow is mirrored on the right edge by a negative x scale, so one prefab
                // serves both sides.
                t.SetLocalScale(right ? engine::Vector3(-1, 1, 1) : engine::Vector3::one());
                hud::SetShown(arrow, true);
            }
            // Hides the arrows with no matching entry this frame, such as those left over after
            // the zombie list has shrunk.
            for (size_t i = count; i < arrowObjects.size(); ++i) hud::SetShown(arrowObjects[i], false);
        }
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Ink blood, TNT warning, gold

engine::Co InGameController::ShowUIZombieBlood() {
    PlayerCameraController* camera = playerController ? playerController->playerCameraController.get() : nullptr;
    if (camera) camera->m_TurnSpeed = 0.3f;
    if (zombieBlood) {
        engine::GameObject* overlay = &zombieBlood->gameObject();
        // Hidden, rewound and shown again, so a second splash during the first starts its
        // animation from the beginning.
        hud::SetShown(overlay, false);
        UIHelper::ResetForwardTweener(overlay, false);
        hud::SetShown(overlay, true);
    }
    co_await engine::WaitForSecondsRealtime(2.0f);
    // Back to the speed the player chose, which the aim-speed controls may have changed since set-up.
    camera = playerController ? playerController->playerCameraController.get() : nullptr;
    if (camera) camera->m_TurnSpeed = joystickTurnSpeed;
}

void InGameController::OnTntWarringlarmUI(bool setActive) {
    // A repeated call with the same state returns here, so the alarm's animation is not restarted
    // each time the state is reported.
    if (!tntWarnigAlarmUI || tntWarnigAlarmUI->activeSelf() == setActive) return;
    Debug::Log(">>>>>>>>>>>>>>>>>>>>>>>>>>> On Tnt Warnig Alarm UI");
    tntWarnigAlarmUI->SetActive(setActive);
    UIHelper::ResetForwardTweener(tntWarnigAlarmUI, false);
    if (!Common::mainUserInfo->isClearTNTTuto && !IsShowing(tntTutorial) && Mode() != GamePlayMode::Multi)
        OnStartTNTTutorial();
}

void InGameController::UpdateUserInfoGold() {
    const std::string gold = VxUtil::FormatComma(Common::mainUserInfo->gold);
    if (stageSuccessResultUserCoinLabel) stageSuccessResultUserCoinLabel->SetText(gold);
    if (miniResultUserCoinLabel) miniResultUserCoinLabel->SetText(gold);
}

// ---------------------------------------------------------------------------------------------
// Aim (look) speed

void InGameController::OnSetMoveSpeed() {
    PlayerCameraController* camera = playerController ? playerController->playerCameraController.get() : nullptr;
    if (!moveSpeedSlider || !camera) return;
    const float value = moveSpeedSlider->value();
    // Compares with the position stored by the last change, so a call that finds the slider
    // unmoved changes and saves nothing.
    if (moveSpeedSliderValue == value) return;
    const float turnSpeed = camera->m_TurnSpeed + (moveSpeedSliderValue < value ? 0.1f : -0.1f);
    // Written to the live camera and to joystickTurnSpeed together. OnNonShoot and the ink overlay
    // restore the latter, so a change left out of it would be undone by the next release of the
    // fire button.
    camera->m_TurnSpeed = joystickTurnSpeed = turnSpeed;
    Common::mainUserInfo->cameraSpeed = turnSpeed;
    Common::mainUserInfo->SaveData();
    // Works out as 1 - (maxMoveSpeed - turnSpeed) / 2, so the slider covers the 2.0 below the
    // maximum. With a maximum of 3, a speed of 2 sits at 0.5 and 2.1 at 0.55; one 0.1 step of
    // speed is 0.05 of slider.
    moveSpeedSlider->SetValue(((camera->maxMoveSpeed - turnSpeed) * -10 + 20) / 20);
    // Keeps what the slider reports instead of the computed figure, so the exact comparison at the
    // top holds on the next call even if the slider adjusted the value.
    moveSpeedSliderValue = moveSpeedSlider->value();
    // The speed is shown times ten, so 1.2 reads "12".
    hud::SetChildText(&moveSpeedSlider->gameObject(), "Thumb/Label", NumberFormat::Format(turnSpeed * 10, "#,##0"));
    if (hud::IsShown(debugJoystickMoveButton)) FillDebugJoystickPanel();
}

void InGameController::OnSetMoveSpeedButton(engine::GameObject* button) {
    if (!moveSpeedSlider || !button) return;
    const float value = moveSpeedSlider->value();
    // The buttons are told apart by object name, "0" for slower and "1" for faster. A click is
    // ignored while its own hold flag is set, so the click and the repeat do not both step. The
    // strict bounds keep the slider from being stepped onto 0 or 1.
    if (button->name() == "0" && value - 0.05f > 0 && !isSetMoveSpeedButtonDown) {
        moveSpeedSlider->SetValue(value - 0.05f);
        SetMoveSpeedDownTime = 0;
        OnSetMoveSpeed();
    } else if (button->name() == "1" && value + 0.05f < 1 && !isSetMoveSpeedButtonUp) {
        moveSpeedSlider->SetValue(value + 0.05f);
        SetMoveSpeedUpTime = 0;
        OnSetMoveSpeed();
    }
}

void InGameController::OnSetMoveSpeedButtonDownKeyPress(engine::GameObject*, bool pressed) {
    isSetMoveSpeedButtonDown = pressed;
    SetMoveSpeedDownTime = 0;
}

void InGameController::OnSetMoveSpeedButtonUpKeyPress(engine::GameObject*, bool pressed) {
    isSetMoveSpeedButtonUp = pressed;
    SetMoveSpeedUpTime = 0;
}

void InGameController::OnSetMoveSpeedButtonDownKeyRelease() {
    isSetMoveSpeedButtonDown = false;
    SetMoveSpeedDownTime = 0;
}

void InGameController::OnSetMoveSpeedButtonUpKeyRelease() {
    isSetMoveSpeedButtonUp = false;
    SetMoveSpeedUpTime = 0;
}

// One repeat step of a held button, called by Update. When another step would reach 0 it clears
// the hold flag instead, which ends the repeat until the next press.
void InGameController::SetMoveSpeedDown() {
    if (moveSpeedSlider && moveSpeedSlider->value() - 0.05f > 0) {
        moveSpeedSlider->SetValue(moveSpeedSlider->value() - 0.05f);
        OnSetMoveSpeed();
        return;
    }
    isSetMoveSpeedButtonDown = false;
    SetMoveSpeedDownTime = 0;
}

void InGameController::SetMoveSpeedUp() {
    // Also checks the hold flag, so a call without the button held takes no step and just clears
    // the state.
    if (isSetMoveSpeedButtonUp && moveSpeedSlider && moveSpeedSlider->value() + 0.05f < 1) {
        moveSpeedSlider->SetValue(moveSpeedSlider->value() + 0.05f);
        OnSetMoveSpeed();
        return;
    }
    isSetMoveSpeedButtonUp = false;
    SetMoveSpeedUpTime = 0;
}

}  // namespace game
