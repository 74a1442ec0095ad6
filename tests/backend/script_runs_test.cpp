#include "engine/backend/sdl/text/script_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Stand-in coverage shaped like the real faces: every face has ASCII; the sans face has Latin,
// Greek and Cyrillic; the others their own script; only the CJK face has CJK punctuation.
bool FakeCoverage(FontFace face, char32_t c) {
    if (c < 0x80 || c == 0xFFFD) return true;
    switch (face) {
        case FontFace::Sans: return c < 0x0530 || (c >= 0x1E00 && c <= 0x1EFF);
        case FontFace::Thai: return c >= 0x0E00 && c <= 0x0E7F;
        case FontFace::Devanagari: return c >= 0x0900 && c <= 0x097F;
        case FontFace::Cjk: return c >= 0x1100 && c != 0xE000;
        default: return false;
    }
}

struct Expected {
    std::string text;
    FontFace face;
    std::string script;
};

struct Case {
    const char* name;
    std::string line;
    std::vector<Expected> runs;
};

class SplitScriptRunsTest : public ::testing::TestWithParam<Case> {};

TEST_P(SplitScriptRunsTest, CutsWhereTheFaceOrScriptChanges) {
    const Case& c = GetParam();
    std::vector<ScriptRun> runs = SplitScriptRuns(c.line, FakeCoverage);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.line;
    size_t expectedBegin = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].begin, expectedBegin) << "run " << i;
        EXPECT_EQ(c.line.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].text) << "run " << i;
        EXPECT_EQ(runs[i].face, c.runs[i].face) << "run " << i;
        EXPECT_EQ(std::string(runs[i].script), c.runs[i].script) << "run " << i;
        expectedBegin = runs[i].end;
    }
    EXPECT_EQ(expectedBegin, c.line.size()) << "the runs cover the whole line";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitScriptRunsTest,
    ::testing::Values(
        Case{"Latin", "Hello, World!", {{"Hello, World!", FontFace::Sans, "Latn"}}},
        Case{"CyrillicWithDigits", "ЭТАП 12", {{"ЭТАП 12", FontFace::Sans, "Cyrl"}}},
        Case{"VietnameseMarks", "MÀN chơi", {{"MÀN chơi", FontFace::Sans, "Latn"}}},
        Case{"LatinThenHangul", "STAGE 스테이지", {{"STAGE ", FontFace::Sans, "Latn"}, {"스테이지", FontFace::Cjk, "Hang"}}},
        // Virama and vowel signs stay with their consonants, so the conjunct is shaped whole.
        Case{"DevanagariConjunct", "स्टेज", {{"स्टेज", FontFace::Devanagari, "Deva"}}},
        Case{"ThaiToneMarks", "ด่าน 3", {{"ด่าน 3", FontFace::Thai, "Thai"}}},
        // Leading neutral characters take the script of the first letter.
        Case{"LeadingDigits", "12 ครั้ง", {{"12 ครั้ง", FontFace::Thai, "Thai"}}},
        Case{"KanaAndHan", "ゲーム開始", {{"ゲーム", FontFace::Cjk, "Kana"}, {"開始", FontFace::Cjk, "Hani"}}},
        // A character the script's face lacks goes to a face that has it.
        Case{"FallbackPunctuation", "A「B」", {{"A", FontFace::Sans, "Latn"}, {"「", FontFace::Cjk, "Latn"},
                                              {"B", FontFace::Sans, "Latn"}, {"」", FontFace::Cjk, "Latn"}}},
        Case{"MalformedBytes", std::string("a\xff" "b"), {{std::string("a\xff" "b"), FontFace::Sans, "Latn"}}},
        Case{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
