// The broad phase of the trigger pass: the triggers' bounds sorted into a uniform grid, so that
// each collider is tested only against the triggers in the cells it covers. Rebuilt each fixed
// step; holds no pointers, only the caller's trigger indices.
#pragma once

#include "engine/math/bounds.h"

#include <algorithm>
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
    // triggers whose bounds overlap it). It changes nothing: several threads may query at once.
    template <class Visit>
    void Query(const Bounds& box, Visit&& visit) const {
        int lo[3], hi[3];
        if (!CellRange(box, lo, hi)) {  // the box covers too many cells: try every trigger
            for (int index : items_) visit(index);
            return;
        }
        if (!table_.empty())
            for (int x = lo[0]; x <= hi[0]; ++x)
                for (int y = lo[1]; y <= hi[1]; ++y)
                    for (int z = lo[2]; z <= hi[2]; ++z)
                        if (const Slot* slot = FindCell(CellKey(x, y, z)))
                            for (uint32_t i = slot->begin; i < slot->end; ++i) {
                                // A trigger in several of the box's cells is met in the first of them.
                                const uint32_t item = entries_[i].item;
                                const Cell& first = firstCells_[item];
                                if (x == std::max(first.x, lo[0]) && y == std::max(first.y, lo[1]) &&
                                    z == std::max(first.z, lo[2]))
                                    visit(items_[item]);
                            }
        for (uint32_t item : large_) visit(items_[item]);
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
    struct Cell {
        int x, y, z;
    };
    static constexpr uint64_t kEmpty = ~0ull;
    static constexpr int kMaxCellsPerItem = 64;

    bool CellRange(const Bounds& box, int lo[3], int hi[3]) const;
    const Slot* FindCell(uint64_t cell) const;
    static uint64_t CellKey(int x, int y, int z);

    float cellSize_ = 4.0f;
    std::vector<int> items_;          // the caller's index of each trigger
    std::vector<Cell> firstCells_;    // by item: the lowest cell it covers
    std::vector<uint32_t> large_;     // triggers too big for the grid
    std::vector<Entry> entries_;      // sorted by cell
    std::vector<Slot> table_;         // open addressing over the occupied cells
};

}  // namespace engine
