/*
 * Checks what the platform reports about the machine and what it lets the game do with it: locale,
 * country, device id, vibration, opening addresses, finding installed apps and leaving the
 * process. Devices are built from settings, a temporary data folder and a fake environment, so the
 * results don't depend on the host's language. Settings win over the environment, and a malformed
 * setting is logged and ignored. Ids and addresses that could reach outside their intended place
 * are tested for refusal.
 */
#include "platform/device.h"

#include "platform/platform.h"
#include "test_support.h"

#include <map>

namespace {

using platform::Device;
using platform::DeviceSettings;
using platform_test::LogCapture;
using platform_test::TempFolder;

// The map is captured by value, so the lookup stays valid after the caller's map is gone. A
// variable set to empty text is reported as unset.
platform::EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end() || it->second.empty()) return std::nullopt;
        return it->second;
    };
}

TEST(Locale, ReadsPosixNames) {
    // The encoding after a dot and the modifier after an at sign are cut off. What remains must be
    // a lower case language with an optional region, which may be digits as in es_419; other
    // shapes give an empty locale.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en_US"}, {"de_DE.UTF-8@euro", "de_DE"}, {"zh_CN.GB2312", "zh_CN"}, {"pt_BR", "pt_BR"},
        {"ko", "ko"},             {"es_419", "es_419"},          {"C", ""},                 {"POSIX", ""},
        {"C.UTF-8", ""},          {"", ""},                      {"../../etc", ""},         {"EN_us", ""},
        {"en_USA", ""},
    };
    for (const auto& [name, locale] : cases) EXPECT_EQ(platform::LocaleFromPosixName(name), locale) << name;
}

TEST(Locale, EnvironmentPrecedenceIsLcAllThenLcMessagesThenLang) {
    // Each check drops the strongest variable of the one before, so the next in line has to take
    // over.
    EXPECT_EQ(platform::LocaleFromEnvironment(FakeEnvironment({{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}})), "ja_JP");
    EXPECT_EQ(platform::LocaleFromEnvironment(FakeEnvironment({{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}})), "fr_FR");
    EXPECT_EQ(platform::LocaleFromEnvironment(FakeEnvironment({{"LANG", "th_TH.UTF-8"}})), "th_TH");
    EXPECT_EQ(platform::LocaleFromEnvironment(FakeEnvironment({})), "");
}

class DeviceTest : public ::testing::Test {
protected:
    // Devices made in one test share its folder, so a second Make behaves like a later run on the
    // same data.
    Device Make(DeviceSettings settings, std::map<std::string, std::string> env = {{"LANG", "en_GB.UTF-8"}}) {
        return Device(platform::DataFolder(folder.Path()), std::move(settings), FakeEnvironment(std::move(env)));
    }

    TempFolder folder;
};

TEST_F(DeviceTest, LocaleOptionOverridesTheEnvironmentAndABadOneIsReported) {
    EXPECT_EQ(Make({}).Locale(), "en_GB");
    EXPECT_EQ(Make({.locale = "ko_KR"}).Locale(), "ko_KR");
    LogCapture log;
    // "korean" does not have the form of a locale, so LANG from the default environment is used
    // instead.
    EXPECT_EQ(Make({.locale = "korean"}).Locale(), "en_GB");
    EXPECT_TRUE(log.ErrorContains("--locale"));
}

TEST_F(DeviceTest, NetworkCountryIsLowerCaseAndEmptyUnlessSet) {
    EXPECT_EQ(Make({}).NetworkCountry(), "");
    EXPECT_EQ(Make({.country = "KR"}).NetworkCountry(), "kr");
    EXPECT_EQ(Make({.country = "de"}).NetworkCountry(), "de");
    LogCapture log;
    // Unlike the locale, a bad country has no fallback and stays empty.
    EXPECT_EQ(Make({.country = "KOR"}).NetworkCountry(), "");
    EXPECT_TRUE(log.ErrorContains("--country"));
}

