/*
 * Builds a particle object for each burst. Both effects go through one helper, which creates the
 * object, fills in the settings they share, lets the caller's function add its own and only then
 * activates it. The caller gets no handle back: the stop action destroys the object once its
 * particles are done.
 */
#include "demo/DemoEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Textures.h"

using namespace eng;

namespace demo {

namespace {
// A burst of count particles at `at`, set up by `tune` before it starts.
template <class F>
void OneShot(const char* name, Vector3 at, int count, F&& tune) {
    GameObject* go = GameObject::Create(name);
    // Kept inactive during setup, so the system does not start before tune has made its changes.
    go->SetActive(false);
    go->transform().setPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.2f;
    // Nothing is emitted over time, which leaves the burst below as the only source of particles.
    ps->rateOverTime = 0;
    ps->bursts = {{0, count, 1, 0.01f}};
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->stopAction = ParticleStopAction::Destroy;
    tune(*ps);
    go->SetActive(true);
}
}  // namespace

void PlayDust(Vector3 at) {
    // Lifted a little, so that the camera-facing quads do not cut into the surface.
    OneShot("Dust", at + Vector3{0, 0.05f, 0}, 20, [](ParticleSystem& ps) {
        ps.shape = ParticleShape::Sphere;
        ps.shapeRadius = 0.05f;
        ps.startSpeed = FloatRange(0.2f, 0.6f);
        ps.startLifetime = FloatRange(0.4f, 0.8f);
        ps.startSize = FloatRange(0.04f, 0.09f);
        ps.startColor = Color(0.85f, 0.75f, 0.6f, 0.7f);
        ps.gravityModifier = 0.05f;
        // Each puff grows as its alpha falls to zero, so it thins out rather than popping away: a
        // start size of 0.05 goes from 0.03 to 0.08.
        ps.sizeOverLifetime = AnimationCurve::Linear(0, 0.6f, 1, 1.6f);
        ps.colorOverLifetime = Gradient(Color::white(), Color(1, 1, 1, 0));
        ps.blend = BlendMode::Transparent;
    });
}

void PlayConfetti(Vector3 at) {
    const Color colors[] = {{1.0f, 0.85f, 0.2f}, {1.0f, 0.35f, 0.55f}, {0.3f, 0.85f, 1.0f}};
    TexturePtr piece = Textures::RoundedRect(16, 16, 4);  // crisp little squares rather than glows
    // A system has one start colour here, so each colour gets its own object: three bursts of 30,
    // 90 pieces in all.
    for (Color c : colors)
        OneShot("Confetti", at, 30, [c, piece](ParticleSystem& ps) {
            ps.transform().setRotation(Quaternion::Euler(-90, 0, 0));  // the cone opens upwards
            ps.shape = ParticleShape::Cone;
            ps.shapeAngle = 30;
            ps.shapeRadius = 0.05f;
            ps.startSpeed = FloatRange(1.8f, 3.8f);
            ps.startLifetime = FloatRange(1.0f, 1.6f);
            ps.startSize = FloatRange(0.02f, 0.035f);
            ps.startColor = c;
            ps.gravityModifier = 0.5f;
            // White leaves the start colour as it is for the first 70% of a piece's life; the fade
            // takes the rest.
            ps.colorOverLifetime = Gradient({{0, Color::white()}, {0.7f, Color::white()}, {1, Color(1, 1, 1, 0)}});
            ps.blend = BlendMode::Transparent;
            ps.texture = piece;
        });
}

}  // namespace demo
