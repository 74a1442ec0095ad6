// The argument of a call by name: SendMessage, button click lists, animation events, Invoke.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <string>
#include <typeindex>
#include <variant>

namespace engine {

class GameObject;

// A game record passed by name-bound calls (a data row, say). Non-owning: the record must
// outlive the call, which runs at once.
struct RecordRef {
    void* pointer = nullptr;
    std::type_index type = typeid(void);
    friend bool operator==(const RecordRef& a, const RecordRef& b) { return a.pointer == b.pointer; }
};

class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Ptr<GameObject>, RecordRef>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vector2 v) : v_(v) {}
    Value(Vector3 v) : v_(v) {}
    Value(GameObject* v);
    Value(Ptr<GameObject> v) : v_(v) {}

    template <class T>
    static Value Record(T* record) {
        Value v;
        v.v_ = RecordRef{const_cast<std::remove_const_t<T>*>(record), typeid(std::remove_const_t<T>)};
        return v;
    }

    bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T>
    bool Is() const { return std::holds_alternative<T>(v_); }
    template <class T>
    const T* TryGet() const { return std::get_if<T>(&v_); }

    GameObject* AsGameObject() const;
    template <class T>
    T* AsRecord() const {
        const RecordRef* r = std::get_if<RecordRef>(&v_);
        return r && r->type == typeid(T) ? static_cast<T*>(r->pointer) : nullptr;
    }

    // The kind held, for messages: "none", "bool", "int", "float", "string", "Vector2",
    // "Vector3", "GameObject", "record".
    const char* KindName() const;
    std::string ToString() const;

    const Storage& storage() const { return v_; }
    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

private:
    Storage v_;
};

}  // namespace engine
