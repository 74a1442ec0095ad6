/*
 * Finds a path's object through UiDriver and returns its screen point, or empty without a world or
 * object.
 */
#include "engine/backend/sdl/key_target.h"

#include "engine/core/world.h"
#include "engine/ui/ui_driver.h"

namespace engine {

std::optional<Vector2> KeyTargetPoint(const std::string& path) {
    if (!World::Current()) return std::nullopt;
    const GameObject* object = UiDriver::FindObject(path);
    if (!object) return std::nullopt;
    return UiDriver::ScreenPointOf(*object);
}

}  // namespace engine
