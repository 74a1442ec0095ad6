/*
 * Turns a mode's written name into its value; the match is exact, so "User" gives nullopt.
 */
#include "platform/services/service_mode.h"

namespace platform {

std::optional<ServiceMode> ParseServiceMode(std::string_view text) {
    if (text == "user") return ServiceMode::User;
    if (text == "scripted") return ServiceMode::Scripted;
    if (text == "offline") return ServiceMode::Offline;
    return std::nullopt;
}

}  // namespace platform
