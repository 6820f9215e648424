#include "gameplay/Board.h"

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
// The catch bin's floor lies this far under the hole's centre; its walls stand on the square around the
// hole, where a bag scores 3.
constexpr float kBinDepth = 0.5f;
// Thickness of the layer over the board's top that counts as lying on it.
constexpr float kLayerDepth = 0.06f;

// Sub-meshes of the board mesh: the top surface, the plank's sides with the hole's wall and the frame, the legs.
enum { kTopSubMesh = 0, kSidesSubMesh = 1, kLegsSubMesh = 2 };

struct Triangles {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    void Add(Vector3 a, Vector3 b, Vector3 c) {
        for (Vector3 v : {a, b, c}) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(v);
        }
    }
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        Add(a, b, c);
        Add(a, c, d);
    }
};

eng::GameObject* AddChild(eng::GameObject& parent, const char* name, const char* tag = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent.transform());
    if (tag) go->setTag(tag);
    return go;
}

void AddMeshCollider(eng::GameObject& go, Triangles&& t) {
    go.AddComponent<eng::MeshCollider>(std::move(t.vertices), std::move(t.indices));
}

// The hole's wall is a board surface a bag can lie against; it sits among the sides in the mesh.
bool OnHoleWall(const eng::BoardShape& s, Vector3 p) {
    Vector3 c = s.HoleCenter(), n = s.SurfaceNormal();
    Vector3 d = p - c;
    return std::fabs((d - n * Vector3::Dot(d, n)).magnitude() - s.holeRadius) < 1e-3f;
}
}  // namespace

eng::BoardShape Shape() { return Shape(Cornbag::matchSettings().cohortBoardSize == 1); }

eng::BoardShape Shape(bool largeBoard) {
    eng::BoardShape s;
    s.width = 4.0f;
    s.length = 8.0f;
    s.thickness = 0.125f;
    s.frontHeight = 0.5f;
    s.backHeight = 2.0f;
    s.holeRadius = largeBoard ? 0.5f / kLargeScale : 0.5f;
    s.holeFromBack = 1.5f;
    s.frameDepth = 0.35f;
    s.frameWidth = 0.25f;
    s.legWidth = 0.3f;
    s.holeSegments = 40;
    return s;
}

Pitch BuildPitch(eng::Transform& root) {
    Pitch pitch;
    pitch.spawn = &eng::GameObject::Create("Spawn", &root)->transform();
    pitch.spawn->setLocalPosition({0, kSpawnHeight, 0});
    // The rig's origin is on the ground; scaling it about that point keeps the board standing there.
    // Between the rig and the hole lies the distance that the large rig, scaled, covers from kLargeRigZ.
    const float rigToHole = (kHoleDistance - kLargeRigZ) / kLargeScale;
    pitch.rig = &eng::GameObject::Create("BoardRig", &root)->transform();
    pitch.rig->setLocalPosition({0, 0, kHoleDistance - rigToHole});
    pitch.meshParent = &eng::GameObject::Create("Board", pitch.rig)->transform();
    pitch.meshParent->setLocalPosition({0, 0, rigToHole - Shape().HoleCenter().z});

    eng::GameObject* ground = eng::GameObject::Create("Ground", &root);
    ground->AddComponent<eng::BoxCollider>(Vector3{80, 1, 90}, Vector3{0, -0.5f, 25});
    eng::GameObject* field = eng::GameObject::Create("Field", &root);
    field->AddComponent<eng::BoxCollider>(Vector3{80, 8, 90}, Vector3{0, 3.5f, 25})->setIsTrigger(true);
    return pitch;
}

void ApplyBoardSize(eng::Transform& rig, int cohortBoardSize) {
    if (cohortBoardSize != 1) return;
    Vector3 p = rig.localPosition();
    rig.setLocalPosition({p.x, p.y, kLargeRigZ});
    rig.setLocalScale(rig.localScale() * kLargeScale);
}

