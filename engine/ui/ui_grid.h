// Lays its children out in cells, left to right then down (or top to bottom then right), in
// tree order or by object name. Works on any transforms, UI or not. Children being destroyed
// and (with hideInactive) hidden ones take no cell.
#pragma once

#include "engine/core/behaviour.h"

#include <functional>

namespace engine {

ENGINE_ENUM(UIGridArrangement, Horizontal, Vertical)
ENGINE_ENUM(UIGridSorting, None, Alphabetic)

class UIGrid : public Behaviour {
public:
    UIGridArrangement arrangement = UIGridArrangement::Horizontal;
    UIGridSorting sorting = UIGridSorting::None;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;  // 0: one line
    bool hideInactive = true;
    bool repositionNow = false;  // repositions late in the frame
    std::function<void()> onReposition;

    // Places the children now.
    void Reposition();
    // The children that take a cell, in cell order.
    std::vector<Transform*> GetChildList() const;

    static void Describe(TypeInfo<UIGrid>& t) {
        t.Field("arrangement", &UIGrid::arrangement)
            .Field("sorting", &UIGrid::sorting)
            .Field("cellWidth", &UIGrid::cellWidth)
            .Field("cellHeight", &UIGrid::cellHeight)
            .Field("maxPerLine", &UIGrid::maxPerLine)
            .Field("hideInactive", &UIGrid::hideInactive)
            .Method("Reposition", &UIGrid::Reposition);
    }

protected:
    void Start() override { Reposition(); }
    void LateUpdate() override;
};

}  // namespace engine
