// The callback order, update phases, activation and destruction rules the game relies on.
#include "engine/ui/ui_label.h"
#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// One function-local static list is shared by the recorders in a test, so the order of hooks
// across different objects can be compared, not just the order within one component.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes one "label.Hook" entry per callback. The label is read when the hook runs, so a test that
// sets it after AddComponent must discard the entries already written under the default "r".
class Recorder : public Behaviour {
public:
    std::string label = "r";
    bool destroyOtherOnUpdate = false;
    Ptr<GameObject> other;

    // Makes `label` and `other` settable from template and scene JSON. `destroyOtherOnUpdate` is
    // not described here, so the tests set it from code.
    static void Describe(TypeInfo<Recorder>& t) {
        t.Field("label", &Recorder::label).Field("other", &Recorder::other);
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // `other` is a Ptr that reads null once its object is freed, so later frames skip the
        // branch instead of destroying the object again.
        if (destroyOtherOnUpdate && other) {
            Destroy(other.get());
            Destroy(other.get());  // twice: the second call changes nothing
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Journal().push_back(label + "." + what); }
};

// Only Update: takes no part in the other phases.
class UpdateOnly : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class LifecycleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterComponent<Recorder>("Recorder");
        RegisterComponent<UpdateOnly>("UpdateOnly");
        // The journal outlives a single test because it is static. Clearing it here keeps entries
        // from an earlier test out of the first Take().
        Journal().clear();
    }
    // Swapping with an empty vector hands over the entries and clears the journal in one step.
    // Each Take() therefore returns just what was logged since the previous one, and calling it
    // for its effect alone discards setup noise.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }
};

TEST_F(LifecycleTest, InstantiateRunsAwakeAndOnEnableAtOnceThenStartBeforeTheFirstUpdate) {
    GameObject* prefab = LoadTemplate("Rec", R"({"name": "Rec", "components": [{"type": "Recorder", "label": "a"}],
        "children": [{"name": "Child", "components": [{"type": "Recorder", "label": "b"}]}]})");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(Take().empty()) << "a loaded template runs no hooks";

    GameObject* copy = Instantiate(prefab);
    // The hooks run inside Instantiate, with no Step needed. The parent gets both Awake and
    // OnEnable before the child gets either, so the order goes object by object and not hook by
    // hook.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    EXPECT_EQ(copy->name(), "Rec(Clone)");
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name(), "Child");

    Step(1, 0.02f);  // exactly one fixed step
    // From here the order goes phase by phase: both Starts, then both FixedUpdates, Updates and
    // LateUpdates, with parent before child inside each phase.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                    "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, SceneLoadBindsReferencesBeforeAnyAwake) {
    WriteResource("Scenes/Two.json", R"({"name": "Two", "children": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a", "other": "@b"}]},
        {"name": "B", "id": "b", "components": [{"type": "Recorder", "label": "b"}]}]})");
    SceneManager::LoadScene("Two");
    Step(1, 0.01f);  // no fixed step in this frame: Start comes right before Update
    // LoadScene puts the switch off to the frame, and the new objects wake too late in it to get
    // Start or Update. Those show up in the next Step.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    auto* a = GameObject::Find("A")->GetComponent<Recorder>();
    EXPECT_EQ(a->other.get(), GameObject::Find("B"));
    // The frames so far add up to 0.01 + 0.005 = 0.015 s, still short of the 0.02 s fixed step, so
    // no FixedUpdate is expected. The next frame of 0.001 s brings it to 0.016 s, short again.
    Step(1, 0.005f);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));

    SceneManager::LoadScene("Two");
    Step(1, 0.001f);
    std::vector<std::string> switched = Take();
    // This must be an ASSERT: the ranges built below use begin() + 4, which would be out of bounds
    // on a shorter log.
    ASSERT_GE(switched.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(switched.begin(), switched.begin() + 4),
                ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
    // The old scene still gets its whole frame of updates. Then its objects are disabled and
    // destroyed one by one, and the first Awake of the new copy comes after the last OnDestroy of
    // the old one.
    EXPECT_THAT(std::vector<std::string>(switched.begin() + 4, switched.end()),
                ElementsAre("a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "a.Awake", "a.OnEnable",
                            "b.Awake", "b.OnEnable"));
}

