// A headless world for tests: its own temporary resource folder searched before the game's,
// frames stepped with a chosen delta, and the error lines the run wrote.
#pragma once

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    World& world() { return *world_; }
    HeadlessBackend& backend() { return *backend_; }

    void Step(int frames = 1, float deltaSeconds = 0.02f);
    // Steps frames of `deltaSeconds` until `seconds` have passed.
    void StepFor(float seconds, float deltaSeconds = 0.02f);

    // Writes a resource file (path with extension, "Prefabs/Box.json") into the test's folder.
    void WriteResource(const std::string& pathWithExtension, const std::string& content);
    // Writes Prefabs/<name>.json and loads it.
    GameObject* LoadTemplate(const std::string& name, const std::string& json);
    // Writes Scenes/<name>.json, switches to it and steps one frame.
    void LoadSceneFromText(const std::string& name, const std::string& json);

    // Error lines written since the test began.
    const std::vector<std::string>& errors() const { return errors_; }
    std::string AllErrors() const;

    std::filesystem::path resourceDir() const { return resourceDir_; }

private:
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<World> world_;
    std::filesystem::path resourceDir_;
    std::vector<std::string> errors_;
    int sinkId_ = 0;
};

}  // namespace engine::testing
