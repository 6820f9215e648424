#pragma once
// A particle effect simulated on the CPU in every frame (so headless runs count particles too) and
// drawn as camera-facing quads. Particles leave along the shape's directions: a cone opening along
// the object's +z, or a sphere outwards. Its draws come from eng::Random::looks(): particles never
// change the game.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Gradient.h"
#include "engine/render/InstanceList.h"
#include "engine/render/Material.h"
#include "engine/tween/AnimationCurve.h"

namespace eng {

// A value drawn uniformly from [min, max] for every new particle.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads like a number
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// count particles at time, then again every repeatInterval seconds, cycleCount times in all
// (0: every interval for as long as the system emits).
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleShape { Cone, Sphere };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second
    float age = 0, lifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();
};

class ParticleSystem : public Component, public InstanceList<ParticleSystem> {
public:
    ENG_COMPONENT(ParticleSystem)

    // --- main
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    FloatRange startLifetime = 5.0f;  // seconds
    FloatRange startSpeed = 5.0f;     // units per second
    FloatRange startSize = 1.0f;      // units
    Color startColor = Color::white();
    float gravityModifier = 0;        // times the world's gravity of 9.81 units/s² downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;  // once stopped and every particle is gone

    // --- emission
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // --- shape
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone: degrees between the axis and the outermost direction
    float shapeRadius = 1.0f;  // cone: base disc; sphere: the sphere

    // --- over the particle's life (0 at birth, 1 at death)
    AnimationCurve sizeOverLifetime;  // times startSize; no keys: 1
    Gradient colorOverLifetime;       // times startColor

    // --- drawing
    BlendMode blend = BlendMode::Additive;
    TexturePtr texture;  // none: a soft round dot

    void Play();
    // Emitting stops; with clear the particles go too, else they live out their lives.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && (loop || m_time < duration); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    float time() const { return m_time; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return m_particles; }

    // Size and colour of a particle now.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Advances the system by dt seconds; the engine calls it every frame with the frame's delta.
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override { RemoveInstance(); }
    void Update() override;

private:
    void EmitBurstsBetween(float from, float to);
    void Spawn();
    void Finish();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_rateCarry = 0;  // fraction of a particle owed by the rate
    bool m_wasAlive = false;  // playing or with particles at the end of the last step
};

}  // namespace eng
