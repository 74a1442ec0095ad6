// The platform set up on a data folder of its own for one test, and removed after it.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "platform/platform.h"

namespace game::testing {

class TemporaryPlatform {
public:
    explicit TemporaryPlatform(platform::PlatformOptions options = {})
        : root_(std::filesystem::temp_directory_path() /
                ("barricade-foundation-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))),
          options_(std::move(options)) {
        options_.dataDir = root_.string();
        options_.headless = true;
        if (options_.locale.empty()) options_.locale = "en_US";  // never the machine's own locale
        platform::Configure(options_);
    }
    ~TemporaryPlatform() {
        platform::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TemporaryPlatform(const TemporaryPlatform&) = delete;
    TemporaryPlatform& operator=(const TemporaryPlatform&) = delete;

    // Another run of the program on the same data folder, with other options when given.
    void Restart(platform::PlatformOptions options) {
        options.dataDir = root_.string();
        options.headless = true;
        if (options.locale.empty()) options.locale = "en_US";
        options_ = std::move(options);
        Restart();
    }
    void Restart() {
        platform::Shutdown();
        platform::Configure(options_);
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    platform::PlatformOptions options_;
};

}  // namespace game::testing
