// The UI languages; string rows name their texts by these member names.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

ENGINE_ENUM(LanguageType, English, Korean, Japanese, Chinese_Simplified, Chinese_Traditional, Portuguese,
            Spanish, Indonesian, French, German, Italian, Russian, Thai, Turkish, Vietnamese, Hindi, Size)

constexpr std::string_view EnumTypeName(LanguageType) { return "LanguageType"; }

}  // namespace game
