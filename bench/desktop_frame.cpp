// The desktop at 1280 x 720 in an offscreen window. One frame: 300 lit meshes, 400 sprites and
// 100 labels of 20 glyphs (500 widgets, 2,000 glyphs), through the world, the UI and render
// systems and the backend's renderer, waiting until the GPU (Mesa llvmpipe here) has drawn it
// all. And the game itself booted into a Bridge battle: its peak memory and the frames it draws.
#include "app/command_line.h"
#include "app/game_boot.h"
#include "bench/run_benchmarks.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The zero passed to setenv keeps a value already in the environment, so another driver can be
// chosen from outside. This has to run before SDL starts its video and audio, because SDL picks
// its drivers then.
void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The world is declared after the backend whose raw pointer it is given, so it is destroyed first.
// When no window opens, both pointers stay null and nothing is built, so callers must test backend
// before using world.
struct DesktopScene {
    int meshCount, spriteCount, labelCount;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<Material>> materials;

    DesktopScene(int meshes, int sprites, int labels) : meshCount(meshes), spriteCount(sprites), labelCount(labels) {
        UseOffscreenDrivers();
        Resources::SetSearchRoots({std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources"});
        SdlBackendOptions options;
        options.window.width = 1280;
        options.window.height = 720;
        options.keyMap.clear();
        std::string error;
        backend = SdlBackend::Create(options, error);
        if (!backend) return;
        world = std::make_unique<World>(WorldOptions{backend.get(), 1});
        BuildScene();
        BuildUi();
        // This untimed step takes the first frame's set-up work out of the measurement.
        world->Step(1.0f / 35);
    }

    // The camera, sun, materials and ground are made even for a mesh count of zero, so the run
    // with all counts at zero gives the fixed cost to subtract from the others.
    void BuildScene() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 3, -8});
        eye->transform().SetEulerAngles({12, 0, 0});
        Camera* camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        for (int i = 0; i < 6; ++i) {
            auto& m = materials.emplace_back(std::make_unique<Material>("Bench" + std::to_string(i)));
            // Red rises as green falls: material 0 is (0.3, 0.8, 0.5) and opaque, material 5 is
            // (0.8, 0.3, 0.5) at half alpha.
            m->SetColor(Color(0.3f + 0.1f * static_cast<float>(i), 0.8f - 0.1f * static_cast<float>(i), 0.5f, i == 5 ? 0.5f : 1.0f));
            if (i == 5) {
                m->SetTransparent(true);
                m->SetRenderQueue(Material::kTransparentQueue);
            }
        }
        // Shapes repeat every 4 parts and materials every 6, so the pairing repeats every 12 and
        // covers 12 of the 24 possible pairs. The transparent parts, 5, 11, 17 and so on, are
        // therefore spheres and cylinders alone.
        const PrimitiveMesh meshes[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder};
        for (int i = 0; i < meshCount; ++i) {
            GameObject* part = GameObject::Create("Part" + std::to_string(i));
            // Twenty columns, three rows, then a new layer 3 units deeper every 60 parts. Part 75
            // lands in column 15, row 0, layer 1, which is (6, 0, 5).
            part->transform().SetPosition({static_cast<float>(i % 20) * 1.2f - 12, static_cast<float>((i / 20) % 3) * 1.5f,
                                           static_cast<float>(i / 60) * 3.0f + 2});
            part->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
            MeshRenderer* renderer = part->AddComponent<MeshRenderer>();
            renderer->mesh = meshes[i % 4];
            renderer->SetSharedMaterial(materials[static_cast<size_t>(i % 6)].get());
        }
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetLocalScale({4, 1, 4});
        ground->AddComponent<MeshRenderer>()->mesh = PrimitiveMesh::Plane;
    }

    // Layer 5 ties this half together: the camera's mask holds just that bit, so an object left on
    // another layer would not be drawn by it. It clears depth but not colour, which keeps the 3D
    // picture underneath the widgets.
    void BuildUi() {
        GameObject* root = GameObject::Create("UI Root");
        root->SetLayer(5);
        root->AddComponent<UIRoot>();
        GameObject* eye = GameObject::Create("Camera", &root->transform());
        eye->SetLayer(5);
        Camera* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->nearClipPlane = -10;
        camera->farClipPlane = 10;
        camera->depth = 1;
        camera->clearFlags = CameraClearFlags::Depth;
        camera->cullingMask = 1 << 5;
        eye->AddComponent<UICamera>();
        const char* sprites[] = {"Button", "Panel", "Gauge_Fill", "Mark_Gold", "Frame"};
        for (int i = 0; i < spriteCount; ++i) {
            GameObject* item = GameObject::Create("Sprite" + std::to_string(i), &root->transform());
            item->SetLayer(5);
            // Rows of 25, spaced 50 by 40 around widgets of 46 by 34, so neighbours do not
            // overlap. Sprite 399 is column 24 of row 15, at (600, 270).
            item->transform().SetLocalPosition({static_cast<float>(i % 25) * 50 - 600, static_cast<float>(i / 25) * 40 - 330, 0});
            UISprite* sprite = item->AddComponent<UISprite>();
            sprite->SetSpriteName(sprites[i % 5]);
            sprite->SetType(i % 2 ? UISpriteType::Sliced : UISpriteType::Simple);
            sprite->SetDimensions(46, 34);
            // Images cycle by 5, types by 2 and depths by 7, so each depth mixes images and types
            // instead of holding one kind. The depths stop at 6, below the labels at 10.
            sprite->SetDepth(i % 7);
        }
        // Twenty visible glyphs each, in the game's scripts.
        const char* texts[] = {"STAGE-0123456789ABCD", "게임시작스테이지점수골드다이아보상상자무기카드", "ด่านเริ่มเกมคะแนนทองรางวัลอาว",
                               "НачатьИгруЭтапОчкиЗо", "स्टेजखेलशुरूकरेंअंक"};
        for (int i = 0; i < labelCount; ++i) {
            GameObject* item = GameObject::Create("Label" + std::to_string(i), &root->transform());
            item->SetLayer(5);
            // Five columns of labels, with 100 of them reaching row 19 at y 316. The text index is
            // also i % 5, so each column shows a single script.
            item->transform().SetLocalPosition({static_cast<float>(i % 5) * 250 - 500, static_cast<float>(i / 5) * 34 - 330, 0});
            UILabel* label = item->AddComponent<UILabel>();
            label->SetDimensions(240, 30);
            label->SetFontSize(20);
            label->SetOverflowMethod(LabelOverflow::ResizeFreely);
            label->SetText(texts[i % 5]);
            label->SetDepth(10);
        }
    }
};

