// Strict typed reads from one row (or settings object) of a data document. Every failed read
// throws GameDataError naming the section, row and key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/data/enum_util.h"
#include "foundation/data/game_data_error.h"

namespace game {

class DataRow {
public:
    DataRow(const nlohmann::json& value, std::string_view source, std::string_view section, int row);

    int Int(std::string_view key) const;              // a JSON integer within 32 bits
    std::string Text(std::string_view key) const;     // a JSON string
    float Number(std::string_view key) const;         // integer, decimal, or a string holding a number
    float Hundredths(std::string_view key) const;     // a JSON integer divided by 100
    float IntAsFloat(std::string_view key) const;     // a JSON integer
    bool Flag(std::string_view key) const;            // a JSON integer; only 1 is true
    bool FlagNonZero(std::string_view key) const;     // a JSON integer; anything but 0 is true

    template <engine::NamedEnum E>
    E Member(std::string_view key) const {
        std::string text = Text(key);
        try {
            return EnumUtil::Parse<E>(text);
        } catch (const std::invalid_argument& e) {
            throw Error(key, e.what());
        }
    }

    bool Has(std::string_view key) const;
    const nlohmann::json& Raw(std::string_view key) const;  // the value, present or throws
    GameDataError Error(std::string_view key, const std::string& problem) const;

    const std::string& section() const { return section_; }
    int row() const { return row_; }

private:
    const nlohmann::json& value_;
    std::string source_;
    std::string section_;
    int row_;
};

// The sections of a parsed data document.
class DataDocument {
public:
    DataDocument(const nlohmann::json& root, std::string_view source);

    DataRow Settings(std::string_view section) const;   // a section that is one object
    std::vector<DataRow> Rows(std::string_view section) const;  // a section that is an array of objects

    const std::string& source() const { return source_; }

private:
    const nlohmann::json& Section(std::string_view section) const;

    const nlohmann::json& root_;
    std::string source_;
};

// Parses JSON text, throwing GameDataError naming the source when it is no JSON object.
nlohmann::json ParseDataText(std::string_view text, std::string_view source);

}  // namespace game
