/*
 * Shows one saved on/off setting and flips it on click. The stored preference is the source of
 * truth: a click writes it first, UpdateButton reads it back into isOn, the label and the colour,
 * and the sound manager is told last. Both reads default to true, so the first click on a setting
 * that was never stored switches it off.
 */
#include "lobby/setting_on_off_button.h"

#include "foundation/audio/sound_manager.h"
#include "foundation/profile/prefs.h"
#include "foundation/text/string_database.h"
#include "lobby/lobby_ui.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr engine::Color kOnColor = LobbyStyle::Hex(0xd49900ff);
constexpr engine::Color kOffColor = LobbyStyle::Hex(0xffffff7d);

// A key without a case gives an empty name, and UpdateButton then clears the label instead of
// showing a bare state.
std::string NameOf(PrefsKeys key) {
    switch (key) {
        case PrefsKeys::SettingBGM:
            return StringDatabase::GetString("UI_BGM");
        case PrefsKeys::Vibrate:
            return StringDatabase::GetString("UI_Vibrate");
        case PrefsKeys::SettingSFX:
            return StringDatabase::GetString("UI_SFX");
        default:
            return {};
    }
}

}  // namespace

void SettingOnOffButton::UpdateButton(bool isOpen) {
    isOn = Prefs::GetBoolean(settingOnOffType, true);
    if (engine::UILabel* label = ChildLabel(gameObject(), "Label")) {
        const std::string name = NameOf(settingOnOffType);
        label->SetText(name.empty() ? std::string()
                                    : name + " " + StringDatabase::GetString(isOn ? "UI_SettingOn" : "UI_SettingOff"));
    }
    if (background) background->SetColor(isOn ? kOnColor : kOffColor);
    // OnEnable passes true for isOpen, so showing the window with vibration already on stays
    // still.
    if (isOn && settingOnOffType == PrefsKeys::Vibrate && !isOpen && platform::IsConfigured())
        platform::Current().Device().Vibrate(kVibrateMilliseconds);
}

void SettingOnOffButton::OnSettingOnOffButton() {
    isOn = !Prefs::GetBoolean(settingOnOffType, true);
    Prefs::SetBoolean(settingOnOffType, isOn);
    UpdateButton(false);
    SoundManager* sound = SoundManager::Instance();
    if (settingOnOffType == PrefsKeys::SettingSFX) {
        // Enabling comes before the click sound, so switching effects on is heard at once.
        sound->SetEnableSFX(isOn);
        // Silent when just switched off.
        sound->PlaySFX("sys_button");
    } else if (settingOnOffType == PrefsKeys::SettingBGM) {
        sound->SetEnableBGM(isOn);
    }
}

void SettingOnOffButton::Describe(engine::TypeInfo<SettingOnOffButton>& t) {
    t.Field("settingOnOffType", &SettingOnOffButton::settingOnOffType)
        .Field("background", &SettingOnOffButton::background)
        .Field("isOn", &SettingOnOffButton::isOn)
        .Method("OnSettingOnOffButton", &SettingOnOffButton::OnSettingOnOffButton);
}

}  // namespace game
