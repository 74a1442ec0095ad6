/*
 * Keeps the table of which layers each layer may declare, and answers lookups on it. Rows are not
 * followed from one to the next, so a row must name its indirect layers too: foundation lists
 * engine beside platform. A separate prefix test picks out the SDL and GL headers.
 */
#include "tools/check_includes/layer_rules.h"

#include <map>

namespace game::include_check {

namespace {

const std::map<std::string, std::set<std::string>>& Rules() {
    static const std::set<std::string> game{"foundation", "platform", "engine"};
    static const std::map<std::string, std::set<std::string>> rules{
        {"engine", {}},
        {"engine_sdl", {"engine"}},
        {"platform", {"engine"}},
        {"foundation", {"platform", "engine"}},
        {"battle", game},
        {"lobby", game},
        {"services", game},
        {"versus", {"battle", "lobby", "foundation", "platform", "engine"}},
        // The scripted playtest driver knows the engine, not the game.
        {"playtest_driver", {"engine"}},
        {"app_core",
         {"battle", "lobby", "versus", "services", "foundation", "platform", "engine", "playtest_driver"}},
    };
    return rules;
}

}  // namespace

bool IsLayer(const std::string& target) { return Rules().count(target) != 0; }

const std::set<std::string>& LayersBelow(const std::string& layer) {
    static const std::set<std::string> none;
    auto found = Rules().find(layer);
    return found == Rules().end() ? none : found->second;
}

bool IsDesktopHeader(const std::string& includePath) {
    // rfind from position 0 matches at the start alone, so the bare "SDL" takes in SDL.h and
    // SDL2/SDL.h but not game/SDL.h.
    for (const char* prefix : {"SDL", "GL/", "GLES", "EGL/", "KHR/"}) {
        if (includePath.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace game::include_check
