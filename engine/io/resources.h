// Resources by path without extension, as the game writes them: "Prefabs/UI/Dialog" is
// resources/Prefabs/UI/Dialog.json. Roots are searched in order (the resources folder, then
// the build's generated assets). A missing path gives null and logs nothing; a file that is
// there but broken gives null and logs an error naming it. Loaded assets are cached for the run.
#pragma once

#include "engine/core/object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

struct ResourceFile {
    std::string path;             // as asked for: "Prefabs/UI/Dialog"
    std::filesystem::path file;   // where it was found
    std::string displayName;      // path plus extension, for messages: "Prefabs/UI/Dialog.json"
};

class Resources {
public:
    using Loader = std::function<std::unique_ptr<Object>(const ResourceFile&)>;

    template <class T>
    static T* Load(std::string_view path) {
        return static_cast<T*>(LoadAs(typeid(T), path));
    }

    // Tells how to load assets of type T: the file extensions to look for, in order, and a
    // function that builds the asset or throws LoadError. The engine's own are registered by
    // engine::RegisterComponents(); registering a type again replaces its loader.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
    }
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

    static void SetSearchRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& searchRoots();

    // The file for a path and one of the extensions, in the first root that has it.
    static std::optional<ResourceFile> Find(std::string_view path, std::span<const std::string> extensions);
    static std::optional<ResourceFile> Find(std::string_view path, std::initializer_list<std::string> extensions) {
        std::vector<std::string> list(extensions);
        return Find(path, std::span<const std::string>(list));
    }
    // Every resource path under a folder with one of the extensions, sorted ("Scenes" ->
    // "Scenes/Intro", ...), merged over all roots.
    static std::vector<std::string> List(std::string_view folder, std::initializer_list<std::string> extensions);

    // The path an asset was loaded from, or "".
    static std::string PathOf(const Object* asset);

    // Drops every cached asset (between test worlds).
    static void UnloadAll();

    static Object* LoadAs(std::type_index type, std::string_view path);
};

// Text and raw bytes of a file (JSON, text, binary data).
class TextAsset : public Object {
public:
    explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}
    // Reads the asset from its file; engine::RegisterComponents() registers it as the loader.
    static std::unique_ptr<Object> LoadFile(const ResourceFile& file);
    const std::string& text() const { return bytes_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()};
    }

private:
    std::string bytes_;
};

// Reads a whole file; throws LoadError naming `displayName` when it cannot.
std::string ReadFileBytes(const std::filesystem::path& file, const std::string& displayName);

}  // namespace engine
