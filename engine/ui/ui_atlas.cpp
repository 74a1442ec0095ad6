/*
 * Turns atlas JSON into sprite and font recipes and looks them up by name. Default goes through
 * the resource cache, whose loader LoadFile passes the file's text to Parse, and Parse builds each
 * sprite with ReadRecipe. A LoadContext travels with the reading and holds the path of keys being
 * read, so a failure names its place in the file. The name codecs at the end check names in other
 * assets against the default atlas, so reading such a name can itself load the atlas.
 */
#include "engine/ui/ui_atlas.h"

#include "engine/core/field_codec.h"
#include "engine/io/object_file.h"
#include "engine/io/resources.h"

#include <algorithm>

namespace engine {

namespace {

// T is deduced from the destination, so the type of the recipe field picks the codec that reads
// it.
template <class T>
void ReadValue(const Json& j, T& out, LoadContext& ctx) {
    FieldCodec<T>::Read(j, out, ctx);
}

// Reads one sprite, starting from the defaults of SpriteRecipe, so an omitted key keeps its
// default. Rules that involve several keys wait until the loop ends, because the keys can come in
// any order.
SpriteRecipe ReadRecipe(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, found " + detail::JsonKind(j));
    SpriteRecipe recipe;
    bool hasTop = false, hasBottom = false, hasPattern = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        LoadContext::KeyScope scope(ctx, key);
        const Json& v = it.value();
        if (key == "fill") ReadValue(v, recipe.fill, ctx);
        else if (key == "borderWidth") ReadValue(v, recipe.borderWidth, ctx);
        else if (key == "borderColor") ReadValue(v, recipe.borderColor, ctx);
        else if (key == "cornerRadius") ReadValue(v, recipe.cornerRadius, ctx);
        else if (key == "gradientTop") ReadValue(v, recipe.gradientTop, ctx), hasTop = true;
        else if (key == "gradientBottom") ReadValue(v, recipe.gradientBottom, ctx), hasBottom = true;
        else if (key == "slice") ReadValue(v, recipe.slice, ctx);
        else if (key == "icon") ReadValue(v, recipe.icon, ctx);
        else if (key == "iconColor") ReadValue(v, recipe.iconColor, ctx);
        else if (key == "size") ReadValue(v, recipe.size, ctx);
        else if (key == "flag" || key == "stripes") {
            // Both keys fill the same recipe.pattern, so a second one would overwrite the first.
            if (hasPattern) ctx.Fail("a sprite has one pattern: \"flag\" or \"stripes\"");
            hasPattern = true;
            if (key == "flag") {
                ReadValue(v, recipe.pattern, ctx);
            } else {
                StripePattern stripes;
                ReadValue(v, stripes, ctx);
                // Stripes are stored as a flag with the matching layout, which leaves one pattern
                // form in the recipe.
                recipe.pattern.layout =
                    stripes.direction == StripeDirection::vertical ? FlagLayout::vertical : FlagLayout::horizontal;
                recipe.pattern.colors = std::move(stripes.colors);
            }
            // An empty colour list is how a recipe says it has no pattern, so a written pattern
            // must have colours.
            if (recipe.pattern.colors.empty()) ctx.Fail("a pattern needs at least one colour");
        } else {
            ctx.Fail("unknown field");
        }
    }
    if (hasTop != hasBottom) ctx.Fail("a gradient needs both gradientTop and gradientBottom");
    recipe.hasGradient = hasTop && hasBottom;
    if (recipe.size.x <= 0 || recipe.size.y <= 0) {
        // The loop's key scopes have closed by now, so the key is opened again for the message to
        // name it.
        LoadContext::KeyScope scope(ctx, "size");
        ctx.Fail("width and height must be above 0");
    }
    const Vector4& s = recipe.slice;
    // Opposite borders share one axis: x and z the width, y and w the height. With the default 64
    // by 64 size, borders of 14 take 28 and pass, while a left of 40 and a right of 30 take 70 and
    // fail.
    if (s.x < 0 || s.y < 0 || s.z < 0 || s.w < 0 || s.x + s.z > recipe.size.x || s.y + s.w > recipe.size.y) {
        LoadContext::KeyScope scope(ctx, "slice");
        ctx.Fail("slice borders must be at least 0 and fit inside the size");
    }
    return recipe;
}

}  // namespace

