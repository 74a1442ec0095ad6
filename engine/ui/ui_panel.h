// A panel gathers the widgets below it (down to the next panel) into one draw group: its depth
// orders the groups, its alpha multiplies theirs, and its clipping rectangle (scroll views)
// cuts what they draw and where they can be touched.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector4.h"

namespace engine {

ENGINE_ENUM(UIClipping, None, SoftClip, ConstrainButDontClip)

class UIPanel : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    UIClipping clipping() const { return clipping_; }
    void SetClipping(UIClipping clipping) { clipping_ = clipping; }
    // Centre x, y and size of the clipping rectangle in the panel's local pixels, before the offset.
    Vector4 baseClipRegion() const { return baseClipRegion_; }
    void SetBaseClipRegion(Vector4 region) { baseClipRegion_ = region; }
    // Scroll views move the panel and shift this the other way, so the window stays in place.
    Vector2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(Vector2 offset) { clipOffset_ = offset; }
    // The clipping rectangle with the offset applied (x, y centre; z, w size).
    Vector4 finalClipRegion() const;
    bool clips() const { return clipping_ == UIClipping::SoftClip; }

    float finalAlpha() const;

    static void Describe(TypeInfo<UIPanel>& t) {
        t.Field("alpha", &UIPanel::alpha_)
            .Field("depth", &UIPanel::depth_)
            .Field("clipping", &UIPanel::clipping_)
            .Field("clipRegion", &UIPanel::baseClipRegion_)
            .Field("clipOffset", &UIPanel::clipOffset_);
    }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    float alpha_ = 1.0f;
    int depth_ = 0;
    UIClipping clipping_ = UIClipping::None;
    Vector4 baseClipRegion_{0, 0, 300, 200};
    Vector2 clipOffset_;
};

}  // namespace engine
