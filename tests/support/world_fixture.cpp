/*
 * Gives each test its own headless engine. SetUp makes a temporary resource folder, puts it first
 * in the search roots, starts collecting error log lines, and then builds the backend and the
 * world that points at it; TearDown undoes this. The loaders write JSON into that folder and then
 * load it through the engine's own resource and scene calls.
 */
#include "tests/support/world_fixture.h"

#include "engine/core/log.h"
#include "engine/engine_components.h"
#include "engine/io/resources.h"

#include <fstream>
#include <random>

namespace engine::testing {

void WorldTest::SetUp() {
    std::random_device rd;
    // The process id and a random number keep test programs that run in parallel out of each
    // other's folders.
    resourceDir_ = std::filesystem::temp_directory_path() /
                   ("barricade-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(resourceDir_);
    Resources::UnloadAll();
    Resources::SetSearchRoots({resourceDir_, std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources",
                               std::filesystem::path(BARRICADE_BINARY_DIR) / "generated-resources"});
    // The sink captures `this`, so TearDown has to remove it before the fixture is destroyed.
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors_.emplace_back(text);
    });
    backend_ = std::make_unique<HeadlessBackend>(1280, 720);
    RegisterComponents();
    world_ = std::make_unique<World>(WorldOptions{backend_.get(), 1234});
}

void WorldTest::TearDown() {
    // The world holds a raw pointer to the backend, so it goes first.
    world_.reset();
    backend_.reset();
    Resources::UnloadAll();
    Log::RemoveSink(sinkId_);
    std::error_code ec;
    std::filesystem::remove_all(resourceDir_, ec);
}

void WorldTest::Step(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) world_->Step(deltaSeconds);
}

void WorldTest::StepFor(float seconds, float deltaSeconds) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s at 0.02 s gives 5 frames even if the division
    // lands just below 5.
    int frames = static_cast<int>(seconds / deltaSeconds + 0.5f);
    Step(frames, deltaSeconds);
}

void WorldTest::WriteResource(const std::string& pathWithExtension, const std::string& content) {
    std::filesystem::path file = resourceDir_ / pathWithExtension;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

GameObject* WorldTest::LoadTemplate(const std::string& name, const std::string& json) {
    WriteResource("Prefabs/" + name + ".json", json);
    return Resources::Load<GameObject>("Prefabs/" + name);
}

void WorldTest::LoadSceneFromText(const std::string& name, const std::string& json) {
    WriteResource("Scenes/" + name + ".json", json);
    SceneManager::LoadScene(name);
    Step();
}

std::string WorldTest::AllErrors() const {
    std::string all;
    for (const std::string& e : errors_) all += e + "\n";
    return all;
}

}  // namespace engine::testing
