/*
 * Turns recipe JSON into TextureRecipe values, one for each entry of the "textures" object.
 * Control goes from the root check to ParseTexture for each path, then to ParseLayer for each
 * element of its "layers". The small helpers take a reader and a key, so a bad value is reported
 * against the place it came from. Code after a failed check relies on Fail and FailAt not
 * returning. Each reader is finished only after its keys have been read.
 */
#include "tools/texgen/texture_recipe_parser.h"

#include "tools/synth/recipe/plain_name.h"
#include "tools/synth/recipe/recipe_file.h"
#include "tools/synth/recipe/recipe_reader.h"
#include "tools/texgen/glyph_text.h"

#include <string_view>

namespace tools {

namespace {

// The image itself is 0 to 1; a position may lie up to one whole texture beyond it on either side,
// so a shape can be cut off by an edge.
constexpr NumberRange kPosition{-1.0, 2.0};
constexpr NumberRange kLength{0.0, 2.0};
// The third value makes the lower bound exclusive: 0 is refused here, while kLength accepts it.
constexpr NumberRange kPositiveLength{0.0, 2.0, true};
constexpr int kMaxSide = 4096;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
Rgba ParseColorText(const RecipeReader& reader, const std::string& keyPath, const nlohmann::json& value) {
    auto bad = [&] { reader.FailAt(keyPath, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + value.dump()); };
    if (!value.is_string()) {
        bad();
    }
    auto text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        bad();
    }
    // Alpha starts at 1 so that the short form is opaque. Seven characters give three passes and
    // leave it alone; nine give a fourth that overwrites it. In "#ff8000" the pair "80" becomes 8
    // * 16 + 0 = 128, then 128 / 255, about 0.502.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            bad();
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Rgba Color(const RecipeReader& reader, const std::string& key) {
    return ParseColorText(reader, reader.PathOf(key), reader.Raw(key));
}

// Checks one number of an array. Faults are reported under the array's key, not the element's
// index, so the message carries the offending value.
double Component(const RecipeReader& reader, const std::string& key, const nlohmann::json& value, NumberRange range) {
    if (!value.is_number()) {
        reader.Fail(key, "expected numbers, got " + value.dump());
    }
    double v = value.get<double>();
    if (v < range.min || v > range.max || (range.minExclusive && v == range.min)) {
        reader.Fail(key, value.dump() + " is out of range");
    }
    return v;
}

// [x, y]
Point PointAt(const RecipeReader& reader, const std::string& key, NumberRange range = kPosition) {
    const nlohmann::json& value = reader.Raw(key);
    if (!value.is_array() || value.size() != 2) {
        reader.Fail(key, "expected [x, y], got " + value.dump());
    }
    return {Component(reader, key, value[0], range), Component(reader, key, value[1], range)};
}

Point PointOr(const RecipeReader& reader, const std::string& key, Point fallback, NumberRange range = kPosition) {
    return reader.Has(key) ? PointAt(reader, key, range) : fallback;
}

// [x, y, width, height]
void Box(const RecipeReader& reader, const std::string& key, Point& origin, Point& size) {
    const nlohmann::json& value = reader.Raw(key);
    if (!value.is_array() || value.size() != 4) {
        reader.Fail(key, "expected [x, y, width, height], got " + value.dump());
    }
    origin = {Component(reader, key, value[0], kPosition), Component(reader, key, value[1], kPosition)};
    // Both sizes must be above zero, but nothing here ties them to the origin: a box may run past
    // the texture's edge, as with x 0.9 and width 0.5.
    size = {Component(reader, key, value[2], kPositiveLength), Component(reader, key, value[3], kPositiveLength)};
}

std::optional<Outline> OutlineOf(const RecipeReader& reader, const std::string& key) {
    if (!reader.Has(key)) {
        return std::nullopt;
    }
    // The outline is an object with a reader of its own, so it needs its own Finish. Width is read
    // without a fallback, so the default in Outline does not apply here; it must be above 0 and at
    // most 0.5.
    RecipeReader outline = reader.Object(key);
    Outline parsed{Color(outline, "color"), outline.Number("width", {0.0, 0.5, true})};
    outline.Finish();
    return parsed;
}

std::uint32_t Seed(const RecipeReader& reader) {
    // The bounds are 1 and 1073741824, which fit a signed int, so the cast cannot change the
    // value.
    return static_cast<std::uint32_t>(reader.Integer("seed", 1, 1, 1 << 30));
}

// Picks the layer type by its "layer" string, then reads that kind's keys. Where a field is passed
// as its own fallback, the struct's default stands when the key is absent. Finish is left to the
// caller, since the branches return early.
TextureLayer ParseLayer(const RecipeReader& reader) {
    std::string kind = reader.String("layer");
    if (kind == "solid") {
        return SolidLayer{Color(reader, "color")};
    }
    if (kind == "gradient") {
        GradientLayer layer;
        const nlohmann::json& colors = reader.Raw("colors");
        if (!colors.is_array() || colors.size() < 2) {
            reader.Fail("colors", "expected two colours or more");
        }
        for (size_t i = 0; i < colors.size(); ++i) {
            // The index goes into the reported path, so one bad colour in a long list can be
            // found.
            layer.colors.push_back(ParseColorText(reader, reader.PathOf("colors", i), colors[i]));
        }
        std::string direction = reader.String("direction", "vertical");
        if (direction == "vertical") {
            layer.direction = GradientDirection::Vertical;
        } else if (direction == "horizontal") {
            layer.direction = GradientDirection::Horizontal;
        } else if (direction == "radial") {
            layer.direction = GradientDirection::Radial;
            // Only a radial gradient has its centre read; the other two directions keep the
            // default.
            layer.centre = PointOr(reader, "centre", layer.centre);
        } else {
            reader.Fail("direction", "unknown direction \"" + direction + "\" (expected vertical, horizontal or radial)");
        }
        return layer;
    }
    if (kind == "rect") {
        RectLayer layer;
        Box(reader, "box", layer.origin, layer.size);
        layer.radius = reader.Number("radius", 0.0, kLength);
        layer.color = Color(reader, "color");
        layer.border = OutlineOf(reader, "border");
        return layer;
    }
    if (kind == "circle") {
        CircleLayer layer;
        layer.centre = PointOr(reader, "centre", layer.centre);
        layer.radius = reader.Number("radius", kPositiveLength);
        layer.color = Color(reader, "color");
        layer.border = OutlineOf(reader, "border");
        return layer;
    }
    if (kind == "polygon") {
        PolygonLayer layer;
        const nlohmann::json& points = reader.Raw("points");
        if (!points.is_array() || points.size() < 3) {
            reader.Fail("points", "expected three points [x, y] or more");
        }
        for (const auto& point : points) {
            if (!point.is_array() || point.size() != 2) {
                reader.Fail("points", "expected [x, y], got " + point.dump());
            }
            layer.points.push_back({Component(reader, "points", point[0], kPosition),
                                    Component(reader, "points", point[1], kPosition)});
        }
        layer.color = Color(reader, "color");
        layer.border = OutlineOf(reader, "border");
        return layer;
    }
    if (kind == "stripes") {
        StripesLayer layer;
        if (reader.Has("box")) {
            Box(reader, "box", layer.origin, layer.size);
        }
        layer.color = Color(reader, "color");
        layer.width = reader.Number("width", kPositiveLength);
        layer.spacing = reader.Number("spacing", kPositiveLength);
        // Spacing has to exceed width for a gap to remain: width 0.05 with spacing 0.1 passes, 0.1
        // with 0.1 is refused. Both must be read before this comparison.
        if (layer.width >= layer.spacing) {
            reader.Fail("width", "stripes as wide as their spacing cover everything");
        }
        layer.angle = reader.Number("angle", layer.angle, {-360.0, 360.0});
        return layer;
    }
    if (kind == "rays") {
        RaysLayer layer;
        layer.centre = PointOr(reader, "centre", layer.centre);
        layer.count = reader.Integer("count", 2, 64);
        layer.spin = reader.Number("spin", 0.0, {-360.0, 360.0});
        layer.color = Color(reader, "color");
        return layer;
    }
    if (kind == "text") {
        TextLayer layer;
        layer.text = reader.String("text");
        if (layer.text.empty()) {
            reader.Fail("text", "is empty");
        }
        std::string font = reader.String("font");
        if (font == "segment") {
            layer.font = GlyphFont::Segment;
        } else if (font == "pixel") {
            layer.font = GlyphFont::Pixel;
        } else {
            reader.Fail("font", "unknown font \"" + font + "\" (expected segment or pixel)");
        }
        // The lookup needs layer.font, so the font is settled first. It goes byte by byte, so a
        // character outside ASCII is looked up as its separate UTF-8 bytes.
        for (char c : layer.text) {
            if (!HasGlyph(layer.font, c)) {
                reader.Fail("text", std::string("the ") + font + " font has no glyph for '" + c + "'");
            }
        }
        Box(reader, "box", layer.origin, layer.size);
        layer.color = Color(reader, "color");
        layer.outline = OutlineOf(reader, "outline");
        layer.slant = reader.Number("slant", 0.0, {-1.0, 1.0});
        return layer;
    }
    if (kind == "person") {
        PersonLayer layer;
        layer.centre = PointOr(reader, "centre", layer.centre);
        layer.size = reader.Number("size", kPositiveLength);
        layer.color = Color(reader, "color");
        layer.outline = OutlineOf(reader, "outline");
        return layer;
    }
    if (kind == "hills") {
        HillsLayer layer;
        layer.base = reader.Number("base", kPosition);
        layer.amplitude = reader.Number("amplitude", kLength);
        layer.waves = reader.Integer("waves", layer.waves, 1, 16);
        layer.color = Color(reader, "color");
        layer.seed = Seed(reader);
        return layer;
    }
    if (kind == "skyline") {
        SkylineLayer layer;
        layer.base = reader.Number("base", kPosition);
        layer.minHeight = reader.Number("minHeight", kPositiveLength);
        // The minimum just read becomes the lower bound, so the order of these reads matters: with
        // minHeight 0.1, a maxHeight of 0.1 passes and 0.05 is refused. The widths work the same
        // way.
        layer.maxHeight = reader.Number("maxHeight", {layer.minHeight, 2.0});
        layer.minWidth = reader.Number("minWidth", {0.005, 1.0});
        layer.maxWidth = reader.Number("maxWidth", {layer.minWidth, 1.0});
        layer.color = Color(reader, "color");
        if (reader.Has("windows")) {
            layer.windows = Color(reader, "windows");
        }
        layer.seed = Seed(reader);
        return layer;
    }
    if (kind == "grain") {
        return GrainLayer{reader.Number("amount", {0.0, 0.5, true}), Seed(reader)};
    }
    // Each accepted kind has returned by now. No return follows this call, so it must leave by
    // exception.
    reader.Fail("layer", "unknown layer \"" + kind +
                             "\" (expected solid, gradient, rect, circle, polygon, stripes, rays, text, person, hills, "
                             "skyline or grain)");
}

// Walks the path one name at a time. For "Graphics/Materials/number_7" it strips the root, tests
// "Materials", then "number_7"; with no slash left, substr takes the whole rest and the walk ends.
// A doubled or trailing slash hands IsPlainName an empty name.
bool IsTexturePath(std::string_view path) {
    constexpr std::string_view kRoot = "Graphics/";
    if (!path.starts_with(kRoot)) {
        return false;
    }
    path.remove_prefix(kRoot.size());
    while (true) {
        size_t slash = path.find('/');
        if (!IsPlainName(path.substr(0, slash))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}

TextureRecipe ParseTexture(const std::string& path, const nlohmann::json& value) {
    RecipeReader reader(value, "texture", path);
    if (!IsTexturePath(path)) {
        throw RecipeError("texture", path, "textures",
                          "a texture path is \"Graphics/\" and names of letters, digits and underscores, "
                          "separated by \"/\", without extension");
    }
    TextureRecipe recipe;
    recipe.path = path;
    reader.String("about", "");
    // Both sides run from 1 to 4096, so an image has at least one pixel and at most 16777216.
    recipe.width = reader.Integer("width", 1, kMaxSide);
    recipe.height = reader.Integer("height", 1, kMaxSide);
    for (const RecipeReader& layer : reader.Objects("layers")) {
        recipe.layers.push_back(ParseLayer(layer));
        layer.Finish();
    }
    reader.Finish();
    return recipe;
}

}  // namespace

std::vector<TextureRecipe> ParseTextureRecipes(const nlohmann::json& root) {
    // The order matters: indexing a const object needs the key to exist, so contains comes before
    // root["textures"]. The size test refuses any key beside "textures".
    if (!root.is_object() || !root.contains("textures") || !root["textures"].is_object() || root.size() != 1) {
        throw RecipeFileError("texture recipes: expected {\"textures\": {path: recipe, ...}}");
    }
    std::vector<TextureRecipe> recipes;
    // By default nlohmann::json keeps object keys sorted, so recipes come out in path order, not
    // file order, and the first fault reported follows that order too. An empty object gives an
    // empty list.
    for (const auto& [path, value] : root["textures"].items()) {
        recipes.push_back(ParseTexture(path, value));
    }
    return recipes;
}

std::vector<TextureRecipe> LoadTextureRecipes(const std::filesystem::path& path) {
    return ParseTextureRecipes(LoadRecipeFile(path));
}

}  // namespace tools
