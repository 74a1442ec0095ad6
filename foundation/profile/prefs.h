// The typed front of the small settings: each PrefsKeys member is stored under its name with a
// tamper tag, and a tampered or missing entry reads as the caller's default.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/profile/prefs_keys.h"

namespace game {

class Prefs {
public:
    static inline std::map<int, int> unitShowed;
    static inline std::map<int, int> skillShowed;
    static inline bool init = false;

    // Once per process, before any other call: installs the check words and empty caches.
    static void Initialize();

    static int GetInt(PrefsKeys key, int defaultValue);
    static std::string GetString(PrefsKeys key, std::string_view defaultValue);
    static float GetFloat(PrefsKeys key, float defaultValue);
    // "True" or "False" in any letter case; anything else (absent, tampered) stores and returns
    // `defaultValue`.
    static bool GetBoolean(PrefsKeys key, bool defaultValue);

    static void SetInt(PrefsKeys key, int value);
    static void SetString(PrefsKeys key, std::string_view value);
    static void SetFloat(PrefsKeys key, float value);
    static void SetBoolean(PrefsKeys key, bool value);
    static void Delete(PrefsKeys key);

    static int GetClientDataVersion(PrefsKeys key);
    static void SetClientDataVersion(PrefsKeys key, int version);

    // "New" marks, 32 indices to a mask word stored as "NewUnit<group>" / "NewSkill<group>".
    static bool IsNewUnit(int unitIndex);
    static void SetShowedUnit(int unitIndex);
    static bool IsNewSkill(int skillIndex);
    static void SetShowedSkill(int skillIndex);

    // A list of notice banners not to show again today: "yyyyMMdd,id,id...".
    static void AddNoticeBanerStopShowToday(int noticeBannerId);
    static void NoticeBanerStopShowTodayCheckDel();

    // Clears the whole preferences store (the stored profile included) but keeps the voice-data,
    // bundle-version and language settings.
    static void Reset();

    // Today's date as "yyyyMMdd" on the device's calendar; tests replace it.
    static std::string (*today)();

private:
    static bool IsNew(std::map<int, int>& cache, std::string_view prefix, int index);
    static void SetShowed(std::map<int, int>& cache, std::string_view prefix, int index);
};

}  // namespace game
