// A scripted platform in a scratch data folder, with frames stepped by hand.
#pragma once

#include "platform/platform.h"
#include "test_support.h"

namespace platform_test {

class ScriptedPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        platform::Shutdown();
        engine::MainThreadQueue::Clear();
    }

    // (Re)starts the platform on the same data folder, as a new run of the game would.
    void Start(platform::PlatformOptions options = {}) {
        platform::Shutdown();
        engine::MainThreadQueue::Clear();
        options.dataDir = folder.Path().string();
        if (options.servicesMode.empty()) options.servicesMode = "scripted";
        platform::Configure(options);
    }

    platform::Platform& P() { return platform::Current(); }
    platform::ScriptedDecider& Script() { return P().Script(); }

    static void NextFrame() { engine::MainThreadQueue::RunPending(); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) NextFrame();
    }

    std::vector<std::string> CallLines() { return P().Calls().Lines(); }

    TempFolder folder;
};

}  // namespace platform_test
