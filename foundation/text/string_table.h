// Key-to-text table of one language, built from string rows ({"StrKey": ..., "<Language>": ...}).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "foundation/text/language_type.h"

namespace game {

class StringTable {
public:
    using Texts = std::unordered_map<std::string, std::string>;

    static constexpr std::string_view NOT_FOUND_STRING = "[STRING]";

    // Replaces the table by the rows' texts in `language`; a row without that text gives its English
    // one, and a later row replaces an earlier one of the same key. A row with neither a key nor an
    // English text throws GameDataError, leaving the rows before it in the table.
    void Build(const nlohmann::json& rows, LanguageType language, std::string_view source, std::string_view section);

    // The text of `key` with every backslash-n turned into a line break, or "[STRING]" when the
    // table was never built or lacks the key.
    std::string GetString(std::string_view key) const;
    // The same, but the key itself where the lookup gives "[STRING]".
    std::string GetStringOrOrgString(std::string_view key) const;

    const Texts* texts() const { return texts_ ? &*texts_ : nullptr; }
    void Reset() { texts_.reset(); }

private:
    std::optional<Texts> texts_;
};

}  // namespace game
