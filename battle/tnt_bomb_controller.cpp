/*
 * Plays the TNT charge as one coroutine. TntBomb raises isBomb and starts it; the coroutine shows
 * the blast objects, steps through the effect waves, then hides everything and lowers isBomb.
 * BombStart runs the same sequence without raising the flag.
 */
#include "battle/tnt_bomb_controller.h"

#include "foundation/audio/sound_manager.h"

namespace game {

namespace {
void SetShown(const engine::Ptr<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void TntBombController::TntBomb() {
    isBomb = true;
    BombStart();
}

void TntBombController::BombStart() { StartCoroutine(Bomb()); }

engine::Co TntBombController::Bomb() {
    for (const auto& blast : tntBomb) SetShown(blast, true);
    // The wait also follows the last wave, so with bombSpeed 3 and three waves the blasts stay on
    // for about 9 seconds.
    for (size_t wave = 0; wave < tntBomb.size(); ++wave) {
        SoundManager::Instance()->PlaySFX("std_tnt_explosive");
        SetShown(tntBomb_Effect_Left[wave], true);
        SetShown(tntBomb_Effect_Center[wave], true);
        SetShown(tntBomb_Effect_Right[wave], true);
        co_await engine::WaitForSeconds(bombSpeed);
    }
    HideAll();
    isBomb = false;
}

void TntBombController::HideAll() {
    // Effects of earlier waves are still shown at this point, so all lanes are cleared together.
    for (const auto* lane : {&tntBomb, &tntBomb_Effect_Left, &tntBomb_Effect_Center, &tntBomb_Effect_Right})
        for (const auto& object : *lane) SetShown(object, false);
}

void TntBombController::Describe(engine::TypeInfo<TntBombController>& t) {
    t.Field("tntBomb", &TntBombController::tntBomb)
        .Field("tntBomb_Effect_Left", &TntBombController::tntBomb_Effect_Left)
        .Field("tntBomb_Effect_Center", &TntBombController::tntBomb_Effect_Center)
        .Field("tntBomb_Effect_Right", &TntBombController::tntBomb_Effect_Right)
        .Field("bombSpeed", &TntBombController::bombSpeed)
        .Method("TntBomb", &TntBombController::TntBomb)
        .Method("BombStart", &TntBombController::BombStart);
}

}  // namespace game
