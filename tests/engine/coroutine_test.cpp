// Timed step sequences: waits in scaled and real time, resume order, stop rules and owners.
#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::ElementsAre;

namespace {

// Holds the sequences under test. Each writes to the log as it passes a point, so the log's order
// and length show which steps ran and when.
class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    // The handle of the running sequence, set by the test so that StopsItself can stop itself.
    Coroutine self;

    Co Waits(std::string name, float seconds, bool realtime) {
        log.push_back(name + ".begin");
        if (realtime)
            co_await WaitForSecondsRealtime(seconds);
        else
            co_await WaitForSeconds(seconds);
        log.push_back(name + ".end");
    }

    // Logs before it waits, so the first entry is written inside StartCoroutine and each later
    // frame adds one until the count is reached.
    Co EveryFrame(std::string name, int frames) {
        for (int i = 0; i < frames; ++i) {
            log.push_back(name + std::to_string(i));
            co_await NextFrame();
        }
    }

    Co StopsItself() {
        log.push_back("step1");
        // The wait must come before self is used: the first step runs inside StartCoroutine,
        // before the test has its handle to store.
        co_await NextFrame();
        log.push_back("step2");
        StopCoroutine(self);
        log.push_back("step2.rest");  // the current step still finishes
        co_await NextFrame();
        log.push_back("never");
    }

    Co Child(int n) {
        log.push_back("child" + std::to_string(n));
        co_await NextFrame();
        log.push_back("child" + std::to_string(n) + ".done");
    }

    Co Parent() {
        log.push_back("parent");
        co_await Child(1);
        co_await Child(2);
        log.push_back("parent.done");
    }

    Co Throws() {
        log.push_back("before");
        // Waiting first makes the exception come out of a later frame's resume and not out of
        // StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }

    Co ParentOfThrower() {
        co_await Throws();
        log.push_back("parent.after");
    }

    Co Fixed() {
        co_await WaitForFixedUpdate();
        log.push_back("fixed@" + std::to_string(Time::frameCount()));
    }

    Co AtEndOfFrame() {
        co_await WaitForEndOfFrame();
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }

    // Only the pointer is kept, so the flag must live as long as the sequence waits.
    Co Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }

    Co AwaitCompletion(std::shared_ptr<Completion> c) {
        co_await WaitForCompletion(c);
        log.push_back("completed");
    }

    // Writes to a journal shared by several runners, because separate logs could not show the
    // order between them. Each entry has the owner's name and the frame.
    Co AwaitCompletionInto(std::shared_ptr<const Completion> c, std::vector<std::string>* journal) {
        co_await WaitForCompletion(std::move(c));
        journal->push_back(name() + "@" + std::to_string(Time::frameCount()));
    }

    void Ping() { log.push_back("ping"); }

    // Gives Ping a name as text, which Invoke needs to find it.
    static void Describe(TypeInfo<Runner>& t) { t.Method("Ping", &Runner::Ping); }
};

class CoroutineTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterComponent<Runner>("Runner");
    }
    Runner* NewRunner(const char* name = "Runner") { return GameObject::Create(name)->AddComponent<Runner>(); }
};

TEST_F(CoroutineTest, StartRunsToTheFirstWaitAtOnce) {
    Runner* r = NewRunner();
    r->StartCoroutine(r->Waits("w", 0.1f, false));
    // No frame has run yet: everything up to the first wait happens inside StartCoroutine.
    EXPECT_THAT(r->log, ElementsAre("w.begin"));
}

TEST_F(CoroutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealtimeWaitsDoNot) {
    Runner* r = NewRunner();
    r->StartCoroutine(r->Waits("scaled", 0.1f, false));
    r->StartCoroutine(r->Waits("real", 0.1f, true));
    Time::SetTimeScale(0);
    // Five times the wait passes in real time while scaled time stands still. The scaled wait then
    // still needs its whole 0.1 s once the scale is back at 1.
    StepFor(0.5f);
    EXPECT_THAT(r->log, ElementsAre("scaled.begin", "real.begin", "real.end"));
    Time::SetTimeScale(1);
    StepFor(0.1f);
    EXPECT_THAT(r->log, ElementsAre("scaled.begin", "real.begin", "real.end", "scaled.end"));
}

TEST_F(CoroutineTest, ARealtimeWaitStartedAfterAFreezeLastsItsWholeTime) {
    // The continue countdown runs after the battle stood frozen a while: real time is then
    // ahead of scaled time, and the wait must count from real time alone.
    const struct {
        const char* when;
        float timeScaleAtStart;
    } cases[] = {{"after the game resumed", 1.0f}, {"while it is still frozen", 0.0f}};
    for (const auto& c : cases) {
        Runner* r = NewRunner();
        Time::SetTimeScale(0);
        // Puts real time a second ahead of scaled time. An end time taken from the scaled clock
        // but compared with the real one would already have passed, and the wait would end at
        // once.
        StepFor(1.0f);
        Time::SetTimeScale(c.timeScaleAtStart);
        r->StartCoroutine(r->Waits("real", 0.5f, true));
        StepFor(0.4f);
        EXPECT_THAT(r->log, ElementsAre("real.begin")) << c.when;
        // 0.4 s was too short for the 0.5 s wait; 0.6 s in all is enough.
        StepFor(0.2f);
        EXPECT_THAT(r->log, ElementsAre("real.begin", "real.end")) << c.when;
        Time::SetTimeScale(1);
    }
}

