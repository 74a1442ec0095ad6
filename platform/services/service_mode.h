// How the stand-in services decide: the player in small panels, a test's queue, or never reachable.
#pragma once

#include "engine/core/enum_names.h"

#include <optional>
#include <string_view>

namespace platform {

ENGINE_ENUM(ServiceMode, User, Scripted, Offline)

// "user", "scripted" or "offline", as services.json and --services write them.
std::optional<ServiceMode> ParseServiceMode(std::string_view text);

}  // namespace platform
