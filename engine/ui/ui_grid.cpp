/*
 * Filters and optionally sorts the children, then gives each a cell counted from the grid's
 * origin. Reposition runs at once when called, while setting repositionNow leaves the work to
 * LateUpdate.
 */
#include "engine/ui/ui_grid.h"

#include <algorithm>

namespace engine {

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* child : transform().children()) {
        const GameObject& go = child->gameObject();
        if (go.IsDestroying() || (hideInactive && !go.activeSelf())) continue;
        list.push_back(child);
    }
    // Equal names keep tree order. Names compare as text, so "Item10" comes before "Item2".
    if (sorting == UIGridSorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(),
                         [](const Transform* a, const Transform* b) { return a->name() < b->name(); });
    return list;
}

void UIGrid::Reposition() {
    // Cleared first, so a callback that sets it again gets another pass.
    repositionNow = false;
    int along = 0, across = 0;
    for (Transform* child : GetChildList()) {
        const float z = child->localPosition().z;
        if (arrangement == UIGridArrangement::Horizontal)
            child->SetLocalPosition({cellWidth * static_cast<float>(along), -cellHeight * static_cast<float>(across), z});
        else
            child->SetLocalPosition({cellWidth * static_cast<float>(across), -cellHeight * static_cast<float>(along), z});
        // With maxPerLine 3, the fourth child starts at along 0, across 1.
        if (++along >= maxPerLine && maxPerLine > 0) {
            along = 0;
            ++across;
        }
    }
    // Runs a copy, so the callback may replace onReposition.
    if (auto callback = onReposition) callback();
}

void UIGrid::LateUpdate() {
    if (repositionNow) Reposition();
}

}  // namespace engine
