/*
 * Keeps the enabled colliders in numbered slots with their placed shapes and bounds, answers ray
 * and sphere queries over them, and reports trigger contacts. Queries and the trigger pass both
 * start with SyncAll, because they read the placed copies and never the transforms. Each fixed
 * step finds the touching pairs, compares them with the sorted list in contacts_ from the step
 * before, and sends exits, enters and stays. Message handlers may enable, disable or destroy
 * colliders, so the lists are settled before sending and each event is checked again on delivery.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_messages.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Slab test against a box, for the ray's broad phase.
struct RaySlab {
    // inverse is one over each direction component, so the box tests multiply instead of dividing.
    // A zero component becomes an infinity, which Axis looks for.
    Vector3 origin, inverse;
    explicit RaySlab(const Ray& ray)
        : origin(ray.origin), inverse(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z) {}

    bool Hits(const Bounds& box, float maxDistance) const {
        const Vector3 lo = box.min(), hi = box.max();
        // t0..t1 is the part of the ray inside all slabs tested so far. Starting at 0 leaves out
        // boxes behind the origin, and starting t1 at maxDistance leaves out those too far away.
        float t0 = 0, t1 = maxDistance;
        if (!Axis(origin.x, inverse.x, lo.x, hi.x, t0, t1)) return false;
        if (!Axis(origin.y, inverse.y, lo.y, hi.y, t0, t1)) return false;
        return Axis(origin.z, inverse.z, lo.z, hi.z, t0, t1);
    }
    static bool Axis(float o, float inv, float lo, float hi, float& t0, float& t1) {
        // Handled apart because an origin exactly on a face would give 0 * infinity, a NaN, in the
        // lines below.
        if (std::isinf(inv)) return o >= lo && o <= hi;  // parallel to this slab
        float a = (lo - o) * inv, b = (hi - o) * inv;
        // A ray running towards the negative side meets hi first: origin 6, inverse -1 and slab
        // 2..5 give a = 4 and b = 1, swapped to 1..4.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    }
};

}  // namespace

PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<PhysicsWorld>() : nullptr;
}

// The lower slot goes in the high half, so the order of the arguments does not matter: 7 and 3
// give (3 << 32) | 7. First and Second take the key apart again.
uint64_t PhysicsWorld::PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
}

void PhysicsWorld::FixedStep(float) { RunTriggerPass(); }

// --- Colliders -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* collider) {
    if (collider->slot_ >= 0) return;
    int slot;
    // Emptied slots are reused and the others never shift, since colliders and contact keys hold
    // slot numbers.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    collider->slot_ = slot;
    // Taken only after the vector has grown, as emplace_back may move the elements.
    Slot& entry = slots_[static_cast<size_t>(slot)];
    entry = Slot{};
    entry.collider = collider;
    entry.transform = &collider->transform();
    // These arrays run parallel to slots_ and are indexed by slot, so they must have their new
    // size before SyncOne writes to them.
    bounds_.resize(slots_.size());
    shapes_.resize(slots_.size());
    localShapes_.resize(slots_.size());
    SyncOne(slot);
}

void PhysicsWorld::Remove(Collider* collider) {
    const int slot = collider->slot_;
    if (slot < 0) return;
    // Given up before any message goes out, so a second Remove from a handler returns at once.
    collider->slot_ = -1;
    slots_[static_cast<size_t>(slot)] = Slot{};
    freeSlots_.push_back(slot);

    std::vector<PendingEvent> ended;
    // Collects the exits and sends them only after the erase, because a handler may change
    // contacts_ itself. Erasing keeps the remaining keys in order, which IsContact relies on.
    std::erase_if(contacts_, [&](uint64_t key) {
        if (First(key) != slot && Second(key) != slot) return false;
        const int otherSlot = First(key) == slot ? Second(key) : First(key);
        // The leaving collider comes from the argument, as its slot has just been emptied.
        ended.push_back({Event::Exit, key, collider, slots_[static_cast<size_t>(otherSlot)].collider});
        return true;
    });
    // A collider still enabled is leaving with its object (deactivated or destroyed), whose
    // components are past hearing anything.
    const bool ownSideHears = !collider->enabled();
    const Ptr<Collider> self(collider);
    for (const PendingEvent& e : ended) {
        const Ptr<Collider> other(e.b);
        if (!self || !other || other->slot_ < 0) continue;
        SendTriggerMessage(TriggerMessage::Exit, *other, *collider);
        if (ownSideHears && self && other) SendTriggerMessage(TriggerMessage::Exit, *collider, *other);
    }
}

void PhysicsWorld::SyncOne(int index) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    const uint64_t stamp = slot.transform->worldStamp();
    // Two things make a placed shape stale: changed settings, flagged by moved, and a changed
    // transform, seen by its stamp. Only the first needs localShape read again; a transform change
    // just places the kept local shape anew.
    if (!slot.moved && stamp == slot.placedStamp) return;
    const auto i = static_cast<size_t>(index);
    if (slot.moved) localShapes_[i] = slot.collider->localShape();
    shapes_[i] = WorldShape::Place(localShapes_[i], slot.transform->localToWorldMatrix());
    slot.placedStamp = stamp;
    slot.moved = false;
    bounds_[i] = shapes_[i].bounds;
}

void PhysicsWorld::SyncAll() {
    // Between a frame's shot and its fixed steps nothing may have moved: then nothing is read.
    if (!anyMarkedMoved_ && syncedTransformChanges_ == Transform::changeCount()) return;
    // The change count covers all transforms, so one unrelated move leads here; SyncOne then skips
    // the slots whose own stamp is unchanged.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].collider) SyncOne(static_cast<int>(i));
    syncedTransformChanges_ = Transform::changeCount();
    anyMarkedMoved_ = false;
}

// --- Queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Sees(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const {
    const GameObject& object = collider.gameObject();
    // An object being destroyed is unseen even while its collider still holds a slot. Layer 3 is
    // seen when bit 3 of the mask, value 8, is set.
    if (object.IsDestroying() || !((static_cast<uint32_t>(layerMask) >> (object.layer() & 31)) & 1u)) return false;
    if (!collider.isTrigger) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    // Written as a negated comparison so that a NaN distance is refused along with negative ones;
    // infinity passes.
    if (ray.direction.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    SyncAll();
    const RaySlab slab(ray);
    // Shrinks with each hit, so farther boxes drop out in the cheap slab test: after a hit at 8, a
    // box entered at 10 has t0 = 10 above t1 = 8.
    float best = maxDistance;
    bool found = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Collider* collider = slots_[i].collider;
        if (!collider || !slab.Hits(bounds_[i], best) || !Sees(*collider, layerMask, triggers)) continue;
        float distance;
        Vector3 normal;
        if (!shapes_[i].Raycast(ray, best, distance, normal)) continue;
        best = distance;
        hit = RaycastHit{collider, ray.GetPoint(distance), normal, distance};
        found = true;
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (ray.direction.sqrMagnitude() == 0 || !(maxDistance >= 0)) return hits;
    SyncAll();
    const RaySlab slab(ray);
    for (size_t i = 0; i < slots_.size(); ++i) {
        Collider* collider = slots_[i].collider;
        // Tests against the full maxDistance, since here a near hit must not hide those behind it.
        if (!collider || !slab.Hits(bounds_[i], maxDistance) || !Sees(*collider, layerMask, triggers)) continue;
        float distance;
        Vector3 normal;
        if (shapes_[i].Raycast(ray, maxDistance, distance, normal))
            hits.push_back(RaycastHit{collider, ray.GetPoint(distance), normal, distance});
    }
    // Stable, so hits at equal distance stay in slot order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance() < b.distance(); });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    SyncAll();
    // A negative radius counts by its size: -2 searches as 2.
    const WorldShape sphere = WorldShape::Sphere(position, std::fabs(radius));
    for (size_t i = 0; i < slots_.size(); ++i) {
        Collider* collider = slots_[i].collider;
        if (collider && bounds_[i].Intersects(sphere.bounds) && Sees(*collider, layerMask, triggers) &&
            sphere.Overlaps(shapes_[i]))
            out.push_back(collider);
    }
    return out;
}

// --- Trigger pass ----------------------------------------------------------------------------

bool PhysicsWorld::CanPair(const Collider& a, const Collider& b) const {
    // Colliders of one object, or under one rigidbody, count as parts of the same thing and make
    // no contact with each other.
    if (&a.gameObject() == &b.gameObject()) return false;
    if (Physics::GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) return false;
    const Rigidbody* bodyA = a.attachedRigidbody();
    // The null test comes first because two colliders without a body would otherwise compare equal
    // and be turned away.
    return !bodyA || bodyA != b.attachedRigidbody();
}

// Adds the key of each touching pair that includes a trigger, in no sorted order. It first sorts
// slots into trigger, solid or neither, then tests the pairable ones against the triggers alone.
// Bounds and shapes are used as they stand, so SyncAll must have run.
void PhysicsWorld::FindContacts(std::vector<uint64_t>& out) {
    // Once a step, every collider's trigger flag and destruction are read, from the collider alone.
    pairable_.assign(slots_.size(), kNone);
    triggerItems_.clear();
    uint32_t triggerLayers = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Collider* c = slots_[i].collider;
        if (!c || c->IsDestroying()) continue;
        pairable_[i] = c->isTrigger ? kTrigger : kSolid;
        if (!c->isTrigger) continue;
        triggerItems_.push_back({static_cast<int>(i), bounds_[i]});
        // Gathers the layers of all triggers into one mask, so that the next loop can rule out a
        // solid collider with a single test.
        triggerLayers |= 1u << (c->gameObject().layer() & 31);
    }
    if (triggerItems_.empty()) return;
    // A solid collider meets triggers only; one whose layer ignores every trigger's layer (a map's
    // surfaces, which only shots hit) sits the pass out.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (pairable_[i] == kSolid && !Physics::CollidesWithAny(slots_[i].collider->gameObject().layer(), triggerLayers))
            pairable_[i] = kNone;
    // A handful of triggers is cheaper to test one by one than to look up in a grid.
    const bool direct = triggerItems_.size() <= kDirectTriggers;
    // Not rebuilt on a direct pass, when it may still hold an earlier step's triggers and must not
    // be queried.
    if (!direct) grid_.Build(triggerItems_);

    for (size_t i = 0; i < slots_.size(); ++i) {
        if (pairable_[i] == kNone) continue;
        // Only triggers are looked up, so a solid and a trigger meet once, on the solid's turn,
        // and two solids never do.
        const bool selfIsTrigger = pairable_[i] == kTrigger;
        const int selfIndex = static_cast<int>(i);
        const Bounds& selfBounds = bounds_[i];
        Collider& self = *slots_[i].collider;
        auto consider = [&](int j, const Bounds& otherBounds) {
            // Two triggers meet twice; count the meeting from the lower slot.
            if (j == selfIndex || (selfIsTrigger && j < selfIndex)) return;
            // The box test is cheap and comes before the body lookup and the exact shape test.
            if (!selfBounds.Intersects(otherBounds)) return;
            Collider& other = *slots_[static_cast<size_t>(j)].collider;
            if (CanPair(self, other) && shapes_[i].Overlaps(shapes_[static_cast<size_t>(j)]))
                out.push_back(PairKey(selfIndex, j));
        };
        if (direct)
            for (const TriggerGrid::Item& trigger : triggerItems_) consider(trigger.index, trigger.bounds);
        else
            grid_.Query(selfBounds, [&](int j) { consider(j, bounds_[static_cast<size_t>(j)]); });
    }
}

// The binary search needs contacts_ sorted; RunTriggerPass sorts it.
bool PhysicsWorld::IsContact(uint64_t key) const {
    return std::binary_search(contacts_.begin(), contacts_.end(), key);
}

// Events wait in a list while earlier handlers run, so the slots must still hold the same two
// colliders. Only pointers are compared, so a collider that is gone is not touched. An exit's pair
// has already left contacts_, hence no contact is asked of it.
bool PhysicsWorld::StillPaired(const PendingEvent& e) const {
    const Collider* a = slots_[static_cast<size_t>(First(e.pair))].collider;
    const Collider* b = slots_[static_cast<size_t>(Second(e.pair))].collider;
    if (a != e.a || b != e.b) return false;  // one of them left (its slot may hold another now)
    return e.kind == Event::Exit || IsContact(e.pair);
}

void PhysicsWorld::Deliver(const PendingEvent& e) {
    const TriggerMessage message = e.kind == Event::Enter  ? TriggerMessage::Enter
                                   : e.kind == Event::Stay ? TriggerMessage::Stay
                                                           : TriggerMessage::Exit;
    // Stays come up for each lasting contact on each step, so this test is made before any other
    // work.
    if (e.kind == Event::Stay && !GameObject::AnyComponentHooks(kHookTriggerStay)) return;
    if (!StillPaired(e)) return;
    SendTriggerMessage(message, *e.a, *e.b);
    // Asked again because the first handler may have disabled or destroyed either side.
    if (!StillPaired(e)) return;
    SendTriggerMessage(message, *e.b, *e.a);
}

void PhysicsWorld::RunTriggerPass() {
    SyncAll();
    found_.clear();
    FindContacts(found_);
    std::sort(found_.begin(), found_.end());
    // The comparison below counts on each key appearing once; a repeated key would be taken for a
    // second contact.
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

    std::vector<PendingEvent> events;
    // Moves the buffer into a local list, so that nothing reaching events_ during the messages can
    // alter the list being walked.
    events.swap(events_);
    events.clear();
    auto pairOf = [&](Event kind, uint64_t key) {
        // Both slots are filled at this point: found_ was just built from present colliders, and
        // Remove takes a leaving collider's keys out of contacts_.
        return PendingEvent{kind, key, slots_[static_cast<size_t>(First(key))].collider,
                            slots_[static_cast<size_t>(Second(key))].collider};
    };
    // Last step's contacts against this step's, both sorted: exits, then enters, then stays.
    for (Event kind : {Event::Exit, Event::Enter, Event::Stay}) {
        // Walks both lists side by side, once per kind so that the kinds stay grouped. With 2, 5,
        // 7 before and 5, 7, 9 now, key 2 is an exit, 9 an enter, and 5 and 7 are stays.
        size_t was = 0, now = 0;
        while (was < contacts_.size() || now < found_.size()) {
            if (now == found_.size() || (was < contacts_.size() && contacts_[was] < found_[now])) {
                if (kind == Event::Exit) events.push_back(pairOf(kind, contacts_[was]));
                ++was;
            } else if (was == contacts_.size() || found_[now] < contacts_[was]) {
                if (kind == Event::Enter) events.push_back(pairOf(kind, found_[now]));
                ++now;
            } else {
                if (kind == Event::Stay) events.push_back(pairOf(kind, found_[now]));
                ++was, ++now;
            }
        }
    }
    // Must come before the messages: StillPaired and any Remove called from a handler have to see
    // this step's contacts.
    contacts_.swap(found_);

    for (const PendingEvent& e : events) Deliver(e);
    events.clear();
    events_.swap(events);  // keep the capacity for the next step
}

}  // namespace engine
