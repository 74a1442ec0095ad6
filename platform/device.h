// The device's facts and small actions: locale, network country, model, version, device id,
// vibration, the URL opener and the installed-application test.
#pragma once

#include "platform/data_folder.h"
#include "platform/url_opener.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct DeviceSettings {
    std::string locale{};   // "ll_CC" (--locale); empty: from the environment
    std::string country{};  // the network country (--country); empty: none
    bool launchesUrls = false;  // false: the URL opener only records
    // Folders whose applications/ subfolder lists installed programs by .desktop file; empty: the
    // XDG data folders.
    std::vector<std::filesystem::path> applicationRoots{};
};

// "ll_CC" (or "ll") from a POSIX locale name such as "de_DE.UTF-8@euro"; "" for "C", "POSIX" and
// anything that is not a language code.
std::string LocaleFromPosixName(std::string_view name);

// LC_ALL, else LC_MESSAGES, else LANG, as LocaleFromPosixName reads them.
std::string LocaleFromEnvironment(const EnvironmentLookup& env);

class Device {
public:
    Device(const DataFolder& folder, DeviceSettings settings, const EnvironmentLookup& env = ProcessEnvironment);

    const std::string& Locale() const { return locale_; }           // "en_US"; "" when unknown
    const std::string& NetworkCountry() const { return country_; }  // "kr" (lower case); "" for none
    const std::string& Model() const { return model_; }
    static std::string VersionName();
    static int VersionCode();

    // A random identifier made on first use and kept in the data folder: 16 lower-case hex digits.
    const std::string& DeviceId() const { return deviceId_; }

    // There is no vibrator: requests are only recorded.
    void Vibrate(int milliseconds) { vibrations_.push_back(milliseconds); }
    const std::vector<int>& Vibrations() const { return vibrations_; }

    bool OpenUrl(const std::string& url) { return urlOpener_.Open(url); }
    const UrlOpener& Urls() const { return urlOpener_; }

    // Whether an application with this package id (reverse-domain, "com.example.game") is installed,
    // by its desktop entry. Ids of another form are refused, so the test never reads outside those
    // folders.
    bool IsAppInstalled(const std::string& packageId) const;
    static bool IsPackageId(std::string_view id);

private:
    std::string locale_;
    std::string country_;
    std::string model_;
    std::string deviceId_;
    std::vector<int> vibrations_;
    UrlOpener urlOpener_;
    std::vector<std::filesystem::path> applicationRoots_;
};

}  // namespace platform
