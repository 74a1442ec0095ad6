/*
 * Turns the manifest text into a map of targets and answers what a target links. Read loads the
 * file and hands its text to Parse, which stops at the first line it cannot accept. A target's
 * line must precede its source lines, because sources are added only to an entry already in the
 * map.
 */
#include "tools/check_includes/build_manifest.h"

#include <fstream>
#include <sstream>

namespace game::include_check {

namespace {

// An empty field at the end of a line is dropped, so a target without links may yield three fields
// instead of four. Even a lone tab gives one field, so Parse can read fields[0] of a non-empty
// line.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

// Linked targets share one tab field and are separated by whitespace; repeated spaces give no
// empty names.
std::vector<std::string> SplitSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

std::optional<BuildManifest> BuildManifest::Read(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<BuildManifest> manifest = Parse(text.str(), error);
    if (!manifest) error = path + ": " + error;
    return manifest;
}

std::optional<BuildManifest> BuildManifest::Parse(const std::string& text, std::string& error) {
    BuildManifest manifest;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = SplitTabs(line);
        const std::string& kind = fields[0];
        if (kind == "target" && (fields.size() == 3 || fields.size() == 4) && !fields[1].empty()) {
            // A second line for the same target updates this entry and keeps the sources gathered
            // so far.
            BuildTarget& target = manifest.targets_[fields[1]];
            target.name = fields[1];
            target.folder = fields[2];
            if (fields.size() == 4) target.links = SplitSpaces(fields[3]);
        } else if (kind == "source" && fields.size() == 3 && manifest.targets_.count(fields[1]) && !fields[2].empty()) {
            manifest.targets_[fields[1]].sources.push_back(fields[2]);
        } else {
            error = "line " + std::to_string(lineNumber) + ": expected \"target NAME FOLDER LINKS\" or "
                    "\"source NAME PATH\" of a target named before, got \"" + line + "\"";
            return std::nullopt;
        }
    }
    return manifest;
}

const BuildTarget* BuildManifest::Find(const std::string& name) const {
    auto found = targets_.find(name);
    return found == targets_.end() ? nullptr : &found->second;
}

std::set<std::string> BuildManifest::LinkClosure(const std::string& name) const {
    std::set<std::string> reached;
    std::vector<std::string> pending{name};
    while (!pending.empty()) {
        const BuildTarget* target = Find(pending.back());
        pending.pop_back();
        // A linked name without a target line stays in the result but leads no further.
        if (!target) continue;
        for (const std::string& link : target->links) {
            // Only names not seen before are queued, so circular links still end. The starting
            // target appears in the result only if a cycle leads back to it.
            if (reached.insert(link).second) pending.push_back(link);
        }
    }
    return reached;
}

}  // namespace game::include_check
