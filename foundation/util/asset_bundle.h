// A downloaded resource file: the bundle signature and then the bytes of its one main asset,
// which opens as a text asset.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/io/resources.h"

namespace game {

class AssetBundle {
public:
    static constexpr std::string_view kSignature = "BarricadeBundle\n";

    // Null when the bytes are not a bundle.
    static std::unique_ptr<engine::TextAsset> LoadMainAsset(std::span<const std::uint8_t> bytes) {
        if (bytes.size() < kSignature.size() || std::string_view(reinterpret_cast<const char*>(bytes.data()), kSignature.size()) != kSignature)
            return nullptr;
        return std::make_unique<engine::TextAsset>(std::string(bytes.begin() + kSignature.size(), bytes.end()));
    }
};

}  // namespace game