TEST_F(DeviceTest, DeviceIdIsMadeOnceAndKept) {
    std::string id = Make({}).DeviceId();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A new Device over the same folder has to read the stored id, not make another.
    EXPECT_EQ(Make({}).DeviceId(), id);

    TempFolder other;
    // A different folder on the same machine gives a different id, so the id belongs to the data
    // and not to the hardware.
    EXPECT_NE(Device(platform::DataFolder(other.Path()), {}).DeviceId(), id);
}

TEST_F(DeviceTest, ModelAndVersionAreReported) {
    Device device = Make({});
    EXPECT_FALSE(device.Model().empty());
    EXPECT_FALSE(Device::VersionName().empty());
    EXPECT_GE(Device::VersionCode(), 1);
}

TEST_F(DeviceTest, VibrationIsRecorded) {
    Device device = Make({});
    device.Vibrate(100);
    device.Vibrate(100);
    // Two equal calls stay two entries; repeats are not merged.
    EXPECT_EQ(device.Vibrations(), (std::vector<int>{100, 100}));
}

TEST(UrlOpener, AcceptsOnlyWebAndStoreAddresses) {
    // The scheme is matched without regard to case and something must follow it directly, so three
    // slashes fail. Spaces and control characters, among them line breaks and 0x7f, are refused
    // anywhere.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.invalid/page?x=1", true},
        {"HTTP://example.invalid", true},
        {"market://details?id=com.example.game", true},
        {"http://", false},
        {"https:///path-without-host", false},
        {"market://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.invalid", false},
        {"--help", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/\n--x", false},
        {"https://example.invalid/\x7f", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) EXPECT_EQ(platform::UrlOpener::IsAccepted(url), accepted) << url;
    // The address is well formed, but its 2124 characters are over the length limit.
    EXPECT_FALSE(platform::UrlOpener::IsAccepted("https://example.invalid/" + std::string(2100, 'a')));
}

TEST(UrlOpener, RecordsAcceptedAddressesAndRefusesOthers) {
    platform::UrlOpener opener(false);
    LogCapture log;
    EXPECT_TRUE(opener.Open("market://details?id=com.example.game"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(opener.Open("https://example.invalid/help"));
    EXPECT_EQ(opener.Requests(), (std::vector<std::string>{"market://details?id=com.example.game", "https://example.invalid/help"}));
    // Only the refused address logs an error, and it is absent from the requests above.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(DeviceTest, InstalledAppTestReadsDesktopEntriesAndRefusesOtherIds) {
    TempFolder apps;
    platform_test::WriteText(apps / "applications/com.example.zombies.desktop", "[Desktop Entry]\n");
    // Placed one level above applications, exactly where "../evil" would lead if it were joined to
    // that path. The file exists, so a false answer below shows that the id itself was refused.
    platform_test::WriteText(apps / "evil.desktop", "[Desktop Entry]\n");
    Device device = Make({.applicationRoots = {apps.Path()}});
    EXPECT_TRUE(device.IsAppInstalled("com.example.zombies"));
    EXPECT_FALSE(device.IsAppInstalled("com.example.other"));
    EXPECT_FALSE(device.IsAppInstalled("../evil"));
    EXPECT_FALSE(device.IsAppInstalled("com.example/../../evil"));

    // An id needs at least two parts separated by dots, none of them empty or starting with a
    // digit.
    const std::pair<const char*, bool> ids[] = {
        {"com.example.game", true}, {"a.b", true},  {"com.example_2.game", true}, {"game", false},
        {"com..game", false},       {".com.game", false}, {"com.1game", false},   {"com.game/x", false},
        {"", false},
    };
    for (const auto& [id, valid] : ids) EXPECT_EQ(Device::IsPackageId(id), valid) << id;
}

TEST(ExitProcess, SavesThePreferencesAndExitsWithTheCode) {
    TempFolder folder;
    // The block runs in a child process, so its changes in memory never reach this one; only what
    // it wrote to disk can be checked afterwards.
    EXPECT_EXIT(
        {
            platform::Configure({.dataDir = folder.Path().string()});
            platform::Current().Preferences().SetInt("Gold", 77);
            platform::ExitProcess(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(platform::PreferencesStore(folder.Path()).GetInt("Gold"), 77);
}

}  // namespace
