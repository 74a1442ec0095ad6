// The UI side of a world: the UI roots and cameras, the tweeners that run (advanced after the
// frame's coroutines), anchors waiting to be placed, touch routing (after the frame's fixed
// steps, just before Update), and after LateUpdate the layout and the draw list handed to the
// backend.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_touch_router.h"

#include <vector>

namespace engine {

class UIAnchor;
class UIPanel;
class UIWidget;

// The UI components of one object, so the layout finds them without searching.
struct UiNode {
    ObjectId object;
    UIWidget* widget = nullptr;  // enabled ones only
    UIPanel* panel = nullptr;
};
class UICamera;
class UIRoot;
class UITweener;

class UISystem : public WorldSystem {
public:
    static UISystem* Current();

    int order() const override { return 300; }
    void OnEvent(const BackendEvent& event) override;
    void BeforeUpdate() override;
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

    void SetWidget(const GameObject& object, UIWidget* widget);
    void SetPanel(const GameObject& object, UIPanel* panel);
    UiNode NodeOf(const GameObject& object) const {
        const uint32_t i = object.id().index;
        return i < nodes_.size() && nodes_[i].object == object.id() ? nodes_[i] : UiNode{};
    }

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
    std::vector<UiNode> nodes_;  // by object slot
    UiLayout layout_;
    UiDrawList drawList_;
    UiTouchRouter router_;
    std::vector<BackendEvent> pendingTouches_;  // this frame's, until BeforeUpdate routes them
    int layoutFrame_ = -1;
};

}  // namespace engine
