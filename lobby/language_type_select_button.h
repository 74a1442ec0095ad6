// One row of the settings window's language list: the language's own name, marked and without
// a click when it is the language in use. A click asks whether to change to it; the answer tells
// the listener by method name, with the language's member name.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"

namespace game {

class LanguageTypeSelectButton : public engine::Behaviour {
public:
    engine::Ptr<engine::UILabel> language;
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;
    std::string languageType;
    bool selectedLanguage = false;

    void SetData(std::string languageTypeName, engine::GameObject* listener, std::string funcName);
    // The row's click: the question, unless the row is the language in use.
    void OnChangelanguage();
    // The question's confirm.
    void Changelanguage();

    static void Describe(engine::TypeInfo<LanguageTypeSelectButton>& t);
};

}  // namespace game
