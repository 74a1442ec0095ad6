// Path tweens: walked one stretch at a time by a coroutine, held by either time scale, killed
// with or without their target, and their shape: closed, curved, oriented, locked, relative.
#include "engine/anim/path_tween.h"
#include "engine/anim/path_tween_system.h"
#include "engine/anim/waypoint_path.h"
#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

#include <limits>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::HasSubstr;

namespace {

// Walks a tween stop by stop and notes the scaled time of each arrival.
class Walker : public Behaviour {
public:
    std::vector<float> arrivals;
    bool finished = false;

    // The handle is taken by value, so the coroutine keeps its own copy for as long as it is
    // suspended.
    Co Walk(Ptr<PathTween> tween, int stops) {
        // Counting starts at 1 because stop 0 is the start of the path, where the target already
        // stands.
        for (int stop = 1; stop <= stops; ++stop) {
            // PlayTo starts the stretch and returns the Completion to wait on. If the tween is
            // killed meanwhile, the coroutine does not resume, so neither the arrival nor finished
            // is written.
            co_await WaitForCompletion(tween->PlayTo(stop));
            arrivals.push_back(Time::time());
        }
        finished = true;
    }
};

class PathTweenTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterComponent<Walker>("Walker");
        mover = GameObject::Create("Mover");
        walker = mover->AddComponent<Walker>();
    }
    // With speedBased set, duration is read as units per second instead of seconds, so the speed
    // goes into that field.
    static PathTweenOptions SpeedBased(float unitsPerSecond, PathType type = PathType::Linear) {
        PathTweenOptions o;
        o.pathType = type;
        o.speedBased = true;
        o.duration = unitsPerSecond;
        return o;
    }
    PathTweenSystem& tweens() { return *world().GetSystem<PathTweenSystem>(); }
    Vector3 at() const { return mover->transform().position(); }

    GameObject* mover = nullptr;
    Walker* walker = nullptr;
    // Two stretches of 10 units: along +X, then along +Z.
    std::vector<Vector3> corner{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
};

// The tolerance is looser than a plain pose check needs because positions here are the sum of many
// frame steps.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PathTweenTest, ACoroutineWalksStretchByStretchAndEachArrivalTakesDistanceOverSpeed) {
    Ptr<PathTween> tween = PathTween::Create(mover->transform(), corner, SpeedBased(5));
    ASSERT_TRUE(tween);
    // The corner path is 20 units long, so 5 units a second take 4 seconds.
    EXPECT_FLOAT_EQ(tween->duration(), 4.0f);
    Step(5);
    ExpectNear(at(), {0, 0, 0});
    EXPECT_FALSE(tween->isPlaying()) << "made paused";

    walker->StartCoroutine(walker->Walk(tween, 2));
    StepFor(2.0f);
    ExpectNear(at(), {10, 0, 0});
    EXPECT_FALSE(tween->isPlaying()) << "it pauses at the stop it was played to";
    // The second stretch also takes 2 s, but it starts only once the waiter has resumed. The extra
    // 0.2 s covers that frame and the one in which the last arrival is noted.
    StepFor(2.2f);
    ExpectNear(at(), {10, 0, 10});
    ASSERT_EQ(walker->arrivals.size(), 2u);
    // Played at 0.1 s; the waiter sees each arrival in the frame after it (0.02 s frames) and
    // plays the next stretch before the tweens move in that frame, so no frame is lost.
    EXPECT_NEAR(walker->arrivals[0], 0.1f + 2.0f + 0.02f, 1e-3f);
    EXPECT_NEAR(walker->arrivals[1] - walker->arrivals[0], 2.0f, 1e-3f);
    EXPECT_TRUE(walker->finished);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_TRUE(tween) << "kept after its end";
}

TEST_F(PathTweenTest, SpeedBasedDurationIsPathLengthOverSpeedForEveryShape) {
    // The expected seconds are worked out by hand: a 3-4-5 diagonal of 5 units at 5 is 1 s, a
    // closed square of 40 units at 8 is 5 s, and 30 units at 1.5 is 20 s. The closing side counts
    // towards the length.
    struct Case {
        std::vector<Vector3> points;
        bool closed;
        float speed;
        float seconds;
    } cases[] = {
        {{{0, 0, 0}, {3, 4, 0}}, false, 5, 1},
        {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true, 8, 5},
        {{{0, 0, 0}, {0, 0, 30}}, false, 1.5f, 20},
    };
    for (const Case& c : cases) {
        Ptr<PathTween> tween = PathTween::Create(mover->transform(), c.points, [&] {
            PathTweenOptions o = SpeedBased(c.speed);
            o.closed = c.closed;
            return o;
        }());
        EXPECT_NEAR(tween->duration(), c.seconds, 1e-4f);
        tween->Kill();
    }
}

