// Reading, copying and inspecting field values: how a scene file sets a member, how Instantiate
// copies it (remapping references into the copied tree), and how a test reads it back as JSON.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/type_info.h"
#include "engine/io/resources.h"
#include "engine/math/math.h"

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Where a load is and what it still has to bind. Errors name the file, the object path, the
// component and the key.
class LoadContext {
public:
    // Starts with no object path, component or keys, so an early error names just the file.
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    std::string Where() const;
    // Throws LoadError and never returns, so a Read can test, call Fail and go on without an else.
    [[noreturn]] void Fail(std::string_view message) const;
    void Warn(std::string_view message);  // logged once per load, the load goes on
    const std::vector<std::string>& warnings() const { return warnings_; }

    // Object path and component are plain settings that last until the next call replaces them,
    // unlike keys, which a KeyScope pushes and pops.
    void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
    const std::string& objectPath() const { return objectPath_; }
    void SetComponent(std::string component) { component_ = std::move(component); }

    // Pushes a key (or "[i]") onto the location for the lifetime of the scope.
    class KeyScope {
    public:
        KeyScope(LoadContext& ctx, std::string key) : ctx_(ctx) { ctx_.keys_.push_back(std::move(key)); }
        // Runs during unwinding too, so the key list stays balanced when a nested Read fails. Fail
        // has built its message by then, so the key still appears in it.
        ~KeyScope() { ctx_.keys_.pop_back(); }
        // A copy would pop the same key twice.
        KeyScope(const KeyScope&) = delete;
        KeyScope& operator=(const KeyScope&) = delete;

    private:
        LoadContext& ctx_;
    };

    // "@id" or "@id/Child/Path": bound once every object of the file exists.
    using Binder = std::function<void(GameObject* target, LoadContext& ctx)>;
    // Until the binder runs, the field keeps the value it had before the load reached it.
    void AddReference(std::string reference, Binder bind);

    struct PendingReference {
        std::string reference;
        // The location when the reference was read, for messages at a time when keys_ no longer
        // tells it.
        std::string where;
        Binder bind;
    };
    std::vector<PendingReference>& pendingReferences() { return pending_; }

private:
    std::string file_;
    std::string objectPath_;
    std::string component_;
    std::vector<std::string> keys_;
    std::vector<std::string> warnings_;
    std::vector<PendingReference> pending_;
};

// Maps originals to their copies while a tree is cloned.
class CloneContext {
public:
    // Mapping the same original again replaces the earlier copy.
    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    // The copy of `original` when it lies inside the cloned tree; otherwise `original` itself.
    Object* Remap(Object* original) const {
        // An original that is not mapped yet looks just like one outside the tree, so all objects
        // and components must be mapped before any field is copied. Otherwise a copied field would
        // go on pointing into the original tree.
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

namespace detail {
std::string JsonKind(const Json& j);
std::string IndexKey(size_t index);  // "[3]", the location of an array element

// Turns the object a reference names into what the field holds: the object itself, or its
// component of type T. `target` must not be null, as it is used without a check.
template <class T>
T* BindReference(GameObject* target, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return target;
    } else {
        static_assert(std::is_base_of_v<Component, T>, "references name objects or components");
        T* component = target->GetComponent<T>();
        // A missing component fails the load here rather than leaving a null field to be found
        // during play.
        if (!component) ctx.Fail("object '" + target->name() + "' has no " + TypeRegistry::NameOf<T>() + " component");
        return component;
    }
}
}  // namespace detail

// All numbers and bool. Each type takes its own JSON kind and nothing is converted silently, apart
// from an integer given for a float field.
template <class M>
    requires std::is_arithmetic_v<M>
struct FieldCodec<M> {
    static void Read(const Json& j, M& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<M, bool>) {
            // The numbers 0 and 1 are not taken for false and true.
            if (!j.is_boolean()) ctx.Fail("expected true or false, found " + detail::JsonKind(j));
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<M>) {
            if (!j.is_number_integer()) ctx.Fail("expected an integer, found " + detail::JsonKind(j));
            // The JSON library keeps signed and unsigned integers apart. Reading a huge unsigned
            // value as int64_t would turn it negative, so each kind is checked in its own type.
            if (j.is_number_unsigned()) {
                auto v = j.get<uint64_t>();
                // For a uint8_t field, 300 is above 255 and fails instead of being cut down to 44.
                if (v > static_cast<uint64_t>(std::numeric_limits<M>::max())) ctx.Fail("integer out of range");
                out = static_cast<M>(v);
            } else {
                auto v = j.get<int64_t>();
                // The lower bound stops -1 for an unsigned field, whose minimum is 0. The upper
                // bound is compared as unsigned, because the maximum of uint64_t does not fit
                // int64_t; the test for v > 0 keeps negative values out of that cast, where they
                // would look huge.
                if (v < static_cast<int64_t>(std::numeric_limits<M>::min()) ||
                    (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<M>::max())))
                    ctx.Fail("integer out of range");
                out = static_cast<M>(v);
            }
        } else {
            // An integer is fine here: 3 reads as 3.0.
            if (!j.is_number()) ctx.Fail("expected a number, found " + detail::JsonKind(j));
            out = j.get<M>();
        }
    }
    static void Copy(const M& src, M& dst, CloneContext&) { dst = src; }
    static Json Write(const M& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, found " + detail::JsonKind(j));
        out = j.get<std::string>();
    }
    static void Copy(const std::string& src, std::string& dst, CloneContext&) { dst = src; }
    static Json Write(const std::string& v) { return v; }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void Read(const Json& j, E& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a member name, found " + detail::JsonKind(j));
        // The match is exact, so "gold" does not find GOLD, and a member's number is not accepted
        // either.
        auto parsed = EnumTryParse<E>(j.get<std::string>());
        if (!parsed) {
            // Built just for the message, so that whoever edits the file sees the names allowed.
            std::string names;
            for (const EnumMember& m : EnumMembers<E>()) names += (names.empty() ? "" : ", ") + m.name;
            ctx.Fail("'" + j.get<std::string>() + "' is not one of " + names);
        }
        out = *parsed;
    }
    static void Copy(const E& src, E& dst, CloneContext&) { dst = src; }
    // A value that names no member is written as an empty string.
    static Json Write(const E& v) { return std::string(EnumName(v)); }
};

