/*
 * Checks string rows straight from the JSON and collects their keys. Each row first has to yield a
 * key, which is then tested for repeats and used to name failures about the row's texts. A failure
 * does not stop the walk over the rows.
 */
#include "tools/check_data/string_rules.h"

#include "foundation/text/language_type.h"

namespace game::check {

std::set<std::string> CheckStringRows(const nlohmann::json& rows, std::string_view section, FailureList& failures) {
    std::set<std::string> keys;
    if (!rows.is_array()) {
        failures.Add(section, FailureList::kNoRow, "", "expected an array of string rows");
        return keys;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const int position = static_cast<int>(i);
        auto strKey = row.is_object() ? row.find("StrKey") : row.end();
        if (!row.is_object() || strKey == row.end() || !strKey->is_string()) {
            failures.Add(section, position, "StrKey", "every string row needs its key as a string");
            // Without a key the text failures could not name the row's string, so its texts are
            // not checked.
            continue;
        }
        const std::string key = strKey->get<std::string>();
        // insert reports false for a repeated key; the row's texts are still checked.
        if (!keys.insert(key).second)
            failures.Add(section, position, key, "the key is already used by an earlier row, which this one replaces");
        // A first pass decides whether empty texts matter. A row that is empty in every language
        // passes, but one with a single filled text fails once for each empty one. A text that is
        // absent or no string fails either way.
        bool anyText = false;
        for (int language = 0; language < engine::EnumCount<LanguageType>(); ++language) {
            auto text = row.find(engine::EnumName(static_cast<LanguageType>(language)));
            if (text != row.end() && text->is_string() && !text->get<std::string>().empty()) anyText = true;
        }
        for (int language = 0; language < engine::EnumCount<LanguageType>(); ++language) {
            const std::string name(engine::EnumName(static_cast<LanguageType>(language)));
            auto text = row.find(name);
            if (text == row.end() || !text->is_string())
                failures.Add(section, position, key, "no " + name + " text");
            else if (anyText && text->get<std::string>().empty())
                failures.Add(section, position, key, "the " + name + " text is empty while other languages have one");
        }
    }
    return keys;
}

}  // namespace game::check
