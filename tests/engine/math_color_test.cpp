/*
 * Checks how colours are read from hex text, written back as hex or readable text, converted
 * between float and byte channels, and combined. Two tables drive the parser, one with accepted
 * text and one with text that must be refused without touching the output. The remaining tests fix
 * the rounding and clamping rules, the part alpha plays in arithmetic, and the values of the named
 * colours.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using engine::Color;
using engine::Color32;

namespace {

struct HexCase {
    const char* text;
    Color32 expected;
};

class ColorFromHex : public testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHex, ParsesSixOrEightDigits) {
    Color parsed;
    ASSERT_TRUE(Color::FromHex(GetParam().text, parsed)) << GetParam().text;
    // Compared as bytes, so the exact digits are checked without float error: "80" is read as
    // 128/255 and converts back to 128. Six digits leave alpha at 255.
    EXPECT_EQ(Color32(parsed), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, ColorFromHex,
                         testing::Values(HexCase{"ff0000", {255, 0, 0, 255}}, HexCase{"00FF00", {0, 255, 0, 255}},
                                         HexCase{"0000ff80", {0, 0, 255, 128}}, HexCase{"aBcDeF00", {171, 205, 239, 0}},
                                         HexCase{"123456", {0x12, 0x34, 0x56, 255}}));

class ColorFromBadHex : public testing::TestWithParam<std::string> {};

TEST_P(ColorFromBadHex, IsRejectedAndLeavesTheOutputAlone) {
    // Four distinct values that differ from the default colour, so a parser that resets or partly
    // fills the output before failing is caught.
    Color out(0.25f, 0.5f, 0.75f, 0.125f);
    EXPECT_FALSE(Color::FromHex(GetParam(), out)) << '"' << GetParam() << '"';
    EXPECT_EQ(out, Color(0.25f, 0.5f, 0.75f, 0.125f));
}

// The last entry holds a zero byte and has a legal length of 6. The explicit length keeps the text
// from ending at that byte, and the split literal stops "\0" from taking the following zeros into
// its octal escape.
INSTANTIATE_TEST_SUITE_P(Table, ColorFromBadHex,
                         testing::Values("", "12345", "1234567", "123456789", "gg0000", "#ff0000", "ff0000 ",
                                         " ff0000", "ff 000", "-f0000", "0x0000", "ff00zz", std::string("ff\0" "000", 6)));

TEST(Color, ToHexRoundsAndClamps) {
    EXPECT_EQ(Color::red().ToHex(false), "FF0000");
    EXPECT_EQ(Color::red().ToHex(true), "FF0000FF");
    EXPECT_EQ(Color::clear().ToHex(true), "00000000");
    // 2.0 clamps to FF and -1.0 to 00. 0.5 * 255 = 127.5 rounds up to 128, which is 80, and 0.2 *
    // 255 = 51 is 33.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 0.2f).ToHex(true), "FF008033");
    for (const char* hex : {"12AB9F", "00000000", "FFFFFF80", "7F8081FE"}) {
        Color c;
        ASSERT_TRUE(Color::FromHex(hex, c));
        EXPECT_EQ(c.ToHex(std::string(hex).size() == 8), hex);
    }
}

TEST(Color, Color32ConversionRoundsEachChannel) {
    EXPECT_EQ(Color32(Color(0.5f, 0.0f, 1.0f, 1.0f)), Color32(128, 0, 255, 255));
    EXPECT_EQ(Color32(Color(1.5f, -0.5f, 0.2f, 0.0f)), Color32(255, 0, 51, 0));
    Color back = Color32(255, 0, 51, 128);
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    EXPECT_FLOAT_EQ(back.a, 128.0f / 255.0f);
}

TEST(Color, ArithmeticIncludesAlpha) {
    Color a(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(a * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(0.5f * a, a * 0.5f);
    EXPECT_EQ(a * Color(0.5f, 1.0f, 0.0f, 0.5f), Color(0.1f, 0.4f, 0.0f, 0.4f));
    EXPECT_EQ(a + a, Color(0.4f, 0.8f, 1.2f, 1.6f));
    EXPECT_EQ(a - a, Color::clear());
    EXPECT_EQ(a / 2.0f, a * 0.5f);
    // Equality allows a small tolerance: a difference of about 0.000001 in alpha still counts as
    // equal, one of 0.1 does not.
    EXPECT_TRUE(a == Color(0.2f, 0.4f, 0.6f, 0.800001f));
    EXPECT_TRUE(a != Color(0.2f, 0.4f, 0.6f, 0.9f));
}

TEST(Color, LerpClampsButUnclampedExtrapolates) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::red(), 3.0f), Color::red());
    // At t = 2 red becomes 0 + 2 * 0.5 = 1, while alpha stays at 1 because both ends have the same
    // value.
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color(0.5f, 0, 0, 1), 2.0f), Color(1.0f, 0, 0, 1));
}

TEST(Color, NamedColoursAndDefaults) {
    EXPECT_EQ(Color(), Color::black());
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::gray(), Color::grey());
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color32(Color::yellow()), Color32(255, 235, 4, 255));
    EXPECT_EQ(Color::cyan(), Color(0, 1, 1, 1));
    EXPECT_EQ(Color::magenta(), Color(1, 0, 1, 1));
}

TEST(Color, Text) {
    EXPECT_EQ(Color::red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color32(255, 128, 0, 7).ToString(), "RGBA(255, 128, 0, 7)");
    std::ostringstream out;
    out << Color(0.5f, 0.25f, 0.125f, 1.0f);
    EXPECT_EQ(out.str(), "RGBA(0.500, 0.250, 0.125, 1.000)");
}

}  // namespace
