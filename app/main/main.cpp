/*
 * Parses the arguments, answers help and usage errors itself, and passes everything else to
 * app::Run, whose result becomes the exit status.
 */
#include "app/app.h"
#include "app/command_line.h"

#include <cstdio>

#if BARRICADE_HAS_SDL
#include "engine/backend/sdl/sdl_backend.h"
#endif

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    // Help is tested first, so "--help --bogus" prints the usage and returns 0.
    if (parsed.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "barricade: %s\n%s", parsed.error.c_str(), app::UsageText());
        return 2;
    }
#if BARRICADE_HAS_SDL
    // Must come before Run: the boot looks for the desktop backend when it makes its window.
    engine::InstallDesktopBackend();
#endif
    return app::Run(parsed.options);
}
