// The type registry: each component type describes its fields (what a scene or template file
// may set) and its callable methods (what a button, an animation event or a message may call by
// name) once, next to the class:
//
//   static void Describe(engine::TypeInfo<Spinner>& t) {
//       t.Field("degreesPerSecond", &Spinner::degreesPerSecond).Method("Reverse", &Spinner::Reverse);
//   }
//
// and its layer's registration call lists it under the name files give it, one line a type:
//
//   engine::RegisterComponent<Spinner>("Spinner");   // in the layer's <layer>_components.cpp
//
// Defaults come only from member initialisers. Plain structs used as field values describe
// themselves the same way and need no registration.
#pragma once

#include "engine/core/value.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class LoadContext;
class CloneContext;

using Json = nlohmann::json;

// A scene, template or data file that cannot be loaded; the message names the file, the object
// path and the key.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Update phases a type takes part in; found from the hooks the class overrides.
enum HookBits : uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
};

// `self` is the object as `Component*` for component types and as the struct itself otherwise.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, LoadContext& ctx)> read;
    std::function<void(const void* src, void* dst, CloneContext& ctx)> copy;
    std::function<Json(const void* self)> write;
};

struct MethodInfo {
    std::string name;
    // Returns "" on success, else why the argument did not fit.
    std::function<std::string(void* self, const Value& arg)> call;
};

struct TypeDescriptor {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types and structs
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    uint32_t hooks = 0;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

class TypeRegistry {
public:
    // The entry of `type` under the name files give it, to be filled in; null when the type is
    // registered under that name already. A name taken by another type, or a type registered
    // under two names, stops the program: scene files would be ambiguous.
    static TypeDescriptor* Claim(std::string_view name, std::type_index type);
    // An entry for a type used from code only (tests, helpers): it runs its hooks, files cannot
    // name it, and it is named by its class name without namespaces. Registering the type later
    // fills it in.
    static TypeDescriptor& AddUnnamed(std::type_index type);
    static const TypeDescriptor* Find(std::string_view name);
    static const TypeDescriptor* Find(std::type_index type);
    template <class T>
    static const TypeDescriptor* Of() { return Find(typeid(T)); }
    // How every message names a type: as scene files write it ("UILabel"); a type never
    // registered by its class name without namespaces.
    static std::string NameOf(std::type_index type);
    template <class T>
    static std::string NameOf() { return NameOf(typeid(T)); }
    static std::vector<const TypeDescriptor*> All();
};

template <class M>
struct FieldCodec;  // Read / Copy / Write of one member type; see field_codec.h

template <class T>
class TypeInfo;

namespace detail {

template <class T>
concept Describable = requires(TypeInfo<T>& t) { T::Describe(t); };

template <class A>
using ArgType = std::remove_cvref_t<A>;

// Converts a call argument; returns false when the value does not fit A.
template <class A>
bool ConvertArgument(const Value& v, A& out) {
    if constexpr (std::is_same_v<A, Value>) {
        out = v;
        return true;
    } else if constexpr (std::is_same_v<A, bool>) {
        if (const bool* b = v.TryGet<bool>()) return out = *b, true;
        return false;
    } else if constexpr (std::is_same_v<A, int>) {
        if (const int* i = v.TryGet<int>()) return out = *i, true;
        return false;
    } else if constexpr (std::is_floating_point_v<A>) {
        if (const float* f = v.TryGet<float>()) return out = static_cast<A>(*f), true;
        if (const int* i = v.TryGet<int>()) return out = static_cast<A>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (const std::string* s = v.TryGet<std::string>()) return out = *s, true;
        return false;
    } else if constexpr (std::is_same_v<A, Vector2> || std::is_same_v<A, Vector3>) {
        if (const A* p = v.TryGet<A>()) return out = *p, true;
        return false;
    } else if constexpr (std::is_same_v<A, GameObject*> || std::is_same_v<A, Ptr<GameObject>>) {
        if (!v.IsNone() && !v.Is<Ptr<GameObject>>()) return false;
        out = v.AsGameObject();
        return true;
    } else if constexpr (std::is_pointer_v<A>) {
        if (v.IsNone()) return out = nullptr, true;
        out = v.AsRecord<std::remove_const_t<std::remove_pointer_t<A>>>();
        return out != nullptr;
    } else {
        static_assert(sizeof(A) == 0, "unsupported argument type for a method called by name");
    }
}

std::string ArgumentMismatch(const Value& v, const char* expected);

template <class T>
inline T* SelfAs(void* self) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(static_cast<Component*>(self));
    else
        return static_cast<T*>(self);
}
template <class T>
inline const T* SelfAs(const void* self) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<const T*>(static_cast<const Component*>(self));
    else
        return static_cast<const T*>(self);
}

