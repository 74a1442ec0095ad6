/*
 * Checks how a JSON key map is read and how its keys become touches. KeyMap::Parse returns
 * bindings or throws a LoadError, while LoadResource finds the file through the resource search
 * roots and answers failure with an empty map. KeyTouches combines a parsed map with a function
 * that turns an object path into a point, and edits a list of events in place, adding a touch
 * behind a mapped key. It remembers held keys from one Apply to the next, so a press and its
 * release must go through the same instance.
 */
#include "engine/backend/sdl/key_map.h"
#include "engine/backend/sdl/key_touches.h"

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/io/resources.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

TEST(KeyMapTest, ReadsKeysAndTheirObjects) {
    KeyMap map = KeyMap::Parse(R"({"keys": [{"key": "space", "object": "HUD/Fire"}, {"key": "R", "object": "Reload"}]})",
                               "Input/test.json");
    ASSERT_EQ(map.bindings.size(), 2u);
    EXPECT_EQ(map.bindings[0].key, static_cast<int>(KeyCode::Space));
    EXPECT_EQ(map.bindings[0].object, "HUD/Fire");
    ASSERT_NE(map.Find(static_cast<int>(KeyCode::R)), nullptr);
    EXPECT_EQ(map.Find(static_cast<int>(KeyCode::R))->object, "Reload");
    // An unmapped key gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(map.Find(static_cast<int>(KeyCode::Q)), nullptr);
}

