// services.json in the data folder: how the stand-in services behave on this machine.
//   {"mode": "user" | "scripted" | "offline",
//    "online": true | false,            // the network switch
//    "consentRegion": "eea" | "other",  // whether consent to personalised ads is needed
//    "playerName": "..."}               // the signed-in player's display name
// Every key is optional.
#pragma once

#include "platform/result.h"
#include "platform/services/service_mode.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ServicesConfig {
    static constexpr const char* kFileName = "services.json";

    std::optional<ServiceMode> mode;
    std::optional<bool> online;
    std::optional<bool> consentRegion;
    std::optional<std::string> playerName;
};

Result<ServicesConfig> ParseServicesConfig(std::string_view json);

// A missing file is the empty configuration; a bad one is reported in the log and ignored whole.
ServicesConfig LoadServicesConfig(const std::filesystem::path& path);

// Whether consent to personalised ads applies in a network country (lower case; "" for none):
// the European Economic Area, the United Kingdom and Switzerland.
bool CountryNeedsConsent(std::string_view country);

}  // namespace platform
