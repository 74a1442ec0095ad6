// One of the settings window's on/off buttons (music, effects, vibration): it shows the setting it
// names with its state and flips it when clicked. Switching vibration on vibrates once, as a test.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/profile/prefs_keys.h"

namespace game {

class SettingOnOffButton : public engine::Behaviour {
public:
    static constexpr int kVibrateMilliseconds = 100;

    PrefsKeys settingOnOffType = PrefsKeys::SettingBGM;
    engine::Ptr<engine::UISprite> background;
    bool isOn = false;

    // Reads the setting (true when unset) into the child "Label" and the background's colour;
    // `isOpen` is false after a click, when switching vibration on vibrates.
    void UpdateButton(bool isOpen);
    void OnSettingOnOffButton();

    static void Describe(engine::TypeInfo<SettingOnOffButton>& t);

protected:
    void OnEnable() override { UpdateButton(true); }
};

}  // namespace game
