/*
 * Builds object trees from parsed JSON in two passes over one FileBuilder. BuildNode walks the
 * tree depth first, creating or cloning each object, filling its components and noting ids, while
 * the shared LoadContext tracks where it is for error messages and collects references it cannot
 * resolve yet. BindReferences then resolves these against the ids, so it must run after the last
 * node is built and before the trees are handed on. A scene's roots join the scene only after that
 * second pass. Errors leave as exceptions, and the partly built trees are freed by their
 * unique_ptrs.
 */
#include "engine/io/object_file.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object_cloning.h"
#include "engine/core/scene.h"
#include "engine/io/resources.h"

#include <unordered_map>

namespace engine {

namespace {

// These keys mean the same on a node and inside "set", and there they win over a child of the same
// name.
bool IsObjectKey(std::string_view key) {
    return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
           key == "rotation" || key == "scale";
}

// Serves one file and is then dropped. Its id table and pending references hold plain pointers
// into the trees, so the trees returned by BuildNode must stay alive until BindReferences is done.
class FileBuilder {
public:
    FileBuilder(const std::string& displayName, Scene* scene, bool asTemplate)
        : ctx_(displayName), scene_(scene), asTemplate_(asTemplate) {}

    // Builds one object and everything below it; the caller owns the result. The code relies on
    // Fail throwing: the lines after each check use the value as if it had passed.
    std::unique_ptr<GameObject> BuildNode(const Json& node, const std::string& parentPath) {
        if (!node.is_object()) {
            ctx_.SetObjectPath(parentPath);
            ctx_.Fail("expected an object, found " + detail::JsonKind(node));
        }
        std::string name = ReadName(node, parentPath);
        // A node "Barrel" under "Level" is reported as "Level/Barrel". Paths serve error messages
        // only; lookups use ids and transforms.
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.SetObjectPath(path);
        ctx_.SetComponent("");

        std::unique_ptr<GameObject> object;
        if (auto it = node.find("template"); it != node.end()) {
            object = Instantiate(*it);
            // An instance without its own name keeps the name of its template.
            object->SetName(name.empty() ? object->name() : name);
        } else {
            object.reset(ObjectBuilder::NewObject(name, scene_, asTemplate_));
        }

        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            LoadContext::KeyScope scope(ctx_, key);
            // These keys are handled outside the loop, so their place in the file does not matter.
            // "set" comes after the node's own keys: with "active": true on the node and "active":
            // false in "set", the instance ends up inactive.
            if (key == "template" || key == "name" || key == "children" || key == "set") continue;
            if (key == "id") {
                if (!it->is_string()) ctx_.Fail("expected a string");
                // emplace refuses an id already in the table. The table covers this file alone:
                // each template file is built by its own builder, so ids inside templates cannot
                // clash with these or be referred to from here.
                if (!ids_.emplace(it->get<std::string>(), object.get()).second)
                    ctx_.Fail("the id '" + it->get<std::string>() + "' is used twice");
            } else if (key == "components") {
                ReadComponents(*object, *it);
            } else if (IsObjectKey(key)) {
                ApplyObjectKey(*object, key, *it);
            } else {
                ctx_.Fail("unknown key");
            }
        }
        if (auto it = node.find("set"); it != node.end()) {
            LoadContext::KeyScope scope(ctx_, "set");
            if (!node.contains("template")) ctx_.Fail("\"set\" belongs to template instances");
            ApplyOverrides(*object, *it);
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                LoadContext::KeyScope scope(ctx_, "children");
                ctx_.Fail("expected an array");
            }
            // Children come last because the recursion moves the context's object path down to the
            // child and does not put it back; an error found on this object afterwards would name
            // the wrong one.
            for (const Json& childNode : *it) {
                std::unique_ptr<GameObject> child = BuildNode(childNode, path);
                // release() passes the child to its parent, which owns it from here on.
                ObjectBuilder::AttachQuiet(object->transform(), *child.release());
            }
        }
        return object;
    }

    // Waiting for the whole tree lets a reference point to an object that stands later in the
    // file.
    void BindReferences() {
        for (LoadContext::PendingReference& ref : ctx_.pendingReferences()) {
            // For "@player/Hand/Sword" the leading mark is cut off, the id is "player" and the
            // path below it is "Hand/Sword". With no slash, substr takes the rest as the id and
            // the target is that object itself.
            std::string_view text = std::string_view(ref.reference).substr(1);
            size_t slash = text.find('/');
            std::string id(text.substr(0, slash));
            auto it = ids_.find(id);
            if (it == ids_.end()) throw LoadError(ref.where + ": no object has the id '" + id + "'");
            GameObject* target = it->second;
            if (slash != std::string_view::npos) {
                Transform* t = target->transform().Find(text.substr(slash + 1));
                if (!t) throw LoadError(ref.where + ": '" + ref.reference + "' names no object");
                target = &t->gameObject();
            }
            try {
                ref.bind(target, ctx_);
            } catch (const LoadError& e) {
                // The binder knows what is wrong, the pending entry knows where.
                std::string message = e.what();
                // Keeps the text after the last ": ", so "file: place: wrong type" becomes "wrong
                // type" behind the place recorded when the field was read.
                size_t cut = message.rfind(": ");
                throw LoadError(ref.where + ": " + (cut == std::string::npos ? message : message.substr(cut + 2)));
            }
        }
        ctx_.pendingReferences().clear();
    }

