// The live members of a subsystem (the enabled renderers, the playing clip players...), with
// constant-time add and remove: each member keeps its own place in the list. Members join in
// OnEnable and leave in OnDisable, so the list never holds a disabled or destroyed one.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ComponentList {
public:
    // `slot` is the member's own record of its place; -1 while it is not listed.
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(entries_.size());
        entries_.push_back(Entry{item, &slot});
    }
    // Order is not kept: the last member takes the place of the one that leaves.
    void Remove(int& slot) {
        if (slot < 0) return;
        const size_t index = static_cast<size_t>(slot);
        entries_[index] = entries_.back();
        *entries_[index].slot = slot;
        entries_.pop_back();
        slot = -1;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    T* operator[](size_t index) const { return entries_[index].item; }

    template <class F>
    void ForEach(F&& visit) const {
        for (const Entry& e : entries_) visit(*e.item);
    }

private:
    struct Entry {
        T* item;
        int* slot;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
