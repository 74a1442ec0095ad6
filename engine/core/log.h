// The engine's log: errors, warnings and information lines to standard error and to sinks
// (the game adds its data folder's log.txt; the playtest driver counts error lines).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view text)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Writes `text` exactly as given (no line break added) at `level`.
    static void Write(LogLevel level, std::string_view text);

    // Sinks receive every line at or above the minimum level; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Standard error shows lines at or above this level (Info by default; tests may raise it).
    static void SetConsoleLevel(LogLevel level);

    static int ErrorCount();  // error lines written since start or ResetCounts
    static void ResetCounts();
};

}  // namespace engine
