/*
 * Pins down helpers for text, numbers, colours, files, JSON, easing, angles and scene objects by
 * comparing their results with worked values. Most tests are plain calls on static functions, some
 * driven by a table of cases whose input is printed on failure. The file tests get a temporary
 * data folder from their fixture, and the scene tests build small object trees in a test world.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "foundation/util/client_util.h"
#include "foundation/util/number_format.h"
#include "foundation/util/vx_util.h"
#include "tests/foundation/error_log_capture.h"
#include "tests/foundation/temporary_platform.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

TEST(VxUtil, FormatCommaGroupsThousandsAndKeepsTheSign) {
    // The smallest long long has no positive counterpart in its type, so negating it first would
    // overflow. -999 shows that the sign does not count as a digit when commas are placed.
    const struct {
        long long number;
        const char* text;
    } cases[] = {{0, "0"},          {7, "7"},           {999, "999"},           {1000, "1,000"},
                 {1234567, "1,234,567"}, {-1234, "-1,234"}, {-999, "-999"},
                 {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(VxUtil::FormatComma(c.number), c.text) << c.number;
}

TEST(NumberFormat, RoundsHalfAwayFromZeroToTheFormatsDecimals) {
    // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3. 0.15 must give 0.2 although
    // its nearest double lies just below 0.15. -0.4 rounds to zero and loses its sign. A 0 in the
    // format is a digit that is always written, so 5 with "00" gives 05, while # drops an empty
    // digit: 0.45 becomes 45%, and zero leaves only the percent sign.
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {{11.9999993, "#,##0", "12"},  {2.5, "#,##0", "3"},        {-2.5, "#,##0", "-3"},
                 {1234.5, "#,##0", "1,235"},   {0.4, "#,##0", "0"},        {-0.4, "#,##0", "0"},
                 {0.15, "#,##0.0", "0.2"},     {1234.56, "#,##0.0", "1,234.6"}, {-0.25, "#,##0.0", "-0.3"},
                 {1234, "#0", "1234"},         {7.5, "#0", "8"},           {5, "00", "05"},
                 {0, "#,##0.0", "0.0"},        {0.905, "#.#%", "90.5%"},   {0.45, "#.#%", "45%"},
                 {0, "#.#%", "%"}};
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " " << c.format;
    EXPECT_EQ(NumberFormat::Format(1234567, "#,##0.0"), "1,234,567.0");
    // "00" sets a minimum width, so a number that already has two digits gains no zero.
    EXPECT_EQ(NumberFormat::Format(42, "00"), "42");
}

TEST(NumberFormat, RefusesUnknownFormatsAndValuesThatAreNoNumber) {
    for (const char* format : {"#,##0x", "0#", "%0", "0.#0", "0..0"})
        EXPECT_THROW(NumberFormat::Format(1.0, format), std::invalid_argument) << format;
    EXPECT_THROW(NumberFormat::Format(std::nan(""), "#,##0"), std::invalid_argument);
    EXPECT_THROW(NumberFormat::Format(std::numeric_limits<double>::infinity(), "#0"), std::invalid_argument);
}

TEST(VxUtil, ColoursFromByteValues) {
    engine::Color c = VxUtil::ColorPercentFromBinary(255, 0, 216, 51);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 216 / 255.0f);
    // Each byte is divided by 255, alpha included: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(c.a, 0.2f);
}

class VxUtilFiles : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees files written by
    // another.
    testing::TemporaryPlatform folder;
};

TEST_F(VxUtilFiles, FilesLiveInTheDataFolder) {
    // An absent file gives an empty optional, not an exception.
    EXPECT_EQ(VxUtil::ReadFile("cache/absent.png"), std::nullopt);
    // The zero byte and 255 show that content is handled as binary and is not cut at a null
    // character.
    const platform::Bytes art = {0x89, 'P', 'N', 'G', 0, 255};
    VxUtil::WriteFile(art, "cache/art/a.png");
    EXPECT_TRUE(std::filesystem::exists(folder.root() / "cache/art/a.png"));
    EXPECT_EQ(VxUtil::ReadFile("cache/art/a.png"), art);
    // Writing again replaces the whole file: one byte remains, not one byte followed by the old
    // tail.
    VxUtil::WriteFile(platform::Bytes{1}, "cache/art/a.png");
    EXPECT_EQ(VxUtil::ReadFile("cache/art/a.png"), platform::Bytes{1});
    // The text overload adds a line end, which the byte overload does not, so reading back gives
    // "line\n".
    VxUtil::WriteFile(std::string_view("line"), "notes.txt");
    EXPECT_EQ(VxUtil::ReadTextFile("notes.txt"), "line\n");
    // A full path is accepted when it points inside the data folder.
    std::string rooted = (folder.root() / "notes.txt").string();
    EXPECT_EQ(VxUtil::ReadTextFile(rooted), "line\n");
}

// The whole path has to be resolved, not just its start: a/../../outside.png enters a, returns to
// the data folder and then climbs one level above it. Reading follows the same rule as writing.
TEST_F(VxUtilFiles, NamesThatLeaveTheDataFolderAreRefused) {
    for (const char* name : {"../outside.png", "a/../../outside.png", "/etc/passwd", "", "."})
        EXPECT_THROW(VxUtil::WriteFile(platform::Bytes{1}, name), std::invalid_argument) << name;
    EXPECT_THROW(VxUtil::ReadFile("/etc/passwd"), std::invalid_argument);
}

TEST(VxUtil, CopyStreamCopiesEverythingInChunks) {
    // Three full chunks and 17 bytes over make the last read a partial one. The y is the first
    // byte of the second chunk, so a chunk that is repeated, dropped or out of order changes the
    // result.
    std::string big(VxUtil::kCopyChunkBytes * 3 + 17, 'x');
    big[VxUtil::kCopyChunkBytes] = 'y';
    std::istringstream in(big);
    std::ostringstream out;
    VxUtil::CopyStream(in, out);
    EXPECT_EQ(out.str(), big);
}

TEST(VxUtil, JsonKeyTests) {
    nlohmann::json object = {{"url", "https://a.invalid"}, {"count", 3}};
    EXPECT_TRUE(VxUtil::JsonDataContainsKey(object, "url"));
    EXPECT_FALSE(VxUtil::JsonDataContainsKey(object, "URL"));
    // An array that holds "url" as an element still has no such key; null and plain strings
    // likewise answer false without throwing.
    EXPECT_FALSE(VxUtil::JsonDataContainsKey(nlohmann::json::array({"url"}), "url"));
    EXPECT_FALSE(VxUtil::JsonDataContainsKey(nullptr, "url"));
    EXPECT_FALSE(ClientUtil::JsonDataContainsKey("url", "url"));
    EXPECT_EQ(VxUtil::checkJsonString(object, "url", "d"), "https://a.invalid");
    // A key whose value is not a string gives the default, just as an absent key does.
    EXPECT_EQ(VxUtil::checkJsonString(object, "count", "d"), "d");
    EXPECT_EQ(VxUtil::checkJsonString(object, "none", "d"), "d");
}

TEST(VxUtil, TextHelpers) {
    // The limit is the longest text left whole: eight letters pass unchanged, and nine are cut to
    // eight. The flag adds the dots, and only when something was cut.
    EXPECT_EQ(VxUtil::SplitString("Survivor", 8, true), "Survivor");
    EXPECT_EQ(VxUtil::SplitString("Survivors", 8, true), "Survivor...");
    EXPECT_EQ(VxUtil::SplitString("Survivors", 3, false), "Sur");
    // Length counts characters, not bytes; each of these Korean syllables takes three bytes in
    // UTF-8, so a byte count would cut inside one.
    EXPECT_EQ(VxUtil::SplitString("좀비가온다", 2, true), "좀비...");
    // One Latin letter or digit anywhere in the text is enough for true.
    EXPECT_TRUE(VxUtil::CheckAlphabetNumber("가a"));
    EXPECT_TRUE(VxUtil::CheckAlphabetNumber("#7"));
    EXPECT_FALSE(VxUtil::CheckAlphabetNumber("좀비 !"));
    EXPECT_EQ(VxUtil::Base64Decode(VxUtil::Base64Encode("좀비")), "좀비");
    EXPECT_THROW(VxUtil::Base64Decode("a b"), std::invalid_argument);
    EXPECT_EQ(VxUtil::Md5Sum("hello"), "5d41402abc4b2a76b9719d911017c592");
    // A space becomes %20, and a literal plus becomes %2B so that it cannot be read as a space.
    EXPECT_EQ(VxUtil::EscapeURL("a b+c&d"), "a%20b%2Bc%26d");
    // The sides are 4 - 1 = 3 and 6 - 2 = 4, which gives 5.
    EXPECT_FLOAT_EQ(VxUtil::DistancePlanePoint(1, 2, 4, 6), 5.0f);
}

TEST(VxUtil, TheWordFilterMatchesWholeWordsOnly) {
    // The trailing carriage return must not stop "bad" from matching, and case is ignored on both
    // sides. In "a badly bad" the first hit lies inside a longer word, so the search has to go on
    // to the later whole word.
    const std::vector<std::string> words = {"bad\r", "Worse"};
    const struct {
        const char* message;
        bool allowed;
    } cases[] = {{"bad", false},          {"so bad", false},    {"bad luck", false},    {"a BAD day", false},
                 {"worse", false},        {"badge", true},      {"abad", true},         {"a badly bad", false},
                 {"nothing here", true},  {"", true}};
    for (const auto& c : cases) EXPECT_EQ(VxUtil::CheckChatMsg(c.message, words), c.allowed) << c.message;
}

TEST(VxUtil, ShortIdsAreNineDigitGroups) {
    std::set<std::string> seen;
    for (long long id = 1; id <= 1000; ++id) seen.insert(VxUtil::idToSuid(id));
    // A set drops duplicates, so a size of 1000 proves that no two of these ids share a short
    // form.
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(VxUtil::idToSuid(1), "387-420-489");
    EXPECT_EQ(VxUtil::idToSuid(0), "0");
}

TEST(VxUtil, EasingCurvesRunFromStartToEnd) {
    // The arguments are start, end and progress from 0 to 1.
    for (auto ease : {&VxUtil::GetEaseOutBounce, &VxUtil::GetEaseInOutQuint, &VxUtil::GetEaseOutCirc, &VxUtil::GetEaseOutCubic}) {
        EXPECT_NEAR(ease(2, 10, 0), 2, 1e-4);
        EXPECT_NEAR(ease(2, 10, 1), 10, 1e-4);
    }
    EXPECT_NEAR(VxUtil::GetEaseInOutQuint(0, 1, 0.5f), 0.5f, 1e-6);
    // Cubic ease-out at halfway: 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_NEAR(VxUtil::GetEaseOutCubic(0, 1, 0.5f), 0.875f, 1e-6);
}

TEST(VxUtil, ChangeColorReplacesTheLastColourTagBeforeThePlaceholder) {
    // The second argument picks the placeholder number, and the next two are the values compared.
    // Only the nearest tag before {0} changes, so [ff0000] stays.
    const std::string text = "[ff0000]HP [00ff00]{0}[-] left";
    EXPECT_EQ(VxUtil::ChangeColor(text, 0, 1, 2, "[0000ff]"), "[ff0000]HP [0000ff]{0}[-] left");
    EXPECT_EQ(VxUtil::ChangeColor(text, 0, 2, 2, "[0000ff]"), text);  // values equal
    EXPECT_EQ(VxUtil::ChangeColor(text, 1, 1, 2, "[0000ff]"), text);  // no such placeholder
    EXPECT_EQ(VxUtil::ChangeColor("[00ff00]{0} [ff]", 0, 1, 2, "[0000ff]"), "[00ff00]{0} [ff]");  // not closed by [-]
    EXPECT_EQ(VxUtil::ChangeColor("HP {0}[-]", 0, 1, 2, "[0000ff]"), "HP {0}[-]");  // no colour before
}

TEST(VxUtil, AssertFailsLoudly) {
    EXPECT_NO_THROW(VxUtil::Assert(true));
    EXPECT_THROW(VxUtil::Assert(false), std::logic_error);
}

TEST(ClientUtil, AnglesAndRotations) {
    // The limits come as maximum, then minimum. One full turn is added or taken off before
    // clamping: -370 + 360 = -10 and 400 - 360 = 40, but -800 + 360 = -440 is still too low and
    // ends at -90.
    EXPECT_FLOAT_EQ(ClientUtil::ClampAngle(-370, 90, -90), -10);
    EXPECT_FLOAT_EQ(ClientUtil::ClampAngle(400, 90, -90), 40);
    EXPECT_FLOAT_EQ(ClientUtil::ClampAngle(-800, 90, -90), -90);  // one turn only
    EXPECT_FLOAT_EQ(ClientUtil::ClampAngle(120, 90, -90), 90);
    engine::Quaternion q = ClientUtil::GetRotFromVectors({0, 0, 0}, {1, 1, 0});
    // Euler angles are read back as positive values, so -45 appears as 360 - 45 = 315.
    EXPECT_NEAR(q.eulerAngles().y, 315, 1e-3);  // -atan2(1, 1) = -45 degrees about Y
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(std::isfinite(ClientUtil::GetRandomKey()));
}

class VxUtilScene : public engine::testing::WorldTest {
protected:
    // A null parent makes a root object.
    engine::GameObject* Make(const char* name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    }
    static std::vector<std::string> Names(const std::vector<engine::Transform*>& list) {
        std::vector<std::string> names;
        for (engine::Transform* t : list) names.push_back(t->gameObject().name());
        return names;
    }
};

TEST_F(VxUtilScene, ChildWalksGoDepthFirst) {
    engine::GameObject* root = Make("Root", nullptr);
    engine::GameObject* a = Make("A", root);
    Make("A1", a);
    Make("A2", a);
    engine::GameObject* b = Make("B", root);
    Make("A1", b);

    std::vector<engine::Transform*> all;
    VxUtil::GetAllChilds(all, root->transform(), "");
    // Descendants come before their own parent, so A1 and A2 precede A; the root itself is left
    // out.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"A1", "A2", "A", "A1", "B"}));
    std::vector<engine::Transform*> named;
    VxUtil::GetAllChilds(named, root->transform(), "A1");
    EXPECT_EQ(named.size(), 2u);
    // Part of a name is enough, so "2" finds A2. "A" gives A itself even though its child A1
    // contains the letter too.
    EXPECT_EQ(VxUtil::GetChildFromName(root->transform(), "2")->gameObject().name(), "A2");
    EXPECT_EQ(VxUtil::GetChildFromName(root->transform(), "A")->gameObject().name(), "A");
    EXPECT_EQ(VxUtil::GetChildFromName(root->transform(), "Z"), nullptr);
    // Two objects are called A1; the one under A, the first branch, is returned. Unlike
    // GetAllChilds, this search includes the starting object.
    EXPECT_EQ(ClientUtil::FindChildByName("A1", root)->transform().parent(), &a->transform());
    EXPECT_EQ(ClientUtil::FindChildByName("Root", root), root);
    EXPECT_EQ(ClientUtil::FindChildByName("Z", root), nullptr);

    VxUtil::ChangeLayerAllChild(5, *root);
    for (engine::Transform* t : all) EXPECT_EQ(t->gameObject().layer(), 5);
    EXPECT_EQ(root->layer(), 5);
}

TEST_F(VxUtilScene, AttachingResetsTheLocalPoseWhenAsked) {
    engine::GameObject* parent = Make("Parent", nullptr);
    parent->transform().SetPosition({10, 0, 0});
    engine::GameObject* child = Make("Child", nullptr);
    child->transform().SetPosition({1, 2, 3});
    child->transform().SetLocalScale({2, 2, 2});
    ClientUtil::AttachObject(&child->transform(), &parent->transform(), true);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    // The local position is reset to zero, so the world x is the parent's 10, and the scale goes
    // from 2 back to 1.
    EXPECT_FLOAT_EQ(child->transform().position().x, 10);
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 1);
    // A null on either side does nothing: a null parent does not detach the child.
    ClientUtil::AttachObject(nullptr, &parent->transform(), true);
    ClientUtil::AttachObject(&child->transform(), nullptr, true);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
}

}  // namespace
}  // namespace game