TEST_F(LifecycleTest, EnabledFlagGatesUpdatesAndRunsEnableHooks) {
    GameObject* go = GameObject::Create("G");
    auto* r = go->AddComponent<Recorder>();
    // AddComponent on an active object has already logged Awake and OnEnable, and these are
    // dropped so that the next check sees OnDisable alone.
    Take();
    r->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable"));
    Step(1, 0.02f);
    EXPECT_TRUE(Take().empty()) << "a disabled component neither starts nor updates";
    r->SetEnabled(true);
    Step(1, 0.01f);
    // OnEnable comes from SetEnabled itself and the rest from the Step. Start appears now because
    // the component was disabled before its first frame. Awake is not repeated.
    EXPECT_THAT(Take(), ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));

    go->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable"));
    // OnDisable already ran when the object went inactive, so clearing the flag now logs nothing.
    // It does decide what SetActive(true) may enable on the next line.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_TRUE(Take().empty()) << "an object coming back does not enable a disabled component";
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnFirstActivation) {
    GameObject* prefab = LoadTemplate("Sleeper", R"({"name": "S", "active": false,
        "components": [{"type": "Recorder", "label": "s"}]})");
    GameObject* copy = Instantiate(prefab);
    // Instantiate honours the template's "active": false, so even Awake is held back until
    // SetActive(true) and then runs inside that call.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(copy->activeInHierarchy());
    copy->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("s.Awake", "s.OnEnable"));
}

TEST_F(LifecycleTest, DestroyIsDeferredIdempotentAndSafeInsideACallback) {
    GameObject* killer = GameObject::Create("Killer");
    auto* k = killer->AddComponent<Recorder>();
    k->label = "k";
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>()->label = "v";
    // The child is parented to the victim and is not named in any Destroy call, so its OnDestroy
    // below shows that destruction covers the whole tree.
    GameObject::Create("Child", &victim->transform())->AddComponent<Recorder>()->label = "c";
    k->destroyOtherOnUpdate = true;
    k->other = victim;
    // The raw `victim` pointer dangles after the Step. The handle is what can still be asked
    // whether the object exists.
    Ptr<GameObject> handle(victim);
    Take();

    Step(1, 0.01f);
    std::vector<std::string> log = Take();
    EXPECT_THAT(log, ::testing::Contains("v.OnDestroy"));
    EXPECT_THAT(log, ::testing::Contains("c.OnDestroy"));
    // Contains would also accept repeated entries, so the count is what proves that two Destroy
    // calls lead to one OnDestroy.
    EXPECT_EQ(std::count(log.begin(), log.end(), "v.OnDestroy"), 1);
    // The victim updated before the killer ran, then left LateUpdate at once.
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("v.LateUpdate")));
    EXPECT_EQ(handle.get(), nullptr) << "a handle reads null once the object is freed";
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

