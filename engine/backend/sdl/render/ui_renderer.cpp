/*
 * Turns each UI camera's command list into quads held in one vertex array, cut into batches that
 * share a texture and a clip, then draws the batches with GL. Sprites, textures, plain fills,
 * placeholders and glyphs all end in the same array-based AddQuad, which keeps them in list order.
 * Building a camera also asks for the sprites and shapes the text it needs, so the sprite flush
 * and the glyph page upload come after it and before Submit. Vertices and batches start empty for
 * each camera, while the index buffer and glyph textures are kept from one camera to the next.
 */
#include "engine/backend/sdl/render/ui_renderer.h"

#include "engine/backend/sdl/gl.h"
#include "engine/backend/sdl/render/texture_cache.h"
#include "engine/backend/sdl/text/desktop_text_metrics.h"
#include "engine/backend/sdl/text/text_layer.h"
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positions arrive in pixels with the origin at the bottom left and y upwards. On a 1280 pixel
// wide screen x = 0 becomes -1, x = 640 becomes 0 and x = 1280 becomes 1.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Color kPlaceholderFill{1.0f, 0.0f, 1.0f, 0.6f};

}  // namespace

UiRenderer::UiRenderer(TextLayer& text, TextureCache& textures)
    : text_(text), textures_(textures), sprites_(text), program_(kVertexShader, kFragmentShader, "UI") {
    screenUniform_ = program_.Uniform("uScreen");
    // glUniform1i writes to the program in use, so Use has to come first. Unit 0 is the one Submit
    // makes active.
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = GlTexture(1, 1, GlTexture::Format::Rgba, white);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer bound while it is bound, and each attribute
    // pointer records the current array buffer. Both buffers must therefore be bound between here
    // and the unbind below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised: a byte of 255 reaches the shader as 1.0, undoing the scaling in Byte.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Draw(const UiDrawList& list, int screenWidth, int screenHeight) {
    // A camera is built and drawn completely before the next one, so later cameras paint over
    // earlier ones.
    for (const UiCameraDraw& camera : list.cameras) {
        vertices_.clear();
        batches_.clear();
        BuildCamera(camera);
        sprites_.Flush();
        SyncGlyphPages();
        Submit(camera, screenWidth, screenHeight);
    }
}

void UiRenderer::BuildCamera(const UiCameraDraw& camera) {
    for (const UiDrawCommand& command : camera.commands) {
        if (command.kind == UiDrawCommand::Kind::Quad) {
            // A command whose index lies past its array is skipped, here and for texts.
            if (command.index < camera.quads.size()) AddQuad(camera.quads[command.index], camera);
        } else if (command.index < camera.texts.size()) {
            AddText(camera.texts[command.index]);
        }
    }
}

void UiRenderer::AddQuad(const Vector2 (&position)[4], const Vector2 (&uv)[4], const Color (&color)[4],
                         TextureRef texture, int clip) {
    // Compares with the last batch alone, never an earlier one, because merging further back would
    // change what covers what: textures A, B, A give three batches. A batch opened when 12
    // vertices exist starts at quad 3.
    if (batches_.empty() || !(batches_.back().texture == texture) || batches_.back().clip != clip)
        batches_.push_back({texture, clip, vertices_.size() / 4, 0});
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({position[i].x, position[i].y, uv[i].x, uv[i].y, Byte(color[i].r), Byte(color[i].g),
                             Byte(color[i].b), Byte(color[i].a)});
    ++batches_.back().quadCount;
}

// Picks the quad's source in a fixed order: placeholder, sprite, texture, then the white texel,
// which leaves just the quad's colour.
void UiRenderer::AddQuad(const UiQuad& quad, const UiCameraDraw& camera) {
    if (quad.placeholder >= 0) {
        const size_t name = static_cast<size_t>(quad.placeholder);
        return AddPlaceholder(quad, name < camera.placeholders.size() ? camera.placeholders[name] : std::string("?"));
    }
    if (quad.sprite) {
        const SpriteSheet::Placed& placed = sprites_.Get(*quad.sprite);
        // A sprite that has no texture draws nothing.
        if (!placed.texture) return;
        Vector2 uv[4];
        // The quad's uv is relative to the sprite, so it is mapped into the sprite's place on the
        // sheet: u = 0.5 in a place from 0.25 to 0.75 becomes 0.5, and u = 0 becomes 0.25.
        for (int i = 0; i < 4; ++i)
            uv[i] = Vector2(placed.uvMin.x + quad.uv[i].x * (placed.uvMax.x - placed.uvMin.x),
                            placed.uvMin.y + quad.uv[i].y * (placed.uvMax.y - placed.uvMin.y));
        return AddQuad(quad.position, uv, quad.color, {placed.texture, -1}, quad.clip);
    }
    if (quad.texture) return AddQuad(quad.position, quad.uv, quad.color, {textures_.Get(*quad.texture).id(), -1}, quad.clip);
    AddQuad(quad.position, quad.uv, quad.color, {white_.id(), -1}, quad.clip);
}

