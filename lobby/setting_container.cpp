#include "lobby/setting_container.h"

#include "foundation/audio/sound_manager.h"
#include "lobby/lobby_ui.h"

namespace game {

void SettingContainer::Initialize(engine::GameObject* overlay) {
    if (overlay) loadingObject = overlay;
    SetShown(&gameObject(), true);
}

void SettingContainer::OnClickCloseSetting() {
    loadingObject = nullptr;
    SetShown(&gameObject(), false);
    SoundManager::Instance()->PlaySFX("sys_back_button");
}

void SettingContainer::OnLanguageTypeSelect() { SetShown(languageTypeSelect.get(), true); }

void SettingContainer::OnCloseLanguageTypeSelect() { SetShown(languageTypeSelect.get(), false); }

void SettingContainer::Describe(engine::TypeInfo<SettingContainer>& t) {
    t.Field("languageTypeSelect", &SettingContainer::languageTypeSelect)
        .Method("OnClickCloseSetting", &SettingContainer::OnClickCloseSetting)
        .Method("OnLanguageTypeSelect", &SettingContainer::OnLanguageTypeSelect)
        .Method("OnCloseLanguageTypeSelect", &SettingContainer::OnCloseLanguageTypeSelect);
}

}  // namespace game
