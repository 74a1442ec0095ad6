/*
 * Builds a modal dialog from a template, fills in its texts and buttons, and passes the player's
 * answer on by method name. Create does the whole setup and stores the listener and the two method
 * names in the new dialog. The confirm, cancel and back-key handlers later read them and go
 * through Answer, which sends the message and destroys the dialog. Buttons are looked up by child
 * name under the grid, so the template has to use the names given here.
 */
#include "foundation/ui/popup_dialog_controller.h"

#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_root.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "foundation/util/debug.h"
#include "foundation/startup/lobby_hub.h"

namespace game {

namespace {
constexpr std::string_view kConfirmButton = "ConfirmButton";
constexpr std::string_view kCancelButton = "CancelButton";
constexpr std::string_view kMoreGameButton = "MoreGameButton";
}  // namespace

engine::GameObject* PopupDialogController::Create(std::string_view title, std::string_view context, PopupType popupType,
                                                  engine::GameObject* eventListnerObject,
                                                  std::string_view confirmFunction, std::string_view cancelFunction,
                                                  std::string_view confirmButtonName, bool exitGame,
                                                  std::string_view cancelButtonName) {
    engine::UIRoot* root = engine::FindObjectOfType<engine::UIRoot>();
    auto* dialogTemplate = Common::ResourceLoad<engine::GameObject>(kTemplatePath);
    // Both are checked before anything is instantiated, so this failure leaves no object in the
    // scene.
    if (!root || !dialogTemplate) {
        Debug::LogError(std::string("PopupDialogController: ") +
                        (root ? "no dialog template at " + std::string(kTemplatePath) : "no UI root to show a dialog on"));
        return nullptr;
    }
    engine::GameObject* dialogObject = engine::Instantiate(dialogTemplate, &root->transform());
    dialogObject->SetActive(true);
    if (auto* body = dialogObject->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    auto* dialog = dialogObject->GetComponent<PopupDialogController>();
    if (!dialog) {
        Debug::LogError("PopupDialogController: the template at " + std::string(kTemplatePath) + " has no dialog");
        // The copy is already in the scene at this point; without this it would stay there as a
        // window with no dialog to answer it.
        engine::Destroy(dialogObject);
        return nullptr;
    }

    dialog->popupType = popupType;
    engine::Transform& placed = dialogObject->transform();
    // Puts the dialog at the UI root's origin, unscaled and unrotated, whatever pose the template
    // was saved with.
    placed.SetLocalScale(engine::Vector3::one());
    placed.SetLocalPosition(engine::Vector3::zero());
    placed.SetLocalRotation(engine::Quaternion::identity());

    // A template may lack some of these; the pointer is then null, and each use below checks for
    // it.
    engine::GameObject* confirm = dialog->Button(kConfirmButton);
    engine::GameObject* cancel = dialog->Button(kCancelButton);
    engine::GameObject* moreGame = dialog->Button(kMoreGameButton);
    for (engine::GameObject* button : {confirm, cancel, moreGame})
        if (button) button->SetActive(false);
    // Confirm is shown for both layouts, cancel only for MB_OKCancle, and the more-games button
    // depends on exitGame alone, not on the popup type.
    if (confirm) confirm->SetActive(true);
    if (cancel) cancel->SetActive(popupType == PopupType::MB_OKCancle);
    if (moreGame) moreGame->SetActive(exitGame);
    // An empty name takes the default text. If the string table is not built yet or lacks the key,
    // the button reads "[STRING]".
    SetButtonLabel(confirm, confirmButtonName.empty() ? StringDatabase::GetString("UI_DialogBox_Confirm")
                                                      : std::string(confirmButtonName));
    SetButtonLabel(cancel, cancelButtonName.empty() ? StringDatabase::GetString("UI_DialogBox_Cancel")
                                                    : std::string(cancelButtonName));
    // Has to follow the SetActive calls above, because the centring depends on which buttons are
    // visible.
    dialog->ArrangeButtons();

    if (dialog->titleLabel) dialog->titleLabel->SetText(std::string(title));
    if (dialog->contextLabel) dialog->contextLabel->SetText(std::string(context));
    dialog->eventListnerObject = eventListnerObject;
    // The names passed in replace the field defaults even when they are empty; an empty one makes
    // Answer close the dialog without sending a message.
    dialog->confirmEventFuncName = std::string(confirmFunction);
    dialog->cancelEventFuncName = std::string(cancelFunction);
    return dialogObject;
}

engine::GameObject* PopupDialogController::Button(std::string_view name) const {
    if (!dialogButtons) return nullptr;
    engine::Transform* button = dialogButtons->transform().Find(name);
    return button ? &button->gameObject() : nullptr;
}

void PopupDialogController::SetButtonLabel(engine::GameObject* button, std::string text) {
    if (!button) return;
    if (auto* label = button->GetComponentInChildren<engine::UILabel>(true)) label->SetText(std::move(text));
}

// The grid lays its visible buttons out from its origin; moving it back by half their span keeps
// one, two or three buttons centred in the window.
void PopupDialogController::ArrangeButtons() {
    if (!dialogButtons) return;
    engine::UIGrid& grid = *dialogButtons;
    grid.Reposition();
    const auto shown = static_cast<float>(grid.GetChildList().size());
    engine::Vector3 origin = grid.transform().localPosition();
    // With a cellWidth of 200, three buttons give -(3 - 1) * 200 / 2 = -200, two give -100 and one
    // gives 0. Only x is changed; y and z stay as they were.
    origin.x = -(shown - 1) * grid.cellWidth / 2;
    grid.transform().SetLocalPosition(origin);
}

void PopupDialogController::Answer(const std::string& method) {
    // A null listener or an empty method name skips the message, but the dialog closes either way.
    // `method` refers to a string held by this dialog, so the message has to go out before the
    // dialog is destroyed.
    if (engine::GameObject* listener = eventListnerObject.get(); listener && !method.empty())
        listener->SendMessage(method, {}, true);
    engine::Destroy(&gameObject());
}

void PopupDialogController::OnConfirm() { Answer(confirmEventFuncName); }

void PopupDialogController::OnCancel() { Answer(cancelEventFuncName); }

void PopupDialogController::OnMoreGame() {
    LobbyHub* lobby = LobbyHub::Current();
    if (!lobby) return;
    // This goes to the lobby's hub object under a fixed method name; the dialog's own listener is
    // told nothing.
    lobby->HubObject().SendMessage("OnClickMoreGame", {}, true);
    engine::Destroy(&gameObject());
}

void PopupDialogController::AndroidBackKey() {
    // An OK-only dialog without a listener or a confirm name takes the cancel branch, which still
    // closes it. The two branches also play different sounds.
    if (popupType == PopupType::MB_OK && eventListnerObject && !confirmEventFuncName.empty()) {
        SoundManager::Instance()->PlaySFX("sys_button");
        OnConfirm();
    } else {
        SoundManager::Instance()->PlaySFX("sys_back_button");
        OnCancel();
    }
}

// Members are registered under string names, separate from the C++ identifiers: renaming a member
// alone leaves its registered name as it was.
void PopupDialogController::Describe(engine::TypeInfo<PopupDialogController>& t) {
    t.Field("eventListnerObject", &PopupDialogController::eventListnerObject)
        .Field("confirmEventFuncName", &PopupDialogController::confirmEventFuncName)
        .Field("cancelEventFuncName", &PopupDialogController::cancelEventFuncName)
        .Field("dialogButtons", &PopupDialogController::dialogButtons)
        .Field("titleLabel", &PopupDialogController::titleLabel)
        .Field("contextLabel", &PopupDialogController::contextLabel)
        .Field("popupType", &PopupDialogController::popupType)
        .Method("OnConfirm", &PopupDialogController::OnConfirm)
        .Method("OnCancel", &PopupDialogController::OnCancel)
        .Method("OnMoreGame", &PopupDialogController::OnMoreGame)
        .Method("AndroidBackKey", &PopupDialogController::AndroidBackKey);
}

}  // namespace game
