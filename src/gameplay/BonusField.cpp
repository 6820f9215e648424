/*
 * Builds the bonus level's board and the things round it that pay money: coins in the field, drums
 * on the ground or on stands, and the board's own hole if the layout asks for it. Build makes the
 * board model first, because a hole in the board hangs its ring and trigger on it. Each paying
 * object is a trigger collider with a money component, whose value, collider, burst and moving
 * part are filled in here; reacting to a bag is left to that component.
 */
#include "gameplay/BonusField.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Meshes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/CollectibleMoney.h"
#include "gameplay/CornholeMoney.h"
#include "gameplay/SceneParts.h"

namespace Zolvar::BonusField {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace SceneParts;

namespace {

const Color kGold = Color::FromBytes(255, 205, 40);
constexpr float kBucketHeight = 0.6f, kBucketWall = 0.1f, kBucketFloor = 0.1f;
constexpr int kBucketWallPieces = 14;
constexpr float kCoinRadius = 0.35f, kBigCoinScale = 1.7f;

// Bronze, silver, gold and ruby drums: the dearer the hole, the richer its colour.
Color DrumColor(float value) {
    // A limit belongs to the dearer colour: a value of exactly 20 is silver, and 80 or more is
    // ruby.
    if (value < 20) return Color::FromBytes(190, 110, 55);
    if (value < 40) return Color::FromBytes(175, 185, 200);
    if (value < 80) return Color::FromBytes(240, 180, 30);
    return Color::FromBytes(200, 30, 60);
}

// A burst of gold at the parent, played by the part that owns it.
eng::ParticleSystem* Burst(Transform& parent, Vector3 at, int count, float speed) {
    // The turn about x points the node's z axis straight up.
    GameObject* go = Node("Burst", &parent, at, {-90, 0, 0});
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, count, 1, 0.01f}};
    ps->shapeAngle = 50;
    ps->shapeRadius = 0.2f;
    ps->startSpeed = {speed * 0.5f, speed};
    ps->startSize = {0.12f, 0.25f};
    ps->startLifetime = {0.4f, 0.8f};
    ps->gravityModifier = 1.2f;
    ps->startColor = kGold;
    // In world space the flying particles do not follow the node once they are out.
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    return ps;
}

// A coin standing on its edge turns about the vertical; "Collect" pops it up and away.
std::shared_ptr<const eng::AnimatorController> CoinController() {
    // Built on the first call and shared by all coins. The tracks find their targets by path, so
    // the names "Mesh" and "Mesh/Coin" must match the nodes that AddPickup creates.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        using eng::AnimatedProperty;
        auto idle = std::make_shared<eng::AnimationClip>("Spin", true);
        // The last key is the same pose as the first, so the two-second loop closes without a
        // jump; the bob below likewise ends at the height where it began.
        idle->AddTrack("Mesh/Coin", AnimatedProperty::Rotation)
            .Key(0, Vector3{90, 0, 0})
            .Key(1, Vector3{90, 180, 0})
            .Key(2, Vector3{90, 360, 0});
        idle->AddTrack("Mesh", AnimatedProperty::Position).Key(0, Vector3{0, 0, 0}).Key(1, Vector3{0, 0.12f, 0}).Key(2, Vector3{0, 0, 0});
        auto collect = std::make_shared<eng::AnimationClip>("Collect", false);
        collect->AddTrack("Mesh", AnimatedProperty::Scale).Key(0, Vector3::one()).Key(0.12f, Vector3::one() * 1.4f).Key(0.35f, Vector3::zero());
        collect->AddTrack("Mesh", AnimatedProperty::Position).Key(0, Vector3{0, 0, 0}).Key(0.35f, Vector3{0, 0.7f, 0});
        // Switched off at the moment the scale reaches zero. No transition leads out of "Collect",
        // so a collected coin does not go back to spinning.
        collect->AddTrack("Mesh", AnimatedProperty::Active).Key(0, true).Key(0.35f, false);
        auto c = std::make_shared<eng::AnimatorController>();
        c->AddParameter("Collect", eng::AnimatorParameterType::Trigger);
        c->AddState("Spin", idle);
        c->AddState("Collect", collect);
        c->AddAnyStateTransition("Collect").If("Collect");
        return c;
    }();
    return controller;
}