namespace detail {
// Reads a JSON array of exactly `count` numbers (or between min and max) into `out`.
void ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx);
// The length must be exactly `count`, and `out` must have room for that many.
void ReadInts(const Json& j, int* out, size_t count, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& out, LoadContext& ctx) {
        // Read into a local first, so `out` keeps its old value if the array is wrong. The other
        // vector codecs do the same.
        float v[2];
        detail::ReadNumbers(j, v, 2, 2, ctx);
        out = Vector2(v[0], v[1]);
    }
    static void Copy(const Vector2& s, Vector2& d, CloneContext&) { d = s; }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& out, LoadContext& ctx) {
        float v[3];
        detail::ReadNumbers(j, v, 3, 3, ctx);
        out = Vector3(v[0], v[1], v[2]);
    }
    static void Copy(const Vector3& s, Vector3& d, CloneContext&) { d = s; }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& j, Vector4& out, LoadContext& ctx) {
        float v[4];
        detail::ReadNumbers(j, v, 4, 4, ctx);
        out = Vector4(v[0], v[1], v[2], v[3]);
    }
    static void Copy(const Vector4& s, Vector4& d, CloneContext&) { d = s; }
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldCodec<Vector2Int> {
    static void Read(const Json& j, Vector2Int& out, LoadContext& ctx) {
        int v[2];
        // Fractions fail rather than being rounded: [1, 2.5] is an error.
        detail::ReadInts(j, v, 2, ctx);
        out = Vector2Int(v[0], v[1]);
    }
    static void Copy(const Vector2Int& s, Vector2Int& d, CloneContext&) { d = s; }
    static Json Write(const Vector2Int& v) { return Json::array({v.x, v.y}); }
};

// Euler degrees [x, y, z], or the four components [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& out, LoadContext& ctx) {
        float v[4];
        detail::ReadNumbers(j, v, 3, 4, ctx);
        // The length alone picks the form. Three numbers are angles, so [0, 90, 0] is a quarter
        // turn about y; four are taken as they stand.
        out = j.size() == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
    }
    static void Copy(const Quaternion& s, Quaternion& d, CloneContext&) { d = s; }
    // Always written as angles, so a rotation given by four components comes back in the other
    // form.
    static Json Write(const Quaternion& q) {
        Vector3 e = q.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& out, LoadContext& ctx);
    static void Copy(const Color& s, Color& d, CloneContext&) { d = s; }
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Rect> {
    static void Read(const Json& j, Rect& out, LoadContext& ctx) {
        float v[4];
        detail::ReadNumbers(j, v, 4, 4, ctx);
        out = Rect(v[0], v[1], v[2], v[3]);
    }
    static void Copy(const Rect& s, Rect& d, CloneContext&) { d = s; }
    // The same order that Read takes: position first, then size.
    static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static void Read(const Json& j, std::vector<X>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array, found " + detail::JsonKind(j));
        // Clearing first gives every element a fresh default, so a struct element with missing
        // fields does not inherit values from an old one.
        out.clear();
        out.resize(j.size());  // sized first: references bind to elements that must not move
        for (size_t i = 0; i < j.size(); ++i) {
            // Each index is on the location just while its element is read, so a bad third element
            // is reported at "[2]".
            LoadContext::KeyScope scope(ctx, detail::IndexKey(i));
            FieldCodec<X>::Read(j[i], out[i], ctx);
        }
    }
    static void Copy(const std::vector<X>& src, std::vector<X>& dst, CloneContext& ctx) {
        // `src` and `dst` must be different vectors, or the source would be emptied before it is
        // read.
        dst.clear();
        dst.resize(src.size());
        // Copied one by one through the element's codec, so references inside the elements are
        // remapped too.
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<X>::Copy(src[i], dst[i], ctx);
    }
    static Json Write(const std::vector<X>& v) {
        Json a = Json::array();
        for (const X& x : v) a.push_back(FieldCodec<X>::Write(x));
        return a;
    }
};

