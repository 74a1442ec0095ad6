// The Weapon tab: the two equip slots, the weapon list, the 3D preview, the stat gauges and the
// buy / equip button. The lobby opens it with Init and hides it with OnClose. Filled in by the
// weapon screen's work; until then it only shows and hides its panel.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class WeaponViewContainer : public engine::Behaviour {
public:
    void Init();
    void OnClose();

    static void Describe(engine::TypeInfo<WeaponViewContainer>& t);
};

}  // namespace game
