// The build's own account of its targets, written by CMake at configure time
// (barricade_write_include_manifest): each target's folder, the project targets it links and the
// sources it compiles. One line each, tab-separated:
//   target <name> <folder> <linked target> <linked target> ...
//   source <target> <path>
// Paths are relative to the source root; the folder of a target at the root is ".".
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game::include_check {

struct BuildTarget {
    std::string name;
    std::string folder;
    std::vector<std::string> links;
    std::vector<std::string> sources;
};

class BuildManifest {
public:
    // Reads the manifest; on a malformed line answers nothing and names the line in `error`.
    static std::optional<BuildManifest> Read(const std::string& path, std::string& error);
    static std::optional<BuildManifest> Parse(const std::string& text, std::string& error);

    const std::map<std::string, BuildTarget>& targets() const { return targets_; }
    const BuildTarget* Find(const std::string& name) const;

    // Every target the named one links, directly or through another.
    std::set<std::string> LinkClosure(const std::string& name) const;

private:
    std::map<std::string, BuildTarget> targets_;
};

}  // namespace game::include_check
