/*
 * Compares the project's include lines with the links its build targets declare. The constructor
 * turns the manifest into lookups by target folder, by compiled source and by source folder. Run
 * then passes each source file to CheckFile, which compares the targets behind an include with
 * those the including file's owners can reach, and records the links that were used.
 * CheckDeclarations must come last, since only the records of all files show which layer links
 * nothing needs. Paths stay relative to the root because they serve as keys into those lookups.
 */
#include "tools/check_includes/include_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <tuple>

#include "tools/check_includes/layer_rules.h"

namespace game::include_check {

namespace fs = std::filesystem;

namespace {

// A file in the root gives ".", the name the manifest uses for that folder; "a/b/c.h" gives "a/b".
std::string FolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().generic_string();
    return folder.empty() ? "." : folder;
}

std::string Joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

bool Intersects(const std::set<std::string>& a, const std::set<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& name) { return b.count(name) != 0; });
}

bool IsSourceFile(const fs::path& path) {
    // The comparison is case-sensitive, so ".H" or ".CPP" would not be picked up.
    static const std::set<std::string> extensions{".h", ".hpp", ".inl", ".cpp", ".cc"};
    return extensions.count(path.extension().string()) != 0;
}

// Folders that hold sample trees for tests rather than the project's code.
bool IsSkippedFolder(const fs::path& folder) {
    std::string name = folder.filename().string();
    return name == "fixtures" || (!name.empty() && name[0] == '.');
}

}  // namespace

std::string IncludeFailure::Text() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + problem : file + ": " + problem;
}

bool IncludeFailure::operator<(const IncludeFailure& other) const {
    return std::tie(file, line, problem) < std::tie(other.file, other.line, other.problem);
}

// The lookups hold sets because several targets can share a folder and one source can be compiled
// into several targets.
IncludeCheck::IncludeCheck(fs::path root, const BuildManifest& manifest) : root_(std::move(root)), manifest_(manifest) {
    for (const auto& [name, target] : manifest_.targets()) {
        homes_[target.folder].insert(name);
        for (const std::string& source : target.sources) {
            compiledBy_[source].insert(name);
            folderSources_[FolderOf(source)].insert(name);
        }
    }
}

// A compiled source belongs to the targets that list it. Other files, mostly headers, go to the
// nearest folder above that is a target's home: "a/b/c.h" tries "a/b", then "a", then ".". The
// path must be relative, since the parent of an absolute path never becomes empty and the loop
// relies on that to end.
IncludeCheck::Targets IncludeCheck::OwnersOf(const std::string& path) const {
    if (auto compiled = compiledBy_.find(path); compiled != compiledBy_.end()) return compiled->second;
    for (fs::path folder = fs::path(path).parent_path();; folder = folder.parent_path()) {
        std::string key = folder.empty() ? "." : folder.generic_string();
        if (auto home = homes_.find(key); home != homes_.end()) return home->second;
        if (folder.empty()) return {};
    }
}

// A header also counts as part of any target that compiles a source from the same folder, even
// when its home is another target.
IncludeCheck::Targets IncludeCheck::AcceptedBy(const std::string& path) const {
    Targets accepted = OwnersOf(path);
    if (auto beside = folderSources_.find(FolderOf(path)); beside != folderSources_.end()) {
        accepted.insert(beside->second.begin(), beside->second.end());
    }
    return accepted;
}

// A layer reaches only what it links directly and what the layer rules place below it, so a link
// of a link does not count. Other targets reach everything in their link closure. The name must
// come from the manifest, as owners do, because the result of Find is used without a null test.
IncludeCheck::Targets IncludeCheck::Reachable(const std::string& target) const {
    Targets reachable;
    if (IsLayer(target)) {
        const BuildTarget* declared = manifest_.Find(target);
        const Targets& below = LayersBelow(target);
        for (const std::string& link : declared->links) {
            if (below.count(link)) reachable.insert(link);
        }
    } else {
        reachable = manifest_.LinkClosure(target);
    }
    // LinkClosure leaves out its starting point, yet a target may include its own headers.
    reachable.insert(target);
    return reachable;
}

// A layer other than the backend is refused even if it links the backend; a target outside the
// layers needs the backend somewhere in its link closure.
bool IncludeCheck::MayIncludeDesktopHeaders(const std::string& target) const {
    if (target == kDesktopBackend) return true;
    return !IsLayer(target) && manifest_.LinkClosure(target).count(kDesktopBackend) != 0;
}