// Systems that keep components apart from their objects (the physics world's colliders) ask the
// component itself whether its tree is on the way out.
TEST_F(LifecycleTest, DestroyingAnObjectMarksItsTreesComponentsAtOnce) {
    GameObject* root = GameObject::Create("Root");
    auto* own = root->AddComponent<Recorder>();
    auto* child = GameObject::Create("Child", &root->transform())->AddComponent<Recorder>();
    auto* bystander = GameObject::Create("Bystander")->AddComponent<Recorder>();
    // No Step follows, so the flags checked below are set by Destroy itself. Freeing is deferred,
    // which is why the raw component pointers can still be read here.
    Destroy(root);
    EXPECT_TRUE(own->IsDestroying());
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_TRUE(child->transform().IsDestroying());
    EXPECT_FALSE(bystander->IsDestroying());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("Later");
    Ptr<GameObject> handle(go);
    Destroy(go, 0.5f);
    // The delay is 0.5 s of scaled time. After 0.4 s the object is alive, the next 1.0 s at scale
    // 0 adds nothing, and the last 0.2 s brings the total to 0.6 s, past the delay.
    StepFor(0.4f);
    EXPECT_TRUE(handle);
    Time::SetTimeScale(0);
    StepFor(1.0f);
    EXPECT_TRUE(handle) << "scaled delays stand still at time scale 0";
    // Back to normal scale, or the remaining 0.1 s of the delay would not run down.
    Time::SetTimeScale(1);
    StepFor(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("G");
    auto* r = go->AddComponent<Recorder>();
    Take();
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component being destroyed leaves queries at once";
    Step(1, 0.01f);
    // Queries lose the component as soon as Destroy is called, but its OnDisable and OnDestroy are
    // found in the log after the Step.
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable", "r.OnDestroy"));
    EXPECT_EQ(go->componentCount(), 1);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    // The expected steps are frames * dt * scale / 0.02. Ten frames of 0.01 s at scale 1 give 0.1
    // s and 5 steps, while ten frames of 0.02 s at scale 2 give 0.4 s and 20 steps.
    struct Cases {
        float scale;
        int frames;
        float dt;
        int expectedSteps;
    } cases[] = {{1, 10, 0.02f, 10}, {1, 10, 0.01f, 5}, {0, 10, 0.02f, 0}, {2, 10, 0.02f, 20}, {0.5f, 10, 0.02f, 5}};
    for (const Cases& c : cases) {
        GameObject* go = GameObject::Create("F");
        auto* r = go->AddComponent<Recorder>();
        Time::SetTimeScale(c.scale);
        // A frame of zero length runs Start without adding time towards a fixed step, so the count
        // below begins from the same point in each case.
        Step(1, 0.0f);  // let Start run
        Take();
        Step(c.frames, c.dt);
        std::vector<std::string> log = Take();
        EXPECT_EQ(std::count(log.begin(), log.end(), "r.FixedUpdate"), c.expectedSteps)
            << "scale " << c.scale << " dt " << c.dt;
        // Update follows frames and not scaled time, so it is expected 10 times even at scale 0.
        EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), c.frames);
        // Recorders from different cases share the label "r". The old one has to be gone, and its
        // last entries taken, before the next case counts.
        Destroy(go);
        Step(1, 0.0f);
        Take();
        (void)r;
    }
}

TEST_F(LifecycleTest, UpdatePhasesAreOptIn) {
    GameObject* go = GameObject::Create("U");
    auto* u = go->AddComponent<UpdateOnly>();
    const TypeDescriptor* d = TypeRegistry::Of<UpdateOnly>();
    ASSERT_NE(d, nullptr);
    // Compared for equality and not as a bit test, so a descriptor that also listed another hook
    // would fail. UpdateOnly overrides Update alone.
    EXPECT_EQ(d->hooks, kHookUpdate);
    Step(3, 0.02f);
    EXPECT_EQ(u->updates, 3);
}

TEST_F(LifecycleTest, ObjectsMadeDuringAPhaseJoinTheNextOne) {
    struct Spawner : Behaviour {
        int spawned = 0;
        void Update() override {
            // The post-increment makes this true on the first Update only, so one "Late" object
            // exists and Find is unambiguous.
            if (spawned++ == 0) GameObject::Create("Late")->AddComponent<UpdateOnly>();
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Step(1, 0.01f);
    auto* late = GameObject::Find("Late")->GetComponent<UpdateOnly>();
    // The new object can be found once the frame is over, but it was created during the Update
    // phase and so took no part in it. Its first Update comes with the next Step.
    EXPECT_EQ(late->updates, 0);
    Step(1, 0.01f);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesASceneSwitch) {
    WriteResource("Scenes/Empty.json", R"({"name": "Empty"})");
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* loser = GameObject::Create("Loser");
    DontDestroyOnLoad(keeper);
    // The loser is freed by the scene switch, so its fate is read through a handle, as its raw
    // pointer is no longer valid by then.
    Ptr<GameObject> k(keeper), l(loser);
    SceneManager::LoadScene("Empty");
    Step();
    EXPECT_TRUE(k);
    EXPECT_FALSE(l);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    WriteResource("Scenes/Next.json", R"({"name": "Next", "children": [{"name": "Marker"}]})");
    auto op = SceneManager::LoadSceneAsync("Next");
    // Set before the first Step, so the load cannot activate the scene while the three frames
    // below run.
    op->SetAllowSceneActivation(false);
    Step(3);
    // With activation held back, progress stays at 0.9 and isDone false however many of these
    // frames pass. Allowing it takes effect in the next Step, which moves progress to 1.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("Marker"), nullptr) << "a staged scene is not live";
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("Marker"), nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachEnabledComponents) {
    struct Watcher : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    };
    auto* w = GameObject::Create("W")->AddComponent<Watcher>();
    auto* off = GameObject::Create("Off")->AddComponent<Watcher>();
    // Deactivated before the events are pushed, so an empty list at the end means inactive
    // components are left out of these callbacks.
    off->gameObject().SetActive(false);
    BackendEvent e;
    e.type = BackendEvent::Type::Pause;
    backend().Push(e);
    e.type = BackendEvent::Type::FocusLost;
    backend().Push(e);
    // Pushed events are delivered during the Step, in the order they were pushed. The resume after
    // it is raised on the world directly, which is why it is logged last.
    Step();
    world().RaiseApplicationPause(false);
    EXPECT_THAT(w->seen, ElementsAre("pause", "blur", "resume"));
    EXPECT_TRUE(off->seen.empty());
    EXPECT_FALSE(Application::isPaused());
    // The pause was undone by the resume, but no focus event followed the loss, so the two flags
    // end up different.
    EXPECT_FALSE(Application::isFocused());
}

}  // namespace

