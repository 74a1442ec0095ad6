// Label text: colour markup, line breaking, overflow, alignment and the translation hook, with
// the fixed metrics (every character half the size wide, lines 1.2 times the size).
#include "engine/ui/color_markup.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::UiTest;

namespace {

struct SpanView {
    std::string text;
    bool hasColor;
    Color color;
};

std::vector<SpanView> Spans(std::string_view markup) {
    const MarkedText m = ParseColorMarkup(markup);
    std::vector<SpanView> out;
    for (const MarkupSpan& s : m.spans) out.push_back({m.plain.substr(s.begin, s.end - s.begin), s.hasColor, s.color});
    return out;
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

TEST(ColorMarkup, NestedColoursReturnToTheEnclosingOne) {
    const auto spans = Spans("[ff0000]a[00ff00]b[-]c[-]d");
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, "a");
    EXPECT_EQ(spans[0].color, kRed);
    EXPECT_EQ(spans[1].text, "b");
    EXPECT_EQ(spans[1].color, kGreen);
    EXPECT_EQ(spans[2].text, "c");
    EXPECT_EQ(spans[2].color, kRed);
    EXPECT_EQ(spans[3].text, "d");
    EXPECT_FALSE(spans[3].hasColor);
}

TEST(ColorMarkup, EightDigitsSetAlphaAndSixDigitsKeepIt) {
    const auto spans = Spans("[ff000080]x[00ff00]y");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(spans[1].color.g, 1.0f);
    EXPECT_NEAR(spans[1].color.a, 128 / 255.0f, 1e-6);
}

TEST(ColorMarkup, MalformedTagsStayText) {
    for (const char* text : {"[zz]", "[12345]", "[ff00ff", "a[b]c", "[-", "[ff00zz]x", "[1234567]", "[]", "["}) {
        SCOPED_TRACE(text);
        const MarkedText m = ParseColorMarkup(text);
        EXPECT_EQ(m.plain, text);
        for (const MarkupSpan& s : m.spans) EXPECT_FALSE(s.hasColor);
    }
    // A close with nothing open is a tag all the same, and closes nothing.
    EXPECT_EQ(StripColorMarkup("[-]a[-]"), "a");
    EXPECT_EQ(StripColorMarkup("[00ff00]Sword[-]\nbought"), "Sword\nbought");
    EXPECT_EQ(ParseColorMarkup("[ff0000]a[-]", false).plain, "[ff0000]a[-]");
}

struct Line {
    std::string text;
    float x;
};

std::vector<Line> Lines(const MarkedText& m, const TextLayout& layout) {
    std::vector<Line> lines(layout.lineWidths.size());
    std::vector<bool> started(lines.size(), false);
    for (const TextRun& r : layout.runs) {
        Line& l = lines[static_cast<size_t>(r.line)];
        if (!started[static_cast<size_t>(r.line)]) l.x = r.x, started[static_cast<size_t>(r.line)] = true;
        l.text += m.plain.substr(r.begin, r.end - r.begin);
    }
    return lines;
}

std::vector<std::string> LineTexts(std::string_view text, TextLayoutRequest request, TextLayout* out = nullptr) {
    FixedTextMetrics metrics;
    const MarkedText m = ParseColorMarkup(text);
    TextLayout layout;
    LayOutText(m, request, metrics, layout);
    std::vector<std::string> texts;
    for (const Line& l : Lines(m, layout)) texts.push_back(l.text);
    if (out) *out = layout;
    return texts;
}

TextLayoutRequest Box(float width, float height, LabelOverflow overflow) {
    TextLayoutRequest r;
    r.fontSize = 20;  // 10 px a character, 24 px a line
    r.width = width;
    r.height = height;
    r.overflow = overflow;
    return r;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWhereTold) {
    using ::testing::ElementsAre;
    TextLayout layout;
    EXPECT_THAT(LineTexts("aaa bbb ccc", Box(75, 0, LabelOverflow::ClampContent), &layout), ElementsAre("aaa bbb", "ccc"));
    EXPECT_THAT(layout.lineWidths, ElementsAre(70, 30));
    EXPECT_THAT(LineTexts("ab\ncd\n", Box(500, 0, LabelOverflow::ClampContent)), ElementsAre("ab", "cd", ""));
    // A word longer than the line is cut where the line ends.
    EXPECT_THAT(LineTexts("abcdefghij", Box(45, 0, LabelOverflow::ClampContent)), ElementsAre("abcd", "efgh", "ij"));
    // Colour changes inside a line keep it one line.
    EXPECT_THAT(LineTexts("[ff0000]ab[-]cd", Box(500, 0, LabelOverflow::ClampContent)), ElementsAre("abcd"));
}

struct WrapCase {
    const char* what;
    const char* text;
    float width;  // 10 px a character
    std::vector<std::string> lines;
};

// Lines break after spaces in the languages that have them, between Thai words, and between
// Chinese and Japanese characters unless punctuation forbids it.
TEST(TextLayout, WrapsWhereEachScriptAllows) {
    const WrapCase cases[] = {
        {"Cyrillic", "Убей всех зомби", 100, {"Убей всех", "зомби"}},
        {"Vietnamese", "Đang chuẩn bị âm thanh", 120, {"Đang chuẩn", "bị âm thanh"}},
        // Vowel signs are code points of their own, and the words stay whole.
        {"Devanagari", "लोड हो रहा है", 70, {"लोड हो", "रहा है"}},
        {"Hangul keeps its words", "게임 데이터를 불러오는 중", 80, {"게임 데이터를", "불러오는 중"}},
        {"Thai words", "ยิงซอมบี้ให้ได้มากที่สุด", 100, {"ยิงซอมบี้", "ให้ได้มาก", "ที่สุด"}},
        {"Thai with spaces", "ยิง 10 นัด", 60, {"ยิง 10", "นัด"}},
        {"Thai around a Latin name", "ใช้AK47ยิง", 70, {"ใช้AK47", "ยิง"}},
        {"Thai exclamation", "สะสมเหรียญ!", 100, {"สะสม", "เหรียญ!"}},
        {"Chinese", "正在加载游戏数据", 60, {"正在加载游戏", "数据"}},
        // A full stop never starts a line: the character before it comes down with it.
        {"Chinese full stop", "正在加载游戏数据，请稍候。", 60, {"正在加载游戏", "数据，请稍", "候。"}},
        {"Japanese full stop", "敵を倒した。次へ進む", 50, {"敵を倒し", "た。次へ進", "む"}},
        // An opening bracket never ends a line, a closing one never starts one.
        {"Japanese brackets", "ボタン「開始」", 40, {"ボタン", "「開始」"}},
        {"Japanese prolonged sound", "データーベース", 30, {"デー", "ター", "ベース"}},
        {"Latin inside Chinese", "使用AK47步枪", 40, {"使用", "AK47", "步枪"}},
        // A word too long for its line is cut, but never between a letter and its marks.
        {"Thai cut", "ที่สุด", 25, {"ที่", "สุ", "ด"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LineTexts(c.text, Box(c.width, 0, LabelOverflow::ClampContent)), c.lines);
    }
}

// A paragraph without spaces wraps to fill its box rather than shrinking to one line.
TEST(TextLayout, TextWithoutSpacesWrapsBeforeItShrinks) {
    for (const char* text : {"ยิงซอมบี้ให้ได้มากที่สุดภายในเวลาที่กำหนด", "制限時間内にできるだけ多くのゾンビを倒せ",
                             "在限定时间内尽可能多地消灭僵尸"}) {
        SCOPED_TRACE(text);
        TextLayout layout;
        const auto lines = LineTexts(text, Box(100, 130, LabelOverflow::ShrinkContent), &layout);
        EXPECT_EQ(layout.fontSize, 20);
        EXPECT_GE(lines.size(), 2u);
        for (float width : layout.lineWidths) EXPECT_LE(width, 100);
    }
}

TEST(TextLayout, OverflowModes) {
    TextLayout layout;
    // Shrink: smaller type until the longest word fits the width and the lines the height.
    LineTexts("abcdefghij", Box(50, 30, LabelOverflow::ShrinkContent), &layout);
    EXPECT_EQ(layout.fontSize, 10);
    EXPECT_EQ(layout.lineWidths.size(), 1u);
    LineTexts("ab cd ef", Box(50, 24, LabelOverflow::ShrinkContent), &layout);
    EXPECT_EQ(layout.fontSize, 12);  // 8 characters of 6 px in one line of 50 px
    // A text that fits keeps its size.
    LineTexts("ab", Box(50, 30, LabelOverflow::ShrinkContent), &layout);
    EXPECT_EQ(layout.fontSize, 20);

    // Clamp: lines below the bottom are dropped.
    EXPECT_THAT(LineTexts("a\nb\nc", Box(100, 50, LabelOverflow::ClampContent), &layout), ::testing::ElementsAre("a", "b"));
    EXPECT_TRUE(layout.clamped);

    // Resize freely: no wrapping, the block's size is the text's.
    LineTexts("ab\ncde", Box(10, 10, LabelOverflow::ResizeFreely), &layout);
    EXPECT_EQ(layout.printedSize, Vector2(30, 48));
    // Resize height: wraps at the width, height follows.
    LineTexts("aaa bbb ccc", Box(75, 10, LabelOverflow::ResizeHeight), &layout);
    EXPECT_EQ(layout.printedSize.y, 48);
}

TEST(TextLayout, AlignmentAndSpacing) {
    FixedTextMetrics metrics;
    const MarkedText m = ParseColorMarkup("ab\nabcd");
    for (auto [alignment, first, second] : {std::tuple{TextAlignment::Left, 0.0f, 0.0f},
                                            std::tuple{TextAlignment::Center, 30.0f, 20.0f},
                                            std::tuple{TextAlignment::Right, 60.0f, 40.0f}}) {
        TextLayoutRequest r = Box(80, 100, LabelOverflow::ClampContent);
        r.alignment = alignment;
        TextLayout layout;
        LayOutText(m, r, metrics, layout);
        const auto lines = Lines(m, layout);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].x, first);
        EXPECT_EQ(lines[1].x, second);
    }
    TextLayoutRequest r = Box(500, 100, LabelOverflow::ClampContent);
    r.spacingX = 2;
    r.spacingY = 6;
    TextLayout layout;
    LayOutText(ParseColorMarkup("abc\nd"), r, metrics, layout);
    EXPECT_EQ(layout.lineWidths[0], 34);  // spacing between characters, not after the last
    EXPECT_EQ(layout.printedSize.y, 24 + 6 + 24);
}

