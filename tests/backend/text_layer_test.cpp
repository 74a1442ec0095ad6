/*
 * Checks text shaping, measuring and drawing with real font files. TextLayer shapes a line into
 * glyph runs with faces from a FontSet and leaves their coverage in a GlyphAtlas;
 * DesktopTextMetrics passes its measurements on to the engine's text layout. The fonts are shared
 * by a whole suite, while each test gets its own TextLayer and so starts with nothing cached. The
 * tests need the Debian fonts installed and read the string tables and the atlas from the source
 * tree.
 */
#include "engine/backend/sdl/text/desktop_text_metrics.h"
#include "engine/backend/sdl/text/font_set.h"
#include "engine/backend/sdl/text/text_layer.h"
#include "engine/core/log.h"
#include "engine/ui/color_markup.h"
#include "engine/ui/line_breaks.h"
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

namespace engine {
namespace {

class TextLayerTest : public ::testing::Test {
protected:
    // Loads the fonts once for a suite instead of once a test. The label tests are a suite of
    // their own and run this again, which works because the tear-down has freed the earlier set.
    static void SetUpTestSuite() { fonts_ = new FontSet(FontSet::DebianFiles()); }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    void SetUp() override {
        // Count is the end marker of the enum, so a newly added face is checked without a change
        // here. A fatal failure in SetUp makes GoogleTest skip the test's body.
        for (int f = 0; f < static_cast<int>(FontFace::Count); ++f)
            ASSERT_TRUE(fonts_->Has(static_cast<FontFace>(f))) << "a font face is missing (see the log)";
        text_ = std::make_unique<TextLayer>(*fonts_);
    }

    // Coverage pixels drawn for a line, summed over its runs.
    int InkOf(const TextLayer::Line& line) {
        int ink = 0;
        for (const TextLayer::GlyphRun& run : line.runs) {
            // A page stores its alpha in rows of kPageSize, so pixel (x, y) of a run is at (rect.y
            // + y) * kPageSize + rect.x + x. Values up to 128 don't count, which leaves out faint
            // edges. The line must not be older than the atlas's last reset, or its page may be
            // gone.
            const GlyphAtlas::Page& page = text_->atlas().page(run.rect.page);
            for (int y = 0; y < run.rect.height; ++y)
                for (int x = 0; x < run.rect.width; ++x)
                    ink += page.alpha[static_cast<size_t>(run.rect.y + y) * GlyphAtlas::kPageSize + run.rect.x + x] > 128;
        }
        return ink;
    }

