// A texture: RGBA pixels read from a PNG resource ("Graphics/Materials/number_7"), or a render
// texture that a camera draws into (render_texture.h). Materials and UI textures refer to it; the
// backend uploads it to the GPU.
#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ResourceFile;

class Texture2D : public Object {
public:
    // Reads the asset from its file; engine::RegisterComponents() registers it as the loader.
    static std::unique_ptr<Object> LoadFile(const ResourceFile& file);
    // A picture from encoded bytes (PNG, JPEG); null when they are not one, or (with maxSide above
    // 0) when it is wider or taller than maxSide, `why` saying so.
    static std::unique_ptr<Texture2D> Decode(std::span<const uint8_t> encoded, std::string* why = nullptr, int maxSide = 0);
    Texture2D(int width, int height, std::vector<uint8_t> rgba)
        : width_(width), height_(height), pixels_(std::move(rgba)) {}

    int width() const { return width_; }
    // A render texture: its pixels live on the GPU only, drawn by the camera that targets it.
    bool isRenderTarget() const { return renderTarget_; }
    int height() const { return height_; }
    // Top row first, 4 bytes a pixel, as the file stores them.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped when the pixels change, so the backend re-uploads.
    uint32_t version() const { return version_; }
    void SetPixels(std::vector<uint8_t> rgba) {
        pixels_ = std::move(rgba);
        ++version_;
    }

protected:
    struct RenderTargetTag {};
    Texture2D(int width, int height, RenderTargetTag) : width_(width), height_(height), renderTarget_(true) {}

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
    bool renderTarget_ = false;
};

}  // namespace engine
