// One pass over the UI trees: which widgets each UI camera shows, in draw order (panel depth,
// then widget depth, then tree order), their geometry placed on the screen with the alpha of
// the tree above them and their panel's clip rectangle, and the touchable boxes, topmost first.
#pragma once

#include "engine/core/object.h"
#include "engine/math/matrix4x4.h"
#include "engine/ui/ui_draw_list.h"

#include <vector>

namespace engine {

class Camera;
class GameObject;
class Transform;
class UICamera;
class UIRoot;
class UIWidget;

struct UiHitTarget {
    Ptr<GameObject> object;
    Ptr<Camera> camera;
    Vector2 corners[4];  // screen pixels, around the box
    Rect clip;
};

class UiLayout {
public:
    void Build(const std::vector<Ptr<UIRoot>>& roots, const std::vector<Ptr<UICamera>>& cameras, UiDrawList& out);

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
        Matrix4x4 toScreen;
        Rect box;  // local
    };

    int Visit(Transform& t, int panel, float alpha, int layerMask, UiCameraDraw& out);
    void Emit(const Item& item, UiCameraDraw& out);

    Matrix4x4 worldToScreen_;
    std::vector<Panel> panels_;
    std::vector<Item> items_;
    std::vector<Hit> cameraHits_;
    std::vector<UiHitTarget> hits_;
    int order_ = 0;
};

}  // namespace engine