    LoadContext& ctx() { return ctx_; }

private:
    // Runs before the node's path is known, since the path needs the name; a bad name is therefore
    // reported at the parent. An empty result means the template's name is to be used.
    std::string ReadName(const Json& node, const std::string& parentPath) {
        auto it = node.find("name");
        if (it == node.end()) {
            if (node.contains("template")) return {};
            return "GameObject";
        }
        if (!it->is_string()) {
            ctx_.SetObjectPath(parentPath);
            LoadContext::KeyScope scope(ctx_, "name");
            ctx_.Fail("expected a string, found " + detail::JsonKind(*it));
        }
        return it->get<std::string>();
    }

    // Loading a template can build a whole other file in the middle of this one, through a
    // separate builder and context. The prototype is shared and not owned here, so the node gets a
    // clone and its overrides never touch the prototype.
    std::unique_ptr<GameObject> Instantiate(const Json& templatePath) {
        LoadContext::KeyScope scope(ctx_, "template");
        if (!templatePath.is_string()) ctx_.Fail("expected a resource path");
        const std::string path = templatePath.get<std::string>();
        GameObject* prototype = Resources::Load<GameObject>(path);
        if (!prototype) ctx_.Fail("no template at '" + path + "'");
        // The clone takes this builder's scene and template flag: it joins the scene being built,
        // or stays a template inside another template.
        return std::unique_ptr<GameObject>(ObjectBuilder::CloneTree(*prototype, scene_, asTemplate_));
    }

    void ApplyObjectKey(GameObject& object, const std::string& key, const Json& value) {
        if (key == "name") {
            std::string name;
            FieldCodec<std::string>::Read(value, name, ctx_);
            object.SetName(std::move(name));
        } else if (key == "tag") {
            std::string tag;
            FieldCodec<std::string>::Read(value, tag, ctx_);
            object.SetTag(std::move(tag));
        } else if (key == "layer") {
            int layer = 0;
            // A layer may be a name or a number. A negative lookup result means an unknown name;
            // numbers outside 0 to 31 are refused.
            if (value.is_string()) {
                layer = LayerMask::NameToLayer(value.get<std::string>());
                if (layer < 0) ctx_.Fail("no layer is named '" + value.get<std::string>() + "'");
            } else {
                FieldCodec<int>::Read(value, layer, ctx_);
                if (layer < 0 || layer > 31) ctx_.Fail("a layer is 0 to 31");
            }
            object.SetLayer(layer);
        } else if (key == "active") {
            bool active = true;
            FieldCodec<bool>::Read(value, active, ctx_);
            // The quiet calls change state without running hooks, which must not see a half-built
            // tree with unbound references.
            ObjectBuilder::SetActiveSelfQuiet(object, active);
        } else if (key == "position") {
            Vector3 p;
            FieldCodec<Vector3>::Read(value, p, ctx_);
            object.transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            FieldCodec<Quaternion>::Read(value, q, ctx_);
            object.transform().SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s;
            FieldCodec<Vector3>::Read(value, s, ctx_);
            object.transform().SetLocalScale(s);
        }
    }

