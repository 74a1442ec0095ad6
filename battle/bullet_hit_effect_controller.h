// The pools of hit effects shown where a shot lands: head, body and rock (every other surface).
// Each effect hides itself through its AutoDeactive after the time it was shown for and is then
// used again; the pools only grow and their effects are never destroyed.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace game {

class BulletHitEffectController : public engine::Behaviour {
public:
    static constexpr std::string_view kHeadHitEffectPath = "Prefabs/Effect/HeadHitEffect";
    static constexpr std::string_view kBodyHitEffectPath = "Prefabs/Effect/BodyHitEffect";
    static constexpr std::string_view kRockHitEffectPath = "Prefabs/Effect/BulletHit_Rock";

    // The controller of the loaded scenes, else a new one on a persistent object of its own.
    static BulletHitEffectController* Instance();

    std::vector<engine::Ptr<engine::GameObject>> headHitEffects;
    std::vector<engine::Ptr<engine::GameObject>> bodyHitEffects;
    std::vector<engine::Ptr<engine::GameObject>> rockHitEffects;

    void OnHeadHitEffect(float delayTime, engine::Vector3 position);
    void OnBodyHitEffect(float delayTime, engine::Vector3 position);
    void OnRockHitEffect(float delayTime, engine::Vector3 position);

    static void Describe(engine::TypeInfo<BulletHitEffectController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* CreateEffect(std::string_view templatePath);
    void Show(std::vector<engine::Ptr<engine::GameObject>>& pool, std::string_view templatePath, float delayTime,
              engine::Vector3 position);

    static inline engine::Ptr<BulletHitEffectController> _instance;
};

}  // namespace game
