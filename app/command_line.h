// The program's command-line flags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    std::string scene;            // start scene; empty: the game's first scene
    std::optional<int> frames;    // stop after this many frames
    std::optional<uint32_t> seed; // random seed; empty: seeded from the clock
    std::string dataDir;          // overrides the data folder
    std::string resourcesDir;     // overrides the resources folder
    int screenWidth = 1280;       // the screen a headless run reports
    int screenHeight = 720;
    int windowWidth = 1280;       // the window of a desktop run
    int windowHeight = 720;
    bool fullscreen = false;
    std::string playtest;         // a playtest script to run (headless)
    std::string screenshot;       // write the last frame as PNG and exit
    std::vector<std::string> extra;  // flags for later layers: "--name value" pairs kept as given

    // The value of an extra flag ("--locale" -> "ko_KR"), or empty.
    std::optional<std::string> Extra(const std::string& flag) const;
    bool HasExtra(const std::string& flag) const;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // non-empty when the command line is unusable
    bool help = false;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
const char* UsageText();

}  // namespace app
