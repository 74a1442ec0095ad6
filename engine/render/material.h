// A material: the colours, texture and blending that a renderer draws with. Material files are
// assets (resources/Graphics/Materials/<name>.json) shared by every renderer that names them;
// a renderer that changes its look works on an instance, a copy of its own.
//
//   {"color": [1, 1, 1, 1], "emission": "#000000ff", "texture": "Graphics/Materials/number_7",
//    "renderQueue": 3000, "transparent": true}
//
// Every key is optional. "color" is the main colour "_Color" (white unless set), "emission" the
// emission colour "_EmissionColor" (black unless set), "texture" the main texture "_MainTex"
// by resource path, "transparent" turns on alpha blending, and "renderQueue" orders drawing
// (2000 for opaque, 3000 for transparent materials unless set).
#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct ResourceFile;

class Material : public Object {
public:
    // Reads the asset from its file; engine::RegisterComponents() registers it as the loader.
    static std::unique_ptr<Object> LoadFile(const ResourceFile& file);
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::string name = "Default-Material");

    // A copy named "<name> (Instance)".
    std::unique_ptr<Material> Instantiate() const;

    const std::string& name() const { return name_; }

    bool HasProperty(std::string_view property) const;
    // A colour never set reads clear (0, 0, 0, 0).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color color() const { return GetColor(kColor); }
    void SetColor(Color value) { SetColor(kColor, value); }

    Texture2D* GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, Texture2D* texture);
    Texture2D* mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(Texture2D* texture) { SetTexture(kMainTexture, texture); }

    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    // Alpha blending on.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }

private:
    std::string name_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, Ptr<Texture2D>>> textures_;
    int renderQueue_ = kGeometryQueue;
    bool transparent_ = false;
};

}  // namespace engine