TEST(TextLayout, MultiByteTextCountsCharacters) {
    FixedTextMetrics metrics;
    EXPECT_EQ(metrics.Width("", "가나다", 20), 30);
    EXPECT_EQ(CodePointCount("añ€😀"), 4u);
    EXPECT_EQ(CodePointCount("\xff\xfe"), 2u);  // broken bytes count one each
    // Text without spaces (as in Chinese or Thai) breaks between characters.
    EXPECT_THAT(LineTexts("一二三四五", Box(25, 0, LabelOverflow::ClampContent)),
                ::testing::ElementsAre("一二", "三四", "五"));
}

class UiLabelTest : public UiTest {
protected:
    void TearDown() override {
        UILabel::SetTranslator(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(UiLabelTest, TranslatesAuthoredTextWhenCreated) {
    UILabel::SetTranslator([](const std::string& key) { return key == "UI_Hello" ? std::string("Hello") : key; });
    LoadTemplate("Greeting", R"({"name": "Greeting", "components": [{"type": "UILabel", "text": "UI_Hello"}]})");
    LoadUi(R"({"name": "Title", "components": [{"type": "UILabel", "text": "UI_Hello"}]},
              {"name": "Plain", "components": [{"type": "UILabel", "text": "READY"}]},
              {"name": "Later", "active": false, "components": [{"type": "UILabel", "text": "UI_Hello"}]})");
    EXPECT_EQ(LabelText("UI Root/Title"), "Hello");
    EXPECT_EQ(LabelText("UI Root/Plain"), "READY");
    // A label made later, or first shown later, is translated then.
    GameObject* copy = Instantiate(Resources::Load<GameObject>("Prefabs/Greeting"));
    EXPECT_EQ(copy->GetComponent<UILabel>()->text(), "Hello");
    Transform* hidden = GameObject::Find("UI Root")->transform().Find("Later");
    ASSERT_NE(hidden, nullptr);
    GameObject* later = &hidden->gameObject();
    EXPECT_EQ(later->GetComponent<UILabel>()->text(), "UI_Hello");
    later->SetActive(true);
    EXPECT_EQ(later->GetComponent<UILabel>()->text(), "Hello");
    // Texts set from code are shown as given.
    later->GetComponent<UILabel>()->SetText("UI_Hello");
    EXPECT_EQ(LabelText("UI Root/Later"), "UI_Hello");
}

TEST_F(UiLabelTest, DrawsEachColourAndLineAsItsOwnRun) {
    LoadUi(R"({"name": "Text", "components": [{"type": "UILabel", "width": 400, "height": 100, "pivot": "TopLeft",
               "overflow": "ClampContent", "color": "#ffffffff",
               "text": "[00ff00]Sword[-] bought\nnow", "effectStyle": "Outline"}]})");
    const UiDrawList& list = World::Current()->GetSystem<UISystem>()->drawList();
    ASSERT_EQ(list.cameras.size(), 1u);
    const auto& texts = list.cameras[0].texts;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Sword");
    EXPECT_EQ(texts[0].top, Color(0, 1, 0, 1));
    EXPECT_EQ(texts[1].text, " bought");
    EXPECT_EQ(texts[1].top, Color::white());
    EXPECT_EQ(texts[2].text, "now");
    EXPECT_EQ(texts[0].effect, LabelEffect::Outline);
    // 720 design pixels on a 720 pixel screen: one pixel each. The label's top left corner is
    // the screen's centre; the first baseline lies an ascent (16) below it, the next a line on.
    EXPECT_FLOAT_EQ(texts[0].size, 20);
    EXPECT_NEAR(texts[0].origin.x, 640, 1e-3);
    EXPECT_NEAR(texts[0].origin.y, 360 - 16, 1e-3);
    EXPECT_NEAR(texts[1].origin.x, 640 + 50, 1e-3);
    EXPECT_NEAR(texts[2].origin.y, 360 - 16 - 24, 1e-3);
}

