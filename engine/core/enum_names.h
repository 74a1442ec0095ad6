// Enumerations written by member name (data files, settings, object names, messages).
//
//   ENGINE_ENUM(GunType, Sniper, Assault, ShotGun, Pistol, Size)
//   ENGINE_ENUM(SurvivorCardRareType, NORMAL = 1, GOLD, ULTRA, Size)
//
// declares `enum class GunType : int` and lets EnumName / EnumTryParse / EnumCount see its
// members. Inside a class use ENGINE_NESTED_ENUM. Parsing is exact: case-sensitive member names
// only; numeric texts and logging are the caller's policy.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumMember {
    std::string name;
    int value = 0;
};

namespace detail {
std::vector<EnumMember> ParseEnumSource(std::string_view source);
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EngineEnumSource(e) } -> std::convertible_to<std::string_view>;
};

// The members of E in declaration order, parsed once from the macro's source text.
template <NamedEnum E>
const std::vector<EnumMember>& EnumMembers() {
    static const std::vector<EnumMember> members = detail::ParseEnumSource(EngineEnumSource(E{}));
    return members;
}

// The member name of a value; "" for a value that names no member.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const EnumMember& m : EnumMembers<E>())
        if (m.value == static_cast<int>(value)) return m.name;
    return {};
}

template <NamedEnum E>
std::string EnumToString(E value) {
    return std::string(EnumName(value));
}

// The member named exactly `name`, or nothing.
template <NamedEnum E>
std::optional<E> EnumTryParse(std::string_view name) {
    for (const EnumMember& m : EnumMembers<E>())
        if (m.name == name) return static_cast<E>(m.value);
    return std::nullopt;
}

// The value of the member `Size` (or `_Size`): the count of members by this codebase's rule.
template <NamedEnum E>
int EnumCount() {
    for (const EnumMember& m : EnumMembers<E>())
        if (m.name == "Size" || m.name == "_Size") return m.value;
    return static_cast<int>(EnumMembers<E>().size());
}

template <NamedEnum E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}

}  // namespace engine

#define ENGINE_ENUM(Name, ...)                                                               \
    enum class Name : int { __VA_ARGS__ };                                                   \
    [[maybe_unused]] inline constexpr std::string_view EngineEnumSource(Name) { return #__VA_ARGS__; }

#define ENGINE_NESTED_ENUM(Name, ...)                                                        \
    enum class Name : int { __VA_ARGS__ };                                                   \
    friend constexpr std::string_view EngineEnumSource(Name) { return #__VA_ARGS__; }
