// The body of every benchmark program's main(), which first registers the components of the
// layers the program uses (engine/engine_components.h), as the game does.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
