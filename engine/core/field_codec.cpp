/*
 * Builds the location texts of a load and holds the codecs and array readers that need no
 * template. A failed check ends in LoadContext::Fail, which throws with the location, so the lines
 * after a check can rely on it. References to objects are only queued here, each with a binder
 * that fills the field once its target is known.
 */
#include "engine/core/field_codec.h"

#include "engine/core/log.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string where = file_;
    if (!objectPath_.empty()) where += ": " + objectPath_;
    if (!component_.empty()) where += ": " + component_;
    if (!keys_.empty()) {
        where += ": ";
        for (size_t i = 0; i < keys_.size(); ++i) {
            // A dot joins names, while an index attaches directly: the keys "items", "[2]",
            // "count" give "items[2].count".
            if (i > 0 && !keys_[i].starts_with("[")) where += ".";
            where += keys_[i];
        }
    }
    return where;
}

void LoadContext::Fail(std::string_view message) const { throw LoadError(Where() + ": " + std::string(message)); }

void LoadContext::Warn(std::string_view message) {
    std::string line = Where() + ": " + std::string(message);
    Log::Warning(line);
    warnings_.push_back(std::move(line));
}

void LoadContext::AddReference(std::string reference, Binder bind) {
    // The location is taken as text now, because the keys are popped long before the reference is
    // bound.
    pending_.push_back(PendingReference{std::move(reference), Where(), std::move(bind)});
}

namespace detail {

std::string IndexKey(size_t index) {
    std::string key = "[";
    key += std::to_string(index);
    key += ']';
    return key;
}

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

// `out` must have room for maxCount floats. Elements past the array's length are left as the
// caller set them, which is how optional trailing numbers get their defaults.
void ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        std::string count = minCount == maxCount ? std::to_string(minCount)
                                                 : std::to_string(minCount) + " to " + std::to_string(maxCount);
        ctx.Fail("expected an array of " + count + " numbers, found " + JsonKind(j));
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail("expected numbers in the array, found " + JsonKind(j[i]));
        out[i] = j[i].get<float>();
    }
}

void ReadInts(const Json& j, int* out, size_t count, LoadContext& ctx) {
    if (!j.is_array() || j.size() != count)
        ctx.Fail("expected an array of " + std::to_string(count) + " integers, found " + JsonKind(j));
    for (size_t i = 0; i < count; ++i) {
        // A number written with a fraction, such as 1.0, is stored as a float and fails here.
        if (!j[i].is_number_integer()) ctx.Fail("expected integers in the array, found " + JsonKind(j[i]));
        out[i] = j[i].get<int>();
    }
}

}  // namespace detail

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        // FromHex gets the text without its "#".
        if (!text.starts_with("#") || !Color::FromHex(text.substr(1), out))
            ctx.Fail("expected \"#rrggbb\" or \"#rrggbbaa\", found \"" + text + "\"");
        return;
    }
    // Alpha starts at 1 and stays so when only three numbers are given.
    float v[4] = {0, 0, 0, 1};
    detail::ReadNumbers(j, v, 3, 4, ctx);
    out = Color(v[0], v[1], v[2], v[3]);
}

void FieldCodec<Value>::Read(const Json& j, Value& out, LoadContext& ctx) {
    switch (j.type()) {
        case Json::value_t::null: out = Value(); return;
        case Json::value_t::boolean: out = Value(j.get<bool>()); return;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: out = Value(j.get<int>()); return;
        case Json::value_t::number_float: out = Value(j.get<float>()); return;
        case Json::value_t::string: {
            std::string text = j.get<std::string>();
            if (text.starts_with("@")) {
                // The binder writes through this address later, so the Value must not move or die
                // before references are bound.
                Value* target = &out;
                ctx.AddReference(text, [target](GameObject* object, LoadContext&) { *target = Value(object); });
                return;
            }
            out = Value(std::move(text));
            return;
        }
        case Json::value_t::array: {
            // With two numbers v[2] stays unset, and the next line then reads only the first two.
            float v[3];
            detail::ReadNumbers(j, v, 2, 3, ctx);
            out = j.size() == 2 ? Value(Vector2(v[0], v[1])) : Value(Vector3(v[0], v[1], v[2]));
            return;
        }
        default: ctx.Fail("expected null, a bool, a number, a string or a vector, found " + detail::JsonKind(j));
    }
}

void FieldCodec<Value>::Copy(const Value& src, Value& dst, CloneContext& ctx) {
    // Only an object reference needs remapping, so that a copied tree's argument points into the
    // copy; other values are plain copies.
    if (GameObject* object = src.AsGameObject())
        dst = Value(static_cast<GameObject*>(ctx.Remap(object)));
    else
        dst = src;
}

Json FieldCodec<Value>::Write(const Value& v) {
    // One overload for each kind a Value can hold; std::visit does not compile if one is left out.
    // Objects are written by name and records as a fixed word, so this output is for inspection
    // and does not read back as the same value.
    struct Visitor {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(int i) const { return i; }
        Json operator()(float f) const { return f; }
        Json operator()(const std::string& s) const { return s; }
        Json operator()(Vector2 p) const { return Json::array({p.x, p.y}); }
        Json operator()(Vector3 p) const { return Json::array({p.x, p.y, p.z}); }
        Json operator()(const Ptr<GameObject>& p) const { return p ? Json(p->name()) : Json(nullptr); }
        Json operator()(const RecordRef&) const { return "record"; }
    };
    return std::visit(Visitor{}, v.storage());
}

}  // namespace engine
