/*
 * Routes each failure message to one process-wide handler, created on first use, or to the error
 * log while none is set.
 */
#include "engine/io/load_failures.h"

#include "engine/core/log.h"

namespace engine {

namespace {
LoadFailures::Handler& Installed() {
    static LoadFailures::Handler handler;
    return handler;
}
}  // namespace

void LoadFailures::SetHandler(Handler handler) { Installed() = std::move(handler); }

void LoadFailures::Report(const std::string& message) {
    if (Installed()) Installed()(message);
    else Log::Error(message);
}

}  // namespace engine
