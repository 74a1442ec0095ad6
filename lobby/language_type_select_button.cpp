/*
 * Fills one language row, marks it when it is the language in use, and turns a click into a
 * confirmed message to the listener. SetData must come first: it stores the language, the listener
 * and the method name that the later steps read. A click then runs OnChangelanguage, whose dialog
 * calls back Changelanguage on this same object.
 */
#include "lobby/language_type_select_button.h"

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "lobby/lobby_ui.h"

namespace game {

namespace {
constexpr const char* kSelectedSprite = "lobbyButtonWhite";
constexpr const char* kSelectedPressedSprite = "lobbyButtonWhite_down";
constexpr engine::Color kSelectedColor = LobbyStyle::Hex(0x00b4ffc8);
}  // namespace

void LanguageTypeSelectButton::SetData(std::string languageTypeName, engine::GameObject* listener,
                                       std::string funcName) {
    languageType = std::move(languageTypeName);
    eventListenerObject = listener;
    listenerFuncName = std::move(funcName);
    if (language) language->SetText(StringDatabase::GetString("UI_LanguageType_" + languageType));
    // The match is by enum member name, so languageTypeName has to be spelled exactly as EnumName
    // gives it.
    selectedLanguage = languageType == engine::EnumName(Common::GetSystemLanguage());
    if (!selectedLanguage) return;
    if (auto* button = GetComponent<engine::UIButton>()) {
        button->SetNormalSprite(kSelectedSprite);
        button->SetDisabledSprite(kSelectedSprite);
        button->SetHoverSprite(kSelectedSprite);
        button->SetPressedSprite(kSelectedPressedSprite);
        button->SetEnabled(false);
    }
    if (auto* sprite = GetComponent<engine::UISprite>()) sprite->SetColor(kSelectedColor);
}

void LanguageTypeSelectButton::OnChangelanguage() {
    // The selected row's button is already disabled; this also stops a call that arrives by
    // another route.
    if (selectedLanguage) return;
    ShowDialog("UI_DialogTitleMessage", StringDatabase::GetString("UI_LanguageChangeMsg"), &gameObject(),
               "Changelanguage", PopupType::MB_OKCancle);
}

void LanguageTypeSelectButton::Changelanguage() {
    // With no listener or an empty method name, the confirm does nothing.
    if (engine::GameObject* listener = eventListenerObject.get(); listener && !listenerFuncName.empty())
        listener->SendMessage(listenerFuncName, engine::Value(languageType));
}

void LanguageTypeSelectButton::Describe(engine::TypeInfo<LanguageTypeSelectButton>& t) {
    t.Field("language", &LanguageTypeSelectButton::language)
        .Method("OnChangelanguage", &LanguageTypeSelectButton::OnChangelanguage)
        .Method("Changelanguage", &LanguageTypeSelectButton::Changelanguage);
}

}  // namespace game