// The outer node holds the trigger, the money component and the animator, while the visible coin
// hangs under "Mesh". The clips therefore move and shrink only the picture, and the trigger stays
// where the layout put it.
void AddPickup(Transform& parent, const PickupData& data) {
    GameObject* go = Node(data.big ? "BigCoin" : "Coin", &parent, data.at);
    const float scale = data.big ? kBigCoinScale : 1.0f;
    // A box: the physics judges a box zone where each step leaves a flying bag, while a sphere's
    // contact, found where the step began, is dropped once the bag has moved on, so a bag in flight
    // passed through a round pickup unheard.
    auto* trigger = go->AddComponent<eng::BoxCollider>(Vector3::one() * (2 * kCoinRadius * scale));
    // The box's side is 0.7 for a coin and 1.19 for a big one, somewhat more than the drawn disc,
    // scaled to 0.55 and 0.935, so a near miss still counts.
    trigger->setIsTrigger(true);
    GameObject* mesh = Node("Mesh", &go->transform());
    // The disc and the gold material are shared by all pickups: changing them through one coin
    // would change every other.
    static const eng::MeshPtr disc = eng::Meshes::Cylinder(0.5f, 1, 24);
    static const eng::MaterialPtr gold = [] {
        auto m = Solid(kGold, 0.8f);
        m->emission = kGold * 0.35f;
        return m;
    }();
    Part("Coin", &mesh->transform(), disc, {gold}, {}, {90, 0, 0}, {0.55f * scale, 0.07f * scale, 0.55f * scale})
        ->GetComponent<eng::MeshRenderer>()
        ->castShadows = false;

    CollectibleMoney* coin = nullptr;
    if (data.big) {
        auto* big = go->AddComponent<CollectibleMoneyBig>();
        GameObject* shine = Node("Shine", &go->transform());
        auto* ps = shine->AddComponent<eng::ParticleSystem>();
        ps->shape = eng::ParticleShape::Sphere;
        ps->shapeRadius = 0.45f;
        ps->rateOverTime = 10;
        ps->startSpeed = {0.1f, 0.3f};
        ps->startSize = {0.1f, 0.22f};
        ps->startLifetime = {0.5f, 0.9f};
        ps->startColor = Color::FromBytes(255, 250, 200);
        big->m_shinePS = ps;
        coin = big;
    } else {
        coin = go->AddComponent<CollectibleMoney>();
    }
    coin->m_value = data.value;
    coin->m_collider = trigger;
    coin->m_mesh = &mesh->transform();
    // Hung on the outer node, because under "Mesh" the burst would be shrunk and switched off
    // along with the collected coin.
    coin->m_particleSystem = Burst(go->transform(), {}, data.big ? 30 : 14, 3);
    coin->m_animator = go->AddComponent<eng::Animator>();
    coin->m_animator->setController(CoinController());
}

