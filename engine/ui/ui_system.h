// The UI side of a world: the UI roots and cameras, the tweeners that run (advanced after the
// frame's coroutines), anchors waiting to be placed, touch routing, and after LateUpdate the
// layout and the draw list handed to the backend.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_touch_router.h"

#include <vector>

namespace engine {

class UIAnchor;
class UICamera;
class UIRoot;
class UITweener;

class UISystem : public WorldSystem {
public:
    static UISystem* Current();

    int order() const override { return 300; }
    void OnEvent(const BackendEvent& event) override;
    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void Prepare(FrameOutput& frame) override;
    void OnSceneUnloaded() override;

    void AddRoot(UIRoot* root);
    void RemoveRoot(UIRoot* root);
    void AddCamera(UICamera* camera);
    void RemoveCamera(UICamera* camera);
    void AddTweener(UITweener* tweener);
    void RemoveTweener(UITweener* tweener);
    void AddAnchor(UIAnchor* anchor);
    void RemoveAnchor(UIAnchor* anchor);

    const std::vector<Ptr<UIRoot>>& roots() const { return roots_; }
    const std::vector<Ptr<UICamera>>& cameras() const { return cameras_; }

    // Places anchors, lays out and rebuilds the draw list now (Prepare does this every frame).
    void Refresh();
    const UiDrawList& drawList() const { return drawList_; }
    const UiLayout& layout() const { return layout_; }
    const UiTouchRouter& router() const { return router_; }

private:
    std::vector<Ptr<UIRoot>> roots_;
    std::vector<Ptr<UICamera>> cameras_;
    std::vector<Ptr<UITweener>> tweeners_;
    std::vector<Ptr<UIAnchor>> anchors_;
    UiLayout layout_;
    UiDrawList drawList_;
    UiTouchRouter router_;
};

}  // namespace engine
