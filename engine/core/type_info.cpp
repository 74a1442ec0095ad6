#include "engine/core/type_info.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<TypeDescriptor>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeDescriptor*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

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

TypeDescriptor& TypeRegistry::Add(std::string name, std::type_index type) {
    Registry& r = TheRegistry();
    if (r.byName.contains(name)) {
        // Two types under one name would make scene files ambiguous; fail loudly at start-up.
        Log::Error("component type registered twice: " + name);
        std::abort();
    }
    auto descriptor = std::make_unique<TypeDescriptor>();
    descriptor->name = name;
    descriptor->type = type;
    TypeDescriptor* raw = descriptor.get();
    r.byName.emplace(std::move(name), std::move(descriptor));
    r.byType[type] = raw;
    return *raw;
}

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

const TypeDescriptor& DescriptorFor(std::type_index type, const char* fallbackName,
                                    std::unique_ptr<Component> (*create)(), uint32_t hooks) {
    if (const TypeDescriptor* d = TypeRegistry::Find(type)) return *d;
    // A type used from code only (tests, helpers) gets an anonymous entry: it runs its hooks
    // but scene files cannot name it.
    TypeDescriptor& d = TypeRegistry::Add(std::string("<unregistered>") + fallbackName, type);
    d.isComponent = true;
    if (create) d.create = create;
    d.hooks = hooks;
    return d;
}

}  // namespace detail
}  // namespace engine
