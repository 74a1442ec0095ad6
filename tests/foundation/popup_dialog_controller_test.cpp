/*
 * Drives popup dialogs in a small scene that holds a UI root, a camera and a listening screen.
 * Open makes a dialog and steps the world; a click, a direct call or the back key then sends a
 * method name to the listener object and closes the dialog. The counters on DialogListener tell
 * which answer arrived. The tests step once more after an answer before they look at whether the
 * dialog is gone.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_root.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/startup/lobby_hub.h"
#include "tests/foundation/game_ui_test.h"

namespace game {
namespace {

// A screen that listens to the dialog's answers.
class DialogListener : public engine::Behaviour {
public:
    int confirms = 0;
    int cancels = 0;
    int moreGames = 0;
    void OnConfirmQuit() { ++confirms; }
    void OnCancelQuit() { ++cancels; }
    void OnClickMoreGame() { ++moreGames; }
    static void Describe(engine::TypeInfo<DialogListener>& t) {
        // A dialog knows its answers only as strings, so a handler can be reached by name once it
        // is registered here. "OnCharge" is left out of this list, and the "Missing" case below
        // depends on that.
        t.Method("OnConfirmQuit", &DialogListener::OnConfirmQuit)
            .Method("OnCancelQuit", &DialogListener::OnCancelQuit)
            .Method("OnClickMoreGame", &DialogListener::OnClickMoreGame);
    }
};

constexpr const char* kDialog = "UI Root/PopupDialogController(Clone)";
constexpr const char* kButtons = "UI Root/PopupDialogController(Clone)/Window/Buttons/";

class PopupDialogTest : public testing::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // The type has to be registered before the scene is loaded, because the scene text names
        // "DialogListener" as a component.
        engine::RegisterComponent<DialogListener>("DialogListener");
        StringDatabase::Initialize(nlohmann::json::parse(R"({"languageData": [
            {"StrKey": "UI_DialogBox_Confirm", "English": "OK", "Korean": "확인"},
            {"StrKey": "UI_DialogBox_Cancel", "English": "Cancel", "Korean": "취소"},
            {"StrKey": "UI_MoreGame", "English": "More Games", "Korean": "더 많은 게임"}]})"),
                                   LanguageType::Korean);
        // The culling mask 32 is 1 << 5, the bit of layer 5, on which the UI root and the camera
        // itself are placed.
        LoadSceneFromText("Screen", R"({"name": "Screen", "children": [
            {"name": "UI Root", "layer": 5, "components": [{"type": "UIRoot"}], "children": [
              {"name": "Camera", "layer": 5, "components": [
                {"type": "Camera", "orthographic": true, "orthographicSize": 1, "nearClipPlane": -10,
                 "farClipPlane": 10, "depth": 1, "cullingMask": 32, "clearFlags": "Depth"}, {"type": "UICamera"}]}]},
            {"name": "Screen", "components": [{"type": "DialogListener"}]}]})");
        listenerObject = engine::GameObject::Find("Screen");
        listener = listenerObject->GetComponent<DialogListener>();
    }

    // A null `to` falls back to the screen's listener, so passing null does not give a dialog
    // without a listener; tests that want one clear the field afterwards. The result is null when
    // no dialog could be made.
    PopupDialogController* Open(PopupType type, std::string confirm, std::string cancel, bool moreGame = false,
                                engine::GameObject* to = nullptr) {
        engine::GameObject* dialog = PopupDialogController::Create("Quit", "Do you want to quit?", type, to ? to : listenerObject,
                                                                   confirm, cancel, "", moreGame, "");
        Step();
        return dialog ? dialog->GetComponent<PopupDialogController>() : nullptr;
    }
    // A button that cannot be found counts as hidden, just like an inactive one. The hierarchy
    // check also covers a button whose parent is switched off.
    bool Shown(const std::string& button) {
        engine::GameObject* found = engine::GameObject::Find(kButtons + button);
        return found && found->activeInHierarchy();
    }
    // The lookup goes by path, so it cannot tell two open dialogs apart. The test with two dialogs
    // holds handles instead.
    bool DialogOpen() { return engine::GameObject::Find(kDialog) != nullptr; }
    // This looks for the effect in the table of last play times, so it tells that the effect was
    // played, not how often.
    bool Played(const char* effect) { return SoundManager::Instance()->lastSFXPlayTime.contains(effect); }

    engine::GameObject* listenerObject = nullptr;
    DialogListener* listener = nullptr;
};

TEST_F(PopupDialogTest, ADialogShowsItsTextsAndTheButtonsOfItsType) {
    PopupDialogController* dialog = Open(PopupType::MB_OK, "OnConfirmQuit", "");
    ASSERT_NE(dialog, nullptr);
    // The dialog has to hang directly under the UI root with a neutral position and scale, since
    // an inherited offset or scale would move or resize the window.
    EXPECT_EQ(dialog->transform().parent(), &engine::FindObjectOfType<engine::UIRoot>()->transform());
    EXPECT_EQ(dialog->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(dialog->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(dialog->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(LabelText(std::string(kDialog) + "/Window/Title"), "Quit");
    EXPECT_EQ(LabelText(std::string(kDialog) + "/Window/Context"), "Do you want to quit?");
    EXPECT_TRUE(Shown("ConfirmButton"));
    EXPECT_FALSE(Shown("CancelButton"));
    EXPECT_FALSE(Shown("MoreGameButton"));
    // "" labels show the string table's texts in the UI language.
    EXPECT_EQ(LabelText(std::string(kButtons) + "ConfirmButton/Label"), "확인");
    // The lone button sits in the middle of the window.
    EXPECT_NEAR(engine::GameObject::Find(std::string(kButtons) + "ConfirmButton")->transform().position().x,
                dialog->transform().position().x, 1e-4f);
}

TEST_F(PopupDialogTest, OkCancelShowsBothAndTheMoreGamesButtonWhenAsked) {
    Open(PopupType::MB_OKCancle, "OnConfirmQuit", "OnCancelQuit", true);
    EXPECT_TRUE(Shown("ConfirmButton"));
    EXPECT_TRUE(Shown("CancelButton"));
    EXPECT_TRUE(Shown("MoreGameButton"));
    EXPECT_EQ(LabelText(std::string(kButtons) + "CancelButton/Label"), "취소");

    // The seventh argument is the confirm label and the ninth the cancel label. Both are given
    // here, so the string table's texts must not appear.
    PopupDialogController::Create("T", "C", PopupType::MB_OKCancle, listenerObject, "", "", "Leave", false, "Stay");
    Step();
    // The newest dialog is the last child of the root; its labels are the given ones.
    engine::Transform& root = engine::FindObjectOfType<engine::UIRoot>()->transform();
    // The first dialog is still open under the same root, so a path lookup could return its
    // labels. Taking the last child picks the second dialog for certain.
    engine::Transform* newest = root.GetChild(root.childCount() - 1);
    EXPECT_EQ(newest->Find("Window/Buttons/ConfirmButton/Label")->gameObject().GetComponent<engine::UILabel>()->text(), "Leave");
    EXPECT_EQ(newest->Find("Window/Buttons/CancelButton/Label")->gameObject().GetComponent<engine::UILabel>()->text(), "Stay");
}

TEST_F(PopupDialogTest, TheButtonsAnswerByMethodNameAndClose) {
    Open(PopupType::MB_OKCancle, "OnConfirmQuit", "OnCancelQuit");
    // The click has to hit something before the counters mean anything, hence an assertion that
    // ends the test on a miss.
    ASSERT_TRUE(Click(std::string(kButtons) + "ConfirmButton"));
    Step();
    EXPECT_EQ(listener->confirms, 1);
    EXPECT_EQ(listener->cancels, 0);
    EXPECT_FALSE(DialogOpen());

    // The first answer closed the dialog, so a second one is needed for the cancel button. The
    // counters are not reset in between.
    Open(PopupType::MB_OKCancle, "OnConfirmQuit", "OnCancelQuit");
    ASSERT_TRUE(Click(std::string(kButtons) + "CancelButton"));
    Step();
    EXPECT_EQ(listener->cancels, 1);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

// One way of confirming an OK dialog, with the number of confirms expected and whether the log
// must complain about an unknown method name.
struct AnswerCase {
    const char* name;
    const char* confirm;
    bool withListener;
    int confirms;
    bool reportsMissingReceiver;
};

class DialogAnswers : public PopupDialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DialogAnswers, EveryAnswerClosesTheDialog) {
    const AnswerCase& c = GetParam();
    PopupDialogController* dialog =
        Open(PopupType::MB_OK, c.confirm, "", false, c.withListener ? listenerObject : nullptr);
    // The listener is cleared after creation because Open replaces null with the screen's
    // listener. The dialog must then close without sending an answer or logging an error.
    if (!c.withListener) dialog->eventListnerObject = nullptr;
    dialog->OnConfirm();
    Step();
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(listener->confirms, c.confirms);
    EXPECT_EQ(!errors().empty(), c.reportsMissingReceiver) << AllErrors();
    if (c.reportsMissingReceiver) {
        // The error has to contain the method name, so that a mistyped handler can be found from
        // the log.
        EXPECT_NE(AllErrors().find(c.confirm), std::string::npos) << AllErrors();
    }
}

// "Missing" and "Empty" both leave the count at 0 but differ in the log: an unknown name is
// reported, while an empty one means that no answer is wanted. In all four cases the dialog
// closes.
INSTANTIATE_TEST_SUITE_P(Cases, DialogAnswers,
                         ::testing::Values(AnswerCase{"Named", "OnConfirmQuit", true, 1, false},
                                           AnswerCase{"Missing", "OnCharge", true, 0, true},
                                           AnswerCase{"Empty", "", true, 0, false},
                                           AnswerCase{"NoListener", "OnConfirmQuit", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One press of the back key, with the sound it must play and the answers the listener must have
// counted afterwards.
struct BackKeyCase {
    const char* name;
    PopupType type;
    bool withListener;
    const char* confirm;
    const char* cancel;
    const char* effect;
    int confirms;
    int cancels;
};

class DialogBackKey : public PopupDialogTest, public ::testing::WithParamInterface<BackKeyCase> {};

// The key confirms when three things hold: the type is MB_OK, a listener is set and the confirm
// name is not empty. Otherwise it takes the cancel path, and the effect name shows which path ran
// even when no answer is sent.
TEST_P(DialogBackKey, ConfirmsAnOkDialogWithSomethingToConfirmElseCancels) {
    const BackKeyCase& c = GetParam();
    PopupDialogController* dialog = Open(c.type, c.confirm, c.cancel);
    if (!c.withListener) dialog->eventListnerObject = nullptr;
    dialog->AndroidBackKey();
    Step();
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(Played(c.effect));
    EXPECT_EQ(listener->confirms, c.confirms);
    EXPECT_EQ(listener->cancels, c.cancels);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

// "OkWithEmptyConfirm" still sends the cancel name, although an OK dialog shows no cancel button.
// "OkCancelSendsNothing" uses the unregistered "OnCharge" as its confirm name, so wrongly
// confirming would leave an error in the log, which the test requires to be empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogBackKey,
    ::testing::Values(BackKeyCase{"OkWithConfirm", PopupType::MB_OK, true, "OnConfirmQuit", "OnCancelQuit", "sys_button", 1, 0},
                      BackKeyCase{"OkWithoutListener", PopupType::MB_OK, false, "OnConfirmQuit", "", "sys_back_button", 0, 0},
                      BackKeyCase{"OkWithEmptyConfirm", PopupType::MB_OK, true, "", "OnCancelQuit", "sys_back_button", 0, 1},
                      BackKeyCase{"OkCancelSendsNothing", PopupType::MB_OKCancle, true, "OnCharge", "", "sys_back_button", 0, 0},
                      BackKeyCase{"OkCancelCancels", PopupType::MB_OKCancle, true, "OnConfirmQuit", "OnCancelQuit",
                                  "sys_back_button", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupDialogTest, TheMoreGamesButtonWorksOnlyInTheLobby) {
    PopupDialogController* dialog = Open(PopupType::MB_OK, "", "", true);
    // No lobby has registered itself yet, so the request is ignored and the dialog stays open for
    // the second attempt.
    dialog->OnMoreGame();
    Step();
    EXPECT_TRUE(DialogOpen());

    struct Lobby : LobbyHub {
        explicit Lobby(engine::GameObject& hub) : hub(hub) { RegisterAsCurrent(); }
        ~Lobby() { UnregisterAsCurrent(); }
        engine::GameObject& HubObject() override { return hub; }
        engine::GameObject* LoadingOverlay() override { return nullptr; }
        engine::GameObject& hub;
    } lobby(*listenerObject);
    dialog->OnMoreGame();
    Step();
    EXPECT_EQ(listener->moreGames, 1);
    EXPECT_FALSE(DialogOpen());
}

TEST_F(PopupDialogTest, OpenDialogsAnswerEachForItself) {
    PopupDialogController* first = Open(PopupType::MB_OK, "OnConfirmQuit", "");
    PopupDialogController* second = Open(PopupType::MB_OKCancle, "", "OnCancelQuit");
    // These handles read as null once their object is destroyed, which raw pointers would not do.
    // They let the test ask about each dialog separately.
    engine::Ptr<PopupDialogController> firstHandle = first, secondHandle = second;
    second->OnCancel();
    Step();
    EXPECT_EQ(secondHandle, nullptr);
    // The first dialog is used again below, so the test stops here if answering the second one has
    // closed both.
    ASSERT_NE(firstHandle, nullptr);
    EXPECT_EQ(listener->cancels, 1);
    first->OnConfirm();
    Step();
    EXPECT_EQ(firstHandle, nullptr);
    EXPECT_EQ(listener->confirms, 1);
}

TEST_F(PopupDialogTest, WithoutAUiRootNoDialogIsMadeAndTheLogSaysWhy) {
    // This scene replaces the one from SetUp, taking the UI root and the listener with it. The
    // stored listener pointers must not be used from here on, so Create is given null.
    LoadSceneFromText("Bare", R"({"name": "Bare", "children": [{"name": "Nothing"}]})");
    EXPECT_EQ(PopupDialogController::Create("T", "C", PopupType::MB_OK, nullptr, "", "", "", false, ""), nullptr);
    // Exactly one error is expected, and the assertion also guards the access to the first entry
    // below.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("no UI root"), std::string::npos) << errors()[0];
}

}  // namespace
}  // namespace game