TEST_F(PathTweenTest, ScaledTimeZeroAndTweenTimeScaleZeroBothHoldItAndAChangedScaleChangesTheSpeed) {
    Ptr<PathTween> tween = PathTween::Create(mover->transform(), corner, SpeedBased(5));
    tween->PlayTo(2);
    StepFor(1.0f);
    ExpectNear(at(), {5, 0, 0});

    // This stops the game's scaled time, while the block after it stops just this tween. The two
    // are tried apart, so the global scale is put back to 1 first.
    Time::SetTimeScale(0);
    StepFor(1.0f);
    ExpectNear(at(), {5, 0, 0});
    Time::SetTimeScale(1);

    tween->timeScale = 0;
    StepFor(1.0f);
    ExpectNear(at(), {5, 0, 0});
    EXPECT_TRUE(tween->isPlaying()) << "held, not paused";

    tween->timeScale = 2;  // 10 units a second from here
    // At 10 units a second, half a second covers the 5 units that remain to the corner.
    StepFor(0.5f);
    ExpectNear(at(), {10, 0, 0});
}

TEST_F(PathTweenTest, PauseHoldsAndPlayGoesOnToTheSameStop) {
    Ptr<PathTween> tween = PathTween::Create(mover->transform(), corner, SpeedBased(10));
    std::shared_ptr<Completion> toFirst = tween->PlayTo(1);
    StepFor(0.5f);
    tween->Pause();
    StepFor(1.0f);
    ExpectNear(at(), {5, 0, 0});
    // Playing on after a pause hands back the same Completion, so a waiter that took it before the
    // pause is still woken by the arrival.
    EXPECT_EQ(tween->Play(), toFirst);
    // Only 0.5 s of travel is left. The rest of the second shows that the tween stops at stop 1
    // instead of running on round the corner.
    StepFor(1.0f);
    ExpectNear(at(), {10, 0, 0});
    EXPECT_TRUE(toFirst->isDone());
}

TEST_F(PathTweenTest, AKilledTweensWaiterNeverResumesAndItsHandleReadsNull) {
    Ptr<PathTween> tween = PathTween::Create(mover->transform(), corner, SpeedBased(5));
    walker->StartCoroutine(walker->Walk(tween, 2));
    StepFor(1.0f);
    tween->Kill();
    // The handle reads null right after Kill, with no step between, unlike a destroyed GameObject,
    // which lasts until the end of the frame.
    EXPECT_FALSE(tween);
    // Longer than the 3 s the walk had left, so a waiter that could still resume would have done
    // so by now.
    StepFor(5.0f);
    EXPECT_TRUE(walker->arrivals.empty());
    EXPECT_FALSE(walker->finished);
    ExpectNear(at(), {5, 0, 0});
    EXPECT_EQ(tweens().tweenCount(), 0);
}

