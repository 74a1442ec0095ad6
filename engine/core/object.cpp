#include "engine/core/object.h"

#include "engine/core/log.h"

#include <string>
#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null handle
    std::vector<uint32_t> freeSlots;
    int live = 0;

    ObjectId Add(Object* object) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        ++live;
        return ObjectId{index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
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

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() { Table().Remove(id_); }

namespace detail {

Object* LookupObject(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int LiveObjectCount() { return Table().live; }

void NullPtrAccess(const char* typeName) {
    Log::Error(std::string("null handle dereferenced: ") + typeName);
    std::abort();
}

}  // namespace detail
}  // namespace engine
