/*
 * Keeps material properties in small lists of name and value, and builds materials from JSON
 * files. Setting a property replaces the entry of that name or appends one, so a name occurs once
 * in each list. LoadFile fills a fresh material through the same setters, then settles the render
 * queue once all keys are read.
 */
#include "engine/render/material.h"

#include "engine/core/field_codec.h"
#include "engine/io/resources.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name) : name_(std::move(name)) {
    // Both colours exist from the start, so HasProperty is true for them on a new material, while
    // the main texture counts only once it has been set.
    colors_.emplace_back(kColor, Color::white());
    colors_.emplace_back(kEmissionColor, Color::black());
}

std::unique_ptr<Material> Material::Instantiate() const {
    // The constructor has already added the default colours; assigning the whole list replaces
    // them, so no name is doubled. Textures are copied as pointers and stay shared with the
    // source. Instantiating an instance adds the suffix again.
    auto copy = std::make_unique<Material>(name_ + " (Instance)");
    copy->colors_ = colors_;
    copy->textures_ = textures_;
    copy->renderQueue_ = renderQueue_;
    copy->transparent_ = transparent_;
    return copy;
}

bool Material::HasProperty(std::string_view property) const {
    auto named = [&](const auto& entry) { return entry.first == property; };
    // A texture set to null still counts, because SetTexture keeps its entry.
    return std::any_of(colors_.begin(), colors_.end(), named) || std::any_of(textures_.begin(), textures_.end(), named);
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& [name, value] : colors_)
        if (name == property) return value;
    return Color::clear();
}

void Material::SetColor(std::string_view property, Color value) {
    for (auto& [name, current] : colors_)
        if (name == property) {
            current = value;
            return;
        }
    colors_.emplace_back(std::string(property), value);
}

Texture2D* Material::GetTexture(std::string_view property) const {
    for (const auto& [name, texture] : textures_)
        if (name == property) return texture.get();
    return nullptr;
}

void Material::SetTexture(std::string_view property, Texture2D* texture) {
    for (auto& [name, current] : textures_)
        if (name == property) {
            current = texture;
            return;
        }
    textures_.emplace_back(std::string(property), texture);
}

std::unique_ptr<Object> Material::LoadFile(const ResourceFile& file) {
    const std::string text = ReadFileBytes(file.file, file.displayName);
    // With exceptions off, a parse error comes back as a discarded value, so the error thrown can
    // name the file.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw LoadError(file.displayName + ": not valid JSON");
    if (!json.is_object()) throw LoadError(file.displayName + ": expected an object of material settings");

    LoadContext ctx(file.displayName);
    const std::string path = file.path;
    // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path
    // becomes the name.
    auto material = std::make_unique<Material>(path.substr(path.find_last_of('/') + 1));
    bool queueSet = false;
    for (const auto& [key, value] : json.items()) {
        LoadContext::KeyScope scope(ctx, key);
        if (key == "color" || key == "emission") {
            Color color;
            FieldCodec<Color>::Read(value, color, ctx);
            material->SetColor(key == "color" ? Material::kColor : Material::kEmissionColor, color);
        } else if (key == "texture") {
            std::string texturePath;
            FieldCodec<std::string>::Read(value, texturePath, ctx);
            Texture2D* texture = Resources::Load<Texture2D>(texturePath);
            if (!texture) ctx.Fail("no texture at '" + texturePath + "'");
            material->SetMainTexture(texture);
        } else if (key == "renderQueue") {
            int queue = 0;
            FieldCodec<int>::Read(value, queue, ctx);
            material->SetRenderQueue(queue);
            queueSet = true;
        } else if (key == "transparent") {
            bool transparent = false;
            FieldCodec<bool>::Read(value, transparent, ctx);
            material->SetTransparent(transparent);
        } else {
            // A misspelt key is reported here instead of being passed over.
            ctx.Fail("unknown material setting");
        }
    }
    // Decided after the loop because the keys may come in any order. A file with only
    // "transparent": true gets 3000; one that also gives a renderQueue of 2500 keeps 2500.
    if (!queueSet && material->transparent()) material->SetRenderQueue(Material::kTransparentQueue);
    return material;
}

}  // namespace engine
