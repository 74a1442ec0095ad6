#include "lobby/weapon_view_container.h"

#include "lobby/lobby_ui.h"

namespace game {

void WeaponViewContainer::Init() { SetShown(&gameObject(), true); }

void WeaponViewContainer::OnClose() { SetShown(&gameObject(), false); }

void WeaponViewContainer::Describe(engine::TypeInfo<WeaponViewContainer>& t) {
    t.Method("Init", &WeaponViewContainer::Init).Method("OnClose", &WeaponViewContainer::OnClose);
}

}  // namespace game
