/*
 * Emits, moves and drops particles held in one vector. Play resets the cycle and fires the first
 * burst; each Simulate then moves the particles, removes the expired ones and emits what the rate
 * and the cycle call for. When a single cycle runs out, playing_ stays set until the last particle
 * is gone, whereas Stop clears both flags at once.
 */
#include "engine/render/particle_system.h"

#include "engine/math/mathf.h"
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    // A lifetime of zero or less has no fraction to take and counts as finished, giving endColor.
    return Color::Lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

void ParticleSystem::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->AddParticles(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->RemoveParticles(this);
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    // Also returns when emission has ended but leftover particles keep the system playing, so no
    // new burst starts then.
    if (playing_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

Vector3 ParticleSystem::EmitDirection() {
    // Uniform over the spherical cap of the cone.
    const float cosMax = std::cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Drawing the cosine evenly, not the angle, is what spreads directions evenly; even angles
    // would crowd round the axis. At 180 degrees the range is -1 to 1, the whole sphere.
    const float cosTheta = random().Range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random().Range(0.0f, 2.0f * Mathf::PI);
    return transform().rotation() * Vector3{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform().position();
    // Particles beyond maxParticles are dropped, not held for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = EmitDirection() * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) return;
    const Vector3 fall{0, -kGravity * gravityModifier * deltaTime, 0};
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity += fall;
        p.position += p.velocity * deltaTime;
    }
    // Removing before emitting frees places under maxParticles. Particles emitted below start at
    // age 0 and first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycleLeft = std::max(0.0f, duration - cycleTime_);
        // A single cycle emits only for the time it has left: with 0.1 seconds to go, a step of
        // 0.25 counts as 0.1.
        const float emitting = loop ? deltaTime : std::min(deltaTime, cycleLeft);
        // Fractions carry over: at 10 a second and steps of 0.04 the debt runs 0.4, 0.8, 1.2, so
        // the third step emits one and keeps 0.2.
        emitDebt_ += rateOverTime * emitting;
        const int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
        cycleTime_ += deltaTime;
        if (cycleTime_ >= duration) {
            if (loop && duration > 0) {
                // The overshoot carries into the next cycle, so bursts keep their rhythm at uneven
                // frame times. The check for a positive duration keeps fmod from dividing by zero.
                cycleTime_ = std::fmod(cycleTime_, duration);
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
