/*
 * Checks both sides of the texture recipe parser: what it refuses and what it builds. The refusals
 * are a table in which each row pairs one faulty texture with the key and the message fragment its
 * error must carry, and one parameterized test runs every row. A row should hold a single fault,
 * since the parser reports by throwing and a second fault could be the one named. The last test
 * parses a valid two-layer recipe and reads the typed layers back.
 */
#include "tools/synth/recipe/recipe_error.h"
#include "tools/texgen/texture_recipe_parser.h"

#include <gtest/gtest.h>

#include <cctype>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The path and recipe are the input; key is compared whole with the error's key, while problem
// only has to occur somewhere in the message.
struct BadTexture {
    const char* what;
    std::string path;
    json recipe;
    const char* key;
    const char* problem;
};

// The explicit json::array keeps the single layer wrapped in a list; plain braces around one value
// can be read as that value itself.
json Square(json layer) { return json{{"width", 8}, {"height", 8}, {"layers", json::array({std::move(layer)})}}; }

// A valid layer, for rows whose fault lies in the image size or the path.
json Solid() { return json{{"layer", "solid"}, {"color", "#ff0000"}}; }

// gtest finds this by argument lookup and prints the description in place of the struct's raw
// bytes.
void PrintTo(const BadTexture& bad, std::ostream* out) { *out << bad.what; }

class TextureRecipeFaults : public testing::TestWithParam<BadTexture> {};

TEST_P(TextureRecipeFaults, NameTheTextureAndKey) {
    const BadTexture& bad = GetParam();
    try {
        tools::ParseTextureRecipes(json{{"textures", {{bad.path, bad.recipe}}}});
        // Reached only when parsing did not throw. FAIL records the failure and returns; an
        // exception of another type passes the catch below and fails the test too.
        FAIL() << "accepted: " << bad.what;
    } catch (const tools::RecipeError& error) {
        EXPECT_EQ(error.Entry(), bad.path);
        EXPECT_EQ(error.Key(), bad.key) << error.what();
        EXPECT_NE(std::string(error.what()).find(bad.problem), std::string::npos) << error.what();
        // The texture must be named in the text as well as in Entry(), so that someone who sees
        // just the message can find the recipe.
        EXPECT_NE(std::string(error.what()).find("texture \"" + bad.path + "\""), std::string::npos) << error.what();
    }
}

// Satisfies the path rules, so rows that use it can fail only through their recipe.
const std::string kPath = "Graphics/Texture/test";

// Test names from the cases' descriptions: "unknown wave" runs as unknown_wave.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        // gtest accepts only letters, digits and underscores in these names, and they must be
        // unique in the suite, so two descriptions may not differ by punctuation alone. The cast
        // matters because isalnum is undefined for negative char values.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// Keys locate the fault by index: in the row with colours "#000000" and 3, the number is the bad