void BM_DesktopFrame(benchmark::State& state) {
    DesktopScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!scene.backend) {
        state.SkipWithError("no offscreen window could be opened");
        return;
    }
    for (auto _ : state) {
        scene.world->Step(1.0f / 35);
        // Waiting inside the loop charges each frame with its own drawing; without it an iteration
        // could end while the GPU still had work queued.
        scene.backend->WaitForGpu();
    }
}
// The target frame, then its 3D and UI halves apart.
BENCHMARK(BM_DesktopFrame)
    ->ArgNames({"meshes", "sprites", "labels"})
    ->Args({300, 400, 100})
    ->Args({300, 0, 0})
    ->Args({0, 400, 100})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The process's peak resident memory since the last reset (in MB), so each run has its own.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }
// The kernel writes this line in kB, and stod skips the leading blanks and stops at the unit:
// 204800 kB gives 200. The result is 0 if the line is not found.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// The game booted as `barricade --scene Bridge` into a fresh profile, then 1,000 frames of the
// battle stepped as fast as they are drawn. Times the frames until the GPU has drawn the last.
void BM_DesktopBattle(benchmark::State& state) {
    constexpr int kFrames = 1000;
    UseOffscreenDrivers();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("barricade-bench-desktop-" + std::to_string(::getpid()));
    // A named string, because argv keeps its c_str pointer until the parse is done.
    const std::string dataDir = data.string();
    const char* argv[] = {"barricade", "--scene", "Bridge", "--window", "1280x720", "--data-dir", dataDir.c_str(), "--locale", "en_US"};
    const app::CommandLine options = app::ParseCommandLine(static_cast<int>(std::size(argv)), argv).options;
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        // The old profile goes first, so repetitions in this process, which share the folder name,
        // do not inherit saved progress. The peak is reset before the boot, so loading counts
        // towards it.
        std::filesystem::remove_all(data);
        ResetPeakResident();
        std::string error;
        int exitCode = 0;
        std::unique_ptr<app::GameBoot> game = app::GameBoot::Start(options, error, exitCode);
        // One null test covers both a failed start and a game running on some other backend, which
        // would have no GPU wait to call.
        auto* desktop = game ? dynamic_cast<SdlBackend*>(&game->backend()) : nullptr;
        if (!desktop) {
            state.SkipWithError(("the game did not start in an offscreen window: " + error).c_str());
            break;
        }
        // The clock starts after the boot. The GPU is waited for once, after the last frame, so
        // the figure is throughput over the whole run and not the delay of single frames.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) game->world().Step(1.0f / 35);
        desktop->WaitForGpu();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // With manual timing this value replaces the library's own clock, leaving the boot and the
        // folder's removal out of the result.
        state.SetIterationTime(seconds);
        peak = PeakResidentMegabytes();
    }
    // The game is destroyed at the end of each pass, so its folder is no longer in use here. A
    // failed start also comes this way, with seconds still 0, hence the guard on the division; 25
    // seconds would give 40 fps.
    std::filesystem::remove_all(data);
    state.counters["peak_resident_MB"] = peak;
    state.counters["drawn_fps"] = seconds > 0 ? kFrames / seconds : 0;
}
// Each run is half a minute of drawing on llvmpipe; three show the spread.
BENCHMARK(BM_DesktopBattle)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // The booted game opens its window through the desktop backend, as the program does.
    engine::InstallDesktopBackend();
    engine::RegisterComponents();
    return bench::RunBenchmarks(argc, argv);
}
