// The one modal dialog: a title, a text, a confirm button, an optional cancel button and an
// optional more-games button. Answers go to a listener object by method name; each answer closes
// the dialog. Several may be open at once, each answering for itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "foundation/ui/popup_type.h"

namespace game {

class PopupDialogController : public engine::Behaviour {
public:
    static constexpr std::string_view kTemplatePath = "Prefabs/UI/PopupDialogController";

    engine::Ptr<engine::GameObject> eventListnerObject;
    std::string confirmEventFuncName = "OnConfirm";
    std::string cancelEventFuncName = "OnCancel";
    engine::Ptr<engine::UIGrid> dialogButtons;
    engine::Ptr<engine::UILabel> titleLabel;
    engine::Ptr<engine::UILabel> contextLabel;
    PopupType popupType = PopupType::MB_OK;

    // A new dialog under the UI root of the loaded scenes; "" button labels show the string
    // table's defaults, `exitGame` adds the more-games button. Null (with an error in the log)
    // when there is no UI root or no dialog template.
    static engine::GameObject* Create(std::string_view title, std::string_view context, PopupType popupType,
                                      engine::GameObject* eventListnerObject, std::string_view confirmFunction,
                                      std::string_view cancelFunction, std::string_view confirmButtonName,
                                      bool exitGame, std::string_view cancelButtonName);

    void OnConfirm();
    void OnCancel();
    // Opens the lobby's more-games window; outside the lobby the dialog stays.
    void OnMoreGame();
    // The back key: confirms an OK-only dialog that has something to confirm, else cancels.
    void AndroidBackKey();

    static void Describe(engine::TypeInfo<PopupDialogController>& t);

private:
    void Answer(const std::string& method);
    engine::GameObject* Button(std::string_view name) const;
    static void SetButtonLabel(engine::GameObject* button, std::string text);
    void ArrangeButtons();
};

}  // namespace game
