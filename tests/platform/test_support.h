// Shared pieces of the platform tests: a scratch folder and a capture of the log.
#pragma once

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace platform_test {

// Owns one folder on disk: the constructor makes it and the destructor deletes it with its
// contents. Copying is deleted because two owners would both remove the same folder.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "barricade-platform-XXXXXX").string();
        // mkdtemp creates the folder and overwrites the six X characters in place, so it needs a
        // writable buffer, and path_ has to be taken from the string after the call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failed deletion there instead of throwing out
        // of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Files in `folder` whose name starts with `prefix`.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    // Looks at the folder's own entries, not into subfolders, and in no fixed order, so a caller
    // that needs an order has to sort. Searching backwards from position 0 can match at the start
    // of the name and nowhere else.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// Collects warning and error lines while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the destructor must remove it before the two
        // vectors go away.
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id_); }

    bool ErrorContains(const std::string& part) const {
        for (const std::string& line : errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    int id_ = 0;
};

// Runs frames (the main-thread queue) until `done` or the deadline.
inline bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame, even with a limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::MainThreadQueue::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace platform_test