    void ReadComponents(GameObject& object, const Json& list) {
        if (!list.is_array()) ctx_.Fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            // The index becomes part of the error location, so a message can tell two components
            // of one type apart.
            LoadContext::KeyScope scope(ctx_, detail::IndexKey(i));
            const Json& entry = list[i];
            if (!entry.is_object()) ctx_.Fail("expected a component object");
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) ctx_.Fail("a component needs \"type\"");
            const std::string typeName = type->get<std::string>();
            const TypeDescriptor* descriptor = TypeRegistry::Find(typeName);
            if (!descriptor || !descriptor->isComponent)
                ctx_.Fail("unknown component type '" + typeName + "' (no registered component has that name)");
            // The object already has its transform, so a component entry for it is refused rather
            // than added as a second one.
            if (descriptor->type == typeid(Transform))
                ctx_.Fail("the transform is set by \"position\", \"rotation\" and \"scale\"");
            Component* component = ObjectBuilder::AddQuiet(object, *descriptor);
            if (!component) ctx_.Fail("'" + typeName + "' cannot be added (abstract type)");
            ReadFields(*component, *descriptor, entry, true);
        }
    }

    void ReadFields(Component& component, const TypeDescriptor& descriptor, const Json& entry, bool skipType) {
        // Names the component in errors while its fields are read; it is cleared afterwards so
        // that later errors about the object do not carry it.
        ctx_.SetComponent(descriptor.name);
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (skipType && it.key() == "type") continue;
            LoadContext::KeyScope scope(ctx_, it.key());
            ReadField(component, descriptor, it.key(), *it);
        }
        ctx_.SetComponent("");
    }

    // Shared by component entries and "set" overrides, so both accept the same fields. "enabled"
    // is handled before the descriptor is asked, as it belongs to the component itself.
    void ReadField(Component& component, const TypeDescriptor& descriptor, const std::string& key, const Json& value) {
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(value, enabled, ctx_);
            ObjectBuilder::SetEnabledQuiet(component, enabled);
            return;
        }
        const FieldInfo* field = descriptor.FindField(key);
        if (!field) ctx_.Fail("unknown field");
        field->read(static_cast<Component*>(&component), value, ctx_);
    }

    // Tries each key as an object key, then as "Type.field", then as a child path.
    // "AutoDeactive.delayTime" splits at index 12 into the type and the field; "Sparks" has no dot
    // and is looked up as a child, whose value goes through this method again.
    void ApplyOverrides(GameObject& target, const Json& set) {
        if (!set.is_object()) ctx_.Fail("expected an object");
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string& key = it.key();
            LoadContext::KeyScope scope(ctx_, key);
            if (IsObjectKey(key)) {
                ApplyObjectKey(target, key, *it);
                continue;
            }
            size_t dot = key.find('.');
            // A dot alone does not make a component key: if the part before it is no registered
            // type, the whole key is still tried as a child path.
            const TypeDescriptor* descriptor =
                dot == std::string::npos ? nullptr : TypeRegistry::Find(std::string_view(key).substr(0, dot));
            if (descriptor) {
                Component* component = FindComponent(target, *descriptor);
                if (!component) ctx_.Fail("'" + target.name() + "' has no " + descriptor->name);
                ctx_.SetComponent(descriptor->name);
                ReadField(*component, *descriptor, key.substr(dot + 1), *it);
                ctx_.SetComponent("");
                continue;
            }
            Transform* child = target.transform().Find(key);
            if (!child) ctx_.Fail("no child or component field of that name");
            ApplyOverrides(child->gameObject(), *it);
        }
    }

    // Matches the very same descriptor, and the first hit wins when an object has two components
    // of that type. Returns null when there is none.
    static Component* FindComponent(GameObject& object, const TypeDescriptor& descriptor) {
        for (int i = 0; i < object.componentCount(); ++i)
            if (object.componentAt(i)->descriptor() == &descriptor) return object.componentAt(i);
        return nullptr;
    }

    LoadContext ctx_;
    Scene* scene_;
    bool asTemplate_;
    std::unordered_map<std::string, GameObject*> ids_;
};

}  // namespace

// Rewraps the parser's exception as a LoadError, so callers meet one error type that names the
// file.
Json ObjectFile::Parse(const std::string& text, const std::string& displayName) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw LoadError(displayName + ": not valid JSON: " + e.what());
    }
}

// The null scene and the true flag mark every object built here, nested instances included, as
// part of a template.
std::unique_ptr<GameObject> ObjectFile::BuildTemplate(const Json& root, const std::string& displayName) {
    FileBuilder builder(displayName, nullptr, true);
    std::unique_ptr<GameObject> object = builder.BuildNode(root, "");
    builder.BindReferences();
    return object;
}

void ObjectFile::BuildScene(const Json& root, const std::string& displayName, Scene& scene) {
    FileBuilder builder(displayName, &scene, false);
    LoadContext& ctx = builder.ctx();
    if (!root.is_object()) ctx.Fail("a scene file is a JSON object");
    std::vector<std::unique_ptr<GameObject>> roots;
    // The top-level keys are all checked before the first object is built. The scene's "name" is
    // checked for its type and otherwise not used here.
    for (auto it = root.begin(); it != root.end(); ++it) {
        LoadContext::KeyScope scope(ctx, it.key());
        if (it.key() == "name") {
            if (!it->is_string()) ctx.Fail("expected a string");
        } else if (it.key() == "children") {
            if (!it->is_array()) ctx.Fail("expected an array");
        } else {
            ctx.Fail("unknown key");
        }
    }
    if (auto children = root.find("children"); children != root.end())
        for (const Json& node : *children) roots.push_back(builder.BuildNode(node, ""));
    builder.BindReferences();
    // By now nothing is left to parse or bind. Had a node or reference failed earlier, the scene
    // would have received none of these roots.
    for (auto& object : roots) ObjectBuilder::AddRootQuiet(scene, *object.release());
}

std::unique_ptr<Object> ObjectFile::LoadTemplate(const ResourceFile& file) {
    return BuildTemplate(Parse(ReadFileBytes(file.file, file.displayName), file.displayName), file.displayName);
}

}  // namespace engine