    static FontSet* fonts_;
    std::unique_ptr<TextLayer> text_;
};

FontSet* TextLayerTest::fonts_ = nullptr;

// Writes each character as " U+" and its number in hex, leading space included, so the list can
// follow a word directly; an empty list gives an empty string.
std::string FormatMissing(const std::vector<char32_t>& missing) {
    std::ostringstream out;
    for (char32_t c : missing) out << " U+" << std::hex << std::uppercase << static_cast<uint32_t>(c);
    return out.str();
}

// Every text of the game's string tables, in all sixteen languages.
TEST_F(TextLayerTest, EveryGameStringHasAGlyphForEveryCharacter) {
    int checked = 0;
    for (const auto& [file, section] : {std::pair{"Data/data.json", "languageData"}, {"Data/localString.json", "locallanguageData"}}) {
        std::ifstream in(std::string(BARRICADE_SOURCE_DIR) + "/resources/" + file);
        ASSERT_TRUE(in) << file;
        const nlohmann::json data = nlohmann::json::parse(in);
        for (const nlohmann::json& row : data.at(section)) {
            for (auto it = row.begin(); it != row.end(); ++it) {
                // StrKey is the row's name and not a text to show; the other columns are
                // languages.
                if (it.key() == "StrKey" || !it->is_string()) continue;
                const std::string text = it->get<std::string>();
                const std::vector<char32_t> missing = text_->MissingGlyphs(text);
                EXPECT_TRUE(missing.empty()) << row.at("StrKey") << " in " << it.key() << " lacks" << FormatMissing(missing);
                ++checked;
            }
        }
    }
    // Keeps the test from passing on nearly empty tables: more than 200 rows in 16 languages, 3200
    // texts.
    EXPECT_GT(checked, 16 * 200);
}

TEST_F(TextLayerTest, EveryAtlasIconHasItsGlyphs) {
    std::ifstream in(std::string(BARRICADE_SOURCE_DIR) + "/resources/Graphics/atlas.json");
    ASSERT_TRUE(in);
    const nlohmann::json atlas = nlohmann::json::parse(in);
    int icons = 0;
    for (auto it = atlas.at("sprites").begin(); it != atlas.at("sprites").end(); ++it) {
        // Sprites without an icon have no character to look up.
        if (!it->contains("icon")) continue;
        const std::vector<char32_t> missing = text_->MissingGlyphs(it->at("icon").get<std::string>());
        EXPECT_TRUE(missing.empty()) << it.key() << " lacks" << FormatMissing(missing);
        ++icons;
    }
    EXPECT_GT(icons, 0);
}

TEST_F(TextLayerTest, AMissingCharacterIsReported) {
    const std::vector<char32_t> missing = text_->MissingGlyphs("ok \xEE\x80\x80");  // U+E000, private use
    // The letters and the space are covered, so the list holds the uncovered character alone.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], U'\uE000');
}

struct Label {
    const char* language;
    const char* text;
};

// Gets the fonts and the text layer from one base and the label from the other.
class TextLayerLabelTest : public TextLayerTest, public ::testing::WithParamInterface<Label> {};

TEST_P(TextLayerLabelTest, DrawsGlyphPixelsWithNoMissingCharacter) {
    const Label& label = GetParam();
    EXPECT_TRUE(text_->MissingGlyphs(label.text).empty()) << FormatMissing(text_->MissingGlyphs(label.text));
    const TextLayer::Line& line = text_->Shape(label.text, 24);
    ASSERT_FALSE(line.runs.empty());
    // Wider than one em at this size, so more than a single stray glyph was laid out.
    EXPECT_GT(line.width, 24.0f);
    EXPECT_GT(InkOf(line), 60) << "the glyphs left coverage in the atlas";
    // Measuring and drawing have to agree, or text laid out by its width would not fit when drawn.
    EXPECT_FLOAT_EQ(line.width, text_->Width(label.text, 24));
}

INSTANTIATE_TEST_SUITE_P(Languages, TextLayerLabelTest,
                         ::testing::Values(Label{"Korean", "게임 시작"}, Label{"Thai", "เริ่มเกม"},
                                           Label{"Hindi", "खेल शुरू करें"}, Label{"Russian", "Начать игру"},
                                           Label{"Japanese", "ゲーム開始"}, Label{"Vietnamese", "Bắt đầu"}),
                         [](const ::testing::TestParamInfo<Label>& info) { return std::string(info.param.language); });

// With the Devanagari script set, HarfBuzz forms the conjunct: narrower than its letters apart.
TEST_F(TextLayerTest, DevanagariConjunctsAreShaped) {
    const float conjunct = text_->Width("क्ष", 40);
    const float apart = text_->Width("क", 40) + text_->Width("्", 40) + text_->Width("ष", 40);
    // Without this, a width of zero from a failed shaping would pass the next check.
    EXPECT_GT(conjunct, 0.0f);
    EXPECT_LT(conjunct, apart * 0.9f);
}

TEST_F(TextLayerTest, AdvancesAreOnePerCodePointAndAddUpToTheShapedWidth) {
    for (const char* text : {"Score 1,234", "점수 1,234", "คะแนน", "स्कोर", "Счёт: 7"}) {
        std::vector<float> advances;
        text_->Advances(text, 20, false, advances);
        // Counted by code point, not by glyph: Thai marks and Devanagari conjuncts join several
        // code points in fewer glyphs, yet the layout needs an entry for each.
        EXPECT_EQ(advances.size(), CodePointCount(text)) << text;
        EXPECT_NEAR(std::accumulate(advances.begin(), advances.end(), 0.0f), text_->Width(text, 20), 0.5f) << text;
    }
    std::vector<float> withBreak;
    text_->Advances("ab\ncd", 20, false, withBreak);
    // Five code points: a, b, the line break at index 2, c and d.
    ASSERT_EQ(withBreak.size(), 5u);
    EXPECT_EQ(withBreak[2], 0.0f) << "a line break takes no room";
}

// The Battle tab's mode descriptions in every language, in their real label box (176 x 180,
// 22 px, shrinking to fit): laid out with the real glyphs, each line begins where the headless
// layout may begin one, and what the text layer draws of each line fits the box.
TEST_F(TextLayerTest, ModeDescriptionsWrapInsideTheirBoxInEveryLanguage) {
    std::ifstream in(std::string(BARRICADE_SOURCE_DIR) + "/resources/Data/data.json");
    ASSERT_TRUE(in);
    const nlohmann::json data = nlohmann::json::parse(in);
    DesktopTextMetrics metrics(*text_);
    TextLayoutRequest request;
    request.fontSize = 22;
    request.width = 176;
    request.height = 180;
    int checked = 0;
    for (const nlohmann::json& row : data.at("languageData")) {
        const std::string key = row.at("StrKey").get<std::string>();
        // Keeps the keys that start with UI_Mode and end in Desc; the size check comes before the
        // subtraction, which would wrap round for a shorter key.
        if (key.rfind("UI_Mode", 0) != 0 || key.size() < 4 || key.compare(key.size() - 4, 4, "Desc") != 0) continue;
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key() == "StrKey") continue;
            SCOPED_TRACE(key + " in " + it.key());
            // The colour tags come off first: breaks, offsets and widths all refer to the plain
            // text.
            const MarkedText text = ParseColorMarkup(it->get<std::string>());
            std::u32string codePoints;
            // NextCodePoint moves i on past the character it reads, so the loop has no step of its
            // own.
            for (size_t i = 0; i < text.plain.size();) codePoints.push_back(NextCodePoint(text.plain, i));
            std::vector<bool> breakBefore;
            FindLineBreaks(codePoints, breakBefore);
            // Runs give byte offsets, but breakBefore is indexed by code point, so this translates
            // the start of each character. If the first one takes two bytes, byte 2 maps to index
            // 1. The extra entry keeps the end offset in range.
            std::vector<size_t> byteToCodePoint(text.plain.size() + 1, 0);
            for (size_t i = 0, k = 0; i < text.plain.size(); ++k) {
                byteToCodePoint[i] = k;
                NextCodePoint(text.plain, i);
            }

            TextLayout layout;
            LayOutText(text, request, metrics, layout);
            EXPECT_GE(layout.fontSize, 16) << "wraps rather than shrinking to a small line";
            EXPECT_GE(layout.lineWidths.size(), 2u);
            std::vector<std::string> lines(layout.lineWidths.size());
            // Begins at the end of the text, so the minimum below settles on the line's first run.
            std::vector<size_t> lineBegins(layout.lineWidths.size(), text.plain.size());
            // A line can consist of several runs, so their texts are joined before it is measured
            // as a whole.
            for (const TextRun& run : layout.runs) {
                lines[static_cast<size_t>(run.line)] += text.plain.substr(run.begin, run.end - run.begin);
                lineBegins[static_cast<size_t>(run.line)] = std::min(lineBegins[static_cast<size_t>(run.line)], run.begin);
            }
            for (size_t l = 0; l < lines.size(); ++l) {
                // The first line starts the text and needs no break place.
                if (l > 0) {
                    EXPECT_TRUE(breakBefore[byteToCodePoint[lineBegins[l]]]) << "line " << l << ": " << lines[l];
                }
                // Glyphs are drawn at whole pixel sizes, so the line is measured at that size and
                // scaled back to the layout's own. At 20.5 that would be the width at 21 times
                // 20.5 / 21.
                const float drawn = text_->Width(lines[l], DesktopTextMetrics::PixelSize(layout.fontSize)) *
                                    layout.fontSize / static_cast<float>(DesktopTextMetrics::PixelSize(layout.fontSize));
                EXPECT_LE(drawn, request.width + 0.5f) << "line " << l << ": " << lines[l];
                // Within a couple of pixels: the pieces between break places are measured one by
                // one, so a kern or a mark across a break place is missing from the layout's sum.
                EXPECT_NEAR(drawn, layout.lineWidths[l], 2.5f) << "line " << l << ": " << lines[l];
            }
            ++checked;
        }
    }
    // Four descriptions in 16 languages; a renamed key would show up here instead of quietly
    // shrinking the test.
    EXPECT_EQ(checked, 4 * 16);
}

