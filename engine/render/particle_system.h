// A simple particle emitter for hits, muzzle flashes and blasts: particles leave the object's
// position in a cone around its forward axis, live `startLifetime` seconds of game time, fall
// with `gravityModifier`, and shade from `startColor` to `endColor` over their life. They are
// simulated in world space after Update and drawn as camera-facing squares.
//
// Playing emits `burstCount` particles at the start of each cycle and `rateOverTime` a second
// through it; a cycle lasts `duration` seconds and repeats when `loop` is set. Stop ends the
// emission; the particles already out live on.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/material.h"

#include <vector>

namespace engine {

class ParticleSystem : public Behaviour {
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;
    int burstCount = 0;
    float shapeAngle = 25.0f;  // half the cone's opening in degrees; 180 sends them every way
    int maxParticles = 1000;
    Ptr<Material> material;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };

    void Play();
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing, or particles still out.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // From startColor to endColor over the particle's life.
    Color ColorOf(const Particle& particle) const;

    // Ages, moves and emits by one step of game time (the render system calls it each frame).
    void Simulate(float deltaTime);

    static void Describe(TypeInfo<ParticleSystem>& t) {
        t.Field("duration", &ParticleSystem::duration)
            .Field("loop", &ParticleSystem::loop)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("endColor", &ParticleSystem::endColor)
            .Field("gravityModifier", &ParticleSystem::gravityModifier)
            .Field("rateOverTime", &ParticleSystem::rateOverTime)
            .Field("burstCount", &ParticleSystem::burstCount)
            .Field("shapeAngle", &ParticleSystem::shapeAngle)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("material", &ParticleSystem::material)
            .Method("Play", &ParticleSystem::Play)
            .Method("Stop", &ParticleSystem::Stop)
            .Method("Clear", &ParticleSystem::Clear)
            .Method("Emit", &ParticleSystem::Emit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 EmitDirection();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // particles owed by the rate since the last whole one
};

}  // namespace engine