std::vector<std::string> IncludeCheck::SourceFiles() const {
    std::set<std::string> topFolders;
    auto addTop = [&](const std::string& path) {
        std::string top = fs::path(path).begin()->generic_string();
        // "." is left out because walking the root would take in every folder, including those no
        // target uses.
        if (top != "." && fs::is_directory(root_ / top)) topFolders.insert(top);
    };
    for (const auto& [folder, targets] : homes_) addTop(folder);
    for (const auto& [source, targets] : compiledBy_) addTop(source);

    std::vector<std::string> files;
    for (const std::string& top : topFolders) {
        fs::recursive_directory_iterator walk(root_ / top), end;
        for (; walk != end; ++walk) {
            if (walk->is_directory() && IsSkippedFolder(walk->path())) {
                // This must happen before the iterator advances, or the walk would descend into
                // the folder.
                walk.disable_recursion_pending();
            } else if (walk->is_regular_file() && IsSourceFile(walk->path())) {
                files.push_back(walk->path().lexically_relative(root_).generic_string());
            }
        }
    }
    // Directory order is unspecified; sorting makes the order of checking repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The project file an include names, relative to the root, or empty for a header from outside
// (the system's, a package's, one generated into the build folder).
std::string IncludeCheck::Resolve(const std::string& includer, const std::string& includePath, bool quoted) const {
    std::vector<fs::path> candidates;
    // Quoted includes are tried beside the including file first, then from the root; angle
    // brackets go straight to the root. From "a/b/x.cpp", "../c/y.h" becomes "a/c/y.h".
    if (quoted) candidates.push_back(fs::path(includer).parent_path() / includePath);
    candidates.push_back(includePath);
    for (const fs::path& candidate : candidates) {
        fs::path relative = candidate.lexically_normal();
        // A path that still begins with ".." after normalising lies outside the root, so it cannot
        // be a project file.
        if (relative.empty() || *relative.begin() == "..") continue;
        if (fs::is_regular_file(root_ / relative)) return relative.generic_string();
    }
    return {};
}

void IncludeCheck::CheckFile(const std::string& path, std::map<std::string, Targets>& used,
                             std::vector<IncludeFailure>& failures) const {
    Targets owners = OwnersOf(path);
    if (owners.empty()) {
        failures.push_back({path, 0, "belongs to no build target"});
        return;
    }
    // Matching works on text line by line, so includes in inactive #if branches count too, while a
    // line that starts with // does not match.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(root_ / path);
    ++filesRead_;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(line, match, includeLine)) continue;
        bool quoted = match[1] == "\"";
        std::string includePath = match[2];
        std::string written = quoted ? "\"" + includePath + "\"" : "<" + includePath + ">";
        std::string included = Resolve(path, includePath, quoted);
        if (included.empty()) {
            // Headers from outside carry no target to compare, so only SDL and GL ones are held to
            // a rule.
            if (!IsDesktopHeader(includePath)) continue;
            for (const std::string& owner : owners) {
                if (MayIncludeDesktopHeaders(owner)) continue;
                failures.push_back({path, lineNumber,
                                    "includes " + written + " (" + owner +
                                        "): only engine/backend/sdl, and tests or benchmarks that link it, "
                                        "include SDL or GL headers"});
            }
            continue;
        }
        Targets accepted = AcceptedBy(included);
        // Each owner is judged separately: a file compiled into two targets can be fine for one
        // and fail for the other.
        for (const std::string& owner : owners) {
            Targets reachable = Reachable(owner);
            if (Intersects(accepted, reachable)) {
                for (const std::string& target : accepted) {
                    // Every accepting target the owner can reach is marked as used, since the
                    // include alone does not tell which of them was meant.
                    if (target != owner && reachable.count(target)) used[owner].insert(target);
                }
                continue;
            }
            std::string problem = "includes " + written + " of " + Joined(accepted) + ", which " + owner;
            if (IsLayer(owner)) {
                problem += " may not include (it may include " + Joined(LayersBelow(owner)) +
                           " where its target links them)";
            } else {
                problem += "'s target does not link";
            }
            failures.push_back({path, lineNumber, problem});
        }
    }
}

// Expects `used` to be filled from all files; with a partial map, links that are needed would be
// reported as unused.
void IncludeCheck::CheckDeclarations(const std::map<std::string, Targets>& used,
                                     std::vector<IncludeFailure>& failures) const {
    for (const auto& [name, target] : manifest_.targets()) {
        if (!IsLayer(name)) continue;
        std::string cmakeFile = (target.folder == "." ? "" : target.folder + "/") + "CMakeLists.txt";
        const Targets& below = LayersBelow(name);
        auto usedHere = used.find(name);
        for (const std::string& link : target.links) {
            if (!IsLayer(link)) continue;
            // A link against the layer direction gets this failure only; the test for unused links
            // applies to permitted ones.
            if (!below.count(link)) {
                failures.push_back({cmakeFile, 0,
                                    "target " + name + " links " + link + ", against the direction of the layers (" +
                                        name + " may link " + Joined(below) + ")"});
            } else if (usedHere == used.end() || !usedHere->second.count(link)) {
                failures.push_back({cmakeFile, 0, "target " + name + " links " + link + " but includes none of it"});
            }
        }
    }
}

std::vector<IncludeFailure> IncludeCheck::Run() const {
    // Reset so that a repeated Run counts its own files rather than adding to the earlier total.
    filesRead_ = 0;
    std::vector<IncludeFailure> failures;
    std::map<std::string, Targets> used;
    for (const std::string& path : SourceFiles()) CheckFile(path, used, failures);
    CheckDeclarations(used, failures);
    std::sort(failures.begin(), failures.end());
    return failures;
}

}  // namespace game::include_check
