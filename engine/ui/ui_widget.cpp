/*
 * Holds a widget's rectangle, colour and crop, and caches the geometry built from them. The
 * setters here mark the cache dirty when a value really changes, and geometry() rebuilds it on the
 * next call: size first, then OnFill, then the crop. While enabled, the widget is entered in the
 * UI system's node for its object, where the layout finds it.
 */
#include "engine/ui/ui_widget.h"

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_system.h"

namespace engine {

Vector2 PivotOffset(UIPivot pivot) {
    switch (pivot) {
        case UIPivot::TopLeft: return {0, 1};
        case UIPivot::Top: return {0.5f, 1};
        case UIPivot::TopRight: return {1, 1};
        case UIPivot::Left: return {0, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1, 0.5f};
        case UIPivot::BottomLeft: return {0, 0};
        case UIPivot::Bottom: return {0.5f, 0};
        case UIPivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

void UIWidget::OnEnable() {
    if (UISystem* ui = UISystem::Current()) ui->SetWidget(gameObject(), this);
}

void UIWidget::OnDisable() {
    // Another widget on the same object may have taken the slot since; its entry must stay.
    if (UISystem* ui = UISystem::Current(); ui && ui->NodeOf(gameObject()).widget == this) ui->SetWidget(gameObject(), nullptr);
}

void UIWidget::SetPivot(UIPivot pivot) {
    if (pivot_ == pivot) return;
    pivot_ = pivot;
    MarkAsChanged();
}

void UIWidget::SetDimensions(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    MarkAsChanged();
}

void UIWidget::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    MarkAsChanged();
}

void UIWidget::SetAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

void UIWidget::SetDrawRegion(Vector4 region) {
    if (Vector4(region) == drawRegion_) return;
    drawRegion_ = region;
    MarkAsChanged();
}

// Puts the pivot at the local origin: a 100 by 40 widget with pivot TopLeft spans x 0 to 100 and y
// -40 to 0.
Rect UIWidget::localRect() const {
    const Vector2 offset = pivotOffset();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return {-offset.x * w, -offset.y * h, w, h};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    const Rect r = localRect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

float UIWidget::finalAlpha() const {
    // A panel on the same object supplies the inherited alpha, so the parents are not walked here.
    if (const UIPanel* p = GetComponent<UIPanel>()) return color_.a * p->finalAlpha();
    return color_.a * InheritedAlpha(transform().parent());
}

// Stops at the first panel or enabled widget, whose finalAlpha() covers what is above it. A widget
// at 0.5 inside another at 0.5, under a panel with final alpha 0.8, ends at 0.2. Disabled widgets
// are passed over and do not dim their children.
float InheritedAlpha(const Transform* from) {
    for (const Transform* t = from; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (const UIPanel* p = go.GetComponent<UIPanel>()) return p->finalAlpha();
        if (const UIWidget* w = go.GetComponent<UIWidget>(); w && w->enabled()) return w->finalAlpha();
    }
    return 1.0f;
}

UIPanel* UIWidget::panel() const { return GetComponentInParent<UIPanel>(); }

const UiGeometry& UIWidget::geometry() {
    if (geometryDirty_) {
        // Reset before the rebuild, so a MarkAsChanged made during it still counts for the next
        // call.
        geometryDirty_ = false;
        OnUpdateSize();
        geometry_.Clear();
        OnFill(geometry_);
        const Vector4 r = drawRegion_;
        // The full region 0, 0, 1, 1 needs no crop. With r.z at 0.25, a 200 wide widget with pivot
        // Left keeps x from 0 to 50.
        if (r.x > 0 || r.y > 0 || r.z < 1 || r.w < 1) {
            const Rect full = localRect();
            geometry_.Crop(Rect::MinMaxRect(full.x + full.width * r.x, full.y + full.height * r.y,
                                            full.x + full.width * r.z, full.y + full.height * r.w));
        }
    }
    return geometry_;
}

}  // namespace engine
