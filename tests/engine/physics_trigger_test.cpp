// Trigger contacts: enter once, stay every fixed step, exit on leaving, on deactivation and on
// destruction; trigger-trigger contacts; routing to the rigidbody's object.
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Collects trigger events as text in one list that recorders on different objects share, so a test
// can check order across objects as well as content. ContactRecorder writes to it from its hooks,
// and the fixture's Take empties it, so an expectation covers what happened since the previous
// Take. Tests place a Zone trigger and a Zombie capsule, run FixedStep and compare the journal.
// Since the list outlives a single test, SetUp has to clear it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes "<own object>.<Hook>(<other collider's object>)".
class ContactRecorder : public Behaviour {
public:
    // Makes the enter hook change the contact while it is still being reported.
    bool deactivateOtherOnEnter = false;

protected:
    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        // Noted first, because deactivating the other object sends this one its exit before the
        // call returns; the journal would otherwise show the exit ahead of the enter.
        if (deactivateOtherOnEnter) other.gameObject().SetActive(false);
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* hook, Collider& other) {
        Journal().push_back(name() + "." + hook + "(" + other.name() + ")");
    }
};

class PhysicsTriggerTest : public WorldTest {
protected:
    // The fixed step is set to the same 0.02 that FixedStep passes as frame time, so one frame
    // runs one fixed step.
    void SetUp() override {
        WorldTest::SetUp();
        RegisterComponent<ContactRecorder>("ContactRecorder");
        Journal().clear();
        Time::SetFixedDeltaTime(0.02f);
    }
    // Swapping hands over the events and leaves the journal empty. Called without using the
    // result, it discards the events of a test's setup.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }
    // One frame of one fixed step.
    void FixedStep() { Step(1, 0.02f); }

    // A trigger box with a recorder. The default size reaches 1 from the centre, so a zone at y 1
    // stands on the ground and covers y 0 to 2.
    GameObject* Zone(const char* name, Vector3 position, Vector3 size = {2, 2, 2}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->isTrigger = true;
        go->AddComponent<ContactRecorder>();
        return go;
    }
    // A solid capsule with a recorder, placed by its feet: the centre is raised by 0.9, half the
    // height, so it covers y 0 to 1.8 above the given point, with a radius of 0.3.
    GameObject* Zombie(const char* name, Vector3 feet, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(feet);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        go->AddComponent<ContactRecorder>();
        return go;
    }
};

TEST_F(PhysicsTriggerTest, ZombieActivatedInsideATriggerEntersOnceStaysEachStepAndExitsOnLeaving) {
    Zone("Zone", {0, 1, 0});
    GameObject* zombie = Zombie("Zombie", {0, 0, 0});
    zombie->SetActive(false);
    FixedStep();
    EXPECT_THAT(Take(), IsEmpty()) << "an inactive collider touches nothing";

    zombie->SetActive(true);
    FixedStep();
    // The first step of a contact brings Enter without a Stay, and the trigger's side is told
    // before the solid's.
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Zombie)", "Zombie.Enter(Zone)"));
    FixedStep();
    FixedStep();
    // Two steps bring two rounds of Stay and no second Enter.
    EXPECT_THAT(Take(), ElementsAre("Zone.Stay(Zombie)", "Zombie.Stay(Zone)", "Zone.Stay(Zombie)", "Zombie.Stay(Zone)"));

    // The side is at 1.35 - 0.3 = 1.05 and the zone's face at 1. At 1.25 further down it is at
    // 0.95, back inside.
    zombie->transform().SetPosition({0, 0, 1.35f});  // its side now just off the zone's face
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Zone.Exit(Zombie)", "Zombie.Exit(Zone)"));
    FixedStep();
    EXPECT_THAT(Take(), IsEmpty());
    zombie->transform().SetPosition({0, 0, 1.25f});
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Zombie)", "Zombie.Enter(Zone)")) << "walking back in";
}

// Contacts are found in fixed steps alone, so five frames at time scale 0 bring nothing although
// the shapes overlap from the start.
TEST_F(PhysicsTriggerTest, NoFixedStepNoContacts) {
    Zone("Zone", {0, 1, 0});
    Zombie("Zombie", {0, 0, 0});
    Time::SetTimeScale(0);
    Step(5, 0.02f);
    EXPECT_THAT(Take(), IsEmpty()) << "a frozen game runs no fixed steps";
    Time::SetTimeScale(1);
    Step(1, 0.02f);
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Zombie)", "Zombie.Enter(Zone)"));
}

