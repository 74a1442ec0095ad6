// Reads enumeration members written by name in data files.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

class EnumUtil {
public:
    // The member named exactly `text`. Any other text is logged as not found and then taken as a
    // decimal number (so old files that store numbers still load); text that is neither throws
    // std::invalid_argument.
    template <engine::NamedEnum E>
    static E Parse(std::string_view text) {
        if (auto member = engine::EnumTryParse<E>(text)) return *member;
        LogNotFound(EnumTypeName(E{}), text);
        return static_cast<E>(ParseNumber(EnumTypeName(E{}), text));
    }

private:
    static void LogNotFound(std::string_view typeName, std::string_view text);
    static int ParseNumber(std::string_view typeName, std::string_view text);
};

}  // namespace game
