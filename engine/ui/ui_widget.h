// A rectangle of the UI: pivot, size in design pixels, depth within its panel, colour and alpha.
// It draws nothing itself (a plain widget groups and sizes); sprites, textures and labels fill
// their geometry, which is kept until something about them changes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_geometry.h"

#include <array>

namespace engine {

class UIPanel;

ENGINE_ENUM(UIPivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

// 0..1 from the bottom left corner.
Vector2 PivotOffset(UIPivot pivot);
// The final alpha of the nearest panel or widget at `from` or above it; 1 when there is none.
float InheritedAlpha(const Transform* from);

class UIWidget : public Behaviour {
public:
    UIPivot pivot() const { return pivot_; }
    void SetPivot(UIPivot pivot);
    int width() const { return width_; }
    int height() const { return height_; }
    void SetWidth(int width) { SetDimensions(width, height_); }
    void SetHeight(int height) { SetDimensions(width_, height); }
    virtual void SetDimensions(int width, int height);
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    Color color() const { return color_; }
    void SetColor(Color color);
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    // The part drawn, as fractions of the rectangle (xMin, yMin, xMax, yMax); bars crop with it.
    Vector4 drawRegion() const { return drawRegion_; }
    void SetDrawRegion(Vector4 region);

    Vector2 pivotOffset() const { return PivotOffset(pivot_); }
    // In the object's local pixels, around the pivot.
    Rect localRect() const;
    // Bottom left, top left, top right, bottom right, in world space.
    std::array<Vector3, 4> worldCorners() const;

    // This widget's alpha times that of the widgets and panels above it.
    float finalAlpha() const;
    // The nearest panel on this object or above it; null when there is none.
    UIPanel* panel() const;

    // Rebuilds the geometry at the next layout.
    void MarkAsChanged() { geometryDirty_ = true; }
    bool geometryDirty() const { return geometryDirty_; }

    // The cached geometry, rebuilt first when something changed.
    const UiGeometry& geometry();

    static void Describe(TypeInfo<UIWidget>& t) {
        t.Field("pivot", &UIWidget::pivot_)
            .Field("width", &UIWidget::width_)
            .Field("height", &UIWidget::height_)
            .Field("depth", &UIWidget::depth_)
            .Field("color", &UIWidget::color_)
            .Field("drawRegion", &UIWidget::drawRegion_)
            .Method("MarkAsChanged", &UIWidget::MarkAsChanged);
    }

protected:
    void OnEnable() final;
    void OnDisable() final;
    // Fills `out` (already cleared) in local pixels.
    virtual void OnFill(UiGeometry& out) { (void)out; }
    // Size changes of self-sizing widgets (labels that resize) happen here, before OnFill.
    virtual void OnUpdateSize() {}
    void SetDimensionsQuiet(int width, int height) { width_ = width, height_ = height; }

private:
    UIPivot pivot_ = UIPivot::Center;
    int width_ = 100;
    int height_ = 100;
    int depth_ = 0;
    Color color_ = Color::white();
    Vector4 drawRegion_{0, 0, 1, 1};
    bool geometryDirty_ = true;
    UiGeometry geometry_;
};

}  // namespace engine