// The journal is not emptied between the two steps, so the final check also shows that the
// inactive trigger reported nothing in the first.
TEST_F(PhysicsTriggerTest, TriggerActivatedOverAZombieEntersOnce) {
    GameObject* blast = Zone("Blast", {0, 1, 0});
    blast->SetActive(false);
    Zombie("Zombie", {0.5f, 0, 0});
    FixedStep();
    blast->SetActive(true);
    FixedStep();
    EXPECT_THAT(Take(), UnorderedElementsAre("Blast.Enter(Zombie)", "Zombie.Enter(Blast)"));
}

TEST_F(PhysicsTriggerTest, DeactivationEndsTheContactForTheOtherSideOnly) {
    Zone("Zone", {0, 1, 0});
    GameObject* zombie = Zombie("Zombie", {0, 0, 0});
    FixedStep();
    Take();
    // No step runs before the check: the exit is sent from within SetActive.
    zombie->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("Zone.Exit(Zombie)")) << "at once, and the deactivated object hears nothing";
    FixedStep();
    EXPECT_THAT(Take(), IsEmpty());
    zombie->SetActive(true);
    // The contact was dropped, not paused, so coming back is a new Enter and not a Stay.
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Zombie)", "Zombie.Enter(Zone)"));
}

// Here the zone's object stays active, so its recorder can still hear the exit. The other side is
// told first, then the object whose collider was disabled. The step afterwards must not report the
// exit again.
TEST_F(PhysicsTriggerTest, DisablingJustTheColliderTellsBothSides) {
    GameObject* zone = Zone("Zone", {0, 1, 0});
    Zombie("Zombie", {0, 0, 0});
    FixedStep();
    Take();
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("Zombie.Exit(Zone)", "Zone.Exit(Zombie)"));
    FixedStep();
    EXPECT_THAT(Take(), IsEmpty());
}

// Far and Bystander are a second pair 50 away, showing that the destruction leaves other contacts
// alone. Destroy writes nothing by itself; the next step reports the exit, ahead of the stays.
TEST_F(PhysicsTriggerTest, DestructionEndsTheContactAtTheNextStepForTheOtherSide) {
    Zone("Zone", {0, 1, 0});
    Zone("Far", {0, 1, 50});
    GameObject* zombie = Zombie("Zombie", {0, 0, 0});
    GameObject* bystander = Zombie("Bystander", {0, 0, 50});
    FixedStep();
    Take();
    Destroy(zombie);
    EXPECT_THAT(Take(), IsEmpty());
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Zone.Exit(Zombie)", "Far.Stay(Bystander)", "Bystander.Stay(Far)"));
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Far.Stay(Bystander)", "Bystander.Stay(Far)"));

    // DestroyImmediate does not wait for a step: the exit is in the journal when it returns, for
    // the surviving side alone.
    DestroyImmediate(bystander);
    EXPECT_THAT(Take(), ElementsAre("Far.Exit(Bystander)"));
}

// A covers x -1 to 1 and B 0.5 to 2.5, so the triggers overlap. The solids stand 0.2 apart with
// radii of 0.3, so they overlap too, yet bring no events.
TEST_F(PhysicsTriggerTest, TwoTriggersTouchButTwoSolidsDoNot) {
    Zone("A", {0, 0, 0});
    Zone("B", {1.5f, 0, 0});
    GameObject* solidA = Zombie("SolidA", {10, 0, 0});
    GameObject* solidB = Zombie("SolidB", {10.2f, 0, 0});
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("A.Enter(B)", "B.Enter(A)"));
    (void)solidA, (void)solidB;
}