TEST_F(CoroutineTest, ScaledWaitEndsInTheFrameItsTimeIsReached) {
    Runner* r = NewRunner();
    r->StartCoroutine(r->Waits("w", 0.1f, false));
    // 4 x 0.02 = 0.08, still short of 0.1. Reaching the time is enough on the next frame; it need
    // not be passed.
    Step(4, 0.02f);
    EXPECT_EQ(r->log.size(), 1u);
    Step(1, 0.02f);  // 5 x 0.02 = 0.1
    EXPECT_THAT(r->log, ElementsAre("w.begin", "w.end"));
}

TEST_F(CoroutineTest, SamePhaseResumesInStartOrder) {
    Runner* a = NewRunner("A");
    Runner* b = NewRunner("B");
    std::vector<std::string> order;
    // b's sequence starts first, so it resumes first even though it sits on a later object.
    b->StartCoroutine(b->EveryFrame("b", 3));
    a->StartCoroutine(a->EveryFrame("a", 3));
    Step(2);
    EXPECT_THAT(b->log, ElementsAre("b0", "b1", "b2"));
    EXPECT_THAT(a->log, ElementsAre("a0", "a1", "a2"));

    struct Order : Behaviour {
        std::vector<int>* out = nullptr;
        Co Tick(int id) {
            for (;;) {
                co_await WaitForSeconds(0.05f);
                out->push_back(id);
            }
        }
    };
    std::vector<int> ticks;
    auto* o1 = GameObject::Create("O1")->AddComponent<Order>();
    auto* o2 = GameObject::Create("O2")->AddComponent<Order>();
    o1->out = o2->out = &ticks;
    // Started as 2, 1, 3 with the first and last on the same object. The ticks must keep that
    // order, neither grouped by object nor sorted by creation.
    o2->StartCoroutine(o2->Tick(2));
    o1->StartCoroutine(o1->Tick(1));
    o2->StartCoroutine(o2->Tick(3));
    StepFor(0.12f);  // ticks at 0.06 and 0.12: each wait counts from the frame it began in
    EXPECT_THAT(ticks, ElementsAre(2, 1, 3, 2, 1, 3));
}

TEST_F(CoroutineTest, ACoroutineThatStopsItselfFinishesItsStep) {
    Runner* r = NewRunner();
    r->self = r->StartCoroutine(r->StopsItself());
    // More frames than the sequence has steps, so "never" would be logged if the stop had not
    // held.
    Step(3);
    EXPECT_THAT(r->log, ElementsAre("step1", "step2", "step2.rest"));
    EXPECT_FALSE(r->IsRunning(r->self));
}

TEST_F(CoroutineTest, DeactivationAndDestructionDropCoroutines) {
    Runner* r = NewRunner();
    r->StartCoroutine(r->EveryFrame("x", 100));
    Step(2);
    r->gameObject().SetActive(false);
    // Deactivating the object drops the sequence at once: x2 stays the last entry although 97 were
    // to come.
    Step(3);
    EXPECT_THAT(r->log, ElementsAre("x0", "x1", "x2"));
    r->gameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(r->log.size(), 3u) << "coming back does not restart a dropped sequence";

    Runner* d = NewRunner("D");
    d->StartCoroutine(d->EveryFrame("d", 100));
    // The object goes while its sequence still waits. No check follows: the test is that stepping
    // on does not touch freed memory.
    Destroy(&d->gameObject());
    Step(3);  // freed at the end of the first frame; nothing dangles
}

TEST_F(CoroutineTest, DisablingTheComponentKeepsItsCoroutines) {
    Runner* r = NewRunner();
    r->StartCoroutine(r->EveryFrame("x", 3));
    // Unlike an inactive object, a disabled component still has its sequences resumed.
    r->SetEnabled(false);
    Step(2);
    EXPECT_THAT(r->log, ElementsAre("x0", "x1", "x2"));
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectLogsAndReturnsEmpty) {
    Runner* r = NewRunner("Sleeping");
    r->gameObject().SetActive(false);
    Coroutine c = r->StartCoroutine(r->EveryFrame("x", 3));
    EXPECT_FALSE(c);
    // Not even the part before the first wait ran, though that part normally runs at once.
    EXPECT_TRUE(r->log.empty());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], ::testing::HasSubstr("inactive"));
}