// A sprite the atlas lacks: a loud box with its name, so a missing recipe is seen at once.
void UiRenderer::AddPlaceholder(const UiQuad& quad, const std::string& name) {
    const Vector2 uv[4] = {};
    const Color fill[4] = {kPlaceholderFill, kPlaceholderFill, kPlaceholderFill, kPlaceholderFill};
    AddQuad(quad.position, uv, fill, {white_.id(), -1}, quad.clip);
    // The corners may be in any order or turned, so the label is fitted to their bounding box.
    float minX = quad.position[0].x, maxX = minX, minY = quad.position[0].y, maxY = minY;
    for (const Vector2& p : quad.position) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    UiText label;
    label.text = name;
    // A box 30 high gets a label of size 12; one 100 high would get 40 and is held to 24.
    label.size = std::clamp((maxY - minY) * 0.4f, 6.0f, 24.0f);
    const float width = text_.Width(label.text, DesktopTextMetrics::PixelSize(label.size));
    // Shrinks a name wider than its box in proportion: size 20 and width 100 in a box 50 wide
    // gives size 10. The floor of 4 means a long name can still stick out of a tiny box.
    if (width > maxX - minX && width > 0) label.size = std::max(4.0f, label.size * (maxX - minX) / width);
    // Measured again for centring, since the width at the new pixel size need not follow the
    // proportion exactly.
    const float shown = text_.Width(label.text, DesktopTextMetrics::PixelSize(label.size));
    label.origin = Vector2((minX + maxX - shown) * 0.5f, (minY + maxY) * 0.5f - label.size * 0.3f);
    label.top = label.bottom = Color::white();
    label.clip = quad.clip;
    AddText(label);
}

void UiRenderer::AddText(const UiText& text) {
    if (text.text.empty() || text.size <= 0) return;
    if (text.effect != LabelEffect::None) {
        Color effect = text.effectColor;
        // The effect fades with the text: an effect alpha of 0.5 under a top alpha of 0.5 becomes
        // 0.25. The bottom colour's alpha plays no part.
        effect.a *= text.top.a;
        // The distance's y counts downwards: the default (1, 1) shadow falls right and down.
        const Vector2 d(text.effectDistance.x, -text.effectDistance.y);
        std::vector<Vector2> offsets;
        // Shadow adds one copy and other effects four diagonal ones; Outline8 adds four more along
        // the axes, making nine passes with the text itself. The copies go first so that the text
        // covers them.
        if (text.effect == LabelEffect::Shadow) offsets = {d};
        else offsets = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
        if (text.effect == LabelEffect::Outline8) offsets.insert(offsets.end(), {{d.x, 0}, {-d.x, 0}, {0, d.y}, {0, -d.y}});
        for (const Vector2& offset : offsets) AddTextPass(text, offset, &effect);
    }
    AddTextPass(text, Vector2(0, 0), nullptr);
}

