/*
 * Turns encoded image bytes into RGBA textures with stb_image. LoadFile reads a resource and hands
 * it to Decode without a size limit; Decode reports failure by null and a reason, which LoadFile
 * turns into a LoadError.
 */
#include "engine/render/texture.h"

#include "engine/core/type_info.h"
#include "engine/io/resources.h"

#include <stb_image.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

std::unique_ptr<Object> Texture2D::LoadFile(const ResourceFile& file) {
    std::string bytes = ReadFileBytes(file.file, file.displayName);
    std::string why;
    std::unique_ptr<Texture2D> texture =
        Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &why);
    if (!texture) throw LoadError(file.displayName + ": not a readable image (" + why + ")");
    return texture;
}

std::unique_ptr<Texture2D> Texture2D::Decode(std::span<const uint8_t> encoded, std::string* why, int maxSide) {
    // A header that cannot be measured is not refused here; the full decode below then gives the
    // reason.
    int w = 0, h = 0, channels = 0;
    // Measured before it is unpacked, so that a small file cannot stand for a huge picture.
    if (maxSide > 0 && encoded.size() <= static_cast<size_t>(INT32_MAX) &&
        stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels) &&
        (w > maxSide || h > maxSide)) {
        if (why) *why = std::to_string(w) + " x " + std::to_string(h) + " pixels, above " + std::to_string(maxSide) + " a side";
        return nullptr;
    }
    // stb_image takes the length as an int, so longer input is refused before the cast. The final
    // 4 asks for RGBA whatever the file's own channel count.
    stbi_uc* data = encoded.size() > static_cast<size_t>(INT32_MAX)
                        ? nullptr
                        : stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
    if (!data) {
        if (why) *why = encoded.size() > static_cast<size_t>(INT32_MAX) ? "too large" : stbi_failure_reason();
        return nullptr;
    }
    // Widening `w` first makes the whole product size_t; 2 x 3 pixels give 24 bytes. The copy lets
    // stb_image's buffer be freed at once.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_unique<Texture2D>(w, h, std::move(pixels));
}

}  // namespace engine
