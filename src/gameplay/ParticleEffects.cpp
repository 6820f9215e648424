/*
 * Builds one-shot particle effects from a table of named styles. Build looks up the style, divides
 * the particle count among the colours and creates one particle system per colour: the first on
 * the root object, the others on children. Configure copies the style into each system. The root's
 * system destroys the root when it stops, taking the children along, so the caller need not remove
 * the effect.
 */
#include "gameplay/ParticleEffects.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Textures.h"
#include "gameplay/NamedTable.h"

namespace Zolvar::ParticleEffects {

using eng::ParticleShape;
using eng::ParticleSystem;

namespace {

// The table below fills this by position, so a new or moved member means changing every row.
struct Style {
    const char* name;
    ParticleShape shape;
    float angle, radius;             // cone angle in degrees, emitter radius in world units
    eng::FloatRange speed, size, life;
    float gravity;
    float duration;                  // seconds over which the particles leave; 0: all at once
    eng::BlendMode blend;
    bool growing;                    // puffs swell as they fade
    bool starShaped;
};

// World units are half-feet: a bag is about 1 across.
const Style kStyles[] = {
    {"burst", ParticleShape::Sphere, 0, 0.3f, {5, 9}, {0.3f, 0.6f}, {0.5f, 0.9f}, 0.8f, 0, eng::BlendMode::Additive, false, false},
    {"ring", ParticleShape::Cone, 88, 0.4f, {6, 7}, {0.3f, 0.4f}, {0.45f, 0.55f}, 0, 0, eng::BlendMode::Additive, false, false},
    {"confetti", ParticleShape::Cone, 35, 0.3f, {6, 10}, {0.2f, 0.35f}, {1.2f, 1.6f}, 1.2f, 0, eng::BlendMode::Transparent, false, false},
    {"smoke", ParticleShape::Sphere, 0, 0.6f, {1, 2.2f}, {1.0f, 1.8f}, {0.8f, 1.3f}, -0.05f, 0, eng::BlendMode::Transparent, true, false},
    {"sparks", ParticleShape::Cone, 60, 0.2f, {5, 8}, {0.15f, 0.25f}, {0.4f, 0.7f}, 1.5f, 0, eng::BlendMode::Additive, false, false},
    {"stars", ParticleShape::Sphere, 0, 0.3f, {2, 4}, {0.45f, 0.6f}, {0.9f, 1.1f}, 0.3f, 0, eng::BlendMode::Transparent, false, true},
    {"rain", ParticleShape::Cone, 30, 6.0f, {2, 4}, {0.25f, 0.4f}, {2.0f, 2.6f}, 0.4f, 1.5f, eng::BlendMode::Transparent, false, false},
    {"coins", ParticleShape::Cone, 40, 1.0f, {5, 9}, {0.35f, 0.5f}, {1.0f, 1.4f}, 1.4f, 0, eng::BlendMode::Transparent, false, false},
};

// Drawn on the first use and then shared by every star effect, so changing the texture would
// change them all.
eng::TexturePtr StarTexture() {
    static const eng::TexturePtr star = [] {
        auto tex = std::make_shared<eng::Texture>(32, 32, eng::Color::clear());
        eng::Textures::DrawStar(*tex, {16, 16}, 15, eng::Color::white());
        return tex;
    }();
    return star;
}

// Looping is off so that the system comes to a stop, which the root's destroy action depends on.
// Simulating in world space leaves particles already in flight where they are when the effect's
// object moves.
void Configure(ParticleSystem& ps, const Style& s, eng::Color color, int count, float lifeBonus) {
    ps.loop = false;
    ps.playOnAwake = true;
    ps.shape = s.shape;
    ps.shapeAngle = s.angle;
    ps.shapeRadius = s.radius;
    ps.startSpeed = s.speed;
    ps.startSize = s.size;
    ps.startLifetime = {s.life.min + lifeBonus, s.life.max + lifeBonus};
    ps.gravityModifier = s.gravity;
    ps.startColor = color;
    ps.blend = s.blend;
    ps.simulationSpace = eng::ParticleSimulationSpace::World;
    // Particles keep their full colour for the first 70 percent of their life and then fade out:
    // one living 1 second starts to fade at 0.7.
    ps.colorOverLifetime = eng::Gradient(std::vector<eng::GradientKey>{
        {0, eng::Color::white()}, {0.7f, eng::Color::white()}, {1, eng::Color::white().WithAlpha(0)}});
    if (s.growing) ps.sizeOverLifetime = eng::AnimationCurve::Linear(0, 0.5f, 1, 1.6f);
    if (s.starShaped) ps.texture = StarTexture();
    // Spreads the count evenly over the duration: 30 particles of "rain" over 1.5 seconds leave at
    // 20 a second. Bursts are cleared so that none adds to them.
    if (s.duration > 0) {
        ps.duration = s.duration;
        ps.rateOverTime = static_cast<float>(count) / s.duration;
        ps.bursts.clear();
    } else {
        // Everything leaves in the burst at time 0, so the rate is zero and the duration only has
        // to be short but positive.
        ps.duration = 0.1f;
        ps.rateOverTime = 0;
        ps.bursts = {eng::ParticleBurst{0, count, 1, 0.01f}};
    }
}

}  // namespace

const std::vector<std::string>& Shapes() {
    static const std::vector<std::string> names = NamesOf(kStyles);
    return names;
}

bool IsKnown(std::string_view shape) { return FindByName(kStyles, shape) != nullptr; }

eng::GameObject* Build(std::string_view shape, const std::vector<eng::Color>& colors, int count,
                       eng::Transform* parent) {
    const Style* found = FindByName(kStyles, shape);
    // An unknown shape falls back to the first row, "burst", so the order of the table matters
    // here; the object is still named after the shape asked for.
    const Style& style = found ? *found : kStyles[0];
    const std::vector<eng::Color> palette = colors.empty() ? std::vector<eng::Color>{eng::Color::white()} : colors;
    // The division rounds down, and each colour gets at least one particle. A count of 10 in 3
    // colours gives 9 particles, a count of 2 gives 3.
    const int per = std::max(1, count / static_cast<int>(palette.size()));
    // The root's particles outlive the others a little, so that removing the root with its children
    // never cuts a particle short.
    eng::GameObject* root = eng::GameObject::Create(std::string(shape) + "Effect", parent);
    auto* first = root->AddComponent<ParticleSystem>();
    Configure(*first, style, palette[0], per, 0.2f);
    // Set on the root alone: the children get no stop action of their own and go with it.
    first->stopAction = eng::ParticleStopAction::Destroy;
    for (size_t i = 1; i < palette.size(); ++i) {
        eng::GameObject* child = eng::GameObject::Create("Color" + std::to_string(i), &root->transform());
        Configure(*child->AddComponent<ParticleSystem>(), style, palette[i], per, 0);
    }
    return root;
}

}  // namespace Zolvar::ParticleEffects
