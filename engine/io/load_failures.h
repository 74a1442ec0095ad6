// Where the engine reports a scene, template or other resource file that exists but cannot be
// loaded (a LoadError naming the file, the object path and the key). By default the message goes
// to the error log and the engine goes on without the asset; a program that cannot continue
// without its content installs a handler instead.
#pragma once

#include <functional>
#include <string>

namespace engine {

class LoadFailures {
public:
    using Handler = std::function<void(const std::string& message)>;

    // An empty handler goes back to logging.
    static void SetHandler(Handler handler);
    static void Report(const std::string& message);
};

}  // namespace engine
