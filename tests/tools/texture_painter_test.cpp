/*
 * Paints small recipes with the tools library and checks the RGBA bytes that come out, mostly by
 * probing single pixels or measuring how much of the picture is opaque. Inline recipes go through
 * the real parser first, so a test here also depends on the parser accepting its JSON. PNG output
 * is checked by reading a written file back with stb_image and comparing it with the painted
 * bytes. The digit tests work on the game's own recipe file instead: the fixture paints all its
 * textures before each test, and the tests look the results up by path.
 */
#include "tools/texgen/png_writer.h"
#include "tools/texgen/texture_painter.h"
#include "tools/texgen/texture_recipe_parser.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <unistd.h>

namespace {

using nlohmann::json;

// Wraps a JSON array of layers in a one-texture document and returns the single recipe parsed from
// it. Malformed JSON or a recipe the parser rejects throws here, before anything is painted.
tools::TextureRecipe RecipeFrom(const std::string& layers, int width = 64, int height = 64) {
    json recipe{{"width", width}, {"height", height}, {"layers", json::parse(layers)}};
    return tools::ParseTextureRecipes(json{{"textures", {{"Graphics/Texture/test", recipe}}}}).at(0);
}

// Channels are ints rather than bytes, so gtest prints them as numbers and not as characters.
struct Pixel {
    int r, g, b, a;
};

// Rows are stored top to bottom without padding, four bytes a pixel: with width 200, pixel (5, 5)
// starts at (5 * 200 + 5) * 4 = 4020. The width must be the painted one, and nothing checks the
// bounds.
Pixel At(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Share of pixels that are more than half opaque, from 0 to 1. The walk starts at byte 3, the
// first alpha, and steps a pixel at a time; the buffer must not be empty.
double OpaqueShare(const std::vector<std::uint8_t>& rgba) {
    size_t opaque = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) {
        opaque += rgba[i] > 127 ? 1 : 0;
    }
    return static_cast<double>(opaque) / (rgba.size() / 4);
}

// Sizes are fractions of the image: radius 0.25 of 200 is 50 pixels, so the disc should fill pi /
// 16, about 0.196 of the square. The 0.005 tolerance allows 200 of the 40000 pixels for the edge.
TEST(TexturePainter, CircleCoversItsArea) {
    tools::Canvas canvas = tools::PaintTexture(RecipeFrom(R"([{"layer": "circle", "radius": 0.25, "color": "#00ff00"}])", 200, 200));
    auto rgba = canvas.ToRgba8();
    EXPECT_NEAR(OpaqueShare(rgba), std::numbers::pi * 0.25 * 0.25, 0.005);
    Pixel centre = At(rgba, 200, 100, 100);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(At(rgba, 200, 5, 5).a, 0);
}

// A border is a ring outside the shape: a clear shape with a border leaves its inside clear.
TEST(TexturePainter, BorderRingsAClearFill) {
    // In pixels the box runs from 20 to 80 and the border is 5 wide, so on the left the ring spans
    // 15 to 20. The probes at x = 50, 17 and 5 fall inside the shape, on the ring and beyond it.
    tools::Canvas canvas = tools::PaintTexture(RecipeFrom(R"([
        {"layer": "rect", "box": [0.2, 0.2, 0.6, 0.6], "color": "#00000000", "border": {"color": "#ffffff", "width": 0.05}}])", 100, 100));
    auto rgba = canvas.ToRgba8();
    EXPECT_EQ(At(rgba, 100, 50, 50).a, 0);
    EXPECT_EQ(At(rgba, 100, 17, 50).a, 255);
    EXPECT_EQ(At(rgba, 100, 5, 50).a, 0);
}

TEST(TexturePainter, LayersBlendOver) {
    // Alpha 0x80 is 128 / 255, so red keeps 128 and the blue below keeps 255 - 128 = 127. The
    // result stays opaque because the bottom layer is.
    tools::Canvas canvas = tools::PaintTexture(RecipeFrom(R"([
        {"layer": "solid", "color": "#0000ff"},
        {"layer": "solid", "color": "#ff000080"}])", 4, 4));
    Pixel p = At(canvas.ToRgba8(), 4, 1, 1);
    EXPECT_EQ(p.a, 255);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.b, 127, 1);
}

TEST(TexturePainter, SameRecipeSamePixelsAndPngReadsBack) {
    tools::TextureRecipe recipe = RecipeFrom(R"([
        {"layer": "gradient", "colors": ["#203040", "#c0a080"]},
        {"layer": "hills", "base": 0.7, "amplitude": 0.1, "color": "#304020", "seed": 3},
        {"layer": "grain", "amount": 0.05, "seed": 9}])", 48, 32);
    auto first = tools::PaintTexture(recipe).ToRgba8();
    EXPECT_EQ(first, tools::PaintTexture(recipe).ToRgba8());

    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("barricade_texgen_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The folder was just removed, so this write succeeds only if WritePng creates the missing
    // parent folders.
    tools::WritePng(tools::PaintTexture(recipe), dir / "Graphics" / "Texture" / "a.png");
    tools::WritePng(tools::PaintTexture(recipe), dir / "b.png");
    auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytes(dir / "Graphics" / "Texture" / "a.png"), bytes(dir / "b.png"));

    int width = 0, height = 0, channels = 0;
    // Asking for four channels makes stb_image return RGBA whatever the file holds, so the bytes
    // line up with ToRgba8.
    stbi_uc* read = stbi_load((dir / "b.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 32);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), read));
    stbi_image_free(read);
    std::filesystem::remove_all(dir);
}

TEST(PngWriter, UnwritablePathIsAnError) {
    auto dir = std::filesystem::temp_directory_path() / ("barricade_texgen_fail_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement. A regular file now stands where the
    // next line needs a folder, so the write must fail.
    std::ofstream(dir / "file") << "x";
    EXPECT_THROW(tools::WritePng(tools::Canvas(2, 2), dir / "file" / "a.png"), tools::PngWriteError);
    std::filesystem::remove_all(dir);
}

// The game's digit textures: ten different pictures per set, with score digits gold and damage
// digits red, so the two read apart on screen.
class GameDigits : public testing::Test {
protected:
    void SetUp() override {
        auto recipes = tools::LoadTextureRecipes(std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources/Graphics/textures.json");
        for (const auto& recipe : recipes) {
            painted_[recipe.path] = tools::PaintTexture(recipe).ToRgba8();
        }
    }

    // The reference stays valid for the whole test, since the map is not changed after SetUp. A
    // missing recipe throws and so fails the test with its path.
    const std::vector<std::uint8_t>& Painted(const std::string& path) {
        auto found = painted_.find(path);
        if (found == painted_.end()) {
            throw std::runtime_error("no recipe for " + path);
        }
        return found->second;
    }

    // Mean colour of the bright opaque pixels: the figure without its dark rim.
    Pixel MeanInk(const std::vector<std::uint8_t>& rgba) {
        // With no matching pixel the result is all zeros, which fails the brightness checks of the
        // tint test instead of dividing by zero.
        long r = 0, g = 0, b = 0, n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            if (rgba[i + 3] > 200 && rgba[i] + rgba[i + 1] + rgba[i + 2] > 300) {
                r += rgba[i], g += rgba[i + 1], b += rgba[i + 2], ++n;
            }
        }
        return n ? Pixel{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), 255} : Pixel{0, 0, 0, 0};
    }

    std::map<std::string, std::vector<std::uint8_t>> painted_;
};

TEST_F(GameDigits, EachDigitIsItsOwnPicture) {
    for (const std::string stem : {"Graphics/Materials/number_", "Graphics/Materials/Damage_"}) {
        for (char a = '0'; a <= '9'; ++a) {
            const auto& first = Painted(stem + a);
            EXPECT_GT(OpaqueShare(first), 0.05) << stem << a;
            // Starting at a + 1 compares each pair once and never a digit with itself: 45 pairs a
            // set.
            for (char b = a + 1; b <= '9'; ++b) {
                EXPECT_NE(first, Painted(stem + b)) << stem << a << " and " << b;
            }
        }
    }
}

TEST_F(GameDigits, ScoreAndDamageDigitsAreTintedApart) {
    for (char digit = '0'; digit <= '9'; ++digit) {
        Pixel score = MeanInk(Painted(std::string("Graphics/Materials/number_") + digit));
        Pixel damage = MeanInk(Painted(std::string("Graphics/Materials/Damage_") + digit));
        // Green is what separates the two tints: gold needs it above 150, red below 110, which
        // leaves a gap of 40 between the sets.
        EXPECT_GT(score.g, 150) << "score digit " << digit << " should be gold";
        EXPECT_LT(damage.g, 110) << "damage digit " << digit << " should be red";
        EXPECT_GT(damage.r, 180) << digit;
        // Digits sit on a clear background, for the world-space grid to lay them out.
        EXPECT_EQ(At(Painted(std::string("Graphics/Materials/number_") + digit), 64, 0, 0).a, 0);
    }
}

}  // namespace