TEST_F(CoroutineTest, NestedSequencesRunAsSteps) {
    Runner* r = NewRunner();
    r->StartCoroutine(r->Parent());
    EXPECT_THAT(r->log, ElementsAre("parent", "child1"));
    // One frame ends the first child and starts the second: a nested sequence hands back to its
    // parent without losing a frame.
    Step(1);
    EXPECT_THAT(r->log, ElementsAre("parent", "child1", "child1.done", "child2"));
    Step(1);
    EXPECT_THAT(r->log, ElementsAre("parent", "child1", "child1.done", "child2", "child2.done", "parent.done"));
}

TEST_F(CoroutineTest, AnErrorStopsTheWholeSequenceAndIsLogged) {
    Runner* r = NewRunner();
    r->StartCoroutine(r->ParentOfThrower());
    Step(3);
    // The child's error ends the parent too, so "parent.after" is missing. The extra frames show
    // that it is logged once and not repeated.
    EXPECT_THAT(r->log, ElementsAre("before"));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], ::testing::HasSubstr("broken step"));
}

TEST_F(CoroutineTest, FixedEndOfFrameAndConditionWaits) {
    Runner* r = NewRunner();
    r->StartCoroutine(r->Fixed());
    r->StartCoroutine(r->AtEndOfFrame());
    bool flag = false;
    r->StartCoroutine(r->Until(&flag));
    // The end-of-frame wait finishes in this first frame. The fixed wait needs both 0.01 s frames,
    // so it logs frame 2.
    Step(1, 0.01f);  // no fixed step yet
    EXPECT_THAT(r->log, ElementsAre("end@1"));
    Step(1, 0.01f);
    EXPECT_THAT(r->log, ElementsAre("end@1", "fixed@2"));
    // Two frames with the flag still false, to show that the condition is asked again and not
    // taken as met.
    Step(2);
    flag = true;
    Step(1);
    EXPECT_THAT(r->log, ElementsAre("end@1", "fixed@2", "until"));
}

TEST_F(CoroutineTest, ACancelledCompletionNeverResumes) {
    Runner* r = NewRunner();
    auto done = std::make_shared<Completion>();
    auto killed = std::make_shared<Completion>();
    r->StartCoroutine(r->AwaitCompletion(done));
    r->StartCoroutine(r->AwaitCompletion(killed));
    Step(2);
    EXPECT_TRUE(r->log.empty());
    done->Finish();
    killed->Cancel();
    killed->Finish();  // too late: a cancelled completion stays cancelled
    Step(5);
    EXPECT_THAT(r->log, ElementsAre("completed"));
}

TEST_F(CoroutineTest, CompletionWaitersResumeInStartOrderInTheFrameAfterFinishUnlessTheirOwnerIsGone) {
    Runner* first = NewRunner("first");
    Runner* gone = NewRunner("gone");
    Runner* second = NewRunner("second");
    std::vector<std::string> journal;
    auto shared = std::make_shared<Completion>();
    // The start order is second, gone, first, while the objects were made as first, gone, second,
    // so the journal tells the two orders apart.
    second->StartCoroutine(second->AwaitCompletionInto(shared, &journal));
    gone->StartCoroutine(gone->AwaitCompletionInto(shared, &journal));
    first->StartCoroutine(first->AwaitCompletionInto(shared, &journal));
    // Its maker lets go of it: the waiters keep it.
    std::weak_ptr<Completion> watch = shared;
    // A plain pointer does not keep the completion alive. It stays usable after the reset only
    // because the waiting sequences hold it.
    Completion* completion = shared.get();
    shared.reset();
    ASSERT_FALSE(watch.expired());
    // The owner goes before the finish, so its sequence must be dropped without an entry and
    // without disturbing the waiters on either side.
    DestroyImmediate(&gone->gameObject());
    completion->Finish();  // in the frame they began to wait: they resume in the next one
    EXPECT_TRUE(journal.empty());
    Step(1);
    EXPECT_THAT(journal, ElementsAre("second@1", "first@1"));
    EXPECT_TRUE(watch.expired()) << "resumed waiters let go of the completion";
}

TEST_F(CoroutineTest, InvokeCallsByNameAfterScaledDelay) {
    Runner* r = NewRunner();
    r->Invoke("Ping", 0.1f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    StepFor(0.08f);
    EXPECT_TRUE(r->log.empty());
    // 0.12 s in all, past the 0.1 s delay that 0.08 s had not reached.
    StepFor(0.04f);
    EXPECT_THAT(r->log, ElementsAre("ping"));
    // Without a name this asks about any pending call.
    EXPECT_FALSE(r->IsInvoking());

    r->InvokeRepeating("Ping", 0.0f, 0.1f);
    StepFor(0.25f);
    r->CancelInvoke("Ping");
    // Long enough for about five more pings if the cancel had not taken hold.
    StepFor(0.5f);
    EXPECT_EQ(r->log.size(), 4u);  // 0.02 (next frame), 0.1, 0.2, plus the first ping

    // An unknown name does not throw; it becomes one logged error that contains the name.
    r->Invoke("Missing", 0.0f);
    Step(2);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], ::testing::HasSubstr("Missing"));
}

}  // namespace
