/*
 * Reads JSON data strictly, from text down to single values. ParseDataText yields the root object,
 * DataDocument picks a section out of it, and DataRow reads typed values from one object of that
 * section. The typed readers go through Raw, so a missing key and a wrong type both surface as a
 * GameDataError that carries the source, section, row and key. Documents and rows hold references
 * into the parsed JSON, so the root must outlive them.
 */
#include "foundation/data/data_row.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {
using nlohmann::json;

// The offending value as it reads in the file, shortened for the message.
std::string Shown(const json& value) {
    std::string text = value.dump();
    // At most 40 bytes come out: 37 of the text and three dots.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The casts matter because std::isspace is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Accepts a number only if it fills the whole trimmed text: " 1.5 " is read, "1.5x" is refused
// because parsing stops before the x.
bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    // std::from_chars takes a minus but no plus, so the plus is removed here. "+-5" is turned
    // away, or it would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The isfinite test is needed because from_chars also accepts "inf" and "nan".
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}
}  // namespace

DataRow::DataRow(const json& value, std::string_view source, std::string_view section, int row)
    : value_(value), source_(source), section_(section), row_(row) {}

GameDataError DataRow::Error(std::string_view key, const std::string& problem) const {
    return GameDataError(source_, section_, row_, std::string(key), problem);
}

bool DataRow::Has(std::string_view key) const {
    return value_.find(key) != value_.end();
}

const json& DataRow::Raw(std::string_view key) const {
    auto it = value_.find(key);
    if (it == value_.end()) throw Error(key, "missing");
    return *it;
}

int DataRow::Int(std::string_view key) const {
    const json& value = Raw(key);
    // Tested first because the library's is_number_integer is true for unsigned values too, and
    // one above the signed 64-bit range would not survive the read below. 3000000000 is a whole
    // number but exceeds 2147483647, so it drops to the last throw; 3.0 is a JSON float and fails
    // as no whole number.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    } else {
        throw Error(key, "expected a whole number, got " + Shown(value));
    }
    throw Error(key, "number " + Shown(value) + " does not fit in 32 bits");
}

std::string DataRow::Text(std::string_view key) const {
    const json& value = Raw(key);
    if (!value.is_string()) throw Error(key, "expected a string, got " + Shown(value));
    return value.get<std::string>();
}

float DataRow::Number(std::string_view key) const {
    const json& value = Raw(key);
    std::string text;
    if (value.is_string()) text = value.get<std::string>();
    else if (value.is_number()) text = value.dump();
    else throw Error(key, "expected a number, got " + Shown(value));
    float number = 0;
    if (!ParseFloat(text, number)) throw Error(key, "expected a number, got " + Shown(value));
    return number;
}

float DataRow::Hundredths(std::string_view key) const {
    // 250 gives 2.5.
    return static_cast<float>(Int(key)) / 100.0f;
}

float DataRow::IntAsFloat(std::string_view key) const {
    return static_cast<float>(Int(key));
}

bool DataRow::Flag(std::string_view key) const {
    // A 2 is false here but true in FlagNonZero.
    return Int(key) == 1;
}

bool DataRow::FlagNonZero(std::string_view key) const {
    return Int(key) != 0;
}

DataDocument::DataDocument(const json& root, std::string_view source) : root_(root), source_(source) {}

const json& DataDocument::Section(std::string_view section) const {
    auto it = root_.find(section);
    if (it == root_.end())
        throw GameDataError(source_, std::string(section), GameDataError::kNoRow, "", "section missing");
    return *it;
}

DataRow DataDocument::Settings(std::string_view section) const {
    const json& value = Section(section);
    if (!value.is_object())
        throw GameDataError(source_, std::string(section), GameDataError::kNoRow, "",
                            "expected an object, got " + Shown(value));
    return DataRow(value, source_, section, GameDataError::kNoRow);
}

// Checks all the rows before the caller sees the first one. An empty array gives an empty vector;
// row numbers in errors count from 0.
std::vector<DataRow> DataDocument::Rows(std::string_view section) const {
    const json& value = Section(section);
    if (!value.is_array())
        throw GameDataError(source_, std::string(section), GameDataError::kNoRow, "",
                            "expected an array of rows, got " + Shown(value));
    std::vector<DataRow> rows;
    rows.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_object())
            throw GameDataError(source_, std::string(section), static_cast<int>(i), "",
                                "expected a row object, got " + Shown(value[i]));
        rows.emplace_back(value[i], source_, section, static_cast<int>(i));
    }
    return rows;
}

json ParseDataText(std::string_view text, std::string_view source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // A parse error, or a number beyond what a double holds (1e400).
        throw GameDataError(std::string(source), "", GameDataError::kNoRow, "", std::string("not valid JSON: ") + e.what());
    }
    // An array or a bare value can be valid JSON, but sections are looked up by name and need an
    // object.
    if (!root.is_object())
        throw GameDataError(std::string(source), "", GameDataError::kNoRow, "", "the document is not a JSON object");
    return root;
}

}  // namespace game
