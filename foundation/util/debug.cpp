/*
 * Writes error lines to the engine's log and keeps the list of type names whose objects may log
 * errors. LogError sends its text through ApplyStyle, while the format variants use Format and
 * skip the styling. FontSize and the name list are static and so shared by all callers.
 */
#include "foundation/util/debug.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

void Debug::LogError(std::string_view message) {
    engine::Log::Error(ApplyStyle(message));
}

// The engine's log keeps no context objects; the line is the same.
void Debug::LogError(std::string_view message, const engine::Object*) {
    LogError(message);
}

void Debug::LogErrorFormat(std::string_view format, std::initializer_list<std::string_view> args) {
    engine::Log::Error(Format(format, args));
}

void Debug::LogErrorFormat(const engine::Object*, std::string_view format,
                           std::initializer_list<std::string_view> args) {
    LogErrorFormat(format, args);
}

std::string Debug::ApplyStyle(std::string_view message) {
    std::string styled = FontSize != DEFAULT_SIZE
                             ? "<size=" + std::to_string(FontSize) + ">" + std::string(message) + "</size>"
                             : std::string(message);
    return styled + "\n";
}

// With the single argument "x", the format "a{0}b{1}" gives "axb{1}". `at` marks the first
// character not yet copied.
std::string Debug::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    size_t at = 0;
    while (at < format.size()) {
        size_t open = format.find('{', at);
        if (open == std::string_view::npos) break;
        size_t close = format.find('}', open);
        if (close == std::string_view::npos) break;
        std::string_view digits = format.substr(open + 1, close - open - 1);
        // At most three digits count as an index, which keeps the number far below what stoul can
        // overflow on; "{}" and "{name}" are not numeric.
        bool numeric = !digits.empty() && digits.size() < 4 &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        // args.size() is one past the last argument, so a non-numeric placeholder is copied as
        // written, just like an index that is too high.
        size_t index = numeric ? std::stoul(std::string(digits)) : args.size();
        out.append(format.substr(at, open - at));
        if (index < args.size())
            out.append(*(args.begin() + index));
        else
            out.append(format.substr(open, close - open + 1));
        at = close + 1;
    }
    // Copies what follows the last placeholder, including an opening brace that is never closed.
    // When nothing is left, `at` equals the size, which substr accepts.
    out.append(format.substr(at));
    return out;
}

bool Debug::IsRegistered(std::string_view typeName) {
    return std::find(m_objects.begin(), m_objects.end(), typeName) != m_objects.end();
}

void Debug::AddTypeName(std::string_view typeName) {
    // A name is stored once at most, so a single Remove undoes repeated Adds of the same type.
    if (!IsRegistered(typeName)) m_objects.emplace_back(typeName);
}

void Debug::RemoveTypeName(std::string_view typeName) {
    std::erase(m_objects, std::string(typeName));
}

}  // namespace game
