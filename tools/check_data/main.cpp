// check_data <resources folder>: fails the build when the data files break a rule.
#include <cstdio>

#include "tools/check_data/data_check.h"

// Returns 2 for a wrong argument count, 1 for an unreadable data file or a report with failures,
// and 0 for a pass. Notes go to standard output and failures to standard error, and notes are
// printed even when the check fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_data <resources folder>\n");
        return 2;
    }
    std::string error;
    auto files = game::check::ReadDataFiles(argv[1], error);
    if (!files) {
        std::fprintf(stderr, "check_data: %s\n", error.c_str());
        return 1;
    }
    game::check::CheckReport report = game::check::CheckDataFiles(*files);
    for (const std::string& note : report.notes) std::printf("check_data: %s\n", note.c_str());
    for (const std::string& failure : report.failures) std::fprintf(stderr, "check_data: %s\n", failure.c_str());
    if (!report.Passed()) {
        std::fprintf(stderr, "check_data: %zu problem(s) in %s\n", report.failures.size(), argv[1]);
        return 1;
    }
    std::printf("check_data: %s passed\n", argv[1]);
    return 0;
}
