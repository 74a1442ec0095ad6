/*
 * Registers HoldButtonRelay as an engine component; its logic is in the header.
 */
#include "battle/hold_button_relay.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HoldButtonRelay)

}  // namespace game
