// The broad phase of the trigger pass: the triggers' bounds sorted into a uniform grid, so that
// each collider is tested only against the triggers in the cells it covers. Rebuilt each fixed
// step; holds no pointers, only the caller's trigger indices.
#pragma once

#include "engine/math/bounds.h"

#include <cstdint>
#include <vector>

namespace engine {

class TriggerGrid {
public:
    struct Item {
        int index;  // the caller's id of the trigger
        Bounds bounds;
    };

    void Build(const std::vector<Item>& triggers);

    // Calls visit(index) once for each trigger whose cells meet the box (a superset of the
    // triggers whose bounds overlap it).
    template <class Visit>
    void Query(const Bounds& box, Visit&& visit) {
        ++stamp_;
        if (ForEachCell(box, [&](uint32_t begin, uint32_t end) {
                for (uint32_t i = begin; i < end; ++i) VisitOnce(entries_[i].item, visit);
            })) {
            for (uint32_t item : large_) VisitOnce(item, visit);
            return;
        }
        // The box covers too many cells: try every trigger.
        for (uint32_t item = 0; item < items_.size(); ++item) VisitOnce(item, visit);
    }

    float cellSize() const { return cellSize_; }

private:
    struct Entry {
        uint64_t cell;
        uint32_t item;
    };
    struct Slot {
        uint64_t cell = kEmpty;
        uint32_t begin = 0, end = 0;
    };
    static constexpr uint64_t kEmpty = ~0ull;
    static constexpr int kMaxCellsPerItem = 64;

    template <class Visit>
    void VisitOnce(uint32_t item, Visit& visit) {
        if (seen_[item] == stamp_) return;
        seen_[item] = stamp_;
        visit(items_[item]);
    }
    // Calls found(begin, end) for each occupied cell the box covers; false when it covers too many.
    template <class Found>
    bool ForEachCell(const Bounds& box, Found&& found) const;
    bool CellRange(const Bounds& box, int lo[3], int hi[3]) const;
    const Slot* FindCell(uint64_t cell) const;
    static uint64_t CellKey(int x, int y, int z);

    float cellSize_ = 4.0f;
    std::vector<int> items_;          // the caller's index of each trigger
    std::vector<uint32_t> large_;     // triggers too big for the grid
    std::vector<Entry> entries_;      // sorted by cell
    std::vector<Slot> table_;         // open addressing over the occupied cells
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
};

template <class Found>
bool TriggerGrid::ForEachCell(const Bounds& box, Found&& found) const {
    int lo[3], hi[3];
    if (!CellRange(box, lo, hi)) return false;
    if (table_.empty()) return true;
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z)
                if (const Slot* slot = FindCell(CellKey(x, y, z))) found(slot->begin, slot->end);
    return true;
}

}  // namespace engine
