// The physics side of a world: the enabled colliders, the scene queries on them, and the
// trigger pass that runs each fixed step.
//
// Trigger contacts: a pair of colliders is in contact while their shapes overlap and at least
// one of them is a trigger (colliders of one object, or of one rigidbody, never pair). Each
// fixed step compares the contacts with the last step's: a new contact reports OnTriggerEnter,
// a lasting one OnTriggerStay, an ended one OnTriggerExit (exits first, then enters, then
// stays). A collider that is enabled or activated inside a trigger begins a contact at the next
// step, like any other.
//
// Each side of a contact is told about the other collider: every active and enabled component
// of the collider's object gets the hook, and so do those of its rigidbody's object when that
// is another object.
//
// A collider that is disabled or deactivated ends its contacts at once: the other side gets
// OnTriggerExit then and there. The collider's own side hears only where its components are
// still active and enabled, that is when just the collider was switched off: an object that is
// deactivated is told nothing. An object that is being destroyed leaves the queries at once and
// its contacts at the next step, where only the other side hears the exit.
#pragma once

#include "engine/core/world.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/physics/physics.h"
#include "engine/physics/trigger_grid.h"
#include "engine/physics/world_shape.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Transform;

class PhysicsWorld : public WorldSystem {
public:
    // The physics world of the running world; null outside a world.
    static PhysicsWorld* Current();

    void FixedStep(float fixedDeltaTime) override;

    void Add(Collider* collider);
    void Remove(Collider* collider);
    // A collider's shape settings changed: place it again before the next query.
    void MarkMoved(int slot) {
        slots_[static_cast<size_t>(slot)].moved = true;
        anyMarkedMoved_ = true;
    }
    // Places one collider again if its object moved.
    void SyncOne(int slot);
    // The shape of a collider in the world as last placed.
    const WorldShape& shapeAt(int slot) const { return shapes_[static_cast<size_t>(slot)]; }

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    bool queriesHitTriggers = false;

    // The trigger pass alone (the fixed step runs it); for benchmarks and tools.
    void RunTriggerPass();
    int contactCount() const { return static_cast<int>(contacts_.size()); }

private:
    // Kept apart from the colliders so that finding what moved reads one packed array.
    struct Slot {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;
        uint64_t placedStamp = 0;  // the transform's world stamp when the shape was placed
        bool moved = true;
    };
    enum class Event { Enter, Stay, Exit };
    struct PendingEvent {
        Event kind;
        uint64_t pair;
        Collider* a;
        Collider* b;
    };

    static uint64_t PairKey(int a, int b);
    static int First(uint64_t key) { return static_cast<int>(key >> 32); }
    static int Second(uint64_t key) { return static_cast<int>(key & 0xffffffffu); }

    // Places every collider whose object moved or whose shape changed.
    void SyncAll();
    // Layer, trigger and destruction filters, read from the collider itself.
    bool Sees(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const;
    bool CanPair(const Collider& a, const Collider& b) const;
    void FindContacts(std::vector<uint64_t>& out);
    bool IsContact(uint64_t key) const;
    bool StillPaired(const PendingEvent& e) const;
    void Deliver(const PendingEvent& e);

    std::vector<Slot> slots_;
    uint64_t syncedTransformChanges_ = ~uint64_t{0};  // Transform::changeCount() at the last full sync
    bool anyMarkedMoved_ = false;
    std::vector<Bounds> bounds_;  // by slot: the rays' broad phase walks this alone
    // By slot, packed so that placing and testing shapes streams through memory: the placed
    // shapes, and the local ones they are placed from, read from the collider when it changes.
    std::vector<WorldShape> shapes_;
    std::vector<LocalShape> localShapes_;
    std::vector<int> freeSlots_;
    std::vector<uint64_t> contacts_;  // sorted pair keys of the last trigger pass
    std::vector<uint64_t> found_;
    std::vector<PendingEvent> events_;
    static constexpr size_t kDirectTriggers = 16;
    enum Pairable : uint8_t { kNone, kSolid, kTrigger };
    std::vector<uint8_t> pairable_;  // by slot, for the trigger pass
    std::vector<TriggerGrid::Item> triggerItems_;
    TriggerGrid grid_;
};

}  // namespace engine
