/*
 * Schedules a single hide of the object through a delayed call by name.
 */
#include "foundation/util/audo_delay_deactive.h"

namespace game {

void AudoDelayDeactive::Start() { Invoke("OnDeactive", lifeTime); }

void AudoDelayDeactive::OnDeactive() { gameObject().SetActive(false); }

}  // namespace game
