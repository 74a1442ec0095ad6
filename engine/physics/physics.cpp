#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics && physics->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics ? physics->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics ? physics->OverlapSphere(position, radius, layerMask, triggers) : std::vector<Collider*>{};
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics && physics->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->queriesHitTriggers = hit;
}

}  // namespace engine
