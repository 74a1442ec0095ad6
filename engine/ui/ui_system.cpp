#include "engine/ui/ui_system.h"

#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_tweener.h"

#include "engine/core/time.h"

#include <algorithm>

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<Ptr<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}
template <class T>
void Remove(std::vector<Ptr<T>>& list, T* item) {
    std::erase_if(list, [item](const Ptr<T>& p) { return p.get() == item || !p; });
}
}  // namespace

UISystem* UISystem::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<UISystem>() : nullptr;
}

namespace {
UiNode& NodeSlot(std::vector<UiNode>& nodes, const GameObject& object) {
    const uint32_t i = object.id().index;
    if (i >= nodes.size()) nodes.resize(i + 1);
    UiNode& node = nodes[i];
    if (!(node.object == object.id())) node = UiNode{object.id()};
    return node;
}
}  // namespace

void UISystem::SetWidget(const GameObject& object, UIWidget* widget) { NodeSlot(nodes_, object).widget = widget; }
void UISystem::SetPanel(const GameObject& object, UIPanel* panel) { NodeSlot(nodes_, object).panel = panel; }

void UISystem::AddRoot(UIRoot* root) { AddOnce(roots_, root); }
void UISystem::RemoveRoot(UIRoot* root) { Remove(roots_, root); }
void UISystem::AddCamera(UICamera* camera) { AddOnce(cameras_, camera); }
void UISystem::RemoveCamera(UICamera* camera) { Remove(cameras_, camera); }
void UISystem::AddTweener(UITweener* tweener) { AddOnce(tweeners_, tweener); }
void UISystem::AddAnchor(UIAnchor* anchor) { AddOnce(anchors_, anchor); }

// Called from OnDisable, perhaps while Advance walks the list: leave a hole, drop it later.
void UISystem::RemoveTweener(UITweener* tweener) {
    for (Ptr<UITweener>& p : tweeners_)
        if (p.get() == tweener) p = nullptr;
}
void UISystem::RemoveAnchor(UIAnchor* anchor) {
    for (Ptr<UIAnchor>& p : anchors_)
        if (p.get() == anchor) p = nullptr;
}

void UISystem::OnEvent(const BackendEvent& event) {
    // Widgets hear touches in the frame's Update, as a UI camera's own update would tell them:
    // the fixed steps of the frame that brings a press run before its handler, so a handler's
    // request is first served by a fixed step that also sees what Update made of the same press
    // (the screen pressed, say).
    switch (event.type) {
        case BackendEvent::Type::TouchDown:
        case BackendEvent::Type::TouchMove:
        case BackendEvent::Type::TouchUp:
        case BackendEvent::Type::TouchCancel:
        case BackendEvent::Type::Hover:
        case BackendEvent::Type::FocusLost: pendingTouches_.push_back(event); break;
        default: break;
    }
}

void UISystem::BeforeUpdate() {
    std::vector<BackendEvent> events;
    events.swap(pendingTouches_);
    for (const BackendEvent& event : events) {
        // A touch lands on the UI as it stands now, not as the last frame drew it (code may have
        // moved things since); once a frame is enough.
        const bool picks = event.type == BackendEvent::Type::TouchDown || event.type == BackendEvent::Type::TouchUp ||
                           event.type == BackendEvent::Type::Hover;
        if (picks && layoutFrame_ != Time::frameCount()) {
            layout_.Build(*this, drawList_);
            layoutFrame_ = Time::frameCount();
        }
        router_.OnEvent(event, layout_);
    }
}

void UISystem::Advance(float deltaTime, float unscaledDeltaTime) {
    // Tweeners enabled during the walk start on the next frame.
    const size_t count = tweeners_.size();
    for (size_t i = 0; i < count; ++i) {
        UITweener* tweener = tweeners_[i].get();
        if (tweener && tweener->isActiveAndEnabled()) tweener->Advance(deltaTime, unscaledDeltaTime);
    }
    std::erase_if(tweeners_, [](const Ptr<UITweener>& p) { return !p; });
}

void UISystem::Refresh() {
    for (const Ptr<UIRoot>& root : roots_)
        if (root) root->UpdateScale();
    std::vector<Ptr<UIAnchor>> pending;
    pending.swap(anchors_);
    for (const Ptr<UIAnchor>& anchor : pending)
        if (anchor && anchor->isActiveAndEnabled()) anchor->Run();
    // Anchors that keep following stay; the ones that ran once took themselves off.
    for (const Ptr<UIAnchor>& anchor : pending)
        if (anchor && anchor->isActiveAndEnabled()) AddOnce(anchors_, anchor.get());
    std::erase_if(roots_, [](const Ptr<UIRoot>& p) { return !p; });
    std::erase_if(cameras_, [](const Ptr<UICamera>& p) { return !p; });
    layout_.Build(*this, drawList_);
    layoutFrame_ = Time::frameCount();
}

void UISystem::Prepare(FrameOutput& frame) {
    Refresh();
    frame.ui = &drawList_;
}

void UISystem::OnSceneUnloaded() {
    router_.Clear();
    pendingTouches_.clear();
}

}  // namespace engine
