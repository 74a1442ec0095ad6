// A gun model's muzzle flash: the flash child stays hidden until a shot shows it for a moment.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class MuzzleFlash : public Behaviour {
public:
    Ptr<GameObject> flash;  // the model's flash object

    // Shows the flash for `seconds` of game time, then hides it; a new shot starts the time again.
    void OnShoot(float seconds);
    bool isShowing() const;

    static void Describe(TypeInfo<MuzzleFlash>& t) {
        t.Field("flash", &MuzzleFlash::flash).Method("OnShoot", &MuzzleFlash::OnShoot);
    }

protected:
    void Awake() override;
    // A model put away mid-flash must not come back out with its flash showing.
    void OnDisable() override;

private:
    Co HideAfter(float seconds);
    void Hide();

    Coroutine showing_;
};

}  // namespace engine