TEST_F(PathTweenTest, TweensDieWithTheirTargetAndKillAllOfTakesOnlyThatTargetsTweens) {
    GameObject* other = GameObject::Create("Other");
    Ptr<PathTween> a = PathTween::Create(mover->transform(), corner, SpeedBased(5));
    Ptr<PathTween> b = PathTween::Create(mover->transform(), corner, SpeedBased(5));
    Ptr<PathTween> c = PathTween::Create(other->transform(), corner, SpeedBased(5));
    // Held as a shared pointer so that it outlives the tween and can be asked afterwards how the
    // wait ended.
    std::shared_ptr<Completion> waitC = c->PlayTo(2);
    // Returns how many tweens it removed: the two on mover, while the one on other stays.
    EXPECT_EQ(PathTween::KillAllOf(mover->transform()), 2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    ASSERT_TRUE(c);

    Destroy(other);
    Step(2);
    EXPECT_FALSE(c) << "a destroyed target takes its tween with it";
    // A tween that dies marks its wait as cancelled, so the holder can see that the wait ended
    // without an arrival.
    EXPECT_TRUE(waitC->isCancelled());
    EXPECT_EQ(tweens().tweenCount(), 0);
}

TEST_F(PathTweenTest, AClosedPathHasAReturnStopBackToItsStart) {
    std::vector<Vector3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    PathTweenOptions o = SpeedBased(10);
    o.closed = true;
    Ptr<PathTween> tween = PathTween::Create(mover->transform(), square, o);
    // Four points give stops 0 to 3, and closing adds stop 4 at the start point. The fourth side
    // brings the length to 40.
    EXPECT_EQ(tween->path().stopCount(), 5);
    EXPECT_FLOAT_EQ(tween->path().length(), 40.0f);
    tween->PlayTo(3);
    StepFor(3.0f);
    ExpectNear(at(), {0, 0, 10});
    // Stop 4 is reached over the closing side from (0, 0, 10) to the origin. After 0.5 s at 10
    // units a second the target is halfway, at (0, 0, 5).
    std::shared_ptr<Completion> back = tween->PlayTo(4);
    StepFor(0.5f);
    ExpectNear(at(), {0, 0, 5});
    StepFor(0.6f);
    ExpectNear(at(), {0, 0, 0});
    EXPECT_TRUE(back->isDone());
}

TEST_F(PathTweenTest, ACurvedPathPassesThroughEveryWaypointAndBendsBetweenThem) {
    std::vector<Vector3> zigzag{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 0, 10}};
    for (bool closed : {false, true}) {
        PathCurve curve(zigzag, PathType::CatmullRom, closed);
        // The stops are looked up by distance because bends make the stretches longer than the
        // straight gaps between points.
        for (int i = 0; i < 4; ++i) ExpectNear(curve.PointAt(curve.DistanceOfStop(i)), zigzag[i]);
        // A curve through the same points cannot be shorter than the straight lines joining them.
        // The factor leaves room for a small numerical shortfall in the measured length.
        EXPECT_GT(curve.length(), PathCurve(zigzag, PathType::Linear, closed).length() * 0.999f);
        if (closed) ExpectNear(curve.PointAt(curve.length()), zigzag[0]);
    }
    PathCurve curve(zigzag, PathType::CatmullRom, false);
    // Halfway along the first stretch a straight line would be at z = 5, so anything above 5.3
    // must come from the bend.
    Vector3 mid = curve.PointAt(curve.DistanceOfStop(1) / 2);
    EXPECT_GT(mid.z, 5.3f) << "the curve bows out of the straight line towards the next bend";
}

TEST_F(PathTweenTest, OrientToPathFacesAheadAndALockedAxisKeepsItsAngle) {
    // A ramp: +Z while climbing.
    std::vector<Vector3> ramp{{0, 0, 0}, {0, 10, 10}, {0, 10, 20}};
    PathTweenOptions o = SpeedBased(10);
    o.orientToPath = true;
    o.lookAhead = 0.05f;
    Ptr<PathTween> free = PathTween::Create(mover->transform(), ramp, o);
    free->PlayTo(2);
    StepFor(0.5f);
    Vector3 forward = mover->transform().forward();
    // The ramp rises 10 over 10 forward, a 45 degree slope, so Y and Z of the unit forward are
    // both about 0.707. After 5 units the target is still on the ramp, which is about 14.14 long.
    EXPECT_NEAR(forward.y, std::sqrt(0.5f), 1e-3f) << "pitched up the ramp";
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-3f);
    // The first tween has to go before the second is made, or both would drive the same transform.
    free->Kill();

    // A locked axis keeps the angle the target already has. Without this reset the second tween
    // would keep the pitch left by the first, and the level heading expected below would fail.
    mover->transform().SetRotation(Quaternion::identity());
    mover->transform().SetPosition(Vector3::zero());
    o.lockRotation.x = true;
    Ptr<PathTween> level = PathTween::Create(mover->transform(), ramp, o);
    level->PlayTo(2);
    StepFor(0.5f);
    ExpectNear(mover->transform().forward(), {0, 0, 1});
    // The whole path is about 24.14 units, or 2.4 s at this speed, so 3 s in all runs past the
    // end.
    StepFor(2.5f);
    EXPECT_TRUE(level->isComplete());
    ExpectNear(mover->transform().forward(), {0, 0, 1});  // at the end it keeps the last heading
}

TEST_F(PathTweenTest, LockedPositionAxesStayWhereTheTargetIs) {
    mover->transform().SetPosition({0, 3, 0});
    PathTweenOptions o = SpeedBased(10);
    o.lockPosition.y = true;
    Ptr<PathTween> tween = PathTween::Create(mover->transform(), std::vector<Vector3>{{0, 0, 0}, {0, 10, 10}}, o);
    tween->Play();
    StepFor(0.5f);
    // Without the lock, 5 units along this slope would put Y near 3.54, which is far enough from 3
    // for the tolerance to catch.
    EXPECT_NEAR(at().y, 3.0f, 1e-4f);
    EXPECT_GT(at().z, 1.0f);
}

