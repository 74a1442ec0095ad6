/*
 * Turns PrefsKeys members into entry names and passes typed reads and writes to
 * EncryptedPlayerPrefs. On top of that it keeps booleans as text, packs the "new" marks of units
 * and skills into 32-bit words, and holds a banner list that counts for one day. The two mark
 * caches fill on first read and are written through on change, so they have to be emptied when the
 * store is wiped.
 */
#include "foundation/profile/prefs.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "foundation/profile/encrypted_player_prefs.h"
#include "foundation/util/built_in_secrets.h"
#include "platform/platform.h"

namespace game {

namespace {

std::string Name(PrefsKeys key) {
    return std::string(engine::EnumName(key));
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string DeviceToday() {
    std::time_t now = std::chrono::system_clock::to_time_t(platform::Current().Clock().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

struct MaskBit {
    int group;
    unsigned mask;
};

// Bit 0 of a group uses the highest bit of its word.
MaskBit BitOf(int index) {
    // Index 37 gives group 1 and bit 5; (5 + 31) % 32 is 4, so the mask is 16. Index 32 gives bit
    // 0 and the mask 1u << 31.
    int group = index / 32;
    int bit = index % 32;
    return {group, 1u << ((bit + 31) % 32)};
}

}  // namespace

std::string (*Prefs::today)() = DeviceToday;

void Prefs::Initialize() {
    // A repeated call changes nothing, so it cannot drop the cached marks or replace check words
    // installed since.
    if (init) return;
    for (size_t i = 0; i < EncryptedPlayerPrefs::keys.size(); ++i)
        EncryptedPlayerPrefs::keys[i] = std::string(built_in_secrets::kPrefsCheckWords[i]);
    unitShowed.clear();
    skillShowed.clear();
    init = true;
}

int Prefs::GetInt(PrefsKeys key, int defaultValue) {
    return EncryptedPlayerPrefs::GetInt(Name(key), defaultValue);
}

std::string Prefs::GetString(PrefsKeys key, std::string_view defaultValue) {
    return EncryptedPlayerPrefs::GetString(Name(key), defaultValue);
}

float Prefs::GetFloat(PrefsKeys key, float defaultValue) {
    return EncryptedPlayerPrefs::GetFloat(Name(key), defaultValue);
}

bool Prefs::GetBoolean(PrefsKeys key, bool defaultValue) {
    std::string text = Lower(GetString(key, ""));
    if (text == "true") return true;
    if (text == "false") return false;
    // Reading has a side effect here: the default is stored as text, which also makes the store
    // save.
    SetBoolean(key, defaultValue);
    return defaultValue;
}

void Prefs::SetInt(PrefsKeys key, int value) {
    EncryptedPlayerPrefs::SetInt(Name(key), value);
}

void Prefs::SetString(PrefsKeys key, std::string_view value) {
    EncryptedPlayerPrefs::SetString(Name(key), value);
}

void Prefs::SetFloat(PrefsKeys key, float value) {
    EncryptedPlayerPrefs::SetFloat(Name(key), value);
}

void Prefs::SetBoolean(PrefsKeys key, bool value) {
    SetString(key, value ? "True" : "False");
}

void Prefs::Delete(PrefsKeys key) {
    EncryptedPlayerPrefs::DeleteKey(Name(key));
}

int Prefs::GetClientDataVersion(PrefsKeys key) {
    return GetInt(key, 0);
}

void Prefs::SetClientDataVersion(PrefsKeys key, int version) {
    SetInt(key, version);
}

bool Prefs::IsNew(std::map<int, int>& cache, std::string_view prefix, int index) {
    MaskBit bit = BitOf(index);
    auto word = cache.find(bit.group);
    // A missing or tampered word reads as -1, which has all 32 bits set, so the whole group counts
    // as new.
    if (word == cache.end())
        word = cache.emplace(bit.group, EncryptedPlayerPrefs::GetInt(std::string(prefix) + std::to_string(bit.group), -1)).first;
    return (static_cast<unsigned>(word->second) & bit.mask) != 0;
}

void Prefs::SetShowed(std::map<int, int>& cache, std::string_view prefix, int index) {
    // IsNew also loads the group's word, so cache[bit.group] below finds it instead of inserting
    // 0. An index already shown costs no write.
    if (!IsNew(cache, prefix, index)) return;
    MaskBit bit = BitOf(index);
    int& word = cache[bit.group];
    word = static_cast<int>(static_cast<unsigned>(word) & ~bit.mask);
    EncryptedPlayerPrefs::SetInt(std::string(prefix) + std::to_string(bit.group), word);
}

bool Prefs::IsNewUnit(int unitIndex) {
    return IsNew(unitShowed, Name(PrefsKeys::NewUnit), unitIndex);
}

void Prefs::SetShowedUnit(int unitIndex) {
    SetShowed(unitShowed, Name(PrefsKeys::NewUnit), unitIndex);
}

bool Prefs::IsNewSkill(int skillIndex) {
    return IsNew(skillShowed, Name(PrefsKeys::NewSkill), skillIndex);
}

void Prefs::SetShowedSkill(int skillIndex) {
    SetShowed(skillShowed, Name(PrefsKeys::NewSkill), skillIndex);
}

void Prefs::AddNoticeBanerStopShowToday(int noticeBannerId) {
    std::string date = today();
    std::string list = GetString(PrefsKeys::NoticeBannerStopShowToday, "");
    // A list without today's date is empty or from another day and is started afresh. With id 7,
    // today's "yyyyMMdd,3" becomes "yyyyMMdd,3,7".
    if (list.find(date) == std::string::npos) list = date;
    SetString(PrefsKeys::NoticeBannerStopShowToday, list + "," + std::to_string(noticeBannerId));
}

void Prefs::NoticeBanerStopShowTodayCheckDel() {
    std::string list = GetString(PrefsKeys::NoticeBannerStopShowToday, "");
    // The date is the text before the first comma, or the whole text if there is none. An empty
    // list differs from today's date and is deleted as well.
    if (list.substr(0, list.find(',')) != today()) Delete(PrefsKeys::NoticeBannerStopShowToday);
}

void Prefs::Reset() {
    // These three must be read before DeleteAll and written back after it. One that was absent
    // comes back as a stored 0 or empty text.
    int voiceDataDownload = GetInt(PrefsKeys::VoiceDataDownload, 0);
    std::string clientBundleVersion = GetString(PrefsKeys::ClientBundleVersion, "");
    std::string language = GetString(PrefsKeys::Language, "");
    platform::Current().Preferences().DeleteAll();
    SetBoolean(PrefsKeys::FirstRunApp, false);
    SetBoolean(PrefsKeys::IntroMove, true);
    SetInt(PrefsKeys::VoiceDataDownload, voiceDataDownload);
    SetString(PrefsKeys::ClientBundleVersion, clientBundleVersion);
    SetString(PrefsKeys::Language, language);
    // Without this, cached words would go on reporting units and skills as shown although their
    // masks are gone.
    unitShowed.clear();
    skillShowed.clear();
}

}  // namespace game
