// The lobby's four tabs; object names of the tab buttons are these member names.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

ENGINE_ENUM(SelectedLobbyType, Battle, Weapon, Survivor, Store, Size)

constexpr std::string_view EnumTypeName(SelectedLobbyType) { return "SelectedLobbyType"; }

}  // namespace game