template <class A>
constexpr const char* ArgumentKind() {
    using B = ArgType<A>;
    if constexpr (std::is_same_v<B, bool>) return "bool";
    else if constexpr (std::is_same_v<B, int>) return "int";
    else if constexpr (std::is_floating_point_v<B>) return "float";
    else if constexpr (std::is_same_v<B, std::string>) return "string";
    else if constexpr (std::is_same_v<B, Vector2>) return "Vector2";
    else if constexpr (std::is_same_v<B, Vector3>) return "Vector3";
    else return "object";
}

}  // namespace detail

template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDescriptor& descriptor) : d_(descriptor) {}

    // A field of T or of one of its bases.
    template <class M, class C>
        requires std::is_base_of_v<C, T> || std::is_same_v<C, T>
    TypeInfo& Field(const char* name, M C::*member) {
        d_.fields.push_back(FieldInfo{
            name,
            [member](void* self, const Json& value, LoadContext& ctx) {
                FieldCodec<M>::Read(value, detail::SelfAs<T>(self)->*member, ctx);
            },
            [member](const void* src, void* dst, CloneContext& ctx) {
                FieldCodec<M>::Copy(detail::SelfAs<T>(src)->*member, detail::SelfAs<T>(dst)->*member, ctx);
            },
            [member](const void* self) { return FieldCodec<M>::Write(detail::SelfAs<T>(self)->*member); },
        });
        return *this;
    }

    // A method callable by name with no argument or one argument (bool, int, float, string,
    // Vector2, Vector3, GameObject*, Value, or a record pointer). The return value is dropped.
    template <class R, class C, class... A>
        requires(sizeof...(A) <= 1) && (std::is_base_of_v<C, T> || std::is_same_v<C, T>)
    TypeInfo& Method(const char* name, R (C::*fn)(A...)) {
        d_.methods.push_back(MethodInfo{name, [fn](void* self, const Value& arg) -> std::string {
                                            return Call(detail::SelfAs<T>(self), fn, arg);
                                        }});
        return *this;
    }

    // Takes over the fields and methods that a base class describes.
    template <class B>
        requires std::is_base_of_v<B, T>
    TypeInfo& Inherit() {
        TypeInfo<B> base(d_);
        B::Describe(base);
        return *this;
    }

private:
    template <class Obj, class R, class C>
    static std::string Call(Obj* self, R (C::*fn)(), const Value&) {
        (self->*fn)();
        return {};
    }
    template <class Obj, class R, class C, class A>
    static std::string Call(Obj* self, R (C::*fn)(A), const Value& arg) {
        detail::ArgType<A> converted{};
        if (!detail::ConvertArgument(arg, converted))
            return detail::ArgumentMismatch(arg, detail::ArgumentKind<A>());
        (self->*fn)(converted);
        return {};
    }

    TypeDescriptor& d_;
};

// The field table of a plain struct, built once on first use.
template <class S>
const TypeDescriptor& StructDescriptor() {
    static const TypeDescriptor descriptor = [] {
        TypeDescriptor d;
        d.type = typeid(S);
        TypeInfo<S> t(d);
        S::Describe(t);
        return d;
    }();
    return descriptor;
}

namespace detail {

template <class T>
uint32_t DetectHooks();

// "type" and "enabled" are keys of every component entry in a file; a field may not take them.
void CheckReservedFieldNames(const TypeDescriptor& descriptor);

}  // namespace detail

// Registers a component type under the name scene and template files give it. Idempotent.
template <class T>
void RegisterComponent(std::string_view name) {
    TypeDescriptor* d = TypeRegistry::Claim(name, typeid(T));
    if (!d) return;
    d->isComponent = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        d->create = [] { return std::unique_ptr<Component>(new T()); };
    d->hooks = detail::DetectHooks<T>();
    if constexpr (detail::Describable<T>) {
        TypeInfo<T> t(*d);
        T::Describe(t);
    }
    detail::CheckReservedFieldNames(*d);
}

}  // namespace engine
