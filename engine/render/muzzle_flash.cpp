/*
 * Shows the flash object on a shot and hides it again by coroutine, and also on waking and on
 * disabling.
 */
#include "engine/render/muzzle_flash.h"

namespace engine {

void MuzzleFlash::Awake() { Hide(); }

void MuzzleFlash::OnDisable() { Hide(); }

bool MuzzleFlash::isShowing() const { return flash && flash->activeSelf(); }

void MuzzleFlash::Hide() {
    if (flash) flash->SetActive(false);
}

void MuzzleFlash::OnShoot(float seconds) {
    if (!flash) return;
    // An earlier timer left running would cut the new flash short: with shots of 0.1 seconds fired
    // 0.06 apart, it would go dark at 0.1 instead of 0.16.
    StopCoroutine(showing_);
    flash->SetActive(true);
    showing_ = StartCoroutine(HideAfter(seconds));
}

Co MuzzleFlash::HideAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    Hide();
}

}  // namespace engine
