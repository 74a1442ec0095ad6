/*
 * Turns the source text of an enum's member list back into names and values, in one pass from
 * comma to comma, numbering the members by the C++ rule.
 */
#include "engine/core/enum_names.h"

#include <cctype>
#include <stdexcept>

namespace engine::detail {

namespace {
// The casts matter: isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

std::vector<EnumMember> ParseEnumSource(std::string_view source) {
    std::vector<EnumMember> members;
    // The value of the next member without an initialiser: "NORMAL = 1, GOLD, ULTRA" gives 1, 2,
    // 3.
    int next = 0;
    while (!source.empty()) {
        size_t comma = source.find(',');
        std::string_view item = Trim(source.substr(0, comma));
        source = comma == std::string_view::npos ? std::string_view{} : source.substr(comma + 1);
        // A trailing comma leaves an empty item, which adds no member.
        if (item.empty()) continue;
        size_t eq = item.find('=');
        EnumMember member;
        member.name = std::string(Trim(item.substr(0, eq)));
        if (eq != std::string_view::npos) {
            std::string number(Trim(item.substr(eq + 1)));
            char* end = nullptr;
            // Base 0 also takes hex and octal. The whole text must be a number, so "1 << 2"
            // throws.
            long value = std::strtol(number.c_str(), &end, 0);
            if (end == number.c_str() || *end != '\0')
                throw std::logic_error("enum initialiser must be a number: " + member.name);
            next = static_cast<int>(value);
        }
        member.value = next++;
        members.push_back(std::move(member));
    }
    return members;
}

}  // namespace engine::detail
