// The UI atlas: a drawing recipe per sprite name, read from resources/Graphics/atlas.json:
//
//   {"sprites": {"Button_Blue": {"fill": "#2a6fdbff", "cornerRadius": 12, "borderWidth": 2,
//                                "borderColor": "#ffffffff", "slice": [14, 14, 14, 14], "size": [64, 64]},
//                "Icon_Close": {"fill": "#00000000", "icon": "✕", "iconColor": "#ffffffff"},
//                "flag_fr": {"flag": {"layout": "vertical", "colors": ["#002654", "#ffffff", "#ce1126"]}}},
//    "fonts": {"Default": {}, "Bold": {"bold": true}}}
//
// Recipe keys: fill, borderWidth, borderColor, cornerRadius, gradientTop and gradientBottom (both
// or neither), slice ([left, bottom, right, top] pixels of the size that stretch no further),
// icon (a text symbol drawn centred), iconColor, size ([width, height] pixels), and a pattern:
// "stripes" {"direction": horizontal|vertical, "colors"} or "flag" {"layout", "colors"}.
// Flag layouts: horizontal and vertical stripes, diagonal bands (lower hoist to upper fly),
// canton and triangle (horizontal stripes with the last colour in the upper hoist rectangle, or
// a hoist triangle), disc (field, centred disc), nordic (field, cross, optional inner cross), cross
// (field, centred cross) and saltire (field, diagonal cross). The backend paints the recipes;
// a name the atlas lacks draws as a placeholder labelled with the name.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/field_codec.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct ResourceFile;

ENGINE_ENUM(FlagLayout, horizontal, vertical, diagonal, canton, triangle, disc, nordic, cross, saltire)
ENGINE_ENUM(StripeDirection, horizontal, vertical)

struct FlagPattern {
    FlagLayout layout = FlagLayout::horizontal;
    std::vector<Color> colors;
    static void Describe(TypeInfo<FlagPattern>& t) {
        t.Field("layout", &FlagPattern::layout).Field("colors", &FlagPattern::colors);
    }
};

struct StripePattern {
    StripeDirection direction = StripeDirection::horizontal;
    std::vector<Color> colors;
    static void Describe(TypeInfo<StripePattern>& t) {
        t.Field("direction", &StripePattern::direction).Field("colors", &StripePattern::colors);
    }
};

struct SpriteRecipe {
    Color fill = Color::white();
    float borderWidth = 0;
    Color borderColor = Color::black();
    float cornerRadius = 0;
    Color gradientTop = Color::white();
    Color gradientBottom = Color::white();
    bool hasGradient = false;
    Vector4 slice;  // left, bottom, right, top
    std::string icon;
    Color iconColor = Color::white();
    Vector2 size{64, 64};
    FlagPattern pattern;  // no colours: none
};

struct FontRecipe {
    bool bold = false;
    static void Describe(TypeInfo<FontRecipe>& t) { t.Field("bold", &FontRecipe::bold); }
};

class UIAtlas : public Object {
public:
    // Graphics/atlas; an empty atlas when the file is missing.
    static UIAtlas& Default();

    // Parses an atlas file; throws LoadError naming `displayName` and the key.
    static std::unique_ptr<UIAtlas> Parse(const std::string& text, const std::string& displayName);
    // Reads the asset from its file; engine::RegisterComponents() registers it as the loader.
    static std::unique_ptr<Object> LoadFile(const ResourceFile& file);

    const SpriteRecipe* Find(std::string_view spriteName) const;
    const FontRecipe* FindFont(std::string_view fontName) const;
    bool Has(std::string_view spriteName) const { return Find(spriteName) != nullptr; }
    std::vector<std::string> spriteNames() const;

    void Add(std::string name, SpriteRecipe recipe);

private:
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, SpriteRecipe, Hash, std::equal_to<>> sprites_;
    std::unordered_map<std::string, FontRecipe, Hash, std::equal_to<>> fonts_;
};

// Sprite and font names as scene and template files write them: a name the atlas lacks loads
// with a warning naming it, and draws as a placeholder.
struct SpriteName {
    std::string value;
};
struct FontName {
    std::string value;
};

template <>
struct FieldCodec<SpriteName> {
    static void Read(const Json& j, SpriteName& out, LoadContext& ctx);
    static void Copy(const SpriteName& s, SpriteName& d, CloneContext&) { d = s; }
    static Json Write(const SpriteName& v) { return v.value; }
};
template <>
struct FieldCodec<FontName> {
    static void Read(const Json& j, FontName& out, LoadContext& ctx);
    static void Copy(const FontName& s, FontName& d, CloneContext&) { d = s; }
    static Json Write(const FontName& v) { return v.value; }
};

}  // namespace engine