TEST_F(PathTweenTest, ADurationTweenEasesAndARelativeOneStartsFromTheTarget) {
    mover->transform().SetPosition({100, 0, 0});
    PathTweenOptions o;
    o.pathType = PathType::Linear;
    o.duration = 2;
    o.ease = Ease::InQuad;
    // The points are offsets from where the target stands, so the path runs from (100, 0, 0) to
    // (100, 0, 8) instead of pulling it to the origin.
    o.relative = true;
    Ptr<PathTween> tween = PathTween::Create(mover->transform(), std::vector<Vector3>{{0, 0, 0}, {0, 0, 8}}, o);
    tween->Play();
    StepFor(1.0f);
    ExpectNear(at(), {100, 0, 2});  // a quarter of the way at half the time
    StepFor(1.1f);
    ExpectNear(at(), {100, 0, 8});
}

TEST_F(PathTweenTest, LocalPositionTweensMoveUnderTheParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({0, 50, 0});
    mover->transform().SetParent(&parent->transform(), false);
    PathTweenOptions o = SpeedBased(10);
    o.property = TweenProperty::localPosition;
    Ptr<PathTween> tween = PathTween::Create(mover->transform(), std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}}, o);
    tween->Play();
    StepFor(1.1f);
    ExpectNear(mover->transform().localPosition(), {10, 0, 0});
    // The tween moved only the local position; the 50 on Y comes from the parent.
    ExpectNear(at(), {10, 50, 0});

    // Waypoint objects are visited where they stand, whatever their own parents.
    GameObject* path = GameObject::Create("Path");
    path->transform().SetPosition({100, 0, 0});
    GameObject* w0 = GameObject::Create("w0", &path->transform());
    GameObject* w1 = GameObject::Create("w1", &path->transform());
    w1->transform().SetLocalPosition({0, 0, 10});
    tween->Kill();
    // The same options still ask for localPosition, yet the target must end at the waypoint's
    // world position. Under a parent at Y 50, reaching (100, 0, 10) means a local position of
    // (100, -50, 10).
    Ptr<PathTween> visit = PathTween::Create(mover->transform(), std::vector<Ptr<Transform>>{&w0->transform(), &w1->transform()}, o);
    visit->Play();
    StepFor(1.1f);
    ExpectNear(at(), {100, 0, 10});
}

TEST_F(PathTweenTest, DegenerateInputNeverCrashes) {
    // With no points there is no tween: the handle is null and one error names the target object.
    EXPECT_FALSE(PathTween::Create(mover->transform(), std::vector<Vector3>{}, SpeedBased(5)));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], HasSubstr("Mover"));

    Ptr<PathTween> single = PathTween::Create(mover->transform(), std::vector<Vector3>{{1, 2, 3}}, SpeedBased(5));
    ASSERT_TRUE(single);
    // Stop 4 lies beyond a path of one point. With nowhere to go, the returned Completion is
    // already done and no frame is needed.
    EXPECT_TRUE(single->PlayTo(4)->isDone()) << "a one-point path is done at once";

    Ptr<PathTween> stopped = PathTween::Create(mover->transform(), corner, SpeedBased(0));
    // Speed 0 would make length over speed a division by zero. The tween must stay where it is and
    // leave its waiter waiting rather than jump to the end.
    std::shared_ptr<Completion> never = stopped->PlayTo(1);
    StepFor(1.0f);
    EXPECT_FALSE(never->isDone()) << "speed 0 stands still";

    GameObject* other = GameObject::Create("Other");
    Ptr<PathTween> odd = PathTween::Create(other->transform(), corner, SpeedBased(5));
    // NaN makes every product and nearly every comparison with it useless, so a position worked
    // out from it would be NaN too. The target must simply not move.
    odd->timeScale = std::numeric_limits<float>::quiet_NaN();
    odd->PlayTo(2);
    Step();
    ExpectNear(other->transform().position(), {0, 0, 0});
    odd->timeScale = std::numeric_limits<float>::infinity();
    // Infinity times a time scale of 0 is NaN in floating point, so this pair needs its own check
    // besides plain NaN and plain infinity.
    Time::SetTimeScale(0);
    Step();
    ExpectNear(other->transform().position(), {0, 0, 0});  // a paused game holds even that
    Time::SetTimeScale(1);
    // With time running again, an infinite scale takes the tween to its last stop within a single
    // frame and completes it there.
    Step();
    ExpectNear(other->transform().position(), {10, 0, 10});
    EXPECT_TRUE(odd->isComplete());
}

