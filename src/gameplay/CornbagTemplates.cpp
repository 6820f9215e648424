#include "gameplay/CornbagTemplates.h"

#include "app/GameConfig.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "gameplay/EnemyCornbagScript.h"
#include "gameplay/PlayerCornbagScript.h"

namespace Zolvar::CornbagTemplates {

namespace {
// A drag strong enough that a throw's reach grows about as fast as the push (rather than with its
// square), so that the opponent's classes, a few percent apart in swipe length, land in different
// places; a flat, quick throw (about a second in the air) that slows down and drops steeply; the
// perfect throw dropping in near the hole's near edge, so that a long good throw still stays on the
// board and a long bad one flies off it.
const Tuning kStandard{
    .mass = 1.0f,
    .drag = 3.0f,
    .angularDrag = 2.0f,
    .forceX = 1.492f,
    .forceY = 0.6885f,
    .forceZ = 5.297f,
    .radius = 0.07f,
    .height = 0.7f,
    .friction = 0.8f,
};
// The large board's opponent swipes harder (640 reference pixels for its perfect throw against 620).
constexpr float kLargeBoardMass = 0.998f;

bool LargeBoardCohort() { return Cornbag::matchSettings().largeBoard(); }

// The body, the capsule and the visible model's parent; Bag is the player's or the opponent's script.
template <class Bag>
Bag* Build(eng::GameObject& go, const Tuning& t) {
    go.setTag("Cornbag");
    auto* body = go.AddComponent<eng::Rigidbody>();
    body->setMass(t.mass);
    body->setDrag(t.drag);
    body->setAngularDrag(t.angularDrag);
    body->setIsKinematic(true);  // held in hand until thrown
    auto* capsule = go.AddComponent<eng::CapsuleCollider>(t.radius, t.height, eng::CapsuleCollider::Z);
    capsule->setMaterial({.friction = t.friction, .bounciness = 0.0f});
    auto* bag = go.AddComponent<Bag>();
    bag->m_rb = body;
    bag->capsuleCollider = capsule;
    bag->m_throwForceX = t.forceX;
    bag->m_throwForceY = t.forceY;
    bag->m_throwForceZ = t.forceZ;
    go.AddComponent<CornbagWatch>()->bag = bag;
    return bag;
}
}  // namespace

Tuning TuningFor(bool largeBoard) {
    Tuning t = kStandard;
    if (largeBoard) t.mass *= kLargeBoardMass;
    return t;
}

eng::Prefab Player(bool largeBoard) {
    return [largeBoard](eng::Transform* parent) {
        eng::GameObject* go = eng::GameObject::Create("PlayerCornbag", parent);
        Tuning t = TuningFor(largeBoard);
        auto* bag = Build<PlayerCornbagScript>(*go, t);
        bag->m_meshParent = &eng::GameObject::Create("Mesh", &go->transform())->transform();
        return go;
    };
}

eng::Prefab Enemy(bool largeBoard) {
    return [largeBoard](eng::Transform* parent) {
        eng::GameObject* go = eng::GameObject::Create("EnemyCornbag", parent);
        Tuning t = TuningFor(largeBoard);
        Build<EnemyCornbagScript>(*go, t);
        eng::GameObject* model = eng::GameObject::Create("Mesh", &go->transform());
        // Every opponent's bag has the same size, so they all share one mesh, made with the first.
        static const eng::MeshPtr mesh = eng::Meshes::RoundedBox({t.radius * 7, t.radius * 2, t.height}, t.radius * 0.9f);
        model->AddComponent<eng::MeshFilter>(mesh);
        model->AddComponent<eng::MeshRenderer>(std::make_shared<eng::Material>(eng::Color::FromBytes(200, 40, 40)));
        return go;
    };
}

eng::Prefab Player() {
    return [](eng::Transform* parent) { return Player(LargeBoardCohort())(parent); };
}

eng::Prefab Enemy() {
    return [](eng::Transform* parent) { return Enemy(LargeBoardCohort())(parent); };
}

}  // namespace Zolvar::CornbagTemplates
