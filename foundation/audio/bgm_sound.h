// The music tracks; a member's name is its clip's name under "Sound/BGM/".
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

ENGINE_ENUM(BGMSound, bgm_mainlobby, bgm_ingame, bgm_battle, _Size)

constexpr std::string_view EnumTypeName(BGMSound) { return "BGMSound"; }

}  // namespace game