TEST_F(TextLayerTest, MetricsFollowTheSizeAndBoldIsWider) {
    DesktopTextMetrics metrics(*text_);
    const LineMetrics small = metrics.Line("", 20), large = metrics.Line("", 40);
    EXPECT_GT(small.lineHeight, 20.0f * 0.9f);
    // Twice the size gives about twice the height; the two pixels allow for rounding in each of
    // the measurements.
    EXPECT_NEAR(large.lineHeight, small.lineHeight * 2, 2.0f);
    EXPECT_GT(large.ascent, small.ascent);
    // 20.5 goes up to 21, so the expected width is the one at 21 scaled down by 20.5 / 21.
    EXPECT_NEAR(metrics.Width("", "WWWW", 20.5f), text_->Width("WWWW", 21) * 20.5f / 21.0f, 0.01f)
        << "sizes between whole pixels scale the nearest whole size";
    EXPECT_GT(text_->Width("Bold text", 30, true), text_->Width("Bold text", 30, false));
}

TEST_F(TextLayerTest, TheCacheStartsOverWhenTheAtlasOutgrowsItsBudget) {
    // Large distinct lines until the atlas holds more pages than it keeps.
    for (int i = 0; i < 5000 && text_->atlas().pageCount() <= 4; ++i) text_->Shape("Line " + std::to_string(i), 120);
    // Makes sure the loop stopped because of the page count and not at its limit of 5000 lines.
    ASSERT_GT(text_->atlas().pageCount(), 4);
    const uint32_t generation = text_->atlas().generation();
    // Shape lets the atlas grow past its budget; it is emptied here, at the start of a frame, and
    // not while lines are being shaped.
    text_->BeginFrame();
    EXPECT_EQ(text_->atlas().pageCount(), 0);
    // A changed generation tells whoever holds places in the atlas that they are out of date.
    EXPECT_NE(text_->atlas().generation(), generation);
    // Shaped before the reset, so a cached copy would point to a page that no longer exists.
    const TextLayer::Line& again = text_->Shape("Line 0", 120);
    EXPECT_GT(InkOf(again), 100) << "a line shaped before the reset is drawn again";
}

TEST(FontSetTest, AMissingFontFileIsNamedWithItsPackageAndItsTextFallsBack) {
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // Changes the path of the Thai face and leaves the others as they are, so exactly one error is
    // expected.
    std::vector<FontFile> files = FontSet::DebianFiles();
    for (FontFile& f : files)
        if (f.face == FontFace::Thai) f.path = "/nonexistent/NotoSansThai-Regular.ttf";
    {
        FontSet fonts(files);
        // The missing file is reported while the FontSet is constructed, so the sink has done its
        // work by now and is removed before the assertions, which may leave the test early.
        Log::RemoveSink(sink);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("/nonexistent/NotoSansThai-Regular.ttf"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("fonts-noto-core"), std::string::npos) << errors[0];
        EXPECT_FALSE(fonts.Has(FontFace::Thai));
        TextLayer text(fonts);
        EXPECT_FALSE(text.MissingGlyphs("ด่าน").empty()) << "no other face has Thai";
        EXPECT_TRUE(text.MissingGlyphs("Stage 3").empty());
        EXPECT_GT(text.Width("Stage 3", 20), 0.0f) << "the other faces still work";
    }
}

}  // namespace
}  // namespace engine
