/*
 * Turns JSON settings into optional values, where an absent key leaves its field unset rather than
 * defaulted. The parser stops at the first fault, and the loader turns that failure into a log
 * line and an empty configuration, so a caller does not get half of a file. The country check
 * stands apart and uses nothing from the configuration.
 */
#include "platform/services/services_config.h"

#include "engine/core/log.h"
#include "platform/atomic_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace platform {

namespace {
using Config = Result<ServicesConfig>;
}

Config ParseServicesConfig(std::string_view json) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Config::Failure("not a JSON object");
    ServicesConfig config;
    for (const auto& [key, value] : root.items()) {
        if (key == "mode") {
            if (value.is_string()) config.mode = ParseServiceMode(value.get<std::string>());
            // Catches both a value that is not a string and a string ParseServiceMode does not
            // know, since either leaves the mode unset.
            if (!config.mode) return Config::Failure("\"mode\" must be \"user\", \"scripted\" or \"offline\"");
        } else if (key == "online") {
            if (!value.is_boolean()) return Config::Failure("\"online\" must be true or false");
            config.online = value.get<bool>();
        } else if (key == "consentRegion") {
            // A number or other non-string equals neither text, so it fails here without a type
            // check of its own.
            if (value != "eea" && value != "other") return Config::Failure("\"consentRegion\" must be \"eea\" or \"other\"");
            config.consentRegion = value == "eea";
        } else if (key == "playerName") {
            if (!value.is_string() || value.get<std::string>().empty() || value.get<std::string>().size() > 64)
                return Config::Failure("\"playerName\" must be a text of 1 to 64 characters");
            config.playerName = value.get<std::string>();
        } else {
            return Config::Failure("unknown key \"" + key + "\"");
        }
    }
    return Config::Success(std::move(config));
}

ServicesConfig LoadServicesConfig(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    Result<std::string> text = ReadFileCapped(path, 64u << 10);
    Config config = text ? ParseServicesConfig(*text.value) : Config::Failure(text.error);
    if (!config) {
        engine::Log::Error("services: " + path.string() + " is ignored: " + config.error);
        return {};
    }
    return *config.value;
}

bool CountryNeedsConsent(std::string_view country) {
    // The size must match the list: spare slots would be empty views, and a query for no country
    // would then match.
    static constexpr std::array<std::string_view, 32> kCountries = {
        "at", "be", "bg", "ch", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr", "gb", "gr", "hr", "hu",
        "ie", "is", "it", "li", "lt", "lu", "lv", "mt", "nl", "no", "pl", "pt", "ro", "se", "si", "sk"};
    return std::find(kCountries.begin(), kCountries.end(), country) != kCountries.end();
}

}  // namespace platform
