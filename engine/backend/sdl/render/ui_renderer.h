// Draws the UI's draw lists over the scene: per UI camera, its quads (painted sprites, textures,
// plain colours, labelled placeholders) and its text runs, in the list's order, batched by
// texture and clip rectangle.
#pragma once

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/render/gl_texture.h"
#include "engine/backend/sdl/render/sprite_sheet.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct UiDrawList;
struct UiCameraDraw;
struct UiQuad;
struct UiText;
class TextLayer;
class TextureCache;

class UiRenderer {
public:
    UiRenderer(TextLayer& text, TextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(const UiDrawList& list, int screenWidth, int screenHeight);

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    // A texture by GL name, or a page of the glyph atlas (uploaded just before drawing).
    struct TextureRef {
        unsigned gl = 0;
        int glyphPage = -1;
        bool operator==(const TextureRef&) const = default;
    };
    struct Batch {
        TextureRef texture;
        int clip = 0;
        size_t firstQuad = 0, quadCount = 0;
    };

    void BuildCamera(const UiCameraDraw& camera);
    void AddQuad(const Vector2 (&position)[4], const Vector2 (&uv)[4], const Color (&color)[4], TextureRef texture, int clip);
    void AddQuad(const UiQuad& quad, const UiCameraDraw& camera);
    void AddPlaceholder(const UiQuad& quad, const std::string& name);
    void AddText(const UiText& text);
    void AddTextPass(const UiText& text, Vector2 offset, const Color* solid);
    void SyncGlyphPages();
    void Submit(const UiCameraDraw& camera, int screenWidth, int screenHeight);
    void EnsureIndices(size_t quads);

    TextLayer& text_;
    TextureCache& textures_;
    SpriteSheet sprites_;
    GlProgram program_;
    int screenUniform_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t indexedQuads_ = 0;
    GlTexture white_;
    std::vector<GlTexture> glyphPages_;
    uint32_t glyphGeneration_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
