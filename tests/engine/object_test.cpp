// Transforms, queries, handles, messages by name and random numbers.
#include "engine/core/object_memory.h"
#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Compares each component within 1e-4, since turning by Euler angles leaves small rounding
// residues that an exact comparison would reject.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Writes down which handler ran and with what argument, so one list shows the calls, their order
// and the converted values. SendMessage finds the handlers through the names given in Describe,
// not through the C++ names.
class Listener : public Behaviour {
public:
    std::vector<std::string> heard;
    void OnPlain() { heard.push_back("plain"); }
    void OnInt(int v) { heard.push_back("int " + std::to_string(v)); }
    void OnText(const std::string& s) { heard.push_back("text " + s); }
    // A null object is spelled out as "null" instead of being dereferenced for its name.
    void OnObject(GameObject* go) { heard.push_back(std::string("object ") + (go ? go->name() : "null")); }
    static void Describe(TypeInfo<Listener>& t) {
        t.Method("OnPlain", &Listener::OnPlain)
            .Method("OnInt", &Listener::OnInt)
            .Method("OnText", &Listener::OnText)
            .Method("OnObject", &Listener::OnObject);
    }
};

class ObjectTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterComponent<Listener>("Listener");
    }
};

TEST_F(ObjectTest, HierarchyComposesPositionRotationAndScale) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // The local offset of 1 is scaled by 2, turned from +Z to +X and added to the parent's 10,
    // which gives 12.
    ExpectNear(child->transform().position(), {12, 0, 0});  // +Z of a parent turned right is +X
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    // Setting a world position has to undo the parent: (10, 4, 0) less (10, 0, 0) is (0, 4, 0),
    // the turn about Y leaves that alone, and dividing by the scale of 2 gives (0, 2, 0).
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
    ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({1, 2, 3})), {1, 2, 3});

    child->transform().SetParent(nullptr);  // keeps its world pose
    ExpectNear(child->transform().position(), {10, 4, 0});
    EXPECT_EQ(child->transform().parent(), nullptr);
}


// World poses are cached: every read after a move anywhere above must see the move, and an
// unchanged pose keeps its stamp so that caches built on it (placed physics shapes) stay valid.
TEST_F(ObjectTest, CachedWorldPosesFollowMovesAboveAndNewParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
    GameObject* other = GameObject::Create("Other");
    middle->transform().SetLocalPosition({0, 1, 0});
    leaf->transform().SetLocalPosition({0, 0, 1});
    other->transform().SetPosition({100, 0, 0});
    // These two reads matter in themselves: they fill the cached poses before anything moves.
    // Without them the later checks could pass even if a move failed to mark the poses below it as
    // out of date.
    ExpectNear(leaf->transform().position(), {0, 1, 1});
    ExpectNear(other->transform().position(), {100, 0, 0});

    // Reading the stamp twice with no move between must give the same value, or caches keyed on it
    // would be rebuilt for nothing.
    const uint64_t stamp = leaf->transform().worldStamp();
    EXPECT_EQ(leaf->transform().worldStamp(), stamp);
    root->transform().SetPosition({5, 0, 0});  // two levels up, after the leaf was read
    ExpectNear(leaf->transform().position(), {5, 1, 1});
    EXPECT_NE(leaf->transform().worldStamp(), stamp);

    // The count is static, shared by the transforms as a whole. Taking a new parent must raise it
    // although no position, rotation or scale was set.
    const uint64_t changes = Transform::changeCount();
    // With false the local values stay and the world pose changes: 100 on X from Other, 1 on Y
    // from Middle and 1 on Z from Leaf make (100, 1, 1).
    middle->transform().SetParent(&other->transform(), false);
    EXPECT_GT(Transform::changeCount(), changes);
    ExpectNear(leaf->transform().position(), {100, 1, 1});
    other->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The offset from Other is (0, 1, 1). A quarter turn about Y carries its Z part onto +X, so
    // the leaf lands at (101, 1, 0).
    ExpectNear(leaf->transform().position(), {101, 1, 0});
    ExpectNear(leaf->transform().forward(), {1, 0, 0});
    middle->transform().SetParent(nullptr, false);
    // Without a parent, Middle's kept local values are its world values, so the leaf is back where
    // it was first read.
    ExpectNear(leaf->transform().position(), {0, 1, 1});
}
TEST_F(ObjectTest, LookAtTurnsForwardTowardsTheTarget) {
    GameObject* eye = GameObject::Create("Eye");
    eye->transform().SetPosition({0, 0, 0});
    eye->transform().LookAt(Vector3(5, 0, 5));
    ExpectNear(eye->transform().forward(), Vector3(1, 0, 1).normalized());
    // Almost straight down, close to parallel with the up axis, where a look rotation is hardest
    // to define. The small Z keeps the direction from being exactly vertical.
    eye->transform().LookAt(Vector3(0, -10, 0.001f));
    EXPECT_LT(eye->transform().forward().y, -0.99f);
}

