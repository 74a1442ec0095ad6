// The settings window: sound, effects and vibration toggles, the language list (a choice restarts
// the game), version and user id, cloud save and load, sign-in, consent, the maker's links and
// reward claim. The lobby's settings button opens it with Initialize; its back key closes the
// language list first, then the window. Filled in by the settings work; until then the window and
// its list only show and hide.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class SettingContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> loadingObject;
    engine::Ptr<engine::GameObject> languageTypeSelect;

    // `loadingObject` (may be null) is the overlay the window toggles while it waits.
    void Initialize(engine::GameObject* overlay);
    void OnClickCloseSetting();
    void OnLanguageTypeSelect();
    void OnCloseLanguageTypeSelect();

    static void Describe(engine::TypeInfo<SettingContainer>& t);
};

}  // namespace game
