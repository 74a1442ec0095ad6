// UI layout and draw-list build of a full screen: 2,000 widgets in 20 panels, 300 of them
// labels; once with every widget changed (a full rebuild) and once with nothing changed.
#include "bench/run_benchmarks.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/engine_components.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The world is given a pointer to the backend, so the backend is declared first: members are
// destroyed in reverse order, and the world goes while its backend still exists. The widget
// pointers are plain references into the world's objects and own nothing.
struct Screen {
    HeadlessBackend backend{1920, 1080};
    World world{WorldOptions{&backend, 1}};
    std::vector<UIWidget*> widgets;

    Screen() {
        Resources::SetSearchRoots({std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources"});
        GameObject* root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>();
        GameObject* eye = GameObject::Create("Camera", &root->transform());
        Camera* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->nearClipPlane = -10;
        camera->farClipPlane = 10;
        eye->AddComponent<UICamera>();
        const char* sprites[] = {"Button", "Panel", "Gauge_Fill", "Mark_Gold", "White"};
        for (int p = 0; p < 20; ++p) {
            GameObject* panelObject = GameObject::Create("Panel" + std::to_string(p), &root->transform());
            // Five columns by four rows, centred on the root. Panel 7 is column 2, row 1, so it
            // sits at x = 2 * 250 - 500 = 0 and y = 170 - 255 = -85.
            panelObject->transform().SetLocalPosition({static_cast<float>(p % 5) * 250 - 500, static_cast<float>(p / 5) * 170 - 255, 0});
            UIPanel* panel = panelObject->AddComponent<UIPanel>();
            panel->SetDepth(p);
            // Panels 0, 4, 8, 12 and 16 clip. Their 240 by 160 region is the size of the item
            // grid: ten columns of 24 by ten rows of 16.
            if (p % 4 == 0) {
                panel->SetClipping(UIClipping::SoftClip);
                panel->SetBaseClipRegion({0, 0, 240, 160});
            }
            for (int w = 0; w < 100; ++w) {
                GameObject* item = GameObject::Create("Item" + std::to_string(w), &panelObject->transform());
                item->transform().SetLocalPosition({static_cast<float>(w % 10) * 24 - 108, static_cast<float>(w / 10) * 16 - 72, 0});
                // Takes items 0, 1, 2, 20, 21, 22 and so on: 15 labels in each panel, the other 85
                // items being sprites.
                if (w % 20 < 3) {
                    UILabel* label = item->AddComponent<UILabel>();
                    label->SetDimensions(120, 24);
                    label->SetFontSize(18);
                    label->SetOverflowMethod(LabelOverflow::ClampContent);
                    // Odd items carry a colour tag and share one text. Even items each get their
                    // own: item 22 of panel 3 reads "Stage 322".
                    label->SetText(w % 2 ? "[ffd200]Gold[-] 12,345" : "Stage " + std::to_string(p * 100 + w));
                    widgets.push_back(label);
                } else {
                    UISprite* sprite = item->AddComponent<UISprite>();
                    // Name, type and depth cycle by 5, 3 and 7, which repeat together only after
                    // 105 items, so no two sprites of a panel have the same three.
                    sprite->SetSpriteName(sprites[w % 5]);
                    sprite->SetType(w % 3 == 0 ? UISpriteType::Sliced : UISpriteType::Simple);
                    sprite->SetDimensions(22, 14);
                    sprite->SetDepth(w % 7);
                    // Items 0, 20, 40, 60 and 80 are already labels, so this leaves 10, 30, 50, 70
                    // and 90: five colliders a panel.
                    if (w % 10 == 0) item->AddComponent<BoxCollider>()->SetSize({22, 14, 1});
                    widgets.push_back(sprite);
                }
            }
        }
        // One whole frame runs here, before a caller's timed loop, to keep first-frame work out of
        // the figures.
        world.Step(1.0f / 35);
    }
};

void BM_UiFullRebuild(benchmark::State& state) {
    Screen screen;
    UISystem* ui = screen.world.GetSystem<UISystem>();
    for (auto _ : state) {
        // Marking is inside the timed loop, so its cost is part of the result.
        for (UIWidget* w : screen.widgets) w->MarkAsChanged();
        ui->Refresh();
        benchmark::DoNotOptimize(ui->drawList().cameras.data());
    }
    // The counters describe the last list built; at(0) throws if the build produced no camera.
    state.counters["quads"] = static_cast<double>(ui->drawList().cameras.at(0).quads.size());
    state.counters["texts"] = static_cast<double>(ui->drawList().cameras.at(0).texts.size());
}
BENCHMARK(BM_UiFullRebuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UiUnchangedFrame(benchmark::State& state) {
    Screen screen;
    UISystem* ui = screen.world.GetSystem<UISystem>();
    for (auto _ : state) {
        ui->Refresh();
        benchmark::DoNotOptimize(ui->drawList().cameras.data());
    }
}
BENCHMARK(BM_UiUnchangedFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    engine::RegisterComponents();
    return bench::RunBenchmarks(argc, argv);
}
