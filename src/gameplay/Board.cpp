#include "gameplay/Board.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Colliders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "app/GameConfig.h"
#include "gameplay/Cornbag.h"

namespace Zolvar::Board {

using eng::Vector3;

namespace {
// The depth of the bin under the hole.
constexpr float kBinDepth = 0.4f;
// Thickness of the layer over the board's top that counts as lying on it.
constexpr float kLayerDepth = 0.06f;
// Straight pieces round the hole's rim: the hole is the polygon they leave.
constexpr int kRimPieces = 24;
// The catch round the regulation hole: its width along the top and its depth at the hole.
constexpr float kCatchWidth = 0.45f;
constexpr float kCatchDepth = 0.4f;
// The hole lies this far down the slope from the back edge: past the catch, a strip that a long throw
// still lands on.
constexpr float kHoleFromBack = 2.0f;
// The large board's plank runs this far from the hole's centre to its front edge: short enough that the
// opponent's short bad throws fall in front of it.
constexpr float kLargeHoleToFront = 6.14f;
// The catch is slippery, so that a bag that stops on it slides on into the hole.
constexpr float kCatchFriction = 0.0f;
constexpr float kCatchThickness = 0.25f;

eng::GameObject* AddChild(eng::Transform& parent, const char* name, const char* tag = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    if (tag) go->setTag(tag);
    return go;
}

// A solid box of the given size whose centre is at `at` in the parent's space, turned by `turn`.
eng::BoxCollider* AddBox(eng::Transform& parent, const char* name, const char* tag, Vector3 size, Vector3 at,
                         eng::Quaternion turn = eng::Quaternion::identity()) {
    eng::GameObject* go = AddChild(parent, name, tag);
    go->transform().setLocalPosition(at);
    go->transform().setLocalRotation(turn);
    return go->AddComponent<eng::BoxCollider>(size);
}
}  // namespace

BoardShape Shape() { return Shape(Cornbag::matchSettings().largeBoard()); }

BoardShape Shape(bool largeBoard) {
    BoardShape s;
    const float hole = largeBoard ? 1.0f / kLargeScale : 1.0f;
    s.holeRadius = 0.5f * hole;
    s.catchWidth = kCatchWidth * hole;
    s.catchDepth = kCatchDepth * hole;
    // Behind the hole the large board has as much board as the standard one, once its rig has scaled it.
    s.holeFromBack = kHoleFromBack * hole;
    if (largeBoard) s.length = kLargeHoleToFront + s.holeFromBack;
    return s;
}

Pitch BuildPitch(eng::Transform& root, const BoardShape& shape) {
    Pitch pitch;
    pitch.spawn = &eng::GameObject::Create("Spawn", &root)->transform();
    pitch.spawn->setLocalPosition({0, kSpawnHeight, 0});
    // The rig's origin is on the ground; scaling it about that point keeps the board standing there.
    // Between the rig and the hole lies the distance that the large rig, scaled, covers from kLargeRigZ.
    const float rigToHole = (kHoleDistance - kLargeRigZ) / kLargeScale;
    pitch.rig = &eng::GameObject::Create("BoardRig", &root)->transform();
    pitch.rig->setLocalPosition({0, 0, kHoleDistance - rigToHole});
    pitch.meshParent = &eng::GameObject::Create("Board", pitch.rig)->transform();
    pitch.meshParent->setLocalPosition({0, 0, rigToHole - shape.HoleCenter().z});

    eng::GameObject* ground = eng::GameObject::Create("Ground", &root);
    ground->AddComponent<eng::BoxCollider>(Vector3{80, 1, 90}, Vector3{0, -0.5f, 25});
    eng::GameObject* field = eng::GameObject::Create("Field", &root);
    field->AddComponent<eng::BoxCollider>(Vector3{80, 8, 90}, Vector3{0, 3.5f, 25})->setIsTrigger(true);
    return pitch;
}

void ApplyBoardSize(eng::Transform& rig, bool largeBoard) {
    if (!largeBoard) return;
    Vector3 p = rig.localPosition();
    rig.setLocalPosition({p.x, p.y, kLargeRigZ});
    rig.setLocalScale(rig.localScale() * kLargeScale);
}

void AddBoardPhysics(eng::GameObject& model, const BoardShape& s) {
    // The plank is built flat, its top at y = 0 and centred on the origin, in a frame tilted with it.
    eng::GameObject* plank = AddChild(model.transform(), "Plank");
    plank->transform().setLocalPosition(s.PlankOrigin());
    plank->transform().setLocalRotation(s.PlankTilt());
    eng::Transform& flat = plank->transform();
    const float hw = s.width * 0.5f, hl = s.length * 0.5f, r = s.holeRadius;
    const float rc = s.catchRadius(), hz = s.HoleAlong();
    // The solid reaches down through the frame: a fast bag that sinks into a thin slab in one step would
    // be pushed out of its underside.
    const float t = s.thickness + s.frameDepth, y = -t * 0.5f;

    // The top ("Plate"): slabs in front of, behind and beside the catch, pieces whose inner faces follow
    // its outer rim and whose outer ends reach the square the slabs leave, and the catch's sloping
    // pieces down to the hole.
    const float front = hz - rc + hl, back = hl - hz - rc;
    AddBox(flat, "PlateFront", "Plate", {s.width, t, front}, {0, y, -hl + front * 0.5f});
    AddBox(flat, "PlateBack", "Plate", {s.width, t, back}, {0, y, hl - back * 0.5f});
    for (float side : {-1.0f, 1.0f})
        AddBox(flat, "PlateSide", "Plate", {hw - rc, t, 2 * rc}, {side * (hw + rc) * 0.5f, y, hz});
    const float step = eng::Mathf::PI / kRimPieces;
    const float slope = std::atan2(s.catchDepth, s.catchWidth);
    const float slant = std::hypot(s.catchWidth, s.catchDepth);
    const Vector3 hole{0, 0, hz};
    for (int i = 0; i < kRimPieces; ++i) {
        const float a = 2.0f * step * static_cast<float>(i);
        const Vector3 out{std::sin(a), 0, std::cos(a)};
        const eng::Quaternion yaw = eng::Quaternion::Euler(0, a * eng::Mathf::Rad2Deg, 0);
        // Out to the square's corner, but not past the plank's back edge.
        float reach = rc * (std::sqrt(2.0f) - 1.0f) + 0.02f;
        if (out.z > 1e-3f) reach = std::min(reach, (hl - hz) / out.z - rc);
        if (reach > 0)
            AddBox(flat, "PlateRim", "Plate", {2 * (rc + reach) * std::tan(step) + 0.01f, t, reach},
                   hole + out * (rc + reach * 0.5f) + Vector3{0, y, 0}, yaw);
        if (s.catchWidth <= 0) continue;
        // Tilted so that its top runs from the catch's rim at the top down to the hole.
        const eng::Quaternion turn = yaw * eng::Quaternion::Euler(-slope * eng::Mathf::Rad2Deg, 0, 0);
        const Vector3 mid = hole + out * (r + s.catchWidth * 0.5f) + Vector3{0, -s.catchDepth * 0.5f, 0};
        eng::BoxCollider* piece = AddBox(flat, "Catch", "Plate", {2 * rc * std::tan(step) + 0.01f, kCatchThickness, slant + 0.02f},
                                         mid - turn * Vector3::up() * (kCatchThickness * 0.5f), turn);
        piece->setMaterial({.friction = kCatchFriction, .bounciness = 0.0f});
        piece->gameObject().AddComponent<HoleCatch>();
    }
    // The bin under the hole ("Plate"): a floor and four walls, tilted with the plank; the volume that
    // fills it up to the top is a "Plate" trigger, so that a bag that has dropped in lies on the catch
    // surface however it came to rest.
    const float wall = 0.05f, binTop = std::max(s.thickness, s.catchDepth), binHeight = kBinDepth;
    const float binFloor = -binTop - binHeight;
    AddBox(flat, "BinFloor", "Plate", {2 * r + 2 * wall, wall, 2 * r + 2 * wall}, {0, binFloor - wall * 0.5f, hz});
    for (float side : {-1.0f, 1.0f}) {
        AddBox(flat, "BinWall", "Plate", {wall, binHeight, 2 * r}, {side * (r + wall * 0.5f), -binTop - binHeight * 0.5f, hz});
        AddBox(flat, "BinWall", "Plate", {2 * r + 2 * wall, binHeight, wall}, {0, -binTop - binHeight * 0.5f, hz + side * (r + wall * 0.5f)});
    }
    AddChild(flat, "HoleVolume", "Plate")
        ->AddComponent<eng::BoxCollider>(Vector3{2 * r, -binFloor, 2 * r}, Vector3{0, binFloor * 0.5f, hz})
        ->setIsTrigger(true);
    // A thin layer over the top, so that a bag come to rest tipped over the hole's rim or the board's edge
    // lies on the board as much as one lying flat.
    AddChild(flat, "PlateLayer", "Plate")
        ->AddComponent<eng::BoxCollider>(Vector3{s.width, kLayerDepth, s.length}, Vector3{0, kLayerDepth * 0.5f, 0})
        ->setIsTrigger(true);

    // The legs stand straight on the ground under the back rail.
    const Vector3 foot = s.PlankOrigin() + s.PlankTilt() * Vector3{0, -t, hl - s.frameWidth - s.legWidth * 0.5f};
    const float legX = hw - s.frameWidth - s.legWidth * 0.5f;
    for (float side : {-1.0f, 1.0f})
        AddBox(model.transform(), "Leg", nullptr, {s.legWidth, foot.y, s.legWidth}, {side * legX, foot.y * 0.5f, foot.z});

    // Over the board from the ground to above its back, a little wider than it all round.
    const float margin = 0.5f;
    const float depth = s.length * std::cos(s.slopeDegrees() * eng::Mathf::Deg2Rad);
    const float zoneHeight = s.backHeight + 1.0f;
    AddChild(model.transform(), "BoardZone")
        ->AddComponent<eng::BoxCollider>(Vector3{s.width + 2 * margin, zoneHeight, depth + 2 * margin},
                                         Vector3{0, zoneHeight * 0.5f, depth * 0.5f})
        ->setIsTrigger(true);
}

eng::GameObject* BuildBoardModel(eng::Transform* parent, const BoardShape& shape, eng::Color top) {
    eng::GameObject* model = eng::GameObject::Create("BoardModel", parent);
    model->AddComponent<eng::MeshFilter>(BoardMesh(shape));
    auto wood = [](eng::Color c) { return std::make_shared<eng::Material>(c); };
    model->AddComponent<eng::MeshRenderer>(std::vector<eng::MaterialPtr>{
        wood(top), wood(eng::Color::FromBytes(150, 110, 70)), wood(eng::Color::FromBytes(120, 90, 60))});
    AddBoardPhysics(*model, shape);
    return model;
}

}  // namespace Zolvar::Board
