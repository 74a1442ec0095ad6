/*
 * Builds the quads of a sprite from its atlas recipe, its type and its fill settings. The setters
 * mark the widget as changed only when a value really differs, and OnFill then picks one of the
 * shapes: a plain quad, nine slices, a cropped quad or a radial fan. Positions are in the widget's
 * local space, and uv runs from 0 to 1 over the whole sprite.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UISprite::SetSpriteName(std::string name) {
    if (name == spriteName_.value) return;
    spriteName_.value = std::move(name);
    MarkAsChanged();
}

void UISprite::SetType(UISpriteType type) {
    if (type == type_) return;
    type_ = type;
    MarkAsChanged();
}

void UISprite::SetFillDirection(UIFillDirection direction) {
    if (direction == fillDirection_) return;
    fillDirection_ = direction;
    MarkAsChanged();
}

void UISprite::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    // Compared after clamping, so setting 1.2 on a full sprite changes nothing. Progress bars set
    // the amount on each update, so the early return matters.
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    MarkAsChanged();
}

void UISprite::SetInvert(bool invert) {
    if (invert == invert_) return;
    invert_ = invert;
    MarkAsChanged();
}

const SpriteRecipe* UISprite::recipe() const { return UIAtlas::Default().Find(spriteName_.value); }

void UISprite::MakePixelPerfect() {
    if (const SpriteRecipe* r = recipe())
        SetDimensions(Mathf::RoundToInt(r->size.x), Mathf::RoundToInt(r->size.y));
}

void UISprite::OnFill(UiGeometry& out) {
    const SpriteRecipe* r = recipe();
    out.sprite = r;
    // Without a recipe the geometry carries the sprite's name instead, and quads are still added
    // below.
    if (!r) out.placeholder = spriteName_.value.empty() ? "?" : spriteName_.value;
    const Rect rect = localRect();
    const Color c = color();
    // The borders come from the recipe, so a sliced sprite without one falls through to the plain
    // quad.
    if (type_ == UISpriteType::Sliced && r) {
        FillSliced(out, rect, *r, c);
        return;
    }
    if (type_ != UISpriteType::Filled) {
        out.AddQuad(rect, {0, 0, 1, 1}, c, c);
        return;
    }
    if (fillAmount_ <= 0) return;
    if (fillDirection_ == UIFillDirection::Radial360) {
        FillRadial(out, rect, c);
        return;
    }
    Rect part = rect;
    Rect uv{0, 0, 1, 1};
    if (fillDirection_ == UIFillDirection::Horizontal) {
        // Position and uv shrink by the same share, so the picture is cropped, not squeezed: 0.25
        // of a width of 200 draws 50 pixels with uv 0 to 0.25, or inverted the last 50 with uv
        // 0.75 to 1.
        part.width = rect.width * fillAmount_;
        uv.width = fillAmount_;
        if (invert_) {
            part.x = rect.xMax() - part.width;
            uv.x = 1 - fillAmount_;
        }
    } else {
        part.height = rect.height * fillAmount_;
        uv.height = fillAmount_;
        if (invert_) {
            part.y = rect.yMax() - part.height;
            uv.y = 1 - fillAmount_;
        }
    }
    out.AddQuad(part, uv, c, c);
}

void UISprite::FillSliced(UiGeometry& out, const Rect& rect, const SpriteRecipe& r, Color c) const {
    // Borders keep their pixel size unless the widget is too small for them.
    float left = r.slice.x, bottom = r.slice.y, right = r.slice.z, top = r.slice.w;
    // Two borders of 20 in a width of 30 shrink by 0.75 to 15 each, so they meet without
    // overlapping and the middle column vanishes.
    const float shrinkX = left + right > rect.width && left + right > 0 ? rect.width / (left + right) : 1.0f;
    const float shrinkY = bottom + top > rect.height && bottom + top > 0 ? rect.height / (bottom + top) : 1.0f;
    const float xs[4] = {rect.xMin(), rect.xMin() + left * shrinkX, rect.xMax() - right * shrinkX, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom * shrinkY, rect.yMax() - top * shrinkY, rect.yMax()};
    // The uv lines use the unshrunk borders, so a shrunk border still shows its whole artwork,
    // only smaller.
    const float us[4] = {0, left / r.size.x, 1 - right / r.size.x, 1};
    const float vs[4] = {0, bottom / r.size.y, 1 - top / r.size.y, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Skips cells without area, such as those of a zero border or a vanished middle.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            out.AddQuad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                        Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c, c);
        }
}

void UISprite::FillRadial(UiGeometry& out, const Rect& rect, Color c) const {
    // A fan from the centre, starting at twelve o'clock, clockwise (anticlockwise inverted).
    // Each slice reaches the rectangle's edge; corners split slices so the edge stays straight.
    const Vector2 centre = rect.center();
    const float halfW = rect.width * 0.5f, halfH = rect.height * 0.5f;
    const auto edgePoint = [&](float turn) {  // turn 0..1 from the top
        const float angle = turn * 2.0f * Mathf::PI;
        float dx = std::sin(angle), dy = std::cos(angle);
        if (invert_) dx = -dx;
        const float sx = dx != 0 ? halfW / std::fabs(dx) : Mathf::Infinity;
        const float sy = dy != 0 ? halfH / std::fabs(dy) : Mathf::Infinity;
        // The nearer of the two sides is where the ray leaves the rectangle. Straight up, dx is 0
        // and sx infinite, so the top edge decides.
        const float s = std::min(sx, sy);
        return Vector2(centre.x + dx * s, centre.y + dy * s);
    };
    std::vector<float> turns{0};
    // The turn at which the ray meets the top right corner, 0.125 for a square. The other three
    // mirror it and are listed in rising order, which keeps the turns sorted. A square filled to
    // 0.5 gets turns 0, 0.125, 0.375 and 0.5, so three triangles.
    const float cornerTurn = std::atan2(halfW, halfH) / (2.0f * Mathf::PI);
    for (float corner : {cornerTurn, 0.5f - cornerTurn, 0.5f + cornerTurn, 1 - cornerTurn})
        if (corner < fillAmount_) turns.push_back(corner);
    turns.push_back(fillAmount_);
    const auto uvOf = [&](Vector2 p) {
        return Vector2(rect.width > 0 ? (p.x - rect.x) / rect.width : 0, rect.height > 0 ? (p.y - rect.y) / rect.height : 0);
    };
    for (size_t i = 0; i + 1 < turns.size(); ++i) {
        const Vector2 a = edgePoint(turns[i]), b = edgePoint(turns[i + 1]);
        UiLocalQuad q;
        q.position[0] = centre;
        // Inverting mirrors the fan, so the two edge points are swapped to keep the same winding.
        q.position[1] = invert_ ? b : a;
        q.position[2] = invert_ ? a : b;
        q.position[3] = q.position[2];  // a triangle
        for (int k = 0; k < 4; ++k) {
            // Taking uv from the position keeps the picture still while the fan uncovers it.
            q.uv[k] = uvOf(q.position[k]);
            q.color[k] = c;
        }
        out.quads.push_back(q);
    }
}

}  // namespace engine