// Unlike a vector, the length is part of the type and must match. Elements are not reset first, so
// a struct element keeps its present values for fields the JSON leaves out.
template <class X, size_t N>
struct FieldCodec<std::array<X, N>> {
    static void Read(const Json& j, std::array<X, N>& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            ctx.Fail("expected an array of " + std::to_string(N) + ", found " + detail::JsonKind(j));
        for (size_t i = 0; i < N; ++i) {
            LoadContext::KeyScope scope(ctx, detail::IndexKey(i));
            FieldCodec<X>::Read(j[i], out[i], ctx);
        }
    }
    static void Copy(const std::array<X, N>& src, std::array<X, N>& dst, CloneContext& ctx) {
        for (size_t i = 0; i < N; ++i) FieldCodec<X>::Copy(src[i], dst[i], ctx);
    }
    static Json Write(const std::array<X, N>& v) {
        Json a = Json::array();
        for (const X& x : v) a.push_back(FieldCodec<X>::Write(x));
        return a;
    }
};

// null; "@id" or "@id/Child/Path" for an object of the same file; otherwise a resource path
// (a template for objects and components, the asset itself for asset types).
template <class T>
struct FieldCodec<Ptr<T>> {
    static void Read(const Json& j, Ptr<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected \"@id\", a resource path or null, found " + detail::JsonKind(j));
        const std::string text = j.get<std::string>();
        if (text.starts_with("@")) {
            if constexpr (std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>) {
                // The address of the field is kept for later, so the object that holds it must
                // stay in place until its reference is bound.
                Ptr<T>* target = &out;
                ctx.AddReference(text, [target](GameObject* object, LoadContext& c) {
                    *target = detail::BindReference<T>(object, c);
                });
            } else {
                // Asset types have no place in the file's object tree, so an "@" text can never
                // name one.
                ctx.Fail("an asset field takes a resource path, not a reference");
            }
            return;
        }
        if constexpr (std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>) {
            // A template does not depend on the other objects of the file, so it is bound at once.
            // For a component field, the component is taken from the object loaded at that path.
            GameObject* prototype = Resources::Load<GameObject>(text);
            if (!prototype) ctx.Fail("no template at '" + text + "'");
            out = detail::BindReference<T>(prototype, ctx);
        } else {
            T* asset = Resources::Load<T>(text);
            if (!asset) ctx.Fail("no resource at '" + text + "'");
            out = asset;
        }
    }
    static void Copy(const Ptr<T>& src, Ptr<T>& dst, CloneContext& ctx) {
        T* original = src.get();
        // Remap returns a plain Object pointer. The cast holds as long as each original was mapped
        // to a copy of its own type; a target outside the tree comes back unchanged.
        dst = original ? static_cast<T*>(ctx.Remap(original)) : nullptr;
    }
    static Json Write(const Ptr<T>& p);
};

// A call argument: null, a bool, a number, a string, "@id" (an object), [x, y] or [x, y, z].
template <>
struct FieldCodec<Value> {
    static void Read(const Json& j, Value& out, LoadContext& ctx);
    static void Copy(const Value& src, Value& dst, CloneContext& ctx);
    static Json Write(const Value& v);
};

// A plain struct that describes its own fields: a JSON object of those fields.
template <class S>
    requires detail::Describable<S> && (!std::is_base_of_v<Component, S>)
struct FieldCodec<S> {
    // Fields that the JSON does not name keep the value already in `out`, which is how a struct's
    // own defaults survive.
    static void Read(const Json& j, S& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object, found " + detail::JsonKind(j));
        const TypeDescriptor& d = StructDescriptor<S>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Opened before the lookup, so the message for an unknown field names the key at
            // fault.
            LoadContext::KeyScope scope(ctx, it.key());
            const FieldInfo* field = d.FindField(it.key());
            if (!field) ctx.Fail("unknown field");
            field->read(&out, it.value(), ctx);
        }
    }
    static void Copy(const S& src, S& dst, CloneContext& ctx) {
        // Goes field by field instead of assigning the struct, so references within it are
        // remapped. A member that the descriptor does not list is not copied and keeps what `dst`
        // had.
        for (const FieldInfo& f : StructDescriptor<S>().fields) f.copy(&src, &dst, ctx);
    }
    static Json Write(const S& v) {
        Json o = Json::object();
        // Each field is written by its own codec, so nested structs and arrays become nested JSON.
        for (const FieldInfo& f : StructDescriptor<S>().fields) o[f.name] = f.write(&v);
        return o;
    }
};

// A component is written as the name of its object, so two components on one object look alike in
// the output. Such a name lacks the "@id" form and would be read back as a resource path.
template <class T>
Json FieldCodec<Ptr<T>>::Write(const Ptr<T>& p) {
    T* target = p.get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return target->name();
    else if constexpr (std::is_base_of_v<Component, T>)
        return target->gameObject().name();
    else
        return Resources::PathOf(target);
}

}  // namespace engine