TEST_F(PhysicsTriggerTest, MovingFromOneTriggerIntoAnotherInOneStepExitsTheFirstBeforeEnteringTheNext) {
    Zone("A", {0, 0, 0});
    Zone("B", {10, 0, 0});
    GameObject* zombie = Zombie("Z", {0, -0.5f, 0});
    FixedStep();
    EXPECT_THAT(Take(), UnorderedElementsAre("A.Enter(Z)", "Z.Enter(A)"));
    zombie->transform().SetPosition({10, -0.5f, 0});
    FixedStep();
    const std::vector<std::string> events = Take();
    EXPECT_THAT(events, UnorderedElementsAre("A.Exit(Z)", "Z.Exit(A)", "B.Enter(Z)", "Z.Enter(B)"));
    // Finds the last Exit and the first Enter. The order within either group is left open; what
    // counts is that the groups do not mix. With exits at 0 and 1 and enters at 2 and 3, the check
    // is 1 < 2.
    size_t lastExit = 0, firstEnter = events.size();
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].find("Exit") != std::string::npos) lastExit = i;
        if (events[i].find("Enter") != std::string::npos) firstEnter = std::min(firstEnter, i);
    }
    EXPECT_LT(lastExit, firstEnter) << ::testing::PrintToString(events);
}

// Ground and Crate both stand inside Sensor, so the layer rule alone decides which of them makes a
// contact.
TEST_F(PhysicsTriggerTest, LayersThatIgnoreEachOtherMakeNoContactsWhileRaysStillSeeBoth) {
    constexpr int kSensors = 8, kGround = 12;
    Physics::IgnoreLayerCollision(kSensors, kGround);
    Zone("Sensor", {0, 0, 0})->SetLayer(kSensors);
    GameObject* ground = Zombie("Ground", {0, -0.5f, 0});
    ground->SetLayer(kGround);
    GameObject* crate = Zombie("Crate", {0.5f, -0.5f, 0});  // on the default layer
    FixedStep();
    EXPECT_THAT(Take(), UnorderedElementsAre("Sensor.Enter(Crate)", "Crate.Enter(Sensor)"));
    RaycastHit hit;
    // The ray drops at x 0 onto Ground's rounded top and clear of Crate, which covers x 0.2 to
    // 0.8. Ignored layer pairs do not affect what a ray hits.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, -0.1f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(&hit.collider()->gameObject(), ground);
    // Asked with the layers swapped, because the rule holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGround, kSensors));

    // Lifting the rule starts Ground's contact at the next step, while Crate's, already running,
    // goes on with Stay.
    Physics::IgnoreLayerCollision(kSensors, kGround, false);
    FixedStep();
    EXPECT_THAT(Take(), UnorderedElementsAre("Sensor.Enter(Ground)", "Ground.Enter(Sensor)", "Sensor.Stay(Crate)",
                                             "Crate.Stay(Sensor)"));
    (void)crate;
}

// Part has the collider and its parent Body the rigidbody, so both hear about Zone. Zone hears
// once, and is given Part's collider, not Body.
TEST_F(PhysicsTriggerTest, EachSideIsReportedToItsObjectAndOnceToItsRigidbodysObject) {
    Zone("Zone", {0, 1, 0});
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>()->isKinematic = true;
    body->AddComponent<ContactRecorder>();
    Zombie("Part", {0, 0, 0}, &body->transform());
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Part)", "Part.Enter(Zone)", "Body.Enter(Zone)"));

    GameObject* lone = Zombie("Lone", {0.2f, 0, 0});
    lone->AddComponent<Rigidbody>();
    // Deactivating Body ends Part's contact at once; that exit is thrown away so the next check
    // sees Lone's events alone.
    body->SetActive(false);
    Take();
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Lone)", "Lone.Enter(Zone)"))
        << "a rigidbody on the collider's own object hears it once";
}

// The bomb hangs under the zombie's rigidbody, so its overlap with the zombie's own capsule brings
// nothing. Zombie.Enter(Other) comes from the bomb's contact, passed on to the rigidbody's object:
// the two capsules overlap as well, but both are solid.
TEST_F(PhysicsTriggerTest, CollidersOfOneRigidbodyDoNotTouchEachOther) {
    GameObject* zombie = Zombie("Zombie", {0, 0, 0});
    zombie->AddComponent<Rigidbody>();
    GameObject* bomb = Zone("Bomb", {0, 1, 0});
    // The zombie stands at the origin, so the bomb's local and world positions agree after the
    // move.
    bomb->transform().SetParent(&zombie->transform());
    GameObject* other = Zombie("Other", {0.5f, 0, 0});
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Bomb.Enter(Other)", "Zombie.Enter(Other)", "Other.Enter(Bomb)"))
        << "the bomb belongs to its zombie's body; only the other zombie is touched";
    (void)other;
}