void AddBoardPhysics(eng::GameObject& model, const eng::BoardShape& s) {
    const eng::MeshPtr mesh = eng::Meshes::Board(s);
    Triangles top, rest;
    for (size_t sub = 0; sub < mesh->subMeshCount(); ++sub) {
        const eng::SubMesh range = mesh->subMesh(sub);
        for (uint32_t i = range.firstIndex; i + 2 < range.firstIndex + range.indexCount; i += 3) {
            Vector3 a = mesh->vertices[mesh->indices[i]], b = mesh->vertices[mesh->indices[i + 1]],
                    c = mesh->vertices[mesh->indices[i + 2]];
            bool plate = sub == kTopSubMesh || (sub == kSidesSubMesh && OnHoleWall(s, a) && OnHoleWall(s, b) && OnHoleWall(s, c));
            (plate ? top : rest).Add(a, b, c);
        }
    }
    AddMeshCollider(*AddChild(model, "Plate", "Plate"), std::move(top));
    AddMeshCollider(*AddChild(model, "Frame"), std::move(rest));

    // The bin: a floor and four walls whose tops follow the underside of the slanted plank.
    const Vector3 c = s.HoleCenter();
    const float slope = std::tan(s.slopeDegrees() * eng::Mathf::Deg2Rad);
    const float underside = s.thickness / std::cos(s.slopeDegrees() * eng::Mathf::Deg2Rad);
    const float floorY = c.y - kBinDepth;
    auto corner = [&](float dx, float dz, bool high) {
        float y = high ? c.y + dz * slope - underside : floorY;
        return Vector3{c.x + dx, y, c.z + dz};
    };
    Triangles bin;
    const float h = s.holeRadius;
    bin.AddQuad(corner(-h, -h, false), corner(-h, h, false), corner(h, h, false), corner(h, -h, false));
    const float xs[] = {-h, -h, h, h}, zs[] = {-h, h, h, -h};
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        bin.AddQuad(corner(xs[i], zs[i], false), corner(xs[i], zs[i], true), corner(xs[j], zs[j], true),
                    corner(xs[j], zs[j], false));
    }
    AddMeshCollider(*AddChild(model, "HoleCatch", "Plate"), std::move(bin));
    // Tilted with the plank: the volume of the bin up to the plank's top, and a thin layer over the top, so
    // that a bag come to rest tipped over the hole's rim or the board's edge lies on the board as much as
    // one lying flat.
    const eng::Quaternion tilt = eng::Quaternion::Euler(-s.slopeDegrees(), 0, 0);
    eng::GameObject* inside = AddChild(model, "HoleVolume", "Plate");
    inside->transform().setLocalPosition(c);
    inside->transform().setLocalRotation(tilt);
    inside->AddComponent<eng::BoxCollider>(Vector3{2 * h, kBinDepth, 2 * h}, Vector3{0, -kBinDepth * 0.5f, 0})
        ->setIsTrigger(true);
    eng::GameObject* layer = AddChild(model, "PlateLayer", "Plate");
    layer->transform().setLocalPosition(c - tilt * Vector3::forward() * (s.length * 0.5f - s.holeFromBack));
    layer->transform().setLocalRotation(tilt);
    layer->AddComponent<eng::BoxCollider>(Vector3{s.width, kLayerDepth, s.length}, Vector3{0, kLayerDepth * 0.5f, 0})
        ->setIsTrigger(true);

    // Over the board from the ground to above its back, a little wider than it all round.
    const float margin = 0.5f;
    const float depth = s.length * std::cos(s.slopeDegrees() * eng::Mathf::Deg2Rad);
    const float zoneHeight = s.backHeight + 1.0f;
    AddChild(model, "BoardZone")
        ->AddComponent<eng::BoxCollider>(Vector3{s.width + 2 * margin, zoneHeight, depth + 2 * margin},
                                         Vector3{0, zoneHeight * 0.5f, depth * 0.5f})
        ->setIsTrigger(true);
}

eng::GameObject* BuildBoardModel(eng::Transform* parent, const eng::BoardShape& shape, eng::Color top) {
    eng::GameObject* model = eng::GameObject::Create("BoardModel", parent);
    model->AddComponent<eng::MeshFilter>(eng::Meshes::Board(shape));
    auto wood = [](eng::Color c) { return std::make_shared<eng::Material>(c); };
    model->AddComponent<eng::MeshRenderer>(std::vector<eng::MaterialPtr>{
        wood(top), wood(eng::Color::FromBytes(150, 110, 70)), wood(eng::Color::FromBytes(120, 90, 60))});
    AddBoardPhysics(*model, shape);
    return model;
}

}  // namespace Zolvar::Board
