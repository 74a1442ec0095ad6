/*
 * Schedules a hide at each enabling, unless the delay is zero.
 */
#include "foundation/util/auto_deactive.h"

namespace game {

void AutoDeactive::OnEnable() {
    if (delayTime != 0) Invoke("OnDeactive", delayTime);
}

void AutoDeactive::OnDeactive() { gameObject().SetActive(false); }

}  // namespace game
