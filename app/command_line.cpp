/*
 * Turns the program's arguments into a ParseResult. Parsing runs left to right and stops at the
 * first bad argument, leaving the reason in `error`; the options read up to then stay filled in,
 * so a caller has to check `error` before using them. Flags meant for other layers are not
 * interpreted but collected in `extra`, where Extra and HasExtra look them up later. When a plain
 * option is repeated, the last one wins.
 */
#include "app/command_line.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {

// The whole text must be a number: "12" passes, while "12x", "+12", an empty text and a value too
// large for int fail. `out` may already be changed on failure, as with "12x", which leaves 12 in
// it.
bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Splits at the first 'x': "1280x720" gives 1280 and 720. In "1x2x3" the second part is "2x3",
// which ParseInt rejects. Zero and negative sizes fail too. `w` may be written even when `h` turns
// out bad, so the caller must give up on false.
bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 && h > 0;
}

// Reading into an unsigned type makes "-1" fail instead of wrapping round, and 4294967296 fails as
// out of range.
bool ParseUnsigned32(std::string_view text, uint32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Flags of later layers, kept as given for them to read.
bool IsExtraWithValue(std::string_view flag) {
    // A flag listed here takes the next argument as its value. A new one has to be added here or
    // in IsExtraSwitch, or ParseCommandLine reports it as unknown.
    return flag == "--locale" || flag == "--country" || flag == "--services" || flag == "--stage" ||
           flag == "--mode";
}
bool IsExtraSwitch(std::string_view flag) { return flag == "--offline"; }

}  // namespace

// Finds the first match and returns the entry after it: with {"--locale", "ko_KR"}, "--locale"
// gives "ko_KR". If the flag is the last entry the result is an empty string, while an absent flag
// gives nullopt. Values stored by ParseCommandLine cannot start with "--", so they are not
// mistaken for flags. For a repeated flag the first value wins, unlike the plain options.
std::optional<std::string> CommandLine::Extra(const std::string& flag) const {
    for (size_t i = 0; i < extra.size(); ++i)
        if (extra[i] == flag) return i + 1 < extra.size() ? extra[i + 1] : std::string();
    return std::nullopt;
}

bool CommandLine::HasExtra(const std::string& flag) const {
    for (const std::string& e : extra)
        if (e == flag) return true;
    return false;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult r;
    CommandLine& o = r.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // The next argument, unless it is missing or another flag (a forgotten value).
        auto value = [&](std::string_view& out) {
            // Only "--" marks a forgotten value, so "--frames -1" still gets through here and is
            // turned down by the range check with the better message.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
                r.error = std::string(flag) + " needs a value";
                return false;
            }
            // Advancing `i` consumes the value; otherwise the loop would read it as the next flag.
            out = argv[++i];
            return true;
        };
        // Like `value`, but also refuses an empty text, because the options use an empty path to
        // mean that the flag was not given.
        auto path = [&](std::string_view& out) {
            if (!value(out)) return false;
            if (out.empty()) r.error = std::string(flag) + " needs a path, not an empty text";
            return !out.empty();
        };
        std::string_view v;
        int n = 0;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after help, so a later bad flag can still set `error`. A bad flag
            // placed before it ends the parse, and help is not seen.
            r.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (flag == "--frames") {
            if (!value(v)) return r;
            // The comma expression sets the error and then returns `r`; the other number checks
            // use the same form.
            if (!ParseInt(v, n) || n < 1) return r.error = "--frames needs a positive number", r;
            o.frames = n;
        } else if (flag == "--seed") {
            if (!value(v)) return r;
            uint32_t seed = 0;
            if (!ParseUnsigned32(v, seed)) return r.error = "--seed needs a number from 0 to 4294967295", r;
            o.seed = seed;
        } else if (flag == "--data-dir") {
            if (!path(v)) return r;
            o.dataDir = v;
        } else if (flag == "--resources") {
            if (!path(v)) return r;
            o.resourcesDir = v;
        } else if (flag == "--screen") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.screenWidth, o.screenHeight)) return r.error = "--screen needs WxH", r;
        } else if (flag == "--window") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.windowWidth, o.windowHeight)) return r.error = "--window needs WxH", r;
        } else if (flag == "--playtest") {
            if (!path(v)) return r;
            o.playtest = v;
        } else if (flag == "--screenshot") {
            if (!path(v)) return r;
            o.screenshot = v;
        } else if (IsExtraSwitch(flag)) {
            o.extra.emplace_back(flag);
        } else if (IsExtraWithValue(flag)) {
            if (!value(v)) return r;
            // The flag goes in first and its value right behind it, the order Extra relies on.
            o.extra.emplace_back(flag);
            o.extra.emplace_back(v);
        } else {
            r.error = (flag.starts_with("-") ? "unknown flag: " : "unknown argument: ") + std::string(flag);
            return r;
        }
    }
    return r;
}

const char* UsageText() {
    return "usage: barricade [flags]\n"
           "  --headless          run without a window (tests, CI)\n"
           "  --scene NAME        start in that scene\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random generator\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --resources DIR     read resources from DIR\n"
           "  --screen WxH        screen size of a headless run (default 1280x720)\n"
           "  --window WxH        window size (default 1280x720)\n"
           "  --fullscreen        start full screen\n"
           "  --playtest FILE     run a playtest script (headless)\n"
           "  --screenshot FILE   write the last frame as a PNG (with --frames)\n"
           "  --locale ll_CC      the device locale (default: from the environment)\n"
           "  --country CC        the network country (default: none)\n"
           "  --offline           run as if the network were down\n"
           "  --services MODE     user, scripted or offline stand-ins for the phone's services\n"
           "  --stage N --mode M  with --scene, for tests: set the battle up for stage row N in mode\n"
           "                      Single, Mini or Infiniti, as the lobby would\n";
}

}  // namespace app
