/*
 * Steps a particle effect through time. Simulate ages and moves the living particles, removes the
 * expired ones, emits by rate and by burst, and then checks whether the system has just ended.
 * Play merely resets the clock and the carried fraction; new particles come from Emit, which calls
 * Spawn up to the particle limit. Stop ends emission, while the stop action waits for a later
 * Simulate that finds no particles left.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
constexpr Vector3 kGravity{0, -9.81f, 0};
// A constant range uses up no random number.
float Draw(const FloatRange& r) { return r.min == r.max ? r.min : Random::looks().Range(r.min, r.max); }
}  // namespace

void ParticleSystem::OnEnable() {
    AddInstance();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Playing again while already playing does not restart the cycle.
    if (m_playing) return;
    m_playing = true;
    // Set at once, so a system that ends within its first step still runs its stop action.
    m_wasAlive = true;
    m_time = 0;
    m_rateCarry = 0;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Vector3 pos, dir;
    if (shape == ParticleShape::Cone) {
        Vector2 u = Random::looks().insideUnitCircle();
        // The clamp keeps the tangent finite. A point on the disc's rim leaves at the full angle,
        // one at the centre straight ahead.
        float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        pos = Vector3{u.x, u.y, 0} * shapeRadius;
        dir = Vector3{u.x * spread, u.y * spread, 1.0f}.normalized();
    } else {
        pos = Random::looks().insideUnitSphere() * shapeRadius;
        // A point at the very centre has no outward direction, so a random one is drawn.
        dir = pos.sqrMagnitude() > 1e-10f ? pos.normalized() : Random::looks().onUnitSphere();
    }
    Particle p;
    // The floor keeps the division by lifetime valid in SizeOf and ColorOf.
    p.lifetime = std::max(1e-3f, Draw(startLifetime));
    p.startSize = Draw(startSize);
    p.startColor = startColor;
    Vector3 velocity = dir * Draw(startSpeed);
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(velocity);
    } else {
        p.position = pos;
        p.velocity = velocity;
    }
    m_particles.push_back(p);
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        // A minimum step makes the endless case of cycleCount 0 advance until it reaches the end
        // of the span.
        float interval = std::max(b.repeatInterval, 1e-4f);
        for (int k = 0; b.cycleCount <= 0 || k < b.cycleCount; ++k) {
            float at = b.time + static_cast<float>(k) * interval;
            // The span includes from but not to, so a burst at 0.5 fires in the step from 0.5 to
            // 0.6 and not also in the one from 0.4 to 0.5.
            if (at >= to) break;
            if (at >= from) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    // Age and move what is there, then emit, so new particles start at age 0.
    Vector3 gravity = kGravity * gravityModifier;
    // Local particles move in the object's frame, so gravity is turned into it to keep pulling
    // down in the world.
    if (simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_playing) {
        float from = m_time, to = m_time + dt;
        bool emitting = loop || from < duration;
        if (emitting) {
            float end = loop ? to : std::min(to, duration);
            // Rate 10 with steps of 0.016 s adds 0.16 each time: the seventh step reaches 1.12,
            // emits one particle and keeps 0.12.
            m_rateCarry += rateOverTime * (end - from);
            int n = static_cast<int>(m_rateCarry);
            m_rateCarry -= static_cast<float>(n);
            Emit(n);
            if (loop && duration > 0 && to >= duration) {
                // A new cycle began inside this frame: finish the old one, start the new one.
                EmitBurstsBetween(from, duration);
                // With duration 5, a step from 4.9 to 5.2 covers bursts in 4.9 to 5 and then in 0
                // to 0.2.
                to = std::fmod(to, duration);
                EmitBurstsBetween(0, to);
            } else {
                EmitBurstsBetween(from, end);
            }
        }
        m_time = to;
        // A system that does not loop counts as playing until its last particle is gone.
        if (!loop && m_time >= duration && m_particles.empty()) m_playing = false;
    }
    // The stop action runs once, when the system has stopped and its last particle is gone.
    bool alive = m_playing || !m_particles.empty();
    if (m_wasAlive && !alive) Finish();
    m_wasAlive = alive;
}

void ParticleSystem::Finish() {
    if (stopAction == ParticleStopAction::Destroy) Engine::Current().Destroy(&gameObject());
    else if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = p.age / p.lifetime;
    return sizeOverLifetime.keys().empty() ? p.startSize : p.startSize * sizeOverLifetime.Evaluate(t);
}

Color ParticleSystem::ColorOf(const Particle& p) const { return p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime); }

}  // namespace eng
