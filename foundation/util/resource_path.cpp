/*
 * Builds folder paths as strings from the platform's data folder and the engine's resource roots.
 */
#include "foundation/util/resource_path.h"

#include "engine/io/resources.h"
#include "platform/platform.h"

namespace game::ResourcePath {

std::string PatchFileFullPathFromDisk() {
    return platform::Current().DataFolder().Root().string();
}

std::string ApplicationDataFolder() {
    const auto& roots = engine::Resources::searchRoots();
    // Without any root, the current directory stands in.
    return roots.empty() ? std::string(".") : roots.front().string();
}

std::string PatchAttachmentsFullPath() {
    return ApplicationDataFolder() + "/../Attachments/android/";
}

}  // namespace game::ResourcePath
