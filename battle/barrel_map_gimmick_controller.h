// A shootable barrel of a stage. It flashes when hit, blinks and explodes when its hit points
// run out, and then either blasts the zombies near it (`Bomb`) or halts them (`Stop`); the
// zombies apply that to themselves when they touch its blast trigger.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {
class Material;
}

namespace game {

ENGINE_ENUM(MapGimmickType, Bomb, Stop, Size)

class MapGimmickController : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> gimmickObject;
    engine::Ptr<engine::GameObject> bombObject;
    engine::Ptr<engine::GameObject> stopBlooodObject;
    MapGimmickType gimmickType = MapGimmickType::Size;
    float defaultHp = 100;
    float hp = 100;
    float stopTime = 3;
    engine::Ptr<engine::Material> target_Material;
    bool isGimmickBomb = false;

    void HitGimmick(float damege);
    void GimmickReset();

    // The barrel model's child whose mesh flashes: "Barrel_Blue_LOD0" or "Barrel_Plastic_LOD0".
    engine::Transform* BarrelMesh() const;

    static void Describe(engine::TypeInfo<MapGimmickController>& t);

protected:
    void Awake() override;

private:
    engine::Co HitFlash();
    engine::Co BlowUp();
    engine::Co StopOverlay();
    void SetEmission(engine::Color color);
};

}  // namespace game