// A drum standing on the ground (or a stand) with a dark mouth: a bag that drops in lies on its floor,
// in the money trigger, out of sight under the rim.
void AddBucket(Transform& parent, const MoneyHoleData& data) {
    const float r = data.radius, outer = r + kBucketWall;
    // The layout gives a place on the ground, so the y of its pair becomes z here.
    GameObject* stand = Node("MoneyHole", &parent, {data.at.x, 0, data.at.y});
    Transform& base = stand->transform();
    if (data.stand > 0) {
        Part("Stand", &base, UnitCylinder(), {Solid(Color::FromBytes(110, 80, 60))}, {0, data.stand * 0.5f, 0}, {},
             {outer * 1.6f, data.stand, outer * 1.6f});
        // The corners of this box lie 0.7 * sqrt(2) = 0.99 of outer from the axis, so they do not
        // stick out from under the drum.
        Node("StandBody", &base)->AddComponent<eng::BoxCollider>(Vector3{outer * 1.4f, data.stand, outer * 1.4f},
                                                                 Vector3{0, data.stand * 0.5f, 0});
    }
    GameObject* drum = Node("Drum", &base, {0, data.stand, 0});
    Transform& d = drum->transform();
    Part("Body", &d, UnitCylinder(), {Solid(DrumColor(data.value), 0.4f)}, {0, kBucketHeight * 0.5f, 0}, {},
         {outer * 2, kBucketHeight, outer * 2});
    // The disc spans heights 0.555 to 0.605, so its top lies just above the body's at 0.6 and is
    // not hidden by it.
    Part("Mouth", &d, UnitCylinder(), {Solid(Color(0.05f, 0.04f, 0.03f))}, {0, kBucketHeight - 0.02f, 0}, {},
         {r * 2, 0.05f, r * 2});
    GameObject* rim = Part("Rim", &d, eng::Meshes::Torus(r + kBucketWall * 0.5f, 0.07f, 32, 8), {Glow(kGold)},
                           {0, kBucketHeight, 0});

    Node("Floor", &d)->AddComponent<eng::BoxCollider>(Vector3{outer * 2, kBucketFloor, outer * 2}, Vector3{0, kBucketFloor * 0.5f, 0});
    const float step = 2 * eng::Mathf::PI / kBucketWallPieces;
    for (int i = 0; i < kBucketWallPieces; ++i) {
        const float a = step * static_cast<float>(i);
        GameObject* wall = Node("Wall", &d, {std::sin(a) * (r + kBucketWall * 0.5f), kBucketHeight * 0.5f,
                                             std::cos(a) * (r + kBucketWall * 0.5f)},
                                {0, a * eng::Mathf::Rad2Deg, 0});
        // Flat boxes stand in for the round wall. Each is as wide as one side of the 14-sided
        // polygon round the outer radius, plus 0.02 so that neighbours overlap and leave no gap:
        // with r = 1 that is 2 * 1.1 * 0.228 + 0.02 = 0.52.
        wall->AddComponent<eng::BoxCollider>(Vector3{2 * outer * std::tan(step * 0.5f) + 0.02f, kBucketHeight, kBucketWall});
    }

    GameObject* mouth = Node("Money", &d);
    // The trigger is 0.35 high, from the floor's top at 0.1 up to 0.45. It ends 0.15 below the
    // rim, so a bag lying across the top does not touch it unless it sags that far. Its side of
    // 1.4 r keeps the corners within the round wall.
    const float inside = kBucketHeight - kBucketFloor - 0.15f;
    auto* trigger = mouth->AddComponent<eng::BoxCollider>(Vector3{r * 1.4f, inside, r * 1.4f},
                                                          Vector3{0, kBucketFloor + inside * 0.5f, 0});
    trigger->setIsTrigger(true);
    auto* hole = mouth->AddComponent<CornholeMoney>();
    hole->m_value = data.value;
    hole->m_collider = trigger;
    hole->m_tfmToTween = &rim->transform();
    hole->m_particleSystem = Burst(d, {0, kBucketHeight, 0}, 40, 5);
}

// The board's own hole pays too: a trigger in its bin, below the top, and a gold ring round it.
void AddBoardHole(GameObject& boardModel, const MoneyHoleData& data) {
    // The same shape that Build gives the board model, so the ring and the trigger fit its hole.
    // Of the layout's entry only the value is used here.
    const BoardShape shape = Board::Shape();
    const Vector3 centre = shape.HoleCenter(), up = shape.SurfaceNormal();
    GameObject* ring = Part("MoneyRing", &boardModel.transform(), eng::Meshes::Torus(shape.catchRadius() + 0.12f, 0.06f, 40, 8),
                            {Glow(kGold)}, centre + up * 0.03f);
    // Laid in the plank's tilt; level, the ring would cut through the sloping top.
    ring->transform().setLocalRotation(shape.PlankTilt());
    ring->GetComponent<eng::MeshRenderer>()->castShadows = false;
    // On the standard board the sphere has a radius of 0.35 and its centre 0.5 below the surface,
    // so it begins 0.15 under the top and a bag lying flat beside the hole stays clear of it.
    GameObject* bin = Node("MoneyHole", &boardModel.transform(), centre - up * 0.5f);
    auto* trigger = bin->AddComponent<eng::SphereCollider>(shape.holeRadius * 0.7f);
    trigger->setIsTrigger(true);
    auto* hole = bin->AddComponent<CornholeMoney>();
    hole->m_value = data.value;
    hole->m_collider = trigger;
    hole->m_tfmToTween = &ring->transform();
    hole->m_particleSystem = Burst(boardModel.transform(), centre + up * 0.1f, 40, 5);
}

}  // namespace

// The pitch must have been built for Board::Shape() as well, since its mesh parent is placed by
// that shape's hole. An empty layout still gives the board, with nothing under "Bonus".
GameObject* Build(Transform& root, const Board::Pitch& pitch, const BonusLayoutData& layout) {
    GameObject* board = Board::BuildBoardModel(pitch.meshParent, Board::Shape(), Color::FromBytes(235, 200, 120));
    GameObject* field = Node("Bonus", &root);
    for (const MoneyHoleData& hole : layout.holes) {
        if (hole.inBoard)
            AddBoardHole(*board, hole);
        else
            AddBucket(field->transform(), hole);
    }
    for (const PickupData& pickup : layout.pickups) AddPickup(field->transform(), pickup);
    return board;
}

}  // namespace Zolvar::BonusField