namespace {

// Reaches from its own Awake into an object listed later in the scene, noting whether that object
// is active and starting a coroutine on its Recorder. This works only if the scene's objects are
// activated before the first Awake runs.
class Starter : public Behaviour {
public:
    Ptr<GameObject> other;
    bool otherWasActive = false;
    static void Describe(TypeInfo<Starter>& t) { t.Field("other", &Starter::other); }

protected:
    void Awake() override {
        otherWasActive = other && other->activeInHierarchy();
        // Does nothing when `other` is unset or has no Recorder. The coroutine is started on the
        // Recorder and not on this component, so it is the Recorder's object that must be ready.
        if (auto* r = other ? other->GetComponent<Recorder>() : nullptr) r->StartCoroutine(Tick(r));
    }

private:
    // Has no suspension point, so it finishes the first time it is run. The changed label is the
    // proof that it ran.
    static Co Tick(Recorder* r) {
        r->label = "ticked";
        co_return;
    }
};

TEST_F(LifecycleTest, EveryObjectOfANewSceneIsActiveBeforeTheFirstAwake) {
    RegisterComponent<Starter>("Starter");
    WriteResource("Scenes/Order.json", R"({"name": "Order", "children": [
        {"name": "First", "components": [{"type": "Starter", "other": "@second"}]},
        {"name": "Second", "id": "second", "components": [{"type": "Recorder", "label": "b"}]}]})");
    SceneManager::LoadScene("Order");
    Step(1, 0.001f);
    auto* starter = GameObject::Find("First")->GetComponent<Starter>();
    EXPECT_TRUE(starter->otherWasActive);
    // "b" from the scene file has been replaced, so the coroutine ran although it was started
    // before the Recorder's own Awake.
    EXPECT_EQ(GameObject::Find("Second")->GetComponent<Recorder>()->label, "ticked");
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

}  // namespace

namespace scene_names {
// Registered under a name of its own below, to show that messages use the registered name.
class ThrowsInUpdate : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};
// Not passed to RegisterComponent, so messages have to fall back on the class name, without its
// namespace.
class UnregisteredThrower : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};
template <class T>
struct Holder {};
}  // namespace scene_names

TEST_F(LifecycleTest, MessagesNameComponentTypesAsSceneFilesWriteThem) {
    RegisterComponent<scene_names::ThrowsInUpdate>("Thrower");
    GameObject::Create("A")->AddComponent<scene_names::ThrowsInUpdate>();
    GameObject::Create("B")->AddComponent<scene_names::UnregisteredThrower>();
    Step(1, 0.02f);
    // Both throws happen in one frame and both are reported, so an exception in one component does
    // not keep the other from updating. The order of the two messages is left open.
    EXPECT_THAT(errors(), ::testing::UnorderedElementsAre(HasSubstr("Thrower.Update on 'A' failed: boom"),
                                                          HasSubstr("UnregisteredThrower.Update on 'B' failed: boom")))
        << AllErrors();
    for (const std::string& line : errors()) EXPECT_THAT(line, ::testing::Not(HasSubstr("scene_names"))) << line;

    EXPECT_EQ(TypeRegistry::NameOf<UILabel>(), "UILabel");
    // For an unregistered template the namespace is dropped but the argument list is kept.
    EXPECT_EQ(TypeRegistry::NameOf<scene_names::Holder<int>>(), "Holder<int>");
}
