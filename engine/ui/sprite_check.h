// The sprite check: every sprite name a scene or template file sets (on sprites and buttons,
// nested template overrides included) that the atlas lacks.
#pragma once

#include "engine/ui/ui_atlas.h"

#include <string>
#include <vector>

namespace engine {

struct SpriteUse {
    std::string sprite;
    std::string where;  // "Scenes/Lobby.json: UI Root/Tab/Icon: UISprite.spriteName"
};

// Looks through Scenes/ and Prefabs/ of every resource root.
std::vector<SpriteUse> FindMissingSprites(const UIAtlas& atlas);

}  // namespace engine