UIAtlas& UIAtlas::Default() {
    // Kept as a handle: it reads null once the resource cache lets the atlas go.
    static Ptr<UIAtlas> loaded;
    if (UIAtlas* atlas = loaded.get()) return *atlas;
    // A failed load is not remembered, so a later call tries again and meanwhile gets the shared
    // fallback below.
    if (UIAtlas* atlas = Resources::Load<UIAtlas>("Graphics/atlas")) {
        loaded = atlas;
        return *atlas;
    }
    static UIAtlas empty;
    return empty;
}

std::unique_ptr<Object> UIAtlas::LoadFile(const ResourceFile& file) {
    return Parse(ReadFileBytes(file.file, file.displayName), file.displayName);
}

std::unique_ptr<UIAtlas> UIAtlas::Parse(const std::string& text, const std::string& displayName) {
    const Json root = ObjectFile::Parse(text, displayName);
    LoadContext ctx(displayName);
    if (!root.is_object()) ctx.Fail("expected an object with \"sprites\"");
    auto atlas = std::make_unique<UIAtlas>();
    for (auto it = root.begin(); it != root.end(); ++it) {
        LoadContext::KeyScope scope(ctx, it.key());
        if (it.key() == "sprites") {
            if (!it->is_object()) ctx.Fail("expected an object keyed by sprite name");
            for (auto s = it->begin(); s != it->end(); ++s) {
                // This scope nests inside the one for "sprites", so an error inside a recipe
                // carries section, sprite and field.
                LoadContext::KeyScope sprite(ctx, s.key());
                atlas->sprites_.emplace(s.key(), ReadRecipe(s.value(), ctx));
            }
        } else if (it.key() == "fonts") {
            if (!it->is_object()) ctx.Fail("expected an object keyed by font name");
            for (auto f = it->begin(); f != it->end(); ++f) {
                LoadContext::KeyScope font(ctx, f.key());
                FontRecipe recipe;
                ReadValue(f.value(), recipe, ctx);
                atlas->fonts_.emplace(f.key(), recipe);
            }
        } else {
            ctx.Fail("unknown field");
        }
    }
    return atlas;
}

// The pointer leads into the map. It survives later inserts, and an Add under the same name
// changes the recipe it points to. The transparent hash allows the lookup without building a
// string.
const SpriteRecipe* UIAtlas::Find(std::string_view spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : &it->second;
}

const FontRecipe* UIAtlas::FindFont(std::string_view fontName) const {
    auto it = fonts_.find(fontName);
    return it == fonts_.end() ? nullptr : &it->second;
}

std::vector<std::string> UIAtlas::spriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [name, recipe] : sprites_) names.push_back(name);
    // The map has no fixed order; sorting gives callers a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

void UIAtlas::Add(std::string name, SpriteRecipe recipe) { sprites_.insert_or_assign(std::move(name), std::move(recipe)); }

void FieldCodec<SpriteName>::Read(const Json& j, SpriteName& out, LoadContext& ctx) {
    FieldCodec<std::string>::Read(j, out.value, ctx);
    // An empty name means no sprite and passes silently. An unknown one only warns, so the asset
    // still loads.
    if (!out.value.empty() && !UIAtlas::Default().Has(out.value))
        ctx.Warn("unknown sprite '" + out.value + "' (drawn as a placeholder)");
}

void FieldCodec<FontName>::Read(const Json& j, FontName& out, LoadContext& ctx) {
    FieldCodec<std::string>::Read(j, out.value, ctx);
    if (!out.value.empty() && !UIAtlas::Default().FindFont(out.value))
        ctx.Warn("unknown font '" + out.value + "' (drawn in the default font)");
}

}  // namespace engine