TEST_F(UiLabelTest, GradientMultipliesTheColourTopAndBottom) {
    LoadUi(R"({"name": "Text", "components": [{"type": "UILabel", "text": "x[ff0000]y", "color": [1, 1, 1, 0.5],
               "applyGradient": true, "gradientTop": [1, 1, 0, 1], "gradientBottom": [0, 0, 1, 1]}]})");
    const auto& texts = World::Current()->GetSystem<UISystem>()->drawList().cameras[0].texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].top, Color(1, 1, 0, 0.5f));
    EXPECT_EQ(texts[0].bottom, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(texts[1].top, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(texts[1].bottom, Color(0, 0, 0, 0.5f));
}

TEST_F(UiLabelTest, ResizingLabelsTakeTheTextsSize) {
    LoadUi(R"({"name": "Free", "components": [{"type": "UILabel", "text": "abc\nd", "overflow": "ResizeFreely"}]},
              {"name": "Tall", "components": [{"type": "UILabel", "text": "aaa bbb ccc", "width": 75,
                                               "overflow": "ResizeHeight"}]})");
    const UILabel* free = GameObject::Find("UI Root/Free")->GetComponent<UILabel>();
    EXPECT_EQ(free->width(), 30);
    EXPECT_EQ(free->height(), 48);
    const UILabel* tall = GameObject::Find("UI Root/Tall")->GetComponent<UILabel>();
    EXPECT_EQ(tall->width(), 75);
    EXPECT_EQ(tall->height(), 48);
}

}  // namespace