TEST(KeyMapTest, BadFilesFailNamingTheFileAndEntry) {
    struct Row {
        const char* text;
        const char* message;
    };
    // The rows go from broken JSON to a wrong shape to a bad entry. In the last one "r" and "R"
    // are different strings but the same key, so duplicates are found by key code and not by
    // spelling.
    for (Row row : {Row{"{", "not valid JSON"}, Row{R"({"keys": {}})", "expected {\"keys\""},
                    Row{R"({"keys": [3]})", "keys[0] is not an object"},
                    Row{R"({"keys": [{"object": "A"}]})", "keys[0]: \"key\" needs a key name"},
                    Row{R"({"keys": [{"key": "space", "object": ""}]})", "keys[0]: \"object\" needs an object path"},
                    Row{R"({"keys": [{"key": "space", "object": "A"}, {"key": "hyper", "object": "B"}]})",
                        "keys[1]: no key named 'hyper'"},
                    Row{R"({"keys": [{"key": "r", "object": "A"}, {"key": "R", "object": "B"}]})", "mapped twice"}}) {
        try {
            KeyMap::Parse(row.text, "Input/desktop.json");
            // Reached when Parse returns without throwing, which for these texts is the failure.
            ADD_FAILURE() << "accepted " << row.text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("Input/desktop.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
}

TEST(KeyMapTest, TheShippedDesktopMapLoads) {
    // Opens the file straight from the source tree, so the result doesn't depend on the search
    // roots another test has set.
    std::ifstream in(std::string(BARRICADE_SOURCE_DIR) + "/resources/Input/desktop.json");
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    KeyMap map = KeyMap::Parse(text.str(), "Input/desktop.json");
    EXPECT_NE(map.Find(static_cast<int>(KeyCode::Space)), nullptr) << "fire is held with the space bar";
    EXPECT_EQ(map.Find(static_cast<int>(KeyCode::Escape)), nullptr) << "Escape stays the back key";
}

TEST(KeyMapTest, ABrokenResourceLogsAnErrorAndMapsNothing) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("barricade-keymap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Input");
    std::ofstream(root / "Input" / "broken.json") << R"({"keys": [{"key": "nokey", "object": "A"}]})";
    // With this root, "Input/broken" resolves to the broken.json written above, and "Input/none"
    // to nothing.
    Resources::SetSearchRoots({root});
    std::vector<std::string> errors;
    // The sink holds a reference to errors, so it has to be removed before that vector goes out of
    // scope.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    const KeyMap broken = KeyMap::LoadResource("Input/broken");
    const KeyMap missing = KeyMap::LoadResource("Input/none");
    Log::RemoveSink(sink);
    std::filesystem::remove_all(root);
    EXPECT_TRUE(broken.bindings.empty());
    EXPECT_TRUE(missing.bindings.empty());
    ASSERT_EQ(errors.size(), 1u) << "a missing map is no error";
    EXPECT_NE(errors[0].find("Input/broken.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no key named 'nokey'"), std::string::npos) << errors[0];
}

class KeyTouchesTest : public ::testing::Test {
protected:
    // The function reads firePoint_ when it is called, not now, so a test can move the object
    // later. "Gone" is mapped, but no point is found for it, like an object that isn't on the
    // screen.
    KeyTouchesTest()
        : touches_(KeyMap::Parse(R"({"keys": [{"key": "space", "object": "Fire"}, {"key": "t", "object": "Gone"}]})", "t"),
                   [this](const std::string& path) -> std::optional<Vector2> {
                       if (path == "Fire") return firePoint_;
                       return std::nullopt;
                   }) {}

    static BackendEvent KeyEvent(bool down, KeyCode key) {
        BackendEvent e;
        e.type = down ? BackendEvent::Type::KeyDown : BackendEvent::Type::KeyUp;
        e.key = static_cast<int>(key);
        return e;
    }
    // Takes the events by value: touches_ edits this copy, and the test gets the edited list back.
    std::vector<BackendEvent> Apply(std::vector<BackendEvent> events) {
        touches_.Apply(events);
        return events;
    }

    Vector2 firePoint_{100, 50};
    KeyTouches touches_;
};

TEST_F(KeyTouchesTest, AHeldKeyHoldsATouchOnItsObject) {
    BackendEvent mouse;
    mouse.type = BackendEvent::Type::TouchMove;
    auto down = Apply({KeyEvent(true, KeyCode::Space), mouse});
    // Two events in, three out: the new TouchDown sits directly behind its key and ahead of the
    // mouse move.
    ASSERT_EQ(down.size(), 3u);
    EXPECT_EQ(down[0].type, BackendEvent::Type::KeyDown) << "the key still counts as a key";
    EXPECT_EQ(down[1].type, BackendEvent::Type::TouchDown);
    EXPECT_EQ(down[1].touchId, KeyTouches::kFirstTouchId);
    EXPECT_FLOAT_EQ(down[1].x, 100);
    EXPECT_FLOAT_EQ(down[1].y, 50);
    EXPECT_EQ(down[2].type, BackendEvent::Type::TouchMove) << "other events keep their order";

    firePoint_ = Vector2(300, 300);  // the button moved while held: the finger stays put
    auto up = Apply({KeyEvent(false, KeyCode::Space)});
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[1].type, BackendEvent::Type::TouchUp);
    EXPECT_EQ(up[1].touchId, KeyTouches::kFirstTouchId);
    // The point is remembered from the press: looking it up again now would give 300.
    EXPECT_FLOAT_EQ(up[1].x, 100);
}

TEST_F(KeyTouchesTest, KeysWithoutATouchableObjectStayKeys) {
    EXPECT_EQ(Apply({KeyEvent(true, KeyCode::T), KeyEvent(false, KeyCode::T)}).size(), 2u) << "object not on screen";
    EXPECT_EQ(Apply({KeyEvent(true, KeyCode::Q)}).size(), 1u) << "unmapped key";
    // Space has not been pressed yet in this test, so this line must stay ahead of the next one,
    // which leaves it held.
    EXPECT_EQ(Apply({KeyEvent(false, KeyCode::Space)}).size(), 1u) << "a release with no press";
    // Two key events and a single TouchDown make three; a touch for each down would make four.
    EXPECT_EQ(Apply({KeyEvent(true, KeyCode::Space), KeyEvent(true, KeyCode::Space)}).size(), 3u)
        << "a second down while held adds no touch";
}

}  // namespace
}  // namespace engine