TEST_F(ObjectTest, FindWalksPathsAndQueriesSkipInactiveObjects) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    GameObject* button = GameObject::Create("Button", &panel->transform());
    button->SetTag("Fire");
    EXPECT_EQ(root->transform().Find("Panel/Button"), &button->transform());
    EXPECT_EQ(root->transform().Find("Panel/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    // A bare name finds an object at any depth, while a name with slashes is followed as a path
    // from a root.
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::FindWithTag("Fire"), button);

    // Only the panel is switched off. The button keeps its own flag, so activeSelf stays true
    // while activeInHierarchy turns false, and the global queries go by the latter.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Fire"), nullptr);
    EXPECT_NE(root->transform().Find("Panel/Button"), nullptr) << "Transform.Find sees inactive children";
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());

    button->AddComponent<Listener>();
    EXPECT_EQ(FindObjectOfType<Listener>(), nullptr);
    // Passing true takes in objects that are inactive, including those inactive only through a
    // parent, as this button is.
    EXPECT_NE(FindObjectOfType<Listener>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Listener>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Listener>(true), nullptr);
}

TEST_F(ObjectTest, HandlesReadNullOnceTheirTargetIsFreed) {
    GameObject* go = GameObject::Create("G");
    Listener* l = go->AddComponent<Listener>();
    Ptr<GameObject> object(go);
    Ptr<Listener> component(l);
    // Made from the Listener handle, so this also covers converting a handle to a base type. It
    // must compare equal now and go null with the others later.
    Ptr<Component> base = component;
    EXPECT_EQ(base, component);
    Destroy(go);
    EXPECT_TRUE(object) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_EQ(object, nullptr);
    // A new object in the freed slot is not reached through the old handle.
    GameObject* fresh = GameObject::Create("Fresh");
    // The old handle has to read null even if the new object occupies the same memory, so
    // comparing addresses alone would not be enough for a handle.
    EXPECT_NE(object.get(), fresh);
}

TEST_F(ObjectTest, SendMessageCallsByNameWithItsArgument) {
    GameObject* go = GameObject::Create("L");
    Listener* l = go->AddComponent<Listener>();
    EXPECT_TRUE(go->SendMessage("OnPlain"));
    EXPECT_TRUE(go->SendMessage("OnInt", 7));
    EXPECT_TRUE(go->SendMessage("OnText", "hi"));
    EXPECT_TRUE(go->SendMessage("OnObject", Value(go)));
    EXPECT_TRUE(go->SendMessage("OnPlain", 3)) << "an argument to a method without one is dropped";
    EXPECT_THAT(l->heard, ElementsAre("plain", "int 7", "text hi", "object L", "plain"));
    EXPECT_TRUE(errors().empty());

    EXPECT_FALSE(go->SendMessage("Nobody"));
    EXPECT_TRUE(errors().empty()) << "a missing receiver is no error unless asked";
    // The third argument asks for a receiver. The call still returns false, but now it logs an
    // error that names the message.
    EXPECT_FALSE(go->SendMessage("Nobody", {}, true));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], HasSubstr("Nobody"));

    // Text is not turned into a number. The mismatch is reported with the type the method expects,
    // as the second error of this test.
    go->SendMessage("OnInt", "seven");
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_THAT(errors()[1], HasSubstr("expects a int argument"));

    go->SetActive(false);
    EXPECT_FALSE(go->SendMessage("OnPlain")) << "inactive objects receive nothing";
}

