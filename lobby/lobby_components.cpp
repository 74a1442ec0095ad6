/*
 * Ties each lobby component class to the text name it is registered under, after registering the
 * foundation's components. One call to RegisterLobbyComponents covers both layers, so a caller
 * does not register the foundation separately. The function keeps no state of its own and only
 * passes types and names to the engine.
 */
#include "lobby/lobby_components.h"

#include "engine/core/type_info.h"
#include "foundation/foundation_components.h"
#include "lobby/battle_view_container.h"
#include "lobby/charge_item_container.h"
#include "lobby/charge_shop_container.h"
#include "lobby/daily_reward_controller.h"
#include "lobby/item_shop_container.h"
#include "lobby/language_type_select_button.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/main_lobby_controller_test.h"
#include "lobby/model_view_texture.h"
#include "lobby/package_item_container.h"
#include "lobby/package_shop_container.h"
#include "lobby/setting_container.h"
#include "lobby/setting_on_off_button.h"
#include "lobby/shortage_prompt.h"
#include "lobby/stage_point_container.h"
#include "lobby/stage_view_container.h"
#include "lobby/survivors_view_container.h"
#include "lobby/survivors_view_item_container.h"
#include "lobby/weapon_view_container.h"
#include "lobby/weapon_view_item_container.h"

namespace game {

void RegisterLobbyComponents() {
    // The lower layer goes in first, so its components are registered before any lobby class.
    RegisterFoundationComponents();
    // The name is plain text, separate from the C++ type: renaming a class does not change it, and
    // a mistyped name still compiles. Each entry here uses the class name without its namespace. A
    // new lobby component needs its header included above and its own entry in this list, which is
    // kept in alphabetical order.
    engine::RegisterComponent<BattleViewContainer>("BattleViewContainer");
    engine::RegisterComponent<ChargeItemContainer>("ChargeItemContainer");
    engine::RegisterComponent<ChargeShopContainer>("ChargeShopContainer");
    engine::RegisterComponent<DailyRewardController>("DailyRewardController");
    engine::RegisterComponent<ItemShopContainer>("ItemShopContainer");
    engine::RegisterComponent<LanguageTypeSelectButton>("LanguageTypeSelectButton");
    engine::RegisterComponent<MainLobbyController>("MainLobbyController");
    engine::RegisterComponent<MainLobbyController_Test>("MainLobbyController_Test");
    engine::RegisterComponent<ModelViewTexture>("ModelViewTexture");
    engine::RegisterComponent<PackageItemContainer>("PackageItemContainer");
    engine::RegisterComponent<PackageShopContainer>("PackageShopContainer");
    engine::RegisterComponent<SettingContainer>("SettingContainer");
    engine::RegisterComponent<SettingOnOffButton>("SettingOnOffButton");
    engine::RegisterComponent<ShortagePrompt>("ShortagePrompt");
    engine::RegisterComponent<StagePointContainer>("StagePointContainer");
    engine::RegisterComponent<StageViewContainer>("StageViewContainer");
    engine::RegisterComponent<SurvivorsViewContainer>("SurvivorsViewContainer");
    engine::RegisterComponent<SurvivorsViewItemContainer>("SurvivorsViewItemContainer");
    engine::RegisterComponent<WeaponViewContainer>("WeaponViewContainer");
    engine::RegisterComponent<WeaponViewItemContainer>("WeaponViewItemContainer");
}

}  // namespace game