// one, hence layers[0].colors[1]. Faults in the path itself are reported under "textures". In the
// JSON built here, braces become an object when every element is a pair starting with a string,
// otherwise an array; so {{0, 0}, {1, 1}} is a list of two points, while {{"width", 0.1}} is an
// object. A new row needs a description that gives a name of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, TextureRecipeFaults,
    testing::Values(
        BadTexture{"unknown layer", kPath, Square({{"layer", "sparkle"}}), "layers[0].layer", "unknown layer \"sparkle\""},
        BadTexture{"short colour", kPath, Square({{"layer", "solid"}, {"color", "#fff"}}), "layers[0].color", "#rrggbb"},
        BadTexture{"colour not hex", kPath, Square({{"layer", "solid"}, {"color", "#ff00zz"}}), "layers[0].color", "#rrggbb"},
        BadTexture{"misspelt key", kPath, Square({{"layer", "solid"}, {"color", "#ffffff"}, {"colour", "#000000"}}), "layers[0].colour", "unknown key"},
        BadTexture{"one gradient colour", kPath, Square({{"layer", "gradient"}, {"colors", {"#000000"}}}), "layers[0].colors", "two colours"},
        BadTexture{"bad gradient colour", kPath, Square({{"layer", "gradient"}, {"colors", {"#000000", 3}}}), "layers[0].colors[1]", "colour"},
        BadTexture{"box of three", kPath, Square({{"layer", "rect"}, {"box", {0, 0, 1}}, {"color", "#000000"}}), "layers[0].box", "[x, y, width, height]"},
        BadTexture{"glyph the font lacks", kPath,
                   Square({{"layer", "text"}, {"text", "7A"}, {"font", "segment"}, {"box", {0, 0, 1, 1}}, {"color", "#ffffff"}}),
                   "layers[0].text", "no glyph for 'A'"},
        BadTexture{"unknown font", kPath,
                   Square({{"layer", "text"}, {"text", "7"}, {"font", "serif"}, {"box", {0, 0, 1, 1}}, {"color", "#ffffff"}}),
                   "layers[0].font", "unknown font"},
        BadTexture{"stripes with no gaps", kPath,
                   Square({{"layer", "stripes"}, {"color", "#ffffff"}, {"width", 0.2}, {"spacing", 0.2}}), "layers[0].width", "cover everything"},
        BadTexture{"polygon of two points", kPath, Square({{"layer", "polygon"}, {"points", {{0, 0}, {1, 1}}}, {"color", "#ffffff"}}),
                   "layers[0].points", "three points"},
        BadTexture{"outline without colour", kPath, Square({{"layer", "circle"}, {"radius", 0.2}, {"color", "#ffffff"}, {"border", {{"width", 0.1}}}}),
                   "layers[0].border.color", "missing"},
        BadTexture{"huge image", kPath, json{{"width", 100000}, {"height", 8}, {"layers", json::array({Solid()})}}, "width", "out of range"},
        BadTexture{"no layers", kPath, json{{"width", 8}, {"height", 8}, {"layers", json::array()}}, "layers", "empty"},
        BadTexture{"outside the graphics folder", "Sound/SFX/test", Square(Solid()), "textures", "\"Graphics/\""},
        BadTexture{"climbing out of the folder", "Graphics/../../etc/test", Square(Solid()), "textures", "letters, digits and underscores"},
        BadTexture{"extension in the path", "Graphics/Texture/test.png", Square(Solid()), "textures", "without extension"},
        BadTexture{"empty path part", "Graphics//test", Square(Solid()), "textures", "letters, digits and underscores"}),
    CaseName<BadTexture>);

TEST(TextureRecipeParser, ReadsLayersInOrder) {
    json recipe = json::parse(R"({"width": 32, "height": 16, "layers": [
        {"layer": "gradient", "colors": ["#000000", "#ffffff80"], "direction": "radial", "centre": [0.25, 0.5]},
        {"layer": "text", "text": "42", "font": "pixel", "box": [0.1, 0.1, 0.8, 0.8], "color": "#ff3b2f",
         "outline": {"color": "#000000", "width": 0.05}}]})");
    auto recipes = tools::ParseTextureRecipes(json{{"textures", {{"Graphics/Materials/number_42", recipe}}}});
    // A fatal check, because the next line indexes the list.
    ASSERT_EQ(recipes.size(), 1u);
    const tools::TextureRecipe& parsed = recipes[0];
    // The recipe key has no extension; RelativePath adds ".png".
    EXPECT_EQ(parsed.RelativePath(), "Graphics/Materials/number_42.png");
    EXPECT_EQ(parsed.width, 32);
    ASSERT_EQ(parsed.layers.size(), 2u);
    // std::get throws if the variant holds another layer type, so this and the text layer below
    // also prove the order.
    const auto& gradient = std::get<tools::GradientLayer>(parsed.layers[0]);
    EXPECT_EQ(gradient.direction, tools::GradientDirection::Radial);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_FLOAT_EQ(gradient.colors[1].a, 128.0f / 255.0f);
    const auto& text = std::get<tools::TextLayer>(parsed.layers[1]);
    EXPECT_EQ(text.text, "42");
    EXPECT_EQ(text.font, tools::GlyphFont::Pixel);
    ASSERT_TRUE(text.outline.has_value());
    EXPECT_FLOAT_EQ(text.color.r, 1.0f);
}

}  // namespace
