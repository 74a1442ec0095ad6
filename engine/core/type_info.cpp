/*
 * Maps C++ component types to descriptors, and registered names to the same descriptors. Claim
 * adds a type under a name, while DescriptorFor makes an unnamed entry for a type used before
 * that. If the type is claimed later, its entry is moved rather than replaced, so pointers to it
 * stay valid. Conflicting registrations end the program, since a name must lead to a single type.
 */
#include "engine/core/type_info.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace engine {

namespace {
// byName and unnamed own the descriptors, and a type sits in one of them at a time; byType points
// into both. The transparent comparator lets byName be searched with a string_view without
// building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeDescriptor>, std::less<>> byName;
    std::unordered_map<std::type_index, std::unique_ptr<TypeDescriptor>> unnamed;
    std::unordered_map<std::type_index, TypeDescriptor*> byType;
};

Registry& TheRegistry() {
    // Built on first use, so registration works even from the initializers of other static
    // objects, whatever their order.
    static Registry registry;
    return registry;
}

std::string CppName(std::type_index type) {
    int status = 0;
    // The returned buffer comes from malloc and must be freed here. When demangling fails the
    // pointer is null, which free accepts, and the raw name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// A type that no layer registered has no name in files; it is named as one would be, by its class
// name without namespaces (template arguments stay as written).
std::string UnregisteredName(std::type_index type) {
    std::string full = CppName(type);
    size_t start = 0;
    int depth = 0;
    // Only a "::" outside brackets moves the start: "a::Box<b::Item>" gives "Box<b::Item>".
    // Parentheses count too, so "(anonymous namespace)::Foo" gives "Foo".
    for (size_t k = 0; k + 1 < full.size(); ++k) {
        char c = full[k];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && full[k + 1] == ':') {
            start = k + 2;
            ++k;
        }
    }
    return full.substr(start);
}
}  // namespace

// The first match wins here, unlike in FindMethod.
const FieldInfo* TypeDescriptor::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeDescriptor::FindMethod(std::string_view methodName) const {
    // Later entries are a derived class's own, so they win over an inherited one of the same name.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == methodName) return &*it;
    return nullptr;
}

// Returns the descriptor for the caller to fill in, or null when this same name and type were
// claimed before, so a repeated registration changes nothing.
TypeDescriptor* TypeRegistry::Claim(std::string_view name, std::type_index type) {
    Registry& r = TheRegistry();
    if (auto named = r.byName.find(name); named != r.byName.end()) {
        if (named->second->type == type) return nullptr;
        Log::Error("two component types registered as " + std::string(name) + ": " + CppName(named->second->type) +
                   " and " + CppName(type));
        std::abort();
    }
    std::unique_ptr<TypeDescriptor> descriptor;
    // Must come before the lookup by type: an unnamed entry is in byType as well and would be
    // taken there for a second registration.
    if (auto unnamed = r.unnamed.find(type); unnamed != r.unnamed.end()) {
        // Used from code before its layer registered it: the entry that its components point
        // to takes the name.
        descriptor = std::move(unnamed->second);
        r.unnamed.erase(unnamed);
    } else if (const TypeDescriptor* other = Find(type)) {
        Log::Error("component type " + CppName(type) + " registered as " + other->name + " and as " +
                   std::string(name));
        std::abort();
    } else {
        descriptor = std::make_unique<TypeDescriptor>();
        descriptor->type = type;
    }
    descriptor->name = name;
    // Taken before the move below empties the unique_ptr; the descriptor itself keeps its address.
    TypeDescriptor* raw = descriptor.get();
    r.byName.emplace(std::string(name), std::move(descriptor));
    r.byType[type] = raw;
    return raw;
}

// The type must not be known yet: a second call would replace the entry and free the one that
// others point to. DescriptorFor looks the type up first.
TypeDescriptor& TypeRegistry::AddUnnamed(std::type_index type) {
    Registry& r = TheRegistry();
    auto descriptor = std::make_unique<TypeDescriptor>();
    descriptor->name = UnregisteredName(type);
    descriptor->type = type;
    TypeDescriptor* raw = descriptor.get();
    r.unnamed[type] = std::move(descriptor);
    r.byType[type] = raw;
    return *raw;
}

// Finds claimed names only; an unnamed type is reached through its type, even though its
// descriptor carries a name.
const TypeDescriptor* TypeRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeDescriptor* TypeRegistry::Find(std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) {
    const TypeDescriptor* d = Find(type);
    return d ? d->name : UnregisteredName(type);
}

// Lists claimed types in name order, as the map keeps them, and leaves out the unnamed ones.
std::vector<const TypeDescriptor*> TypeRegistry::All() {
    std::vector<const TypeDescriptor*> out;
    for (auto& [name, d] : TheRegistry().byName) out.push_back(d.get());
    return out;
}

namespace detail {

void CheckReservedFieldNames(const TypeDescriptor& descriptor) {
    for (const FieldInfo& field : descriptor.fields)
        if (field.name == "type" || field.name == "enabled") {
            Log::Error(descriptor.name + " declares a field named \"" + field.name +
                       "\", which a scene file uses for every component");
            std::abort();
        }
}

std::string ArgumentMismatch(const Value& v, const char* expected) {
    return std::string("expects a ") + expected + " argument, was given " + v.KindName();
}

const TypeDescriptor& DescriptorFor(std::type_index type, std::unique_ptr<Component> (*create)(), uint32_t hooks) {
    // A known descriptor is returned as it is, and create and hooks are ignored; they only fill a
    // new entry.
    if (const TypeDescriptor* d = TypeRegistry::Find(type)) return *d;
    TypeDescriptor& d = TypeRegistry::AddUnnamed(type);
    d.isComponent = true;
    // A null create leaves the descriptor's own default in place.
    if (create) d.create = create;
    d.hooks = hooks;
    return d;
}

}  // namespace detail
}  // namespace engine
