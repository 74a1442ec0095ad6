/*
 * Builds and trims a widget's quads in its local pixels. AddQuad appends quads with a fixed corner
 * order, and Crop relies on that order to rebuild the list from the parts inside a region. Crop
 * cuts the quads present when it is called, so quads added afterwards stay whole.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>

namespace engine {

void UiGeometry::Clear() {
    sprite = nullptr;
    texture = nullptr;
    placeholder.clear();
    quads.clear();
    texts.clear();
    font.clear();
    textSize = 0;
    effect = LabelEffect::None;
}

void UiGeometry::AddQuad(const Rect& r, const Rect& uv, Color bottom, Color top) {
    UiLocalQuad q;
    q.position[0] = {r.xMin(), r.yMin()};
    q.position[1] = {r.xMin(), r.yMax()};
    q.position[2] = {r.xMax(), r.yMax()};
    q.position[3] = {r.xMax(), r.yMin()};
    q.uv[0] = {uv.xMin(), uv.yMin()};
    q.uv[1] = {uv.xMin(), uv.yMax()};
    q.uv[2] = {uv.xMax(), uv.yMax()};
    q.uv[3] = {uv.xMax(), uv.yMin()};
    // Corners 0 and 3 form the bottom edge, 1 and 2 the top edge, so the gradient runs vertically.
    q.color[0] = q.color[3] = bottom;
    q.color[1] = q.color[2] = top;
    quads.push_back(q);
}

void UiGeometry::Crop(const Rect& region) {
    // Only axis-aligned quads come out of the widgets that crop (bars and fills).
    std::vector<UiLocalQuad> kept;
    kept.reserve(quads.size());
    for (const UiLocalQuad& q : quads) {
        const float x0 = q.position[0].x, x1 = q.position[2].x, y0 = q.position[0].y, y1 = q.position[2].y;
        const float cx0 = std::max(x0, region.xMin()), cx1 = std::min(x1, region.xMax());
        const float cy0 = std::max(y0, region.yMin()), cy1 = std::min(y1, region.yMax());
        // A quad that merely touches the region has no area inside and is dropped.
        if (cx1 <= cx0 || cy1 <= cy0) continue;
        // The uv follows the cut: x 0..100 with u 0..0.5, cut at x = 40, gives 0.5 * 40 / 100 =
        // 0.2.
        const auto u = [&](float x) { return x1 == x0 ? q.uv[0].x : q.uv[0].x + (q.uv[2].x - q.uv[0].x) * (x - x0) / (x1 - x0); };
        const auto v = [&](float y) { return y1 == y0 ? q.uv[0].y : q.uv[0].y + (q.uv[2].y - q.uv[0].y) * (y - y0) / (y1 - y0); };
        const auto c = [&](float y) {
            return y1 == y0 ? q.color[0] : Color::LerpUnclamped(q.color[0], q.color[1], (y - y0) / (y1 - y0));
        };
        UiLocalQuad out;
        out.position[0] = {cx0, cy0};
        out.position[1] = {cx0, cy1};
        out.position[2] = {cx1, cy1};
        out.position[3] = {cx1, cy0};
        out.uv[0] = {u(cx0), v(cy0)};
        out.uv[1] = {u(cx0), v(cy1)};
        out.uv[2] = {u(cx1), v(cy1)};
        out.uv[3] = {u(cx1), v(cy0)};
        // Colours are sampled at the cut edges, so a cropped gradient keeps its slope.
        out.color[0] = out.color[3] = c(cy0);
        out.color[1] = out.color[2] = c(cy1);
        kept.push_back(out);
    }
    quads.swap(kept);
}

}  // namespace engine
