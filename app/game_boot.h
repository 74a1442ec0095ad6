// The game booted up to its first scene: the platform, the error log file, the resources, the
// backend, the world, the services and the battle's set-up. The program runs it; the desktop
// benchmark drives the same boot frame by frame. Everything shuts down when it goes.
#pragma once

#include "app/command_line.h"

#include <memory>
#include <string>

namespace engine {
class Backend;
class World;
}  // namespace engine

namespace app {

class ErrorLogFile;

class GameBoot {
public:
    // Null when the game cannot start, with the reason in `error` and the process exit code in
    // `exitCode`.
    static std::unique_ptr<GameBoot> Start(const CommandLine& options, std::string& error, int& exitCode);
    // Raises the application's quit, then ends the world, the resources and the platform.
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::World& world() { return *world_; }
    engine::Backend& backend() { return *backend_; }

private:
    GameBoot() = default;

    std::unique_ptr<ErrorLogFile> errorLog_;
    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<engine::World> world_;
    bool started_ = false;  // the first scene is loaded: the game gets its quit event
};

}  // namespace app
