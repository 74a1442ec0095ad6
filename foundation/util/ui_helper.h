// Helpers for the UI toolkit: restarting, stopping and reversing the tweeners of an object (and
// of its descendants), rebinding a button's click handler, grids, and a point mapped from the
// battle's world camera to its UI camera.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_tweener.h"

namespace game {

class UIHelper {
public:
    // Enabled, back at its start and playing forwards (or backwards from its end).
    static void Restart(engine::UITweener& tween, bool forward);

    // Every tweener of the object, and with `isChild` of its descendants; a missing object is
    // left alone.
    static void ResetForwardTweener(engine::GameObject* tweenerObjectRoot, bool isChild);
    static void ResetStopTweener(engine::GameObject* tweenerObjectRoot, bool isChild);
    // Plays backwards from where each tweener stands.
    static void ResetReverseTweener(engine::GameObject* tweenerObjectRoot, bool isChild);
    static void IsPlayingTweener(engine::GameObject* tweenerObjectRoot, bool isChild);

    // Removes `handlerToRemove` (an id from an earlier call, 0 for none) from the button's click
    // list, then adds one that calls `method` of `target` with `value`; returns its id.
    static std::uint64_t SetClickEventDelegate(engine::GameObject* target, engine::UIButton& button, std::string method,
                                               engine::Value value, std::uint64_t handlerToRemove);

    static engine::Color ColorPercentFromBinary(float r, float g, float b, float a);
    // Through the cameras tagged "BattleBackUserCamera" and "BattleMainUICamera"; nothing when
    // either is missing.
    static std::optional<engine::Vector3> GetPositionToUIViewPort(engine::Vector3 worldPosition);
    // Destroys every child of the grid; they leave its child list at once.
    static void RemoveAllObjectFromGrid(engine::UIGrid& targetGrid);
    // The colour of the sprite of each grid child's child "BG".
    static void ChangeColorButtonsFromGrid(engine::UIGrid& targetGrid, engine::Color color);

private:
    static std::vector<engine::UITweener*> Tweeners(engine::GameObject& root, bool isChild);
};

}  // namespace game
