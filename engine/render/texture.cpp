#include "engine/render/texture.h"

#include "engine/core/type_info.h"
#include "engine/io/resources.h"

#include <stb_image.h>

#include <memory>
#include <string>

namespace engine {

std::unique_ptr<Object> Texture2D::LoadFile(const ResourceFile& file) {
    std::string bytes = ReadFileBytes(file.file, file.displayName);
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) throw LoadError(file.displayName + ": not a readable image (" + stbi_failure_reason() + ")");
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_unique<Texture2D>(w, h, std::move(pixels));
}

}  // namespace engine
