/*
 * Gives each Object a slot in one table for as long as it lives, which is what lets handles notice
 * that their object is gone. The constructor takes a slot and the destructor gives it back with a
 * new generation. Handles look objects up through a published pointer to the slot array, so the
 * table must republish it whenever the array may have moved. There is no lock here.
 */
#include "engine/core/object.h"

#include "engine/core/log.h"
#include "engine/core/object_memory.h"
#include "engine/core/type_info.h"

#include <string>
#include <vector>

namespace engine {

namespace {
using detail::ObjectSlot;

struct ObjectTable {
    std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 stays empty: the null handle
    std::vector<uint32_t> freeSlots;
    int live = 0;

    ObjectTable() { Publish(); }

    ObjectId Add(Object* object) {
        uint32_t index;
        // The slot freed last is reused first; its generation was already raised in Remove, so old
        // handles to it do not match the new object.
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(ObjectSlot{});
            // push_back may have reallocated the slots, and the published count must also cover
            // the new index.
            Publish();
        }
        slots[index].object = object;
        ++live;
        return ObjectId{index, slots[index].generation};
    }

    // Handles read the slots inline; they see the storage wherever it moved.
    void Publish() { detail::gObjectSlots = detail::ObjectSlots{slots.data(), static_cast<uint32_t>(slots.size())}; }

    void Remove(ObjectId id) {
        ObjectSlot& slot = slots[id.index];
        slot.object = nullptr;
        // For example, a handle {5, 1} stops matching once slot 5 moves to generation 2, even
        // after another object takes the slot.
        ++slot.generation;
        freeSlots.push_back(id.index);
        --live;
    }
};

// Never destroyed: assets cached in other statics are freed at exit and still unregister here.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}
}  // namespace

void* Object::operator new(std::size_t size) { return detail::AllocateObjectMemory(size, alignof(std::max_align_t)); }

void* Object::operator new(std::size_t size, std::align_val_t alignment) {
    return detail::AllocateObjectMemory(size, static_cast<std::size_t>(alignment));
}

// The size must be the one given to operator new, since it selects the free list; the virtual
// destructor makes deletion through a base pointer pass the real size.
void Object::operator delete(void* block, std::size_t size) {
    detail::FreeObjectMemory(block, size, alignof(std::max_align_t));
}

void Object::operator delete(void* block, std::size_t size, std::align_val_t alignment) {
    detail::FreeObjectMemory(block, size, static_cast<std::size_t>(alignment));
}

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() { Table().Remove(id_); }

namespace detail {

int LiveObjectCount() { return Table().live; }

void NullPtrAccess(const std::type_info& type) {
    Log::Error("null handle dereferenced: " + TypeRegistry::NameOf(type));
    std::abort();
}

}  // namespace detail
}  // namespace engine
