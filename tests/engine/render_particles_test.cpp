// Particle emitters: bursts, rate, lifetime, cycles, stopping, gravity and colour over life.
#include "engine/render/particle_system.h"

#include "tests/support/world_fixture.h"

using namespace engine;
using engine::testing::WorldTest;

namespace {

// Runs particle emitters for set stretches of game time and checks how many particles are out,
// where they are and whether the emitter still plays. MakeEmitter() returns one on an inactive
// object, so that a test can finish setting its fields first; activating the object then starts
// it, unless playOnAwake is off. The base settings emit nothing by themselves, which leaves the
// counts to the bursts, rates and Emit() calls of each test.
class ParticlesTest : public WorldTest {
protected:
    ParticleSystem* MakeEmitter() {
        GameObject* go = GameObject::Create("Blast");
        go->SetActive(false);
        auto* p = go->AddComponent<ParticleSystem>();
        p->rateOverTime = 0;
        p->startLifetime = 0.5f;
        p->startSpeed = 2;
        p->duration = 1;
        p->loop = false;
        return p;
    }
};

TEST_F(ParticlesTest, ABurstLivesItsLifetimeAndAOneShotEmitterStopsWhenItsParticlesAreGone) {
    ParticleSystem* p = MakeEmitter();
    p->burstCount = 12;
    p->gameObject().SetActive(true);  // plays on awake
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 12);
    StepFor(0.4f);
    EXPECT_EQ(p->particleCount(), 12);
    for (const auto& particle : p->particles())
        EXPECT_NEAR(particle.position.magnitude(), 2 * 0.4f, 1e-3f) << "speed 2 for 0.4 s";
    // 0.6 s is past the lifetime of 0.5 s, so the whole burst dies together.
    StepFor(0.2f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying()) << "the cycle of 1 s is not over";
    // Now 1.1 s have passed, more than the duration of 1 s. With the cycle over and no particles
    // left, the emitter stops by itself.
    StepFor(0.5f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticlesTest, RateEmitsThroughTheCycleAndALoopStartsAgainWithItsBurst) {
    ParticleSystem* p = MakeEmitter();
    p->rateOverTime = 50;
    p->startLifetime = 10;
    p->loop = true;
    p->burstCount = 5;
    p->gameObject().SetActive(true);
    StepFor(0.5f);
    // A burst of 5 and 50 * 0.5 = 25 from the rate. The tolerance of one allows for a particle due
    // right at the end.
    EXPECT_NEAR(p->particleCount(), 5 + 25, 1);
    StepFor(0.6f);
    // After 1.1 s the rate has given 50 * 1.1 = 55. The lifetime of 10 s means that none has died,
    // so the count is the plain sum.
    EXPECT_NEAR(p->particleCount(), 5 + 55 + 5, 1) << "a second burst when the next cycle starts";
    p->Stop();
    const int out = p->particleCount();
    StepFor(0.5f);
    EXPECT_EQ(p->particleCount(), out) << "stopping ends the emission, not the particles";
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->IsAlive());
}

TEST_F(ParticlesTest, GravityAndColourOverLife) {
    ParticleSystem* p = MakeEmitter();
    p->startSpeed = 0;
    p->gravityModifier = 1;
    p->startLifetime = 1;
    p->startColor = {1, 1, 1, 1};
    p->endColor = {1, 0, 0, 0};
    p->playOnAwake = false;
    p->gameObject().SetActive(true);
    p->Emit(1);
    EXPECT_FALSE(p->isPlaying()) << "Emit alone does not play";
    StepFor(0.5f);
    ASSERT_EQ(p->particleCount(), 1);
    const auto& particle = p->particles()[0];
    // With g about 9.81, 9.81 * 0.25 / 2 is about 1.23. The bounds leave room for the error of
    // moving in steps.
    EXPECT_LT(particle.position.y, -1.0f) << "falls about g t^2 / 2";
    EXPECT_GT(particle.position.y, -1.5f);
    const Color halfway = p->ColorOf(particle);
    // At 0.5 s of a 1 s life the colour is half way from start to end, so green and alpha, which
    // go from 1 to 0, are at 0.5.
    EXPECT_NEAR(halfway.g, 0.5f, 1e-3f);
    EXPECT_NEAR(halfway.a, 0.5f, 1e-3f);
}

TEST_F(ParticlesTest, FrozenTimeFreezesParticlesAndHidingClearsThem) {
    ParticleSystem* p = MakeEmitter();
    p->burstCount = 3;
    p->gameObject().SetActive(true);
    Time::SetTimeScale(0);
    StepFor(1.0f);
    EXPECT_EQ(p->particleCount(), 3);
    Time::SetTimeScale(1);
    p->gameObject().SetActive(false);
    // Checked without a step: deactivating clears the particles at once.
    EXPECT_EQ(p->particleCount(), 0);
    p->gameObject().SetActive(true);
    EXPECT_EQ(p->particleCount(), 3) << "shown again, it plays again";
}

}  // namespace
