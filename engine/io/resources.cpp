/*
 * Finds resource files under the search roots, loads them by type and keeps the results. LoadAs
 * looks in the cache, then asks the type's loader entry for its extensions, lets Find pick the
 * file, and runs the loader with the key marked as in progress. A loader may call back into LoadAs
 * for what it depends on, as templates do. Loaders and roots must be set before the first load
 * that needs them. All of it shares one static state without locking, so calls must not overlap
 * between threads.
 */
#include "engine/io/resources.h"

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/io/load_failures.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};

// The cache owns the assets, keyed by type and path, so one path can hold assets of several types.
// A null entry records a failed load. pathOf is keyed by the addresses of cached assets and must
// be emptied along with the cache.
struct ResourceState {
    std::vector<std::filesystem::path> roots{"resources"};
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> cache;
    std::unordered_map<const Object*, std::string> pathOf;
    std::set<std::pair<std::type_index, std::string>> loading;  // guards against template cycles
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Paths come from data files too; keep them inside the resource roots.
bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Looks at whole parts between slashes: "a/../b" is refused for its part "..", while "a..b" is
    // an ordinary name. The <= lets a trailing slash yield one last empty part, which ends the
    // loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == ".") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    State().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

void Resources::SetSearchRoots(std::vector<std::filesystem::path> roots) { State().roots = std::move(roots); }

const std::vector<std::filesystem::path>& Resources::searchRoots() { return State().roots; }

// Roots are tried in order, and all extensions within one root before the next. With roots "mods"
// and "resources", any match in "mods" hides the one in "resources".
std::optional<ResourceFile> Resources::Find(std::string_view path, std::span<const std::string> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    for (const std::filesystem::path& root : State().roots) {
        for (const std::string& ext : extensions) {
            // The extension is appended, not replaced, so a name with a dot such as "v1.2" stays
            // whole.
            std::filesystem::path file = root / (std::string(path) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec))
                return ResourceFile{std::string(path), file, std::string(path) + ext};
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, std::initializer_list<std::string> extensions) {
    // The set sorts the names and merges duplicates: a file present under two roots, or with two
    // of the extensions, is listed once.
    std::set<std::string> found;
    if (!IsSafePath(folder)) return {};
    for (const std::filesystem::path& root : State().roots) {
        std::error_code ec;
        std::filesystem::path dir = root / std::string(folder);
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec || !it->is_regular_file()) continue;
            const std::string ext = it->path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
            // Taken relative to the root, not the folder, so each entry is a path that Find
            // accepts.
            std::filesystem::path rel = std::filesystem::relative(it->path(), root, ec);
            rel.replace_extension();
            found.insert(rel.generic_string());
        }
    }
    return {found.begin(), found.end()};
}

std::string Resources::PathOf(const Object* asset) {
    auto& pathOf = State().pathOf;
    auto it = pathOf.find(asset);
    return it == pathOf.end() ? std::string() : it->second;
}

// Destroys every cached asset, so pointers handed out earlier are dangling afterwards. Loaders and
// search roots stay.
void Resources::UnloadAll() {
    ResourceState& s = State();
    s.pathOf.clear();
    s.cache.clear();
}

// Returns a pointer the cache owns, or null for a missing loader, a missing file, a cycle or a
// failed load. Missing files are not remembered, so one added later is found.
Object* Resources::LoadAs(std::type_index type, std::string_view path) {
    ResourceState& s = State();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second.get();

    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("no resource loader for " + TypeRegistry::NameOf(type) + " (asked for '" + std::string(path) + "')");
        return nullptr;
    }
    std::optional<ResourceFile> file = Find(path, std::span<const std::string>(loader->second.extensions));
    if (!file) return nullptr;  // absent: the caller decides, as with any missing resource

    // If template A contains A, the inner request arrives while A is still marked, and gets null
    // instead of recursing without end.
    if (s.loading.contains(key)) {
        Log::Error(file->displayName + ": refers to itself through its templates");
        return nullptr;
    }
    s.loading.insert(key);
    std::unique_ptr<Object> asset;
    // Loader exceptions stop here and the caller sees null. A LoadError already names its file;
    // other exceptions get the file name put in front.
    try {
        asset = loader->second.load(*file);
    } catch (const LoadError& e) {
        LoadFailures::Report(e.what());
    } catch (const std::exception& e) {
        LoadFailures::Report(file->displayName + ": " + e.what());
    }
    s.loading.erase(key);
    Object* raw = asset.get();
    if (raw) s.pathOf[raw] = std::string(path);
    s.cache[key] = std::move(asset);  // a broken file is remembered too, so it is reported once
    return raw;
}

// Binary mode keeps the bytes as they are, with no newline translation.
std::string ReadFileBytes(const std::filesystem::path& file, const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(displayName + ": cannot be read");
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw LoadError(displayName + ": read failed");
    return std::move(out).str();
}

std::unique_ptr<Object> TextAsset::LoadFile(const ResourceFile& file) {
    return std::make_unique<TextAsset>(ReadFileBytes(file.file, file.displayName));
}

}  // namespace engine
