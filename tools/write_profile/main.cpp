// write_profile --data-dir DIR [--resources DIR] [--print] name=value ...
// Sets the named fields of the stored profile in DIR (a new profile when there is none) and, with
// --print, writes the stored profile as JSON to standard output.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "foundation/data/game_data_base.h"
#include "foundation/foundation_components.h"
#include "foundation/profile/prefs.h"
#include "platform/platform.h"
#include "tools/write_profile/profile_writer.h"

namespace {

int Usage() {
    std::fputs("usage: write_profile --data-dir DIR [--resources DIR] [--print] name=value ...\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string resources = BARRICADE_DEFAULT_RESOURCES;
    bool print = false;
    std::vector<game::tools::ProfileEdit> edits;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
            else if (arg == "--resources" && i + 1 < argc) resources = argv[++i];
            else if (arg == "--print") print = true;
            else if (arg.starts_with("--")) return Usage();
            else edits.push_back(game::tools::ParseProfileEdit(arg));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_profile: %s\n", e.what());
        return 2;
    }
    if (dataDir.empty()) return Usage();

    std::ifstream dataFile(resources + "/Data/data.json", std::ios::binary);
    if (!dataFile) {
        std::fprintf(stderr, "write_profile: cannot read %s/Data/data.json\n", resources.c_str());
        return 1;
    }
    std::ostringstream dataText;
    dataText << dataFile.rdbuf();

    try {
        platform::PlatformOptions options;
        options.dataDir = dataDir;
        options.resourcesDir = resources;
        platform::Configure(options);
        // The profile's set-up reads game resources (the country table) like the game does.
        engine::Resources::SetSearchRoots({resources});
        // The profile store runs on the engine's clock and logger like the game does.
        engine::HeadlessBackend backend(1280, 720);
        engine::WorldOptions worldOptions;
        worldOptions.backend = &backend;
        game::RegisterFoundationComponents();
        engine::World world(worldOptions);
        game::GameDataBase::GetInstance().LoadDataFromText(dataText.str());
        game::Prefs::Initialize();
        const nlohmann::json stored = game::tools::WriteProfile(edits);
        if (print) std::printf("%s\n", stored.dump().c_str());
        platform::Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_profile: %s\n", e.what());
        platform::Shutdown();
        return 1;
    }
}
