// Centres one child of its object in the scroll view's window: the one nearest the window's
// centre when a drag ends, or the one asked for. It springs there.
#pragma once

#include "engine/core/behaviour.h"

#include <functional>

namespace engine {

class UIScrollView;

class UICenterOnChild : public Behaviour {
public:
    float springStrength = 8;
    std::function<void()> onFinished;

    GameObject* centeredObject() const { return centered_.get(); }
    // Springs to the child nearest the window's centre.
    void Recenter();
    void CenterOn(Transform* target);

    static void Describe(TypeInfo<UICenterOnChild>& t) {
        t.Field("springStrength", &UICenterOnChild::springStrength).Method("Recenter", &UICenterOnChild::Recenter);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UIScrollView* scrollView() const;

    Ptr<GameObject> centered_;
    Ptr<UIScrollView> subscribedTo_;
    int subscription_ = 0;
};

}  // namespace engine
