// A game world for the services' managers: the platform in scripted mode on a scratch folder, the
// small game data, outcomes queued per decision point, the call log read back, and the open
// dialogs' texts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "foundation/data/game_data_base.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "platform/platform.h"
#include "tests/foundation/game_ui_test.h"

namespace game::testing {

// A screen that a manager answers by method name: every answer it receives, in order, with the
// text it carried ("SetLoading", "EndSocialCloudSave: text").
class AnswerListener : public engine::Behaviour {
public:
    std::vector<std::string> answers;

    void Record(const char* name, const engine::Value& arg) {
        const std::string* text = arg.TryGet<std::string>();
        answers.push_back(text ? std::string(name) + ": " + *text : std::string(name));
    }
    void SetLoading(engine::Value arg) { Record("SetLoading", arg); }
    void EndLoginCheck(engine::Value arg) { Record("EndLoginCheck", arg); }
    void EndSocialCloudSave(engine::Value arg) { Record("EndSocialCloudSave", arg); }
    void OnCloseMoreGame(engine::Value arg) { Record("OnCloseMoreGame", arg); }

    static void Describe(engine::TypeInfo<AnswerListener>& t) {
        t.Method("SetLoading", &AnswerListener::SetLoading)
            .Method("EndLoginCheck", &AnswerListener::EndLoginCheck)
            .Method("EndSocialCloudSave", &AnswerListener::EndSocialCloudSave)
            .Method("OnCloseMoreGame", &AnswerListener::OnCloseMoreGame);
    }
};

class ServicesWorld : public GameUiTest {
protected:
    // The real game data (its strings, achievements, leaderboards and ad unit) and a screen with
    // a UI root for the dialogs, a listener and a loading object.
    void SetUp() override {
        GameUiTest::SetUp();
        GameDataBase::GetInstance().Initialize();
        GameDataBase::GetInstance().LoadData();
        LoadSceneFromText("Screen", R"({"name": "Screen", "children": [
            {"name": "UI Root", "layer": 5, "components": [{"type": "UIRoot"}], "children": [
              {"name": "Camera", "layer": 5, "components": [
                {"type": "Camera", "orthographic": true, "orthographicSize": 1, "nearClipPlane": -10,
                 "farClipPlane": 10, "depth": 1, "cullingMask": 32, "clearFlags": "Depth"}, {"type": "UICamera"}]},
              {"name": "CenterAnchor", "layer": 5},
              {"name": "Loading", "layer": 5, "active": false}]},
            {"name": "Listener", "components": [{"type": "AnswerListener"}]}]})");
        listenerObject = engine::GameObject::Find("Listener");
        listener = listenerObject->GetComponent<AnswerListener>();
        loading = &engine::GameObject::Find("UI Root")->transform().Find("Loading")->gameObject();
    }

    engine::GameObject* listenerObject = nullptr;
    AnswerListener* listener = nullptr;
    engine::GameObject* loading = nullptr;

    static platform::ScriptedDecider& Script() { return platform::Current().Script(); }
    static void Queue(platform::ServiceDecision decision, platform::ServiceAnswer answer) {
        Script().Queue(decision, std::move(answer));
    }
    static void SetOnline(bool online) { platform::Current().Network().SetReachable(online); }

    // "service.operation(detail)" of every call so far.
    static std::vector<std::string> Calls() { return platform::Current().Calls().Lines(); }
    static int CallCount(const std::string& line) {
        int count = 0;
        for (const std::string& call : Calls()) count += call == line ? 1 : 0;
        return count;
    }
    static void ClearCalls() { platform::Current().Calls().Clear(); }

    static std::vector<PopupDialogController*> Dialogs() { return engine::FindObjectsOfType<PopupDialogController>(); }
    // "title / text" of each open dialog, oldest first.
    static std::vector<std::string> DialogLines() {
        std::vector<std::string> lines;
        for (PopupDialogController* dialog : Dialogs())
            lines.push_back((dialog->titleLabel ? dialog->titleLabel->text() : "<no title>") + " / " +
                            (dialog->contextLabel ? dialog->contextLabel->text() : "<no text>"));
        return lines;
    }
    // The dialog line as the string table gives the two keys.
    static std::string Line(std::string_view titleKey, std::string_view textKey) {
        return StringDatabase::GetString(titleKey) + " / " + StringDatabase::GetString(textKey);
    }
};

}  // namespace game::testing
