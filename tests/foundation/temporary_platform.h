// The platform set up on a data folder of its own for one test, and removed after it. Its clock
// stands still until the test moves it (clocks()), so no test reads the wall clock.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "platform/platform.h"
#include "tests/platform/manual_clocks.h"

namespace game::testing {

class TemporaryPlatform {
public:
    explicit TemporaryPlatform(platform::PlatformOptions options = {})
        : root_(std::filesystem::temp_directory_path() /
                ("barricade-foundation-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))),
          options_(std::move(options)) {
        Complete(options_);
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
        Complete(options);
        options_ = std::move(options);
        Restart();
    }
    void Restart() {
        platform::Shutdown();
        platform::Configure(options_);
    }

    const std::filesystem::path& root() const { return root_; }
    // The device's clocks, kept across restarts as a phone keeps its time.
    platform_test::ManualClocks& clocks() { return clocks_; }

private:
    void Complete(platform::PlatformOptions& options) {
        options.dataDir = root_.string();
        options.headless = true;
        if (options.locale.empty()) options.locale = "en_US";  // never the machine's own locale
        if (!options.clock.IsSet()) options.clock = clocks_.Source();
    }

    std::filesystem::path root_;
    platform_test::ManualClocks clocks_;
    platform::PlatformOptions options_;
};

}  // namespace game::testing
