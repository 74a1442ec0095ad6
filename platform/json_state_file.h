// A small JSON object kept in one file of the data folder (service state, the clock's mark).
#pragma once

#include "platform/result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace platform {

class JsonStateFile {
public:
    // `what` names the state in log lines ("consent state").
    JsonStateFile(std::filesystem::path path, std::string what);

    // The stored object; {} when the file does not exist. A file that is not a JSON object (or is
    // larger than 1 MiB) is moved aside with an error in the log, and {} is returned.
    nlohmann::json Load() const;

    // Replaces the file atomically; logs and returns the error on failure.
    Status Save(const nlohmann::json& state) const;

    // For content that parsed but failed the caller's own checks.
    void Reject(const std::string& why) const;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string what_;
};

}  // namespace platform
