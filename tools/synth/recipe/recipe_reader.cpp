/*
 * Reads values out of one JSON object, checks their type and range, and reports each fault as a
 * RecipeError with the full key path. The typed getters go through Required(), which records the
 * key in readKeys_; Finish() later compares that set with the object's keys. Object() and
 * Objects() make child readers with records of their own, so a parent's Finish() does not look
 * inside them and each child needs its own call. Finish() must come after the last read.
 */
#include "tools/synth/recipe/recipe_reader.h"

#include <cmath>
#include <sstream>

namespace tools {

namespace {

// Stream output keeps messages short: 20000 prints as "20000", where std::to_string would give
// "20000.000000".
std::string Describe(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string RangeText(NumberRange range) {
    return (range.minExclusive ? "above " : "from ") + Describe(range.min) + " to " + Describe(range.max);
}

}  // namespace

// The reader keeps a reference to the JSON, not a copy, so the tree must outlive it. The error
// below uses the members because the parameters have been moved from.
RecipeReader::RecipeReader(const nlohmann::json& object, std::string entryKind, std::string entry,
                           std::string keyPath)
    : object_(object), entryKind_(std::move(entryKind)), entry_(std::move(entry)), keyPath_(std::move(keyPath)) {
    if (!object_.is_object()) {
        throw RecipeError(entryKind_, entry_, keyPath_, "expected a JSON object");
    }
}

// Asking does not mark the key as read; a key that is only tested still fails in Finish().
bool RecipeReader::Has(const std::string& key) const { return object_.contains(key); }

// At the top level "wave" stays "wave"; inside "voices[2]" it becomes "voices[2].wave".
std::string RecipeReader::PathOf(const std::string& key) const {
    return keyPath_.empty() ? key : keyPath_ + "." + key;
}

std::string RecipeReader::PathOf(const std::string& key, size_t index) const {
    return PathOf(key) + "[" + std::to_string(index) + "]";
}

void RecipeReader::Fail(const std::string& key, const std::string& problem) const {
    throw RecipeError(entryKind_, entry_, PathOf(key), problem);
}

// Takes a complete path and adds no prefix, for a fault in a place other than this object's own
// keys.
void RecipeReader::FailAt(const std::string& keyPath, const std::string& problem) const {
    throw RecipeError(entryKind_, entry_, keyPath, problem);
}

const nlohmann::json& RecipeReader::Required(const std::string& key) const {
    auto found = object_.find(key);
    if (found == object_.end()) {
        Fail(key, "missing");
    }
    // Recorded even in const getters, which is why readKeys_ is mutable. The result refers into
    // the JSON tree.
    readKeys_.insert(key);
    return *found;
}

double RecipeReader::CheckedNumber(const std::string& key, const nlohmann::json& value, NumberRange range) const {
    if (!value.is_number()) {
        Fail(key, "expected a number, got " + value.dump());
    }
    double number = value.get<double>();
    // Only the lower bound can be exclusive: {0, 20000, true} refuses 0 and accepts 20000.
    bool belowMin = range.minExclusive ? number <= range.min : number < range.min;
    if (!std::isfinite(number) || belowMin || number > range.max) {
        Fail(key, Describe(number) + " is out of range (" + RangeText(range) + ")");
    }
    return number;
}

double RecipeReader::Number(const std::string& key, NumberRange range) const {
    return CheckedNumber(key, Required(key), range);
}

// The fallback is returned without a range check.
double RecipeReader::Number(const std::string& key, double fallback, NumberRange range) const {
    return Has(key) ? Number(key, range) : fallback;
}

int RecipeReader::Integer(const std::string& key, int min, int max) const {
    const nlohmann::json& value = Required(key);
    // This tests how the number was written, so 4.0 is refused although its value is whole.
    if (!value.is_number_integer()) {
        Fail(key, "expected a whole number, got " + value.dump());
    }
    // Read wider than int so that 5000000000 is reported as out of range instead of being cut down
    // by the cast.
    auto number = value.get<long long>();
    if (number < min || number > max) {
        Fail(key, std::to_string(number) + " is out of range (from " + std::to_string(min) + " to " +
                      std::to_string(max) + ")");
    }
    return static_cast<int>(number);
}

// With three arguments after the key the first is the fallback; with two, both are bounds.
int RecipeReader::Integer(const std::string& key, int fallback, int min, int max) const {
    return Has(key) ? Integer(key, min, max) : fallback;
}

bool RecipeReader::Bool(const std::string& key, bool fallback) const {
    if (!Has(key)) {
        return fallback;
    }
    const nlohmann::json& value = Required(key);
    if (!value.is_boolean()) {
        Fail(key, "expected true or false, got " + value.dump());
    }
    return value.get<bool>();
}

std::string RecipeReader::String(const std::string& key) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_string()) {
        Fail(key, "expected a string, got " + value.dump());
    }
    return value.get<std::string>();
}

std::string RecipeReader::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

const nlohmann::json& RecipeReader::Raw(const std::string& key) const { return Required(key); }

RecipeReader RecipeReader::Object(const std::string& key) const {
    return RecipeReader(Required(key), entryKind_, entry_, PathOf(key));
}

// Each element's reader carries its index in the path, and a non-object element throws while the
// list is built.
std::vector<RecipeReader> RecipeReader::Objects(const std::string& key, bool allowEmpty) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_array()) {
        Fail(key, "expected an array, got " + value.dump());
    }
    if (value.empty() && !allowEmpty) {
        Fail(key, "is empty");
    }
    std::vector<RecipeReader> readers;
    readers.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        readers.emplace_back(value[i], entryKind_, entry_, PathOf(key, i));
    }
    return readers;
}

// subPath becomes the new reader's whole key path, and unlike Object() this marks no key as read.
RecipeReader RecipeReader::Nested(const nlohmann::json& object, const std::string& subPath) const {
    return RecipeReader(object, entryKind_, entry_, subPath);
}

// Stops at the first unread key.
void RecipeReader::Finish() const {
    for (const auto& [key, value] : object_.items()) {
        if (!readKeys_.contains(key)) {
            Fail(key, "unknown key");
        }
    }
}

}  // namespace tools
