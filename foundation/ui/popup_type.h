// The button layouts of the modal dialog.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

ENGINE_ENUM(PopupType, MB_OK, MB_OKCancle, Size)

constexpr std::string_view EnumTypeName(PopupType) { return "PopupType"; }

}  // namespace game
