// tools/synth/recipe/recipe_reader.h: strict, typed reading of one JSON object of a recipe file.
// Every key must be read by the time Finish() runs, so a misspelt key fails the build instead of
// being silently ignored.
#pragma once

#include "tools/synth/recipe/recipe_error.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tools {

struct NumberRange {
    double min;
    double max;
    bool minExclusive = false;
};

class RecipeReader {
public:
    // Fails unless `object` is a JSON object; keyPath is where it sits inside the entry ("" at the top).
    RecipeReader(const nlohmann::json& object, std::string entryKind, std::string entry, std::string keyPath = "");

    bool Has(const std::string& key) const;

    double Number(const std::string& key, NumberRange range) const;
    double Number(const std::string& key, double fallback, NumberRange range) const;
    int Integer(const std::string& key, int min, int max) const;
    int Integer(const std::string& key, int fallback, int min, int max) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key) const;
    std::string String(const std::string& key, const std::string& fallback) const;

    // The value under key as it stands, for shapes the reader does not know (marks the key as read).
    const nlohmann::json& Raw(const std::string& key) const;
    RecipeReader Object(const std::string& key) const;
    // An array of objects; an empty array is an error unless allowEmpty.
    std::vector<RecipeReader> Objects(const std::string& key, bool allowEmpty = false) const;
    // A reader for a JSON value found inside this object, at "key" or "key[index]".
    RecipeReader Nested(const nlohmann::json& object, const std::string& subPath) const;

    std::string PathOf(const std::string& key) const;
    std::string PathOf(const std::string& key, size_t index) const;
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    [[noreturn]] void FailAt(const std::string& keyPath, const std::string& problem) const;

    // Rejects every key that was never read.
    void Finish() const;

    const std::string& Entry() const { return entry_; }
    const std::string& EntryKind() const { return entryKind_; }

private:
    const nlohmann::json& Required(const std::string& key) const;
    double CheckedNumber(const std::string& key, const nlohmann::json& value, NumberRange range) const;

    const nlohmann::json& object_;
    std::string entryKind_;
    std::string entry_;
    std::string keyPath_;
    mutable std::set<std::string> readKeys_;
};

}  // namespace tools
