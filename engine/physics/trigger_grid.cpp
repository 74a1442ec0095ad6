/*
 * Sorts trigger bounds into uniform grid cells and finds the triggers of a cell through a hash
 * table. Build() makes one entry per trigger and covered cell, sorts the entries by cell, and
 * stores each run of equal cells as a begin-end range in the table. Triggers that CellRange()
 * refuses go to a separate list instead.
 */
#include "engine/physics/trigger_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The table index is taken from the low bits, where CellKey() keeps only z; the shifts fold the
// bits of x and y down into them.
uint64_t Mix(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return key;
}
}  // namespace

// Packs 21 bits per axis, negatives included. CellRange() holds coordinates within a million
// either way, so they fit without wrapping, and the unused top bit keeps a key from equalling
// kEmpty.
uint64_t TriggerGrid::CellKey(int x, int y, int z) {
    constexpr uint64_t kMask = (1u << 21) - 1;
    return ((static_cast<uint64_t>(x) & kMask) << 42) | ((static_cast<uint64_t>(y) & kMask) << 21) |
           (static_cast<uint64_t>(z) & kMask);
}

// With cells of 4, an axis from -1 to 5 covers cells -1 to 1, three in all. A box of 4 by 4 by 4
// cells is accepted, one of 5 by 4 by 4 is refused.
bool TriggerGrid::CellRange(const Bounds& box, int lo[3], int hi[3]) const {
    const Vector3 min = box.min(), max = box.max();
    const float mins[3] = {min.x, min.y, min.z}, maxs[3] = {max.x, max.y, max.z};
    long long cells = 1;
    for (int i = 0; i < 3; ++i) {
        const float a = std::floor(mins[i] / cellSize_), b = std::floor(maxs[i] / cellSize_);
        // Far out or not a number: leave it to the all-triggers path.
        if (!(a > -1e6f && b < 1e6f)) return false;
        lo[i] = static_cast<int>(a);
        hi[i] = static_cast<int>(b);
        cells *= hi[i] - lo[i] + 1;
    }
    return cells <= kMaxCellsPerItem;
}

// Needs a table that is not empty and whose size is a power of two. Probing ends because Build()
// leaves at least half the slots empty.
const TriggerGrid::Slot* TriggerGrid::FindCell(uint64_t cell) const {
    const size_t mask = table_.size() - 1;
    for (size_t i = Mix(cell) & mask;; i = (i + 1) & mask) {
        const Slot& slot = table_[i];
        if (slot.cell == cell) return &slot;
        if (slot.cell == kEmpty) return nullptr;
    }
}

void TriggerGrid::Build(const std::vector<Item>& triggers) {
    items_.clear();
    large_.clear();
    entries_.clear();
    // Cells about as large as a typical trigger keep each one in a few cells.
    float sizeSum = 0;
    for (const Item& t : triggers) {
        const Vector3 s = t.bounds.size();
        sizeSum += std::max({s.x, s.y, s.z});
    }
    // The average of the largest sides: sides of 2, 2 and 8 give cells of 4.
    cellSize_ = triggers.empty() ? 4.0f : std::clamp(sizeSum / static_cast<float>(triggers.size()), 0.5f, 256.0f);

    int lo[3], hi[3];
    for (const Item& t : triggers) {
        const auto item = static_cast<uint32_t>(items_.size());
        items_.push_back(t.index);
        if (!CellRange(t.bounds, lo, hi)) {
            large_.push_back(item);
            continue;
        }
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z) entries_.push_back({CellKey(x, y, z), item});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.cell < b.cell; });

    size_t cells = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (i == 0 || entries_[i].cell != entries_[i - 1].cell) ++cells;
    // Twenty occupied cells grow the table from 16 to 64 slots.
    size_t capacity = 16;
    while (capacity < cells * 2) capacity *= 2;
    table_.assign(cells ? capacity : 0, Slot{});
    for (uint32_t begin = 0; begin < entries_.size();) {
        uint32_t end = begin;
        while (end < entries_.size() && entries_[end].cell == entries_[begin].cell) ++end;
        const size_t mask = table_.size() - 1;
        size_t i = Mix(entries_[begin].cell) & mask;
        while (table_[i].cell != kEmpty) i = (i + 1) & mask;
        table_[i] = Slot{entries_[begin].cell, begin, end};
        begin = end;
    }
    // Query() raises the stamp before it compares, so zero means not yet visited.
    seen_.assign(items_.size(), 0);
    stamp_ = 0;
}

}  // namespace engine
