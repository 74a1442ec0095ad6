// Authored label texts are string keys: the game's table everywhere, the start-up table only in
// the start-up scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/text/local_string_database.h"
#include "foundation/text/string_database.h"
#include "tests/foundation/game_ui_test.h"

namespace game::testing {
namespace {

// Gives each table a single key that the other lacks, so a translated label shows which table was
// read.
class LabelTranslationTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        StringDatabase::Initialize(nlohmann::json::parse(R"({"languageData": [{"StrKey": "UI_Gold", "English": "Gold"}]})"),
                                   LanguageType::English);
        LocalStringDatabase::Initialize(
            nlohmann::json::parse(R"({"locallanguageData": [{"StrKey": "Intro_Loading1", "English": "Loading"}]})"),
            LanguageType::English);
    }

    // Builds a scene under the given name with one label per case: a game key, a start-up key and
    // a text that is no key. The name is spliced into the JSON as it is, so it must not contain
    // quotes.
    void LoadLabels(const std::string& scene) {
        LoadSceneFromText(scene, R"({"name": ")" + scene + R"(", "children": [
            {"name": "Game", "components": [{"type": "UILabel", "text": "UI_Gold"}]},
            {"name": "StartUp", "components": [{"type": "UILabel", "text": "Intro_Loading1"}]},
            {"name": "Plain", "components": [{"type": "UILabel", "text": "12"}]}]})");
    }
};

TEST_F(LabelTranslationTest, OnlyTheStartUpSceneReadsTheStartUpTable) {
    // Outside the start-up scene the start-up key finds no entry and stays on the label as
    // written. The "12" is in neither table and stays as it is in every scene.
    const struct {
        const char* scene;
        const char* startUpLabel;
    } cases[] = {{"Intro", "Loading"}, {"Lobby", "Intro_Loading1"}, {"Highway", "Intro_Loading1"}};
    for (const auto& c : cases) {
        LoadLabels(c.scene);
        EXPECT_EQ(LabelText("Game"), "Gold") << c.scene;
        EXPECT_EQ(LabelText("StartUp"), c.startUpLabel) << c.scene;
        EXPECT_EQ(LabelText("Plain"), "12") << c.scene;
    }
}

}  // namespace
}  // namespace game::testing