TEST_F(ObjectTest, RandomRangesAndSeeds) {
    Rng rng(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4) << "the integer range excludes its upper bound";
        // The loop's other checks would also hold for a range that left out its lower bound, so
        // this records that 1 is really drawn.
        sawMin |= v == 1;
        float f = rng.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        // The slack above 1 allows for rounding in the squared length of a point on the rim.
        ASSERT_LE(rng.insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawMin);
    // An empty integer range gives back its lower bound, although that equals the excluded upper
    // one.
    EXPECT_EQ(rng.Range(5, 5), 5);
    Rng a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());

    // Component generators are seeded from the engine's: the same seed repeats a run.
    auto draw = [] {
        Random::InitState(99);
        Rng g = Random::NewGenerator();
        // Values in a braced list are evaluated from left to right, so the draws happen in a fixed
        // order. The last one comes from the engine's own generator and shows that making g leaves
        // it in a repeatable state too.
        return std::vector<int>{g.Range(0, 1000), g.Range(0, 1000), Random::Range(0, 1000)};
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(ObjectTest, HeadlessTimeFollowsTheSteppedDeltaOnly) {
    Step(10, 0.05f);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5f, 1e-5f);
    Time::SetTimeScale(0.5f);
    Step(10, 0.05f);
    // Ten more steps of 0.05 s at half scale add 0.25 to the 0.5 already passed. Unscaled time
    // adds the full 0.5 and reaches 1.0.
    EXPECT_NEAR(Time::time(), 0.75f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 20);
}

}  // namespace

namespace {

// Blocks of every size class and both alignments, small and large, freed and made again: each
// is aligned as asked, writable in full, and apart from every other live block.
TEST(ObjectMemoryTest, BlocksAreAlignedAndApartAcrossSizesAndReuse) {
    // Size and alignment are kept with the address because FreeObjectMemory has to be given the
    // same values the block was made with.
    struct Block {
        unsigned char* at;
        std::size_t size, alignment;
    };
    std::vector<Block> live;
    auto make = [&](std::size_t size, std::size_t alignment) {
        auto* at = static_cast<unsigned char*>(engine::detail::AllocateObjectMemory(size, alignment));
        // ASSERT returns from the lambda only, which is why the lambda returns nothing. A
        // misaligned block is then neither filled nor recorded, and the test goes on.
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u) << size << " / " << alignment;
        std::fill(at, at + size, static_cast<unsigned char>(live.size()));
        live.push_back({at, size, alignment});
    };
    // Nine sizes in three alignments make 27 blocks a round. Half are freed each time: 27 leaves
    // 13, then 40 leaves 20, then 47 leaves 23, so later rounds allocate among a mix of live and
    // freed blocks.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size : {1, 16, 24, 100, 320, 736, 2048, 2049, 10000})
            for (std::size_t alignment : {8, 16, 64}) make(size, alignment);
        // Free every other block, so the next round reuses some and carves others.
        for (size_t i = 0; i < live.size(); i += 2)
            engine::detail::FreeObjectMemory(live[i].at, live[i].size, live[i].alignment);
        // The list is rebuilt from the odd entries, those not freed above. Keeping a freed entry
        // would mean writing to it below and freeing it twice at the end.
        std::vector<Block> kept;
        for (size_t i = 1; i < live.size(); i += 2) kept.push_back(live[i]);
        live = kept;
        for (size_t i = 0; i < live.size(); ++i) std::fill(live[i].at, live[i].at + live[i].size, static_cast<unsigned char>(i));
    }
    // Once sorted by address, comparing neighbours is enough: if each block starts at or after the
    // end of the one before, no two in the list overlap.
    std::sort(live.begin(), live.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
    for (size_t i = 1; i < live.size(); ++i) EXPECT_GE(live[i].at, live[i - 1].at + live[i - 1].size) << "blocks overlap";
    for (const Block& b : live) engine::detail::FreeObjectMemory(b.at, b.size, b.alignment);
}

TEST_F(ObjectTest, TransformsSitOnTheirOwnCacheLines) {
    // Twenty objects are tried, since a single one could land on a multiple of 64 by chance.
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Aligned");
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&go->transform()) % 64, 0u);
    }
}

}  // namespace
