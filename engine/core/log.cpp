/*
 * Counts error lines, prints to standard error and hands lines to registered sinks. The calls
 * share one process-wide state behind a mutex, so threads may log at the same time. The console
 * level filters standard error alone: sinks get lines of every level, and the error count includes
 * lines the console hides.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    int errors = 0;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    static LogState* state = new LogState;  // usable from destructors at exit
    return *state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level == LogLevel::Error) ++s.errors;
        if (level >= s.consoleLevel) {
            std::fprintf(stderr, "%s%.*s", Prefix(level), static_cast<int>(text.size()), text.data());
            // Only the console output gets a missing line break; sinks receive the text as passed.
            if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
        }
        // Sinks are copied under the lock and called after its release, so a sink may itself log
        // or add and remove sinks without deadlock. One removed meanwhile can still be called from
        // this copy.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (Sink& sink : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

int Log::ErrorCount() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.errors;
}

void Log::ResetCounts() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.errors = 0;
}

}  // namespace engine