// Zone hears first and deactivates the zombie inside its hook. That sends Zone's exit at once, and
// the zombie's pending enter is dropped because its object is no longer active. The next step must
// find nothing left over.
TEST_F(PhysicsTriggerTest, AHookThatDeactivatesTheOtherSideStopsItsEvents) {
    GameObject* zone = Zone("Zone", {0, 1, 0});
    zone->GetComponent<ContactRecorder>()->deactivateOtherOnEnter = true;
    GameObject* zombie = Zombie("Zombie", {0, 0, 0});
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Zombie)", "Zone.Exit(Zombie)"))
        << "the zombie was switched off before it heard its enter";
    EXPECT_FALSE(zombie->activeSelf());
    FixedStep();
    EXPECT_THAT(Take(), IsEmpty());
}

// Disabling the recorder silences the listener, not the contact: the collider is still enabled, so
// Zone is told as usual.
TEST_F(PhysicsTriggerTest, DisabledComponentsHearNothing) {
    Zone("Zone", {0, 1, 0});
    GameObject* zombie = Zombie("Zombie", {0, 0, 0});
    zombie->GetComponent<ContactRecorder>()->SetEnabled(false);
    FixedStep();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Zombie)"));
}

}  // namespace

// A few triggers are tested one by one, many through the grid, among a few balls or a crowd: each
// way finds every overlap.
TEST_F(PhysicsTriggerTest, FewAndManyTriggersFindTheSameContactsAsTestingEveryPair) {
    struct Case {
        int triggers, balls;
    };
    // The expected count is worked out here by brute force, so it does not depend on how the
    // engine searches for pairs.
    for (const auto [triggers, balls] : {Case{3, 80}, Case{40, 80}, Case{40, 400}}) {
        SCOPED_TRACE(::testing::Message() << triggers << " triggers, " << balls << " balls");
        std::vector<GameObject*> made;
        std::vector<std::pair<Vector3, float>> zones;  // centre and half size
        for (int i = 0; i < triggers; ++i) {
            // 3.5 apart and at most 3 wide: no two zones touch.
            const Vector3 at(static_cast<float>(i % 8) * 3.5f, 0, static_cast<float>(i / 8) * 3.5f);
            // Sizes go 1, 2, 3 and repeat.
            const float size = 1.0f + static_cast<float>(i % 3);
            made.push_back(Zone("zone", at, {size, size, size}));
            zones.emplace_back(at, size / 2);
        }
        int expected = 0;
        for (int i = 0; i < balls; ++i) {
            // Balls fill rows of 16, with spacing unlike the zones', so they meet them at varied
            // offsets: inside, across an edge or clear.
            const Vector3 centre(static_cast<float>(i % 16) * 1.43f - 0.77f, 0.61f, static_cast<float>(i / 16) * 2.61f - 0.83f);
            GameObject* ball = GameObject::Create("ball");
            ball->transform().SetPosition(centre);
            ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
            made.push_back(ball);
            for (const auto& [at, half] : zones) {
                // Clamping the centre to the box gives the box's nearest point, and the ball
                // touches if that is within its radius, 0.4 squared being 0.16. Ball 1 at (0.66,
                // 0.61, -0.83) is off zone 0 by 0.16, 0.11 and 0.33, which squares to 0.147, a
                // touch. Ball 0 at x -0.77 gives 0.194, a miss.
                const Vector3 nearest(std::clamp(centre.x, at.x - half, at.x + half), std::clamp(centre.y, at.y - half, at.y + half),
                                      std::clamp(centre.z, at.z - half, at.z + half));
                if ((nearest - centre).sqrMagnitude() <= 0.16f) ++expected;
            }
        }
        FixedStep();
        // Guards the setup: with few or no overlaps, equal counts would prove little.
        EXPECT_GT(expected, triggers);
        // Counts touching pairs, not events. The balls are solid and the zones stay apart, so only
        // zone and ball pairs can add to it.
        EXPECT_EQ(PhysicsWorld::Current()->contactCount(), expected);
        // The count covers the whole world, so the objects must go before the next case. The step
        // and Take then clear what their removal left behind.
        for (GameObject* go : made) DestroyImmediate(go);
        FixedStep();
        Take();
    }
}
