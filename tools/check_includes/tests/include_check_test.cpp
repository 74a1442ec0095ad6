// The include check on a tiny tree (tools/check_includes/fixtures/tree): engine, its desktop backend, platform,
// foundation, battle, versus and one test program. The tree as it stands passes; each case
// plants one wrong include or declaration in a copy and must be reported at its place.
#include "tools/check_includes/include_check.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using game::include_check::BuildManifest;
using game::include_check::IncludeCheck;
using game::include_check::IncludeFailure;

// The source folder comes in as a macro from the build. Tests only copy from this tree; they
// change the copy.
const fs::path kFixture = fs::path(BARRICADE_SOURCE_DIR) / "tools/check_includes/fixtures/tree";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts newlines, so a last line without one is left out. Plant relies on the files of the tree
// ending in a newline; otherwise its text would join the last line and the number would be that
// line's own.
int LineCount(const fs::path& path) {
    std::string text = ReadText(path);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string Listed(const std::vector<IncludeFailure>& failures) {
    std::string all;
    for (const IncludeFailure& failure : failures) all += "\n  " + failure.Text();
    return all.empty() ? " (none)" : all;
}

// Gives each test its own copy of the tree in the temp folder. A test changes the copy with Plant
// or ReplaceInManifest, then calls Run, which reads the manifest afresh and so sees the change.
class IncludeCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree_ = fs::temp_directory_path() /
                ("check_includes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left its copy behind. Its planted lines would show up as
        // extra failures, and the copy below refuses to overwrite files that exist.
        fs::remove_all(tree_);
        fs::copy(kFixture, tree_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(tree_); }

    // Appends `line` to the file (made if absent) and answers its line number there.
    int Plant(const std::string& file, const std::string& line) {
        fs::path path = tree_ / file;
        fs::create_directories(path.parent_path());
        // Counted before the append: a file of 4 lines gives 5, a new file gives 1.
        int number = fs::exists(path) ? LineCount(path) + 1 : 1;
        // The unnamed stream closes at the end of this statement, so the line is on disk before
        // Run reads the file.
        std::ofstream(path, std::ios::app) << line << "\n";
        return number;
    }

    // Changes the first match only, so `from` must be long enough to pick out one line. A text
    // that is not found fails the test, but the ASSERT leaves just this helper and the caller goes
    // on with the manifest as it was.
    void ReplaceInManifest(const std::string& from, const std::string& to) {
        std::string text = ReadText(tree_ / "manifest.txt");
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(tree_ / "manifest.txt", std::ios::trunc) << text;
    }

    // Checks the copy as it is now. It returns a value, which rules out ASSERT here, so an
    // unreadable manifest is recorded with EXPECT and gives an empty list.
    std::vector<IncludeFailure> Run() {
        std::string error;
        manifest_ = BuildManifest::Read((tree_ / "manifest.txt").string(), error);
        EXPECT_TRUE(manifest_) << error;
        if (!manifest_) return {};
        IncludeCheck check(tree_, *manifest_);
        std::vector<IncludeFailure> failures = check.Run();
        // Kept in the fixture because the check itself ends with this function.
        filesRead_ = check.filesRead();
        return failures;
    }

    fs::path tree_;
    std::optional<BuildManifest> manifest_;
    int filesRead_ = 0;
};

TEST_F(IncludeCheckTest, TheTreeAsItStandsPasses) {
    std::vector<IncludeFailure> failures = Run();
    EXPECT_TRUE(failures.empty()) << Listed(failures);
    // Without the count, a check that found no files at all would pass this test too.
    EXPECT_EQ(filesRead_, 12) << "every source and header of the tree, the fixture's manifest aside";
}

TEST_F(IncludeCheckTest, APlantedIncludeIsReportedAtItsFileAndLine) {
    struct Case {
        const char* file;
        const char* include;
        const char* expected;  // the failure's text after "file:line: "
    };
    const Case cases[] = {
        {"battle/gun.cpp", "#include \"versus/room.h\"",
         "includes \"versus/room.h\" of versus, which battle may not include"},
        {"battle/gun.cpp", "#include \"../versus/room.h\"",
         "includes \"../versus/room.h\" of versus, which battle may not include"},
        {"battle/gun.h", "  #  include \"platform/clock.h\"",
         "includes \"platform/clock.h\" of platform, which battle may not include"},
        {"foundation/port.h", "#include \"battle/gun.h\"",
         "includes \"battle/gun.h\" of battle, which foundation may not include"},
        {"engine/core.cpp", "#include \"foundation/port.h\"",
         "includes \"foundation/port.h\" of foundation, which engine may not include"},
        {"battle/gun.cpp", "#include <SDL2/SDL.h>",
         "includes <SDL2/SDL.h> (battle): only engine/backend/sdl, and tests or benchmarks that link it"},
        {"engine/core.h", "#include <GL/gl.h>", "includes <GL/gl.h> (engine): only engine/backend/sdl"},
        {"tests/battle/gun_test.cpp", "#include \"versus/room.h\"",
         "includes \"versus/room.h\" of versus, which battle_tests's target does not link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.include);
        // The cases share one test, so each starts from a fresh copy. Otherwise the second case
        // would still hold the first one's include and report two failures instead of one.
        TearDown();
        SetUp();
        int line = Plant(c.file, c.include);
        std::vector<IncludeFailure> failures = Run();
        // ASSERT, not EXPECT, since the lines below read failures[0].
        ASSERT_EQ(failures.size(), 1u) << Listed(failures);
        EXPECT_EQ(failures[0].file, c.file);
        EXPECT_EQ(failures[0].line, line);
        // Looks for the text anywhere in the problem, so a case may give just the part that
        // matters, as the GL one does by stopping after the folder.
        EXPECT_NE(failures[0].problem.find(c.expected), std::string::npos) << failures[0].Text();
    }
}

TEST_F(IncludeCheckTest, ALayerDeclaresExactlyTheLayersItIncludesInTheirDirection) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"target\tbattle\tbattle\tfoundation engine", "target\tbattle\tbattle\tversus foundation engine",
         {"battle/CMakeLists.txt: target battle links versus, against the direction of the layers (battle may "
          "link engine, foundation, platform)"}},
        {"target\tbattle\tbattle\tfoundation engine", "target\tbattle\tbattle\tplatform foundation engine",
         {"battle/CMakeLists.txt: target battle links platform but includes none of it"}},
        // Versus may include the battle, but only once its target links it.
        {"target\tversus\tversus\tbattle foundation engine", "target\tversus\tversus\tfoundation engine",
         {"versus/room.h:3: includes \"battle/gun.h\" of battle, which versus may not include"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        TearDown();
        SetUp();
        ReplaceInManifest(c.from, c.to);
        std::vector<IncludeFailure> failures = Run();
        ASSERT_EQ(failures.size(), c.expected.size()) << Listed(failures);
        for (size_t k = 0; k < failures.size(); ++k) {
            // Compares from the start of the whole report, file and line included, but lets it go
            // on after the expected text. Failures must come in the order the case lists them.
            EXPECT_EQ(failures[k].Text().rfind(c.expected[k], 0), 0u) << failures[k].Text();
        }
    }
}

TEST_F(IncludeCheckTest, AFileOfNoTargetIsReported) {
    // No source line of the manifest names this file. The include it holds is one the check
    // accepts elsewhere, so the missing target is the one thing left to report.
    Plant("tests/lobby/screen_test.cpp", "#include \"engine/core.h\"");
    std::vector<IncludeFailure> failures = Run();
    ASSERT_EQ(failures.size(), 1u) << Listed(failures);
    EXPECT_EQ(failures[0].Text(), "tests/lobby/screen_test.cpp: belongs to no build target");
}

TEST(BuildManifestTest, AMalformedLineIsNamed) {
    std::string error;
    EXPECT_FALSE(BuildManifest::Parse("target\tengine\tengine\t\nsource\tbattle\tbattle/gun.cpp\n", error));
    EXPECT_NE(error.find("line 2:"), std::string::npos) << error;
    // Here the target line stops after its name, without the folder and links.
    EXPECT_FALSE(BuildManifest::Parse("target\tengine\n", error));
    EXPECT_NE(error.find("line 1:"), std::string::npos) << error;
}

}  // namespace
