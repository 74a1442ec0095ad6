/*
 * Handles text that EnumUtil::Parse cannot match to a member name: it is logged, then read as a
 * decimal number.
 */
#include "foundation/data/enum_util.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

#include "foundation/util/debug.h"

namespace game {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

void EnumUtil::LogNotFound(std::string_view typeName, std::string_view text) {
    Debug::LogError("Not found Enum-Value : " + std::string(typeName) + std::string(text));
}

// The number must fill the trimmed text: "7", " 7 " and "+7" give 7, while "", "7a", "+-7" and
// values beyond an int throw.
int EnumUtil::ParseNumber(std::string_view typeName, std::string_view text) {
    std::string_view digits = Trim(text);
    bool plus = !digits.empty() && digits.front() == '+';
    // std::from_chars accepts a leading minus but not a plus. Dropping the plus would let "+-7"
    // pass as -7, hence the signTwice test.
    if (plus) digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    bool signTwice = plus && !digits.empty() && digits.front() == '-';
    if (digits.empty() || signTwice || error != std::errc() || end != digits.data() + digits.size())
        throw std::invalid_argument("\"" + std::string(text) + "\" is no member of " + std::string(typeName));
    return value;
}

}  // namespace game
