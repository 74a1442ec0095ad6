/*
 * Reads a call argument back as a game object, a kind name or text, according to which alternative
 * its variant holds.
 */
#include "engine/core/value.h"

#include "engine/core/game_object.h"

namespace engine {

// A null pointer still makes a value of kind "GameObject", not "none", and its text is "null".
Value::Value(GameObject* v) : v_(Ptr<GameObject>(v)) {}

GameObject* Value::AsGameObject() const {
    const Ptr<GameObject>* p = std::get_if<Ptr<GameObject>>(&v_);
    return p ? p->get() : nullptr;
}

const char* Value::KindName() const {
    // The numbers are positions in Value::Storage: reordering or inserting an alternative there
    // means renumbering here, or messages name the wrong kind.
    switch (v_.index()) {
        case 0: return "none";
        case 1: return "bool";
        case 2: return "int";
        case 3: return "float";
        case 4: return "string";
        case 5: return "Vector2";
        case 6: return "Vector3";
        case 7: return "GameObject";
        default: return "record";
    }
}

std::string Value::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // std::to_string prints six decimals, so 0.5 becomes "0.500000".
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vector2 v) const { return v.ToString(); }
        std::string operator()(Vector3 v) const { return v.ToString(); }
        std::string operator()(const Ptr<GameObject>& p) const { return p ? p->name() : "null"; }
        std::string operator()(const RecordRef&) const { return "record"; }
    };
    return std::visit(Visitor{}, v_);
}

}  // namespace engine
