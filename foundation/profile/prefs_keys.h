// The names of the small settings; each is stored under its member name.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

// Lists the settings that Prefs reads and writes, with the member's text serving as the storage
// name. Renaming a member therefore cuts it off from values already saved on a device. NewUnit and
// NewSkill act as prefixes instead: Prefs appends a group number, giving names such as NewUnit0.
ENGINE_ENUM(PrefsKeys, ClientDataVersion, GameUserId, Skey, SettingBGM, SettingSFX, SettingPush, PushId, LowQuality,
            ViewActiveCutIn, PlayerGameSpeed2X, EnemyGameSpeed2X, NewUnit, NewSkill, IntroMove,
            NoticeBannerStopShowToday, SocialLoginType, UserAgreement, VoiceDataDownload, FirstRunApp, WithPlay,
            BattleWatchingReplay, ShowedNoticeNo, Language, ClientBundleVersion, ChargeShopPopupDisable,
            TriggerValues, ReviewPopupShowCount, Vibrate, ApplyPrivate, isFirstPlay, isFirstSinglePlay,
            isFirstMiniPlay, isFirstInfinityPlay, isFirstADReward, isFirstPVP, isFirstPVP_Off, isFirstPVP_Easy,
            isFirstPVP_Normal, isFirstPVP_Hard1, isFirstPVP_Hard2, isFirstPVP_Hard3, PackageTodayNoShow,
            isAgreeGDPR, is_GDPR_EU_Country, Size)

constexpr std::string_view EnumTypeName(PrefsKeys) { return "PrefsKeys"; }

}  // namespace game
