// One pass over the UI trees: which widgets each UI camera shows, in draw order (panel depth,
// then widget depth, then tree order), their geometry placed on the screen with the alpha of
// the tree above them and their panel's clip rectangle, and the touchable boxes, topmost first.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/ui/ui_draw_list.h"

#include <vector>

namespace engine {

class Camera;
class GameObject;
class UICamera;
class UIRoot;
class UISystem;
class UIWidget;

// A widget plane (z = 0 in local pixels) to screen pixels: the rows of a local-to-screen matrix
// that x, y and w need, so placing a point costs a handful of multiplies.
struct PlaneToScreen {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // rows x, y, w; columns x, y, 1

    static PlaneToScreen Of(const Matrix4x4& worldToScreen, const Matrix4x4& localToWorld);
    Vector2 Apply(Vector2 p) const {
        const float w = m[2][0] * p.x + m[2][1] * p.y + m[2][2];
        const float inv = w != 0 ? 1.0f / w : 1.0f;
        return {(m[0][0] * p.x + m[0][1] * p.y + m[0][2]) * inv, (m[1][0] * p.x + m[1][1] * p.y + m[1][2]) * inv};
    }
};

struct UiHitTarget {
    Ptr<GameObject> object;
    Ptr<Camera> camera;
    Vector2 corners[4];  // screen pixels, around the box
    Rect clip;
};

class UiLayout {
public:
    void Build(const UISystem& system, UiDrawList& out);

    // Topmost first over every camera (the higher camera depth first).
    const std::vector<UiHitTarget>& hitTargets() const { return hits_; }

    // From world space to the screen pixels of `camera`.
    static Matrix4x4 WorldToScreen(const Camera& camera);

private:
    struct Panel {
        int depth, order, clip;
    };
    struct Item {
        UIWidget* widget;
        int panel, order;
        float inheritedAlpha;
    };
    struct Hit {
        GameObject* object;
        int panel, order, depth;
        PlaneToScreen toScreen;
        Rect box;  // local
    };

    int Visit(Transform& t, int panel, float alpha, int layerMask, UiCameraDraw& out);
    PlaneToScreen ToScreenOf(const Transform& t) const { return PlaneToScreen::Of(worldToScreen_, t.localToWorldMatrix()); }
    void Emit(const Item& item, UiCameraDraw& out);

    const UISystem* system_ = nullptr;
    Matrix4x4 worldToScreen_;
    std::vector<Panel> panels_;
    std::vector<Item> items_;
    std::vector<Hit> cameraHits_;
    std::vector<UiHitTarget> hits_;
    int order_ = 0;
};

}  // namespace engine
