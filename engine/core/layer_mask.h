// The 32 object layers, their names, and masks of them for rays and cameras.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

    // -1 for a name no layer has. Built in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
    // "Water" 4, "UI" 5; a game names the others with SetLayerName.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
