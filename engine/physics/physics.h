// Scene queries: rays and overlap tests against the enabled colliders of the running world.
//
// Rays skip triggers unless the query asks for them (QueryTriggerInteraction::Collide, or
// queriesHitTriggers with UseGlobal, which is off by default), skip a collider whose shape
// contains the ray's origin, and see only colliders on layers of `layerMask` (by default every
// layer but "Ignore Raycast"). Colliders that moved are placed again before each query.
#pragma once

#include "engine/core/layer_mask.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << LayerMask::kIgnoreRaycast;
    static constexpr int DefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    static constexpr int AllLayers = LayerMask::kAllLayers;

    // The nearest hit along the ray.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider touching or inside the sphere (blasts), in no particular order.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders on two layers that ignore each other make no trigger contacts; rays still see
    // both. For the whole program, like the layers' names; a layer may ignore itself.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Whether `layer` collides with at least one of the layers in the mask.
    static bool CollidesWithAny(int layer, uint32_t layers);

    // What UseGlobal means: whether queries see triggers. Off unless set.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
