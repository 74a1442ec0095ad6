// Holds every source file's #include lines to what its build target declares. A file belongs to
// the targets that compile it; a header to the target whose folder holds it. An include of a
// project file is allowed when the file belongs to the including target, to a target it may
// reach, or sits beside a source the including target compiles. A layer may reach exactly the
// layers its target links, and only those of its row in the layer rules; any other target (the
// tests, benchmarks and tools) whatever it links, directly or not. SDL and GL headers belong to
// the desktop backend. A layer that links a layer it never includes is reported too.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/check_includes/build_manifest.h"

namespace game::include_check {

struct IncludeFailure {
    std::string file;  // relative to the source root
    int line = 0;      // 0: the failure is the target's, not a line's
    std::string problem;

    std::string Text() const;
    bool operator<(const IncludeFailure& other) const;
};

class IncludeCheck {
public:
    IncludeCheck(std::filesystem::path root, const BuildManifest& manifest);

    // Every failure in the tree, by file and line.
    std::vector<IncludeFailure> Run() const;
    // The number of files the last Run read.
    int filesRead() const { return filesRead_; }

private:
    using Targets = std::set<std::string>;

    Targets OwnersOf(const std::string& path) const;
    Targets AcceptedBy(const std::string& path) const;
    Targets Reachable(const std::string& target) const;
    bool MayIncludeDesktopHeaders(const std::string& target) const;
    std::vector<std::string> SourceFiles() const;
    std::string Resolve(const std::string& includer, const std::string& includePath, bool quoted) const;
    void CheckFile(const std::string& path, std::map<std::string, Targets>& used,
                   std::vector<IncludeFailure>& failures) const;
    void CheckDeclarations(const std::map<std::string, Targets>& used, std::vector<IncludeFailure>& failures) const;

    std::filesystem::path root_;
    const BuildManifest& manifest_;
    std::map<std::string, Targets> compiledBy_;     // source -> targets compiling it
    std::map<std::string, Targets> homes_;          // folder -> targets defined there
    std::map<std::string, Targets> folderSources_;  // folder -> targets compiling a source in it
    mutable int filesRead_ = 0;
};

}  // namespace game::include_check
