// Identity of engine objects (game objects, components, assets) and the handles that outlive them.
//
// Every Object has a slot in one table; Ptr<T> is slot index plus generation, so a handle to a
// destroyed object reads null instead of dangling. Keep Ptr across frames, never raw pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live object
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    int GetInstanceID() const { return static_cast<int>(id_.index); }

    // Engine objects live in their own memory (object_memory.h).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment);

    // True from the moment Destroy is called on this object (it leaves queries at once) until it
    // is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    void MarkDestroying() { destroying_ = true; }

private:
    friend class Destruction;
    friend class GameObject;  // a component added to a dying object dies with it
    ObjectId id_;
    bool destroying_ = false;
};

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The table's slots, read inline by every handle; object.cpp owns and grows them, never frees them.
struct ObjectSlots {
    const ObjectSlot* data = nullptr;
    uint32_t count = 0;
};
inline ObjectSlots gObjectSlots;

inline Object* LookupObject(ObjectId id) {
    if (id.index >= gObjectSlots.count) return nullptr;
    const ObjectSlot& slot = gObjectSlots.data[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int LiveObjectCount();
[[noreturn]] void NullPtrAccess(const std::type_info& type);
}  // namespace detail

template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ptr(const Ptr<U>& other) : Ptr(other.get()) {}

    T* get() const {
        if (id_.index == 0) return nullptr;
        return static_cast<T*>(detail::LookupObject(id_));
    }
    T* operator->() const {
        T* p = get();
        if (!p) detail::NullPtrAccess(typeid(T));
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    // Two handles are equal when they reach the same live object; dead handles equal null.
    template <class U>
    bool operator==(const Ptr<U>& other) const { return liveObject() == other.liveObject(); }
    bool operator==(std::nullptr_t) const { return liveObject() == nullptr; }
    // Templated so that a raw pointer matches exactly (no reversed or converted candidate ties).
    template <class U>
        requires std::is_convertible_v<U*, const T*>
    bool operator==(U* other) const { return get() == other; }
    const Object* liveObject() const { return id_.index == 0 ? nullptr : detail::LookupObject(id_); }

private:
    ObjectId id_;
};

// A handle of a base type narrowed to a derived type; null when it holds something else.
template <class To, class From>
Ptr<To> PtrCast(const Ptr<From>& from) {
    return Ptr<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine
