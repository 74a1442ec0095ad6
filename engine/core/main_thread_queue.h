// Work posted from any thread, run on the main thread at the start of the next frame
// (service callbacks, HTTP results). The one lock of the engine lives here.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Thread-safe. The task runs on the main thread during the next frame's event phase.
    static void Post(std::function<void()> task);

    // Runs every task posted before this call; tasks posted while running wait for the next
    // call. Returns how many ran. Main thread only.
    static int RunPending();

    static bool HasPending();
    static void Clear();  // drops queued tasks (world shutdown)
};

}  // namespace engine
