/*
 * Static front for scene queries, plus the table of layer pairs that ignore each other. The
 * overloads narrow down to a few calls on the current PhysicsWorld: origin and direction become a
 * Ray, and a caller who wants no hit gets a local one that is thrown away. With no current world
 * the queries find nothing. The layer table belongs to the program and not to a world, so it
 * carries over from one world to the next.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {
// By layer, the layers it makes no contacts with.
std::array<uint32_t, 32>& IgnoredLayers() {
    // Starts as zeros, so at first no layer ignores another. Being local to the function, it is
    // built on first use.
    static std::array<uint32_t, 32> ignored{};
    return ignored;
}
}  // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Keeps the array index and the shift below 32; layer 33 is treated as layer 1.
    const int a = layer1 & 31, b = layer2 & 31;
    // Run for both rows, which keeps the table symmetric: ignoring 3 and 5 sets bit 5 in row 3 and
    // bit 3 in row 5, so a lookup may name the layers in either order.
    auto set = [ignore](uint32_t& bits, int layer) { bits = ignore ? bits | (1u << layer) : bits & ~(1u << layer); };
    set(IgnoredLayers()[static_cast<size_t>(a)], b);
    set(IgnoredLayers()[static_cast<size_t>(b)], a);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return (IgnoredLayers()[static_cast<size_t>(layer1 & 31)] >> (layer2 & 31)) & 1u;
}

bool Physics::CollidesWithAny(int layer, uint32_t layers) {
    // Removes the ignored layers from the mask and looks for a remainder: mask 0b0110 with 0b0010
    // ignored leaves 0b0100, so true. An empty mask gives false.
    return (layers & ~IgnoredLayers()[static_cast<size_t>(layer & 31)]) != 0;
}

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
    // With no current world the setting is dropped, not kept for a later one.
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->queriesHitTriggers = hit;
}

}  // namespace engine
