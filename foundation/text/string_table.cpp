/*
 * Turns an array of string rows into a hash map and looks texts up in it. Build takes a row
 * directly when both its key and its text in the wanted language are strings, and hands other row
 * objects to DataRow for the English text. Texts are stored as they were read and line breaks are
 * expanded at each lookup, so texts() shows them unexpanded.
 */
#include "foundation/text/string_table.h"

#include "foundation/data/data_row.h"

namespace game {

namespace {
const nlohmann::json* StringMember(const nlohmann::json& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? &*it : nullptr;
}

// Two characters, a backslash and an n, become one line feed. A backslash at the very end or
// before another character is copied as it stands.
std::string ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

void StringTable::Build(const nlohmann::json& rows, LanguageType language, std::string_view source,
                        std::string_view section) {
    if (!rows.is_array())
        throw GameDataError(std::string(source), std::string(section), GameDataError::kNoRow, "",
                            "expected an array of string rows");
    // The old table is dropped only after the array check: a section of the wrong type leaves the
    // earlier texts in place, a bad row further on does not.
    texts_.emplace();
    const std::string_view languageName = engine::EnumName(language);
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const nlohmann::json* key = StringMember(row, "StrKey");
        const nlohmann::json* text = StringMember(row, languageName);
        if (key && text) {
            (*texts_)[key->get<std::string>()] = text->get<std::string>();
            continue;
        }
        if (!row.is_object())
            throw GameDataError(std::string(source), std::string(section), static_cast<int>(i), "",
                                "expected a row object");
        DataRow fallback(row, source, section, static_cast<int>(i));
        std::string fallbackKey = fallback.Text("StrKey");
        (*texts_)[fallbackKey] = fallback.Text("English");
    }
}

std::string StringTable::GetString(std::string_view key) const {
    if (!texts_) return std::string(NOT_FOUND_STRING);
    auto it = texts_->find(std::string(key));
    if (it == texts_->end()) return std::string(NOT_FOUND_STRING);
    return ExpandLineBreaks(it->second);
}

std::string StringTable::GetStringOrOrgString(std::string_view key) const {
    std::string text = GetString(key);
    return text == NOT_FOUND_STRING ? std::string(key) : text;
}

}  // namespace game