class WaypointPathTest : public WorldTest {};

TEST_F(WaypointPathTest, ChildrenInOrderByDefaultOrTheListedWaypoints) {
    // A has no list and takes its children in order. B lists its children in reverse, which shows
    // that an explicit list decides the order.
    LoadSceneFromText("Paths", R"({"name": "Paths", "children": [
        {"name": "A", "components": [{"type": "WaypointPath"}], "children": [
            {"name": "p0", "position": [0, 0, 0]}, {"name": "p1", "position": [0, 0, 5]}, {"name": "p2", "position": [5, 0, 5]}]},
        {"name": "B", "components": [{"type": "WaypointPath", "waypoints": ["@q1", "@q0"]}], "children": [
            {"name": "q0", "id": "q0", "position": [1, 0, 0]}, {"name": "q1", "id": "q1", "position": [2, 0, 0]}]}]})");
    ASSERT_EQ(errors().size(), 0u) << AllErrors();
    WaypointPath* a = GameObject::Find("A")->GetComponent<WaypointPath>();
    ASSERT_EQ(a->waypoints.size(), 3u);
    EXPECT_EQ(a->waypoints[2]->gameObject().name(), "p2");
    // The argument raises the points on Y: p1 at (0, 0, 5) becomes (0, 1.5, 5).
    std::vector<Vector3> raised = a->GetPathPoints(1.5f);
    ExpectNear(raised[1], {0, 1.5f, 5});
    WaypointPath* b = GameObject::Find("B")->GetComponent<WaypointPath>();
    ASSERT_EQ(b->waypoints.size(), 2u);
    EXPECT_EQ(b->waypoints[0]->gameObject().name(), "q1");
}

TEST_F(WaypointPathTest, AMalformedPathIsReportedByNameAndLeftEmpty) {
    LoadSceneFromText("Paths", R"({"name": "Paths", "children": [
        {"name": "Stage", "children": [
          {"name": "Gap", "components": [{"type": "WaypointPath", "waypoints": ["@w", null]}], "children": [{"name": "w", "id": "w"}]},
          {"name": "Lonely", "components": [{"type": "WaypointPath"}], "children": [{"name": "only"}]}]}]})");
    ASSERT_EQ(errors().size(), 2u) << AllErrors();
    // The position counts from 0, so "waypoint 1" is the null after "@w". The message gives the
    // object's path, which tells apart objects of the same name.
    EXPECT_THAT(errors()[0], HasSubstr("Stage/Gap': waypoint 1 is missing"));
    EXPECT_THAT(errors()[1], HasSubstr("Stage/Lonely': a path needs at least two waypoints"));
    // The valid first entry is dropped along with the missing one, so users of the path find an
    // empty list and not a shortened one.
    EXPECT_TRUE(GameObject::Find("Stage/Gap")->GetComponent<WaypointPath>()->waypoints.empty());
}

}  // namespace

namespace {

TEST_F(PathTweenTest, TweensOnTheSamePathShareOneCurveAndStillWalkApart) {
    GameObject* other = GameObject::Create("Other");
    Ptr<PathTween> first = PathTween::Create(mover->transform(), corner, SpeedBased(10));
    Ptr<PathTween> second = PathTween::Create(other->transform(), corner, SpeedBased(5));
    // Created on the same target as second but not played, so it does not affect where other ends
    // up.
    Ptr<PathTween> curved = PathTween::Create(other->transform(), corner, SpeedBased(5, PathType::CatmullRom));
    // Compares addresses: tweens with different targets and speeds use one curve object when their
    // points and shape are the same.
    EXPECT_EQ(&first->path(), &second->path());
    EXPECT_NE(&first->path(), &curved->path()) << "another shape is another curve";
    first->Play();
    second->Play();
    // Ten steps of 0.1 s make one second. Each tween keeps its own progress, so the shared curve
    // is read at 10 units for one and 5 for the other.
    Step(10, 0.1f);
    ExpectNear(at(), {10, 0, 0});
    ExpectNear(other->transform().position(), {5, 0, 0});

    // Once every tween on it is gone, the same points make a fresh curve that walks the same.
    first->Kill();
    second->Kill();
    curved->Kill();
    Step(1);
    Ptr<PathTween> again = PathTween::Create(mover->transform(), corner, SpeedBased(10));
    // Only the length is compared, since a fresh curve may well be placed at the address of the
    // old one.
    EXPECT_FLOAT_EQ(again->path().length(), 20.0f);
}

}  // namespace
