/*
 * Walks the UI trees for each UI camera and produces its draw commands and the touch boxes. Build
 * sets worldToScreen_, then Visit collects panels, widgets and colliders, sorting puts them in
 * order, and Emit writes widgets as screen-space quads and texts. Items and hits refer to panels
 * by index, and panels refer to clips by index, so neither of those lists may be reordered while a
 * camera is being built.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widget.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Takes the extremes of all four corners, so a rotated area gets the upright box around it.
Rect ScreenBounds(const PlaneToScreen& m, const Rect& local) {
    const Vector2 a = m.Apply({local.xMin(), local.yMin()}), b = m.Apply({local.xMin(), local.yMax()});
    const Vector2 c = m.Apply({local.xMax(), local.yMax()}), d = m.Apply({local.xMax(), local.yMin()});
    return Rect::MinMaxRect(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
                            std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
}

// Colliders are looked up by exact type: a walk over the object's few components without casts.
const BoxCollider* BoxColliderOf(const GameObject& go) {
    // The descriptor is looked up once and then compared by pointer, so types derived from
    // BoxCollider do not match.
    static const TypeDescriptor* boxType = TypeRegistry::Of<BoxCollider>();
    for (int i = 0; i < go.componentCount(); ++i) {
        const Component* c = go.componentAt(i);
        if (c->descriptor() == boxType && !c->IsDestroying()) return static_cast<const BoxCollider*>(c);
    }
    return nullptr;
}

}  // namespace

// Depth and viewport are left alone because Build assigns them right after this call.
void UiCameraDraw::Clear() {
    clips.clear();
    placeholders.clear();
    quads.clear();
    texts.clear();
    commands.clear();
}

PlaneToScreen PlaneToScreen::Of(const Matrix4x4& worldToScreen, const Matrix4x4& localToWorld) {
    PlaneToScreen out;
    // Local z is 0, so its column drops out. The z row is skipped since only x, y and the
    // perspective divisor w are needed.
    constexpr int rows[3] = {0, 1, 3}, columns[3] = {0, 1, 3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += worldToScreen(rows[r], k) * localToWorld(k, columns[c]);
            out.m[r][c] = sum;
        }
    return out;
}

Matrix4x4 UiLayout::WorldToScreen(const Camera& camera) {
    const Rect pixels = camera.pixelRect();
    // Maps -1..1 to the viewport: with x 100 and width 800, -1 lands on 500 - 400 = 100 and 1 on
    // 900.
    const Matrix4x4 ndcToScreen = Matrix4x4::Translate({pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0}) *
                                  Matrix4x4::Scale({pixels.width * 0.5f, pixels.height * 0.5f, 1});
    return ndcToScreen * camera.projectionMatrix() * camera.worldToCameraMatrix();
}

void UiLayout::Build(const UISystem& system, UiDrawList& out) {
    system_ = &system;
    const std::vector<Ptr<UIRoot>>& roots = system.roots();
    const std::vector<Ptr<UICamera>>& cameras = system.cameras();
    std::vector<Camera*> sorted;
    for (const Ptr<UICamera>& ui : cameras)
        if (ui && ui->isActiveAndEnabled())
            if (Camera* camera = ui->camera(); camera && camera->isActiveAndEnabled()) sorted.push_back(camera);
    // Cameras of equal depth keep the system's order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    out.cameras.resize(sorted.size());
    hits_.clear();
    for (size_t ci = 0; ci < sorted.size(); ++ci) {
        Camera& camera = *sorted[ci];
        UiCameraDraw& draw = out.cameras[ci];
        draw.Clear();
        draw.depth = camera.depth;
        draw.viewport = camera.pixelRect();
        // Clip 0 is the whole viewport, the starting point for every panel's clip.
        draw.clips.push_back(draw.viewport);
        worldToScreen_ = WorldToScreen(camera);
        panels_.clear();
        items_.clear();
        cameraHits_.clear();
        order_ = 0;
        // Order -1 puts these widgets before those of a real panel that also has depth 0, since
        // real panels start at order 1.
        panels_.push_back({0, -1, 0});  // widgets under no panel
        for (const Ptr<UIRoot>& root : roots)
            if (root && root->isActiveAndEnabled()) Visit(root->transform(), 0, 1.0f, camera.cullingMask, draw);

        // Panel order is unique, so widgets of two panels with equal depth never interleave. Tree
        // order settles the last ties, which makes a plain sort repeatable.
        std::sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
            const Panel& pa = panels_[static_cast<size_t>(a.panel)];
            const Panel& pb = panels_[static_cast<size_t>(b.panel)];
            if (pa.depth != pb.depth) return pa.depth < pb.depth;
            if (pa.order != pb.order) return pa.order < pb.order;
            if (a.widget->depth() != b.widget->depth()) return a.widget->depth() < b.widget->depth();
            return a.order < b.order;
        });
        for (const Item& item : items_) Emit(item, draw);

        // The same keys as for drawing, reversed, so what is drawn last is touched first.
        std::sort(cameraHits_.begin(), cameraHits_.end(), [this](const Hit& a, const Hit& b) {
            const Panel& pa = panels_[static_cast<size_t>(a.panel)];
            const Panel& pb = panels_[static_cast<size_t>(b.panel)];
            if (pa.depth != pb.depth) return pa.depth > pb.depth;
            if (pa.order != pb.order) return pa.order > pb.order;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.order > b.order;
        });
        std::vector<UiHitTarget> cameraTargets;
        for (const Hit& hit : cameraHits_) {
            UiHitTarget target;
            target.object = hit.object;
            target.camera = &camera;
            target.corners[0] = hit.toScreen.Apply({hit.box.xMin(), hit.box.yMin()});
            target.corners[1] = hit.toScreen.Apply({hit.box.xMin(), hit.box.yMax()});
            target.corners[2] = hit.toScreen.Apply({hit.box.xMax(), hit.box.yMax()});
            target.corners[3] = hit.toScreen.Apply({hit.box.xMax(), hit.box.yMin()});
            // The panel's clip travels with the box, so touch handling can leave out the hidden
            // part.
            target.clip = draw.clips[static_cast<size_t>(panels_[static_cast<size_t>(hit.panel)].clip)];
            cameraTargets.push_back(target);
        }
        // Cameras drawn later sit on top.
        hits_.insert(hits_.begin(), cameraTargets.begin(), cameraTargets.end());
    }
}

// Returns the depth that ranks a collider above this object: a widget's own depth, otherwise the
// lowest among its children's results, or INT_MAX when there is no widget.
int UiLayout::Visit(Transform& t, int panel, float alpha, int layerMask, UiCameraDraw& out) {
    GameObject& go = t.gameObject();
    // Skips the whole subtree, and INT_MAX keeps it out of the parent's minimum.
    if (!go.activeInHierarchy() || go.IsDestroying()) return INT_MAX;
    // The layer hides just this object. Children are still visited and tested by their own layers.
    const bool seen = (layerMask & (1 << go.layer())) != 0;
    const UiNode node = system_->NodeOf(go);

    if (UIPanel* p = node.panel) {
        alpha *= p->alpha();
        int clip = panels_[static_cast<size_t>(panel)].clip;
        if (p->clips()) {
            const Vector4 region = p->finalClipRegion();
            // The region holds centre and size: (0, 0, 200, 100) becomes a rect starting at (-100,
            // -50).
            const Rect local(region.x - region.z * 0.5f, region.y - region.w * 0.5f, region.z, region.w);
            // Intersected with the enclosing clip, so a nested panel can narrow the visible area
            // but not widen it.
            out.clips.push_back(Intersect(out.clips[static_cast<size_t>(clip)], ScreenBounds(ToScreenOf(t), local)));
            clip = static_cast<int>(out.clips.size()) - 1;
        }
        // The size is read before the push, so a panel's order equals its index.
        panels_.push_back({p->depth(), static_cast<int>(panels_.size()), clip});
        panel = static_cast<int>(panels_.size()) - 1;
    }

    int subtreeDepth = INT_MAX;
    UIWidget* widget = node.widget;
    if (widget) {
        // Stored before the widget's own alpha is multiplied in, which here affects only its
        // children.
        if (seen) items_.push_back({widget, panel, order_, alpha});
        alpha *= widget->alpha();
        subtreeDepth = widget->depth();
    }
    // Taken before the children are visited, so a parent comes before them in tree order. It
    // matches the order stored in the item above.
    const int order = order_++;

    for (Transform* child : t.children()) {
        const int childDepth = Visit(*child, panel, alpha, layerMask, out);
        // A plain object over widgets of depth 5 and 8 reports 5.
        if (!widget) subtreeDepth = std::min(subtreeDepth, childDepth);
    }

    // Waits until the children are done, as a collider without a widget of its own ranks by their
    // depth. With no widget below either, it counts as depth 0.
    if (seen)
        if (const BoxCollider* box = BoxColliderOf(go); box && box->enabled()) {
            const Vector3 centre = box->center(), size = box->size();
            const Rect local(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
            cameraHits_.push_back({&go, panel, order, subtreeDepth == INT_MAX ? 0 : subtreeDepth, ToScreenOf(t), local});
        }
    return subtreeDepth;
}

// Copies the cached geometry into the camera's lists. Alpha and placement are applied to the
// copies, so the cache stays valid for other cameras and frames.
void UiLayout::Emit(const Item& item, UiCameraDraw& out) {
    const UiGeometry& g = item.widget->geometry();
    if (g.quads.empty() && g.texts.empty()) return;
    const PlaneToScreen m = ToScreenOf(item.widget->transform());
    const float alpha = item.inheritedAlpha;
    const int clip = panels_[static_cast<size_t>(item.panel)].clip;
    int placeholder = -1;
    // Stored once per widget and shared by its quads through the index; -1 means none.
    if (!g.placeholder.empty()) {
        out.placeholders.push_back(g.placeholder);
        placeholder = static_cast<int>(out.placeholders.size()) - 1;
    }
    for (const UiLocalQuad& q : g.quads) {
        UiQuad& quad = out.quads.emplace_back();
        for (int k = 0; k < 4; ++k) {
            quad.position[k] = m.Apply(q.position[k]);
            quad.uv[k] = q.uv[k];
            quad.color[k] = q.color[k];
            quad.color[k].a *= alpha;
        }
        quad.sprite = g.sprite;
        quad.texture = g.texture;
        quad.placeholder = placeholder;
        quad.clip = clip;
        // Each command indexes the list of its kind, so the command order alone decides how quads
        // and texts overlap.
        out.commands.push_back({UiDrawCommand::Kind::Quad, static_cast<uint32_t>(out.quads.size() - 1)});
    }
    for (const UiLocalText& t : g.texts) {
        UiText& text = out.texts.emplace_back();
        text.text = t.text;
        text.font = g.font;
        text.bold = g.bold;
        text.origin = m.Apply(t.origin);
        // Measures one local pixel upwards on screen. The length ignores rotation: at scale 0.5 a
        // text size of 20 becomes 10.
        const Vector2 up = m.Apply({t.origin.x, t.origin.y + 1}) - text.origin;
        const float scale = std::sqrt(up.x * up.x + up.y * up.y);
        text.size = g.textSize * scale;
        text.top = t.top;
        text.bottom = t.bottom;
        text.top.a *= alpha;
        text.bottom.a *= alpha;
        text.effect = g.effect;
        text.effectColor = g.effectColor;
        // Uses t.top.a because text.top.a already contains the inherited alpha, which would count
        // twice. Effect alpha 0.8, inherited 0.5 and text alpha 1 give 0.4.
        text.effectColor.a *= alpha * t.top.a;
        // Scaled like the text size, so a shadow keeps its distance relative to the letters.
        text.effectDistance = g.effectDistance * scale;
        text.clip = clip;
        out.commands.push_back({UiDrawCommand::Kind::Text, static_cast<uint32_t>(out.texts.size() - 1)});
    }
}

}  // namespace engine