// Adds one copy of the text, shifted by offset. A non-null solid replaces the vertical gradient
// with a single colour.
void UiRenderer::AddTextPass(const UiText& text, Vector2 offset, const Color* solid) {
    const int pixels = DesktopTextMetrics::PixelSize(text.size);
    // Glyphs are shaped at the pixel size PixelSize returns, then stretched to the requested size.
    // If size 13.5 were shaped at 14, the scale would be about 0.96.
    const float scale = text.size / static_cast<float>(pixels);
    const TextLayer::Line& line = text_.Shape(text.text, pixels, text.bold);
    const TextLayer::LineMetrics metrics = text_.Metrics(pixels, text.bold);
    const Vector2 origin = text.origin + offset;
    const float lineTop = origin.y + metrics.ascent * scale;
    // At least 1, so the gradient below never divides by zero.
    const float lineSpan = std::max(1.0f, (metrics.ascent + metrics.descent) * scale);
    const auto colorAt = [&](float y) {
        return solid ? *solid : Mix(text.top, text.bottom, std::clamp((lineTop - y) / lineSpan, 0.0f, 1.0f));
    };
    const float page = static_cast<float>(GlyphAtlas::kPageSize);
    for (const TextLayer::GlyphRun& run : line.runs) {
        // Whole pixels keep the glyphs' coverage sharp.
        const float left = std::round(origin.x + run.x * scale);
        const float top = std::round(origin.y + run.top * scale);
        const float right = left + static_cast<float>(run.rect.width) * scale;
        const float bottom = top - static_cast<float>(run.rect.height) * scale;
        const float u0 = static_cast<float>(run.rect.x) / page, u1 = static_cast<float>(run.rect.x + run.rect.width) / page;
        // Atlas rows count downwards while screen y counts upwards, so the glyph's first row goes
        // with the upper corners.
        const float vTop = static_cast<float>(run.rect.y) / page;
        const float vBottom = static_cast<float>(run.rect.y + run.rect.height) / page;
        const Vector2 position[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
        const Vector2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        const Color top_ = colorAt(top), bottom_ = colorAt(bottom);
        const Color color[4] = {bottom_, top_, top_, bottom_};
        // Names the page by number, not GL id, because its texture may not exist until
        // SyncGlyphPages runs.
        AddQuad(position, uv, color, {0, run.rect.page}, text.clip);
    }
}

void UiRenderer::SyncGlyphPages() {
    GlyphAtlas& atlas = text_.atlas();
    // A new generation makes the old page textures useless. Dropping them sends each page through
    // the full upload below.
    if (glyphGeneration_ != atlas.generation()) {
        glyphPages_.clear();
        glyphGeneration_ = atlas.generation();
    }
    for (int i = 0; i < atlas.pageCount(); ++i) {
        GlyphAtlas::Page& page = atlas.page(i);
        if (i >= static_cast<int>(glyphPages_.size())) {
            glyphPages_.emplace_back(GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, GlTexture::Format::Alpha, page.alpha.data());
        } else {
            // A page that already has a texture sends just its changed rows. The range is then
            // reset so the next camera doesn't send them again.
            glyphPages_[static_cast<size_t>(i)].UploadRows(page.alpha.data(), page.dirtyBegin, page.dirtyEnd);
        }
        page.dirtyBegin = page.dirtyEnd = 0;
    }
}

// Call with vao_ bound, since the index buffer binding belongs to it. The indices depend on the
// quad count alone, so they are rebuilt just when it outgrows them, at least doubling: room for
// 100 and a need for 101 gives 200.
void UiRenderer::EnsureIndices(size_t quads) {
    if (quads <= indexedQuads_) return;
    indexedQuads_ = std::max(quads, indexedQuads_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(indexedQuads_ * 6);
    // Two triangles per quad sharing the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6
    // and 4, 6, 7.
    for (uint32_t q = 0; q < indexedQuads_; ++q)
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void UiRenderer::Submit(const UiCameraDraw& camera, int screenWidth, int screenHeight) {
    if (batches_.empty()) return;
    glBindVertexArray(vao_);
    EnsureIndices(vertices_.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);

    glViewport(0, 0, screenWidth, screenHeight);
    // List order alone decides what covers what, and a mirrored quad must still show, so depth
    // test and culling are off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over 0.5 gives 0.75, and
    // drawing over an opaque target leaves it at 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    program_.Use();
    glUniform2f(screenUniform_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glActiveTexture(GL_TEXTURE0);

    for (const Batch& batch : batches_) {
        // A clip index outside the list, such as a negative one, falls back to the camera's
        // viewport.
        const Rect clip = batch.clip >= 0 && batch.clip < static_cast<int>(camera.clips.size())
                              ? camera.clips[static_cast<size_t>(batch.clip)]
                              : camera.viewport;
        // Rounds outwards so that partly covered edge pixels are kept: 10.4 to 20.2 becomes 10 to
        // 21. Empty clips are skipped, as glScissor rejects negative sizes.
        const int x0 = static_cast<int>(std::floor(clip.xMin())), y0 = static_cast<int>(std::floor(clip.yMin()));
        const int x1 = static_cast<int>(std::ceil(clip.xMax())), y1 = static_cast<int>(std::ceil(clip.yMax()));
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        const unsigned texture = batch.texture.glyphPage >= 0 ? glyphPages_[static_cast<size_t>(batch.texture.glyphPage)].id()
                                                              : batch.texture.gl;
        glBindTexture(GL_TEXTURE_2D, texture);
        // The last argument is a byte offset into the index buffer: a batch starting at quad 3
        // begins at index 18, byte 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
