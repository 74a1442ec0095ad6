// check_includes <source root> <manifest>: fails when a file includes what its target does not
// declare (tools/check_includes/include_check.h); CMake writes the manifest at configure time.
#include <cstdio>

#include "tools/check_includes/include_check.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_includes <source root> <manifest>\n");
        return 2;
    }
    std::string error;
    auto manifest = game::include_check::BuildManifest::Read(argv[2], error);
    if (!manifest) {
        std::fprintf(stderr, "check_includes: %s\n", error.c_str());
        return 2;
    }
    game::include_check::IncludeCheck check(argv[1], *manifest);
    auto failures = check.Run();
    for (const auto& failure : failures) std::fprintf(stderr, "check_includes: %s\n", failure.Text().c_str());
    if (!failures.empty()) {
        std::fprintf(stderr, "check_includes: %zu problem(s) in %d files\n", failures.size(), check.filesRead());
        return 1;
    }
    std::printf("check_includes: %d files passed\n", check.filesRead());
    return 0;
}
