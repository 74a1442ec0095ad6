/*
 * Gathers the facts the game asks of its device, mostly once, in the Device constructor. Model and
 * id come from the system and the data folder; locale and country come from the settings, with the
 * environment as the fallback for the locale alone. A setting of the wrong form is logged and
 * passed over, not treated as fatal. Installed applications are looked up on each call, in the
 * folders fixed at construction.
 */
#include "platform/device.h"

#include "engine/core/log.h"
#include "platform/crypto/md5.h"
#include "platform/json_state_file.h"

#include <openssl/rand.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
bool AllOf(std::string_view text, int (*test)(int)) {
    // Empty text fails, although all_of alone would accept it. The cast matters because the ctype
    // functions are undefined for negative char values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

bool IsLanguageCode(std::string_view code) { return code.size() >= 2 && code.size() <= 3 && AllOf(code, islower); }

bool IsRegionCode(std::string_view code) {
    return (code.size() == 2 && AllOf(code, isupper)) || (code.size() == 3 && AllOf(code, isdigit));
}

std::string TrimmedFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    // A file that can't be opened leaves the line empty, which ReadModel takes as an absent value.
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::string ReadModel() {
    std::string vendor = TrimmedFirstLine("/sys/class/dmi/id/sys_vendor");
    std::string product = TrimmedFirstLine("/sys/class/dmi/id/product_name");
    std::string model = vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
    if (!model.empty()) return model;
    // Without DMI names the model falls back to the kernel name and machine type, such as "Linux
    // x86_64".
    utsname names{};
    if (uname(&names) == 0) return std::string(names.sysname) + " " + names.machine;
    return "";
}

std::string NewDeviceId() {
    std::uint8_t bytes[8];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random source for the device id");
    return HexText(bytes);
}

bool IsDeviceId(const std::string& id) {
    // Upper-case digits are refused, so an accepted id has a single spelling.
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

std::string LoadOrMakeDeviceId(const DataFolder& folder) {
    JsonStateFile file(folder.File("device.json"), "device id");
    nlohmann::json state = file.Load();
    if (state.contains("deviceId")) {
        if (state["deviceId"].is_string() && IsDeviceId(state["deviceId"].get<std::string>()))
            return state["deviceId"].get<std::string>();
        file.Reject("\"deviceId\" is not 16 hexadecimal digits");
    }
    // Reached when no id is stored or the stored one has the wrong form. The new id is saved
    // before it is returned, so that the next start finds the same one.
    std::string id = NewDeviceId();
    file.Save({{"deviceId", id}});
    return id;
}

std::vector<std::filesystem::path> XdgApplicationRoots(const EnvironmentLookup& env) {
    std::vector<std::filesystem::path> roots;
    // HOME counts only when XDG_DATA_HOME is unset, and the user's own folder goes ahead of the
    // system ones.
    if (auto dataHome = env("XDG_DATA_HOME"))
        roots.emplace_back(*dataHome);
    else if (auto home = env("HOME"))
        roots.emplace_back(std::filesystem::path(*home) / ".local" / "share");
    std::stringstream dirs(env("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share"));
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty()) roots.emplace_back(dir);
    return roots;
}
}  // namespace

std::string LocaleFromPosixName(std::string_view name) {
    // Drops the encoding and modifier: "de_DE.UTF-8@euro" becomes "de_DE", then splits into "de"
    // and "DE". With neither mark present find_first_of returns npos and the whole name stays.
    name = name.substr(0, name.find_first_of(".@"));
    std::string_view language = name.substr(0, name.find('_'));
    if (!IsLanguageCode(language)) return "";
    if (language.size() == name.size()) return std::string(language);
    std::string_view region = name.substr(language.size() + 1);
    // Two capitals or three digits pass, so "es_419" is kept; "de_" has an empty region and gives
    // "".
    if (!IsRegionCode(region)) return "";
    return std::string(name);
}

std::string LocaleFromEnvironment(const EnvironmentLookup& env) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = env(variable)) return LocaleFromPosixName(*value);
    return "";
}

Device::Device(const DataFolder& folder, DeviceSettings settings, const EnvironmentLookup& env)
    : model_(ReadModel()), deviceId_(LoadOrMakeDeviceId(folder)), urlOpener_(settings.launchesUrls),
      applicationRoots_(settings.applicationRoots.empty() ? XdgApplicationRoots(env) : settings.applicationRoots) {
    if (settings.locale.empty()) {
        locale_ = LocaleFromEnvironment(env);
    } else if (LocaleFromPosixName(settings.locale) == settings.locale) {
        locale_ = settings.locale;
    } else {
        engine::Log::Error("--locale expects a locale such as en_US; using the environment's");
        locale_ = LocaleFromEnvironment(env);
    }
    if (settings.country.size() == 2 && AllOf(settings.country, isalpha)) {
        // The phone reports the network country in lower case.
        std::transform(settings.country.begin(), settings.country.end(), std::back_inserter(country_),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    } else if (!settings.country.empty()) {
        engine::Log::Error("--country expects a two-letter country code; reporting no network country");
    }
}

std::string Device::VersionName() { return BARRICADE_VERSION_NAME; }

int Device::VersionCode() { return BARRICADE_VERSION_CODE; }

bool Device::IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    std::size_t segments = 0;
    std::size_t start = 0;
    // With <= a trailing dot yields one more, empty segment and is refused: in "a.b." the last
    // pass starts at 4, the length. For "a.b" the start ends at 4, past the length 3, with two
    // segments counted.
    while (start <= id.size()) {
        std::size_t end = std::min(id.find('.', start), id.size());
        std::string_view segment = id.substr(start, end - start);
        if (segment.empty() || !std::isalpha(static_cast<unsigned char>(segment.front()))) return false;
        for (char c : segment)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        ++segments;
        start = end + 1;
    }
    return segments >= 2;
}

bool Device::IsAppInstalled(const std::string& packageId) const {
    // The id becomes part of a file name below; the check leaves no slash and no empty segment in
    // it, so the path can't climb out of the applications folder.
    if (!IsPackageId(packageId)) return false;
    std::error_code ec;
    for (const std::filesystem::path& root : applicationRoots_)
        if (std::filesystem::is_regular_file(root / "applications" / (packageId + ".desktop"), ec)) return true;
    return false;
}

}  // namespace platform
