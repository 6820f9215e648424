/*
 * Turns an item's recipe from the content tables into a prefab that builds its model and into a
 * painted icon. Recipe reads and checks a content node, then Model and Icon work from the result;
 * all three go through kKinds, a table with one line per item type indexed by the enum value. A
 * prefab is a closure over shared materials and meshes, so the copies it builds reuse them, and
 * pattern textures wait for the first copy. The node names set in CharacterModel are the paths
 * that the clips in CharacterController animate, so the two must change together.
 */
#include "gameplay/ItemModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

#include "app/ContentFile.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Meshes.h"
#include "engine/render/Textures.h"
#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/LevelData.h"
#include "gameplay/ParticleEffects.h"
#include "gameplay/Patterns.h"
#include "gameplay/SceneParts.h"

namespace Zolvar::ItemModels {

using eng::Color;
using eng::GameObject;
using eng::MaterialPtr;
using eng::Transform;
using eng::Vector3;
using namespace SceneParts;

namespace {

Color Main(const ModelRecipe& r) { return r.colors.empty() ? Color::white() : r.colors[0]; }

// The recipe's pattern as a material, painted the first time a model needs it: most items are never
// built in a run, so loading the tables paints nothing for them.
class PatternMaterial {
public:
    PatternMaterial(const ModelRecipe& recipe, int width, int height, uint32_t seed, float smoothness)
        : m_pattern(recipe.pattern), m_colors(recipe.colors), m_width(width), m_height(height), m_seed(seed),
          m_smoothness(smoothness) {}
    // The first call paints the texture and makes the material; later calls return the same one.
    // It changes the object, so the prefab closures hold it through a shared pointer, which lets
    // them do so although their own captures are const.
    const MaterialPtr& get() {
        if (!m_material) {
            m_material = Textured(Patterns::Paint(m_pattern, m_colors, m_width, m_height, m_seed));
            m_material->smoothness = m_smoothness;
        }
        return m_material;
    }

private:
    std::string m_pattern;
    std::vector<Color> m_colors;
    int m_width, m_height;
    uint32_t m_seed;
    float m_smoothness;
    MaterialPtr m_material;
};
using PatternMaterialPtr = std::shared_ptr<PatternMaterial>;
Color Darker(Color c, float f = 0.7f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// ---------------------------------------------------------------- bags

const std::vector<std::string> kBagShapes = {"pillow", "flat", "round"};

// The three meshes are made on the first call and shared by every bag; a name without a branch
// gets the pillow.
const eng::MeshPtr& BagMesh(const std::string& shape) {
    // Sized to the bag's body (a capsule 0.7 long and 0.14 across, lying along z).
    static const eng::MeshPtr pillow = eng::Meshes::RoundedBox({0.62f, 0.16f, 0.7f}, 0.07f, 4);
    static const eng::MeshPtr flat = eng::Meshes::RoundedBox({0.66f, 0.11f, 0.72f}, 0.04f, 3);
    static const eng::MeshPtr round = [] {
        // A sphere squashed along y: 0.36 * 0.22 is about 0.08, so it is about 0.16 high like the
        // pillow.
        eng::MeshPtr m = eng::Meshes::Sphere(0.36f, 24, 12);
        for (Vector3& v : m->vertices) v.y *= 0.22f;
        // Scaling the vertices leaves the sphere's old normals, which would light the flattened
        // bag as a ball; they are computed anew from the moved vertices.
        m->RecalculateNormals();
        m->MarkChanged();
        return m;
    }();
    if (shape == "flat") return flat;
    if (shape == "round") return round;
    return pillow;
}

eng::Prefab BagModel(const ModelRecipe& recipe) {
    // PaintBagIcon paints with the same size and seed, so the icon and the model get their pattern
    // from the same inputs.
    auto cloth = std::make_shared<PatternMaterial>(recipe, 64, 64, 11, 0.05f);
    const eng::MeshPtr mesh = BagMesh(recipe.shape);
    return [cloth, mesh](Transform* parent) {
        GameObject* root = Node("BagModel", parent);
        Part("Mesh", &root->transform(), mesh, {cloth->get()});
        return root;
    };
}

// ---------------------------------------------------------------- boards

const std::vector<std::string> kBoardShapes = {"classic", "slim", "pro"};

// The board mesh of a shape, made once per shape (the standard and the large board's).
const eng::MeshPtr& CachedBoardMesh(const BoardShape& shape) {
    // The hole radius alone is the key, so two shapes that share it must share every other measure
    // too. The reference returned points into the vector and holds only until a call adds another
    // shape.
    static std::vector<std::pair<float, eng::MeshPtr>> meshes;
    for (const auto& [holeRadius, mesh] : meshes)
        if (holeRadius == shape.holeRadius) return mesh;
    return meshes.emplace_back(shape.holeRadius, BoardMesh(shape)).second;
}

eng::Prefab BoardModel(const ModelRecipe& recipe) {
    auto top = std::make_shared<PatternMaterial>(recipe, 128, 256, 5, 0.35f);
    MaterialPtr frame = Solid(recipe.frame);
    MaterialPtr legs = Solid(Darker(recipe.frame));
    MaterialPtr ring = Solid(recipe.ring, 0.5f);
    const std::string style = recipe.shape;
    return [=](Transform* parent) {
        // The board of the board size cohort, read when the board is built.
        const BoardShape shape = Board::Shape();
        GameObject* root = Node("BoardModel", parent);
        Part("Board", &root->transform(), CachedBoardMesh(shape), {top->get(), style == "slim" ? ring : frame, legs});
        const Vector3 normal = shape.SurfaceNormal();
        // One unit ring serves every board and is scaled to the hole, so its tube grows with it:
        // at a scale of 0.5 the 0.12 tube becomes 0.06.
        static const eng::MeshPtr ringMesh = eng::Meshes::Torus(1.0f, 0.12f, 40, 8);
        GameObject* rim = Part("HoleRing", &root->transform(), ringMesh, {ring}, shape.HoleCenter() + normal * 0.01f, {},
                               Vector3::one() * (shape.catchRadius() + 0.04f));
        // The torus lies flat with its axis along y; this turns the axis to the normal of the
        // sloping top.
        rim->transform().setLocalRotation(eng::Quaternion::FromToRotation(Vector3::up(), normal));
        if (style == "pro") {
            // Rails along both long edges, in the rim's colour.
            const float slope = shape.slopeDegrees();
            const Vector3 mid = (shape.HoleCenter() + Vector3(0, shape.frontHeight, 0)) * 0.5f;
            for (float side : {-1.0f, 1.0f})
                Part("Rail", &root->transform(), UnitBox(), {ring},
                     {side * (shape.width * 0.5f - 0.12f), mid.y + 0.06f, shape.length * 0.47f}, {-slope, 0, 0},
                     {0.18f, 0.08f, shape.length * 0.98f});
        }
        // Takes the same shape value as the mesh, so the board that is seen and the one that is
        // hit agree in size.
        Board::AddBoardPhysics(*root, shape);
        return root;
    };
}

// ---------------------------------------------------------------- characters

const std::vector<std::string> kCharacterShapes = {"slim", "sturdy", "tall"};
// A name added here also needs a branch in AddHat; without one the recipe is accepted and the head
// stays bare. PaintCharacterIcon gives a hat it has no case for the round dome.
const std::vector<std::string> kHats = {"none", "cap", "beanie", "cowboy", "headband", "helmet", "crown"};

struct Build {
    float legLength, torsoHeight, torsoRadius, legRadius;
};
Build BuildOf(const std::string& shape) {
    if (shape == "sturdy") return {4.4f, 4.3f, 1.6f, 0.62f};
    if (shape == "tall") return {5.2f, 4.8f, 1.3f, 0.52f};
    return {4.6f, 4.4f, 1.2f, 0.5f};
}

constexpr float kHeadRadius = 1.35f;

// Positions are relative to the head's centre. The cap and the beanie are a little wider than the
// hair's 2.84, at 2.86 and 2.92, so the hair does not show through at their sides.
void AddHat(Transform& head, const ModelRecipe& r) {
    const MaterialPtr hat = Solid(r.hatColor, 0.3f);
    const std::string& kind = r.hat;
    if (kind == "cap") {
        Part("Cap", &head, UnitSphere(), {hat}, {0, 0.45f, 0}, {}, {2.86f, 1.7f, 2.86f});
        Part("Brim", &head, UnitBox(), {hat}, {0, 0.55f, 1.3f}, {-8, 0, 0}, {2.0f, 0.12f, 1.3f});
    } else if (kind == "beanie") {
        Part("Beanie", &head, UnitSphere(), {hat}, {0, 0.5f, 0}, {}, {2.92f, 2.0f, 2.92f});
        Part("Pom", &head, UnitSphere(), {Solid(Color::white())}, {0, 1.6f, 0}, {}, {0.7f, 0.7f, 0.7f});
    } else if (kind == "cowboy") {
        Part("Crown", &head, UnitCylinder(), {hat}, {0, 1.4f, 0}, {}, {2.2f, 1.2f, 2.2f});
        Part("Brim", &head, UnitCylinder(), {hat}, {0, 0.85f, 0}, {}, {4.6f, 0.12f, 4.6f});
    } else if (kind == "headband") {
        static const eng::MeshPtr band = eng::Meshes::Torus(1.32f, 0.16f, 32, 8);
        Part("Headband", &head, band, {hat}, {0, 0.45f, 0});
    } else if (kind == "helmet") {
        Part("Helmet", &head, UnitSphere(), {hat}, {0, 0.1f, 0}, {}, {3.3f, 3.3f, 3.3f});
        Part("Visor", &head, UnitBox(), {Solid(Color(0.1f, 0.15f, 0.25f), 0.9f)}, {0, 0.05f, 1.45f}, {},
             {1.9f, 0.9f, 0.3f});
    } else if (kind == "crown") {
        Part("Crown", &head, UnitCylinder(), {hat}, {0, 1.35f, 0}, {}, {1.9f, 0.6f, 1.9f});
        for (int i = 0; i < 5; ++i) {
            // Five points 72 degrees apart, the first at the front; the circle of 0.9 keeps them
            // on the rim of the cylinder, whose radius is 0.95.
            const float a = static_cast<float>(i) * 72.0f * eng::Mathf::Deg2Rad;
            Part("Point", &head, UnitSphere(), {hat}, {std::sin(a) * 0.9f, 1.75f, std::cos(a) * 0.9f}, {},
                 {0.3f, 0.3f, 0.3f});
        }
    }
}

GameObject* Trophy(Transform* parent) {
    const MaterialPtr gold = Solid(Color::FromBytes(255, 200, 40), 0.9f);
    GameObject* trophy = Node("Trophy", parent, {0, -0.2f, 0.6f});
    Part("Base", &trophy->transform(), UnitBox(), {Solid(Color::FromBytes(90, 60, 30))}, {0, 0, 0}, {}, {0.9f, 0.35f, 0.9f});
    Part("Stem", &trophy->transform(), UnitCylinder(), {gold}, {0, 0.5f, 0}, {}, {0.25f, 0.7f, 0.25f});
    Part("Cup", &trophy->transform(), UnitSphere(), {gold}, {0, 1.3f, 0}, {}, {1.1f, 1.2f, 1.1f});
    static const eng::MeshPtr handle = eng::Meshes::Torus(0.3f, 0.07f, 16, 6);
    for (float side : {-1.0f, 1.0f})
        Part("Handle", &trophy->transform(), handle, {gold}, {side * 0.6f, 1.35f, 0}, {0, 0, 90});
    trophy->SetActive(false);
    return trophy;
}

// Idle sways; win jumps with both arms up; lose slumps; trophy victory raises the trophy.
std::shared_ptr<const eng::AnimatorController> CharacterController() {
    // One controller is shared by all characters; its tracks name nodes by path and hold rotations
    // and offsets of the figure, not body measures, so they fit each build.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        using eng::AnimatedProperty;
        // A looping clip ends on the values it starts with, so the repeat shows no jump.
        auto idle = std::make_shared<eng::AnimationClip>("Idle", true);
        idle->AddTrack("Figure", AnimatedProperty::Position).Key(0, Vector3{0, 0, 0}).Key(1.2f, Vector3{0, 0.08f, 0}).Key(2.4f, Vector3{0, 0, 0});
        idle->AddTrack("Figure/Torso", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, 0}).Key(1.2f, Vector3{0, 0, 1.5f}).Key(2.4f, Vector3{0, 0, 0});
        // The arms begin at the angles CharacterModel builds them with, so going into this clip
        // from the built pose does not snap them.
        idle->AddTrack("Figure/Torso/ArmL", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, -4}).Key(1.2f, Vector3{-4, 0, -7}).Key(2.4f, Vector3{0, 0, -4});
        idle->AddTrack("Figure/Torso/ArmR", AnimatedProperty::Rotation).Key(0, Vector3{-30, 0, 4}).Key(1.2f, Vector3{-36, 0, 6}).Key(2.4f, Vector3{-30, 0, 4});

        auto win = std::make_shared<eng::AnimationClip>("Win", true);
        win->AddTrack("Figure", AnimatedProperty::Position).Key(0, Vector3{0, 0, 0}).Key(0.35f, Vector3{0, 1.4f, 0}).Key(0.7f, Vector3{0, 0, 0});
        win->AddTrack("Figure/Torso/ArmL", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, -145}).Key(0.35f, Vector3{0, 0, -165}).Key(0.7f, Vector3{0, 0, -145});
        win->AddTrack("Figure/Torso/ArmR", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, 145}).Key(0.35f, Vector3{0, 0, 165}).Key(0.7f, Vector3{0, 0, 145});

        // Plays once and ends in the slump. The head hangs from the torso, so its 22 degrees add
        // to the torso's 18 and it ends bowed by 40.
        auto lose = std::make_shared<eng::AnimationClip>("Lose", false);
        lose->AddTrack("Figure", AnimatedProperty::Position).Key(0, Vector3{0, 0, 0}).Key(0.8f, Vector3{0, -0.25f, 0});
        lose->AddTrack("Figure/Torso", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, 0}).Key(0.8f, Vector3{18, 0, 0});
        lose->AddTrack("Figure/Torso/Head", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, 0}).Key(0.8f, Vector3{22, 0, 0});
        lose->AddTrack("Figure/Torso/ArmL", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, -4}).Key(0.8f, Vector3{-8, 0, -2});
        lose->AddTrack("Figure/Torso/ArmR", AnimatedProperty::Rotation).Key(0, Vector3{-30, 0, 4}).Key(0.8f, Vector3{-8, 0, 2});

        auto trophy = std::make_shared<eng::AnimationClip>("TrophyVictory", true);
        trophy->AddTrack("Figure", AnimatedProperty::Position).Key(0, Vector3{0, 0, 0}).Key(0.4f, Vector3{0, 1.0f, 0}).Key(0.8f, Vector3{0, 0, 0});
        // The right arm stays up because the trophy hangs from that hand; the left one does the
        // pumping.
        trophy->AddTrack("Figure/Torso/ArmR", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, 165}).Key(0.4f, Vector3{0, 0, 172}).Key(0.8f, Vector3{0, 0, 165});
        trophy->AddTrack("Figure/Torso/ArmL", AnimatedProperty::Rotation).Key(0, Vector3{0, 0, -60}).Key(0.4f, Vector3{0, 0, -120}).Key(0.8f, Vector3{0, 0, -60});

        auto c = std::make_shared<eng::AnimatorController>();
        for (const char* trigger : {"Win", "Lose", "TrophyVictory"})
            c->AddParameter(trigger, eng::AnimatorParameterType::Trigger);
        c->AddState("Idle", idle);
        c->AddState("Win", win);
        c->AddState("Lose", lose);
        c->AddState("TrophyVictory", trophy);
        for (const char* state : {"Win", "Lose", "TrophyVictory"}) c->AddAnyStateTransition(state).If(state).Duration(0.15f);
        return c;
    }();
    return controller;
}

eng::Prefab CharacterModel(const ModelRecipe& recipe) {
    auto shirtPattern = std::make_shared<PatternMaterial>(recipe, 64, 64, 3, 0.2f);
    const MaterialPtr pants = Solid(recipe.pants);
    const MaterialPtr skin = Solid(recipe.skin, 0.3f);
    const MaterialPtr hair = Solid(recipe.hair, 0.1f);
    const MaterialPtr shoes = Solid(Color(0.12f, 0.12f, 0.14f));
    const MaterialPtr eyes = Solid(Color(0.05f, 0.05f, 0.07f), 0.8f);
    const Build b = BuildOf(recipe.shape);
    // Made with the first copy of the model, not once a match, and shared by every copy.
    auto body = std::make_shared<eng::MeshPtr>();
    return [=](Transform* parent) {
        static const eng::MeshPtr sleeve = eng::Meshes::Capsule(0.42f, 3.6f, 12, 4);
        // The closure's captures are const, so the mesh is written through the outer pointer,
        // which the closure's copies share.
        if (!*body) *body = eng::Meshes::Capsule(b.torsoRadius, b.torsoHeight, 20, 6);
        const MaterialPtr& shirt = shirtPattern->get();
        GameObject* root = Node("Character", parent);
        auto* character = root->AddComponent<Character>();
        GameObject* figure = Node("Figure", &root->transform());
        Transform& f = figure->transform();
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (b.torsoRadius * 0.45f);
            Part(side < 0 ? "LegL" : "LegR", &f, UnitCylinder(), {pants}, {x, b.legLength * 0.5f, 0}, {},
                 {b.legRadius * 2, b.legLength, b.legRadius * 2});
            Part(side < 0 ? "ShoeL" : "ShoeR", &f, UnitBox(), {shoes}, {x, 0.2f, 0.25f}, {}, {1.0f, 0.4f, 1.5f});
        }
        // The node sits at the hips, so that rotating the torso bends the figure there, as the
        // lose clip does.
        GameObject* torso = Node("Torso", &f, {0, b.legLength, 0});
        Transform& t = torso->transform();
        Part("Body", &t, *body, {shirt}, {0, b.torsoHeight * 0.5f, 0});
        // Three quarters of the head's radius above the torso, so the head sinks into it a little
        // and no neck is needed.
        GameObject* head = Node("Head", &t, {0, b.torsoHeight + kHeadRadius * 0.75f, 0});
        Part("Face", &head->transform(), UnitSphere(), {skin}, {}, {}, Vector3::one() * (kHeadRadius * 2));
        // The helmet is larger than the hair and would cover it, so none is made.
        if (recipe.hat != "helmet")
            Part("Hair", &head->transform(), UnitSphere(), {hair}, {0, 0.35f, -0.12f}, {}, {2.84f, 2.2f, 2.84f});
        for (float side : {-1.0f, 1.0f})
            Part("Eye", &head->transform(), UnitSphere(), {eyes}, {side * 0.45f, 0.15f, kHeadRadius * 0.92f}, {},
                 {0.3f, 0.36f, 0.2f});
        AddHat(head->transform(), recipe);
        // The pivot of an arm: sleeve and hand hang below it, so rotating the arm node swings the
        // arm from the shoulder.
        const float shoulderY = b.torsoHeight - 0.7f, shoulderX = b.torsoRadius + 0.35f;
        for (float side : {-1.0f, 1.0f}) {
            const bool right = side > 0;
            GameObject* arm = Node(right ? "ArmR" : "ArmL", &t, {side * shoulderX, shoulderY, 0},
                                   right ? Vector3{-30, 0, 4} : Vector3{0, 0, -4});
            Part("Sleeve", &arm->transform(), sleeve, {shirt}, {0, -1.7f, 0});
            GameObject* hand = Node("Hand", &arm->transform(), {0, -3.7f, 0});
            Part("Palm", &hand->transform(), UnitSphere(), {skin}, {}, {}, {1.0f, 1.0f, 1.0f});
            if (right) {
                // The bag in hand is drawn larger than the thrown one, so that it reads at a distance.
                GameObject* socket = Node("BagSocket", &hand->transform(), {0, -0.6f, 0.4f}, {70, 0, 0});
                socket->transform().setLocalScale(Vector3::one() * 1.6f);
                character->m_cornBagParent = &socket->transform();
                character->m_trophy = Trophy(&hand->transform());
            }
        }
        auto* animator = root->AddComponent<eng::Animator>();
        animator->setController(CharacterController());
        character->m_animator = animator;
        return root;
    };
}

// ---------------------------------------------------------------- effects

eng::Prefab FxModel(const ModelRecipe& recipe) {
    return [shape = recipe.shape, colors = recipe.colors, count = recipe.count](Transform* parent) {
        return ParticleEffects::Build(shape, colors, count, parent);
    };
}

// ---------------------------------------------------------------- icons

constexpr int kIconSize = 128;

// Paints the pixels of icon inside a shape given by a test, sampled from a pattern texture. Edge pixels
// are covered by the share of their samples inside, so that the icon's outlines stay smooth when scaled.
void Fill(eng::Texture& icon, const eng::Texture* pattern, Color flat,
          const std::function<bool(float x, float y)>& inside, float shade = 1.0f) {
    constexpr int kGrid = 4;  // samples per side of an edge pixel
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Four probes near the pixel's corners settle it when they agree: all in or all out
            // needs no further sampling. A detail small enough to fall between the probes is not
            // drawn.
            const int corners = inside(fx + 0.125f, fy + 0.125f) + inside(fx + 0.875f, fy + 0.125f) +
                                inside(fx + 0.125f, fy + 0.875f) + inside(fx + 0.875f, fy + 0.875f);
            float cover = static_cast<float>(corners) / 4.0f;
            if (corners != 0 && corners != 4) {
                int hits = 0;
                for (int j = 0; j < kGrid; ++j)
                    for (int i = 0; i < kGrid; ++i)
                        hits += inside(fx + (static_cast<float>(i) + 0.5f) / kGrid, fy + (static_cast<float>(j) + 0.5f) / kGrid);
                cover = static_cast<float>(hits) / (kGrid * kGrid);
            }
            if (cover <= 0) continue;
            Color c = flat;
            // Nearest sample without blending: column 127 of a 128-wide icon reads column 127 * 64
            // / 128 = 63 of a 64-wide pattern, its last, so the index stays in range.
            if (pattern)
                c = pattern->GetPixel(x * pattern->width() / icon.width(), y * pattern->height() / icon.height());
            const Color under = icon.GetPixel(x, y);
            Color out = Color::LerpUnclamped(under, Color(c.r * shade, c.g * shade, c.b * shade, 1), cover);
            // The usual rule for painting over: half cover on an empty pixel gives 0.5, on an
            // opaque one 0.5 + 1 * 0.5 = 1, so later layers do not make holes in earlier ones.
            out.a = cover + under.a * (1 - cover);
            icon.SetPixel(x, y, out);
        }
}

bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    // Clamps the point to the rectangle shrunk by r and compares the distance with r. The corner
    // (14, 18) of a bag with r 22 clamps to (36, 40), and 484 + 484 is more than 484, so it is cut
    // off. Each side must be at least 2r long, since std::clamp needs its low bound no higher than
    // its high one.
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

void PaintBagIcon(eng::Texture& icon, const ModelRecipe& r) {
    eng::TexturePtr pattern = Patterns::Paint(r.pattern, r.colors, 64, 64, 11);
    // The side is 98, so a corner of 46, near the half of 49, turns the square almost into a
    // circle.
    const float corner = r.shape == "round" ? 46.0f : (r.shape == "flat" ? 10.0f : 22.0f);
    // A dark copy moved 6 right and 6 down goes first; the bag painted over it leaves a shadow
    // along two sides.
    Fill(icon, nullptr, Color(0, 0, 0), [&](float x, float y) { return InRoundedRect(x, y, 20, 12, 118, 110, corner); }, 0.25f);
    Fill(icon, pattern.get(), Main(r), [&](float x, float y) { return InRoundedRect(x, y, 14, 18, 112, 116, corner); });
}

void PaintBoardIcon(eng::Texture& icon, const ModelRecipe& r) {
    eng::TexturePtr pattern = Patterns::Paint(r.pattern, r.colors, 64, 128, 5);
    // The board seen from the thrower: a trapezoid narrowing towards the back, on its frame.
    auto trapezoid = [](float inset) {
        return [inset](float x, float y) {
            // t runs from 0 at the front edge, y 8, to 1 at the back, y 120, while the half width
            // shrinks from 44 to 30.
            const float t = (y - 8) / 112.0f, half = 44.0f - 14.0f * t - inset;
            return t >= 0 && t <= 1 && std::fabs(x - 64) <= half;
        };
    };
    Fill(icon, nullptr, r.frame, trapezoid(0));
    // The inset narrows the top by 5 on each side and leaves the ends alone, so the frame shows
    // along the long edges.
    Fill(icon, pattern.get(), Main(r), trapezoid(5));
    eng::Textures::DrawDisc(icon, {64, 92}, 12, r.ring);
    eng::Textures::DrawDisc(icon, {64, 92}, 9, Color(0.05f, 0.05f, 0.05f));
}

void PaintCharacterIcon(eng::Texture& icon, const ModelRecipe& r) {
    eng::TexturePtr pattern = Patterns::Paint(r.pattern, r.colors, 32, 32, 3);
    // Turns the build into half the body's width: 26.4 pixels for slim, 35.2 for sturdy.
    const float width = BuildOf(r.shape).torsoRadius * 22.0f;
    Fill(icon, pattern.get(), Main(r), [&](float x, float y) { return InRoundedRect(x, y, 64 - width, 0, 64 + width, 62, 20); });
    eng::Textures::DrawDisc(icon, {64, 84}, 30, r.skin);
    // Hair appears with no hat or with a headband, and is painted first because the band lies
    // across it.
    if (r.hat == "none" || r.hat == "headband") {
        Fill(icon, nullptr, r.hair, [](float x, float y) {
            return y > 96 && (x - 64) * (x - 64) + (y - 86) * (y - 86) <= 32 * 32;
        });
    }
    if (r.hat != "none") {
        Fill(icon, nullptr, r.hatColor, [&](float x, float y) {
            if (r.hat == "headband") return y > 94 && y < 102 && std::fabs(x - 64) < 30;
            if (r.hat == "cowboy") return (y > 104 && y < 110 && std::fabs(x - 64) < 50) || (y >= 110 && y < 126 && std::fabs(x - 64) < 24);
            // Cap, beanie, helmet and crown share this dome, so in the icon they are told apart by
            // colour alone.
            return y > 98 && (x - 64) * (x - 64) + (y - 90) * (y - 90) <= 33 * 33;
        });
    }
    eng::Textures::DrawDisc(icon, {53, 84}, 3.5f, Color(0.05f, 0.05f, 0.07f));
    eng::Textures::DrawDisc(icon, {75, 84}, 3.5f, Color(0.05f, 0.05f, 0.07f));
}

void PaintFxIcon(eng::Texture& icon, const ModelRecipe& r) {
    const std::vector<Color> colors = r.colors.empty() ? std::vector<Color>{Color::white()} : r.colors;
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        const float a = static_cast<float>(i) / rays * 2.0f * eng::Mathf::PI;
        const Color c = colors[static_cast<size_t>(i) % colors.size()];
        for (int k = 1; k <= 3; ++k) {
            // Odd rays start 4 further out, at 20, 36 and 52 instead of 16, 32 and 48, so
            // neighbouring dots are staggered.
            const float d = 16.0f * static_cast<float>(k) + 4.0f * static_cast<float>(i % 2);
            const eng::Vector2 at{64 + std::cos(a) * d, 64 + std::sin(a) * d};
            if (r.shape == "stars")
                eng::Textures::DrawStar(icon, at, 9.0f - static_cast<float>(k), c);
            else
                eng::Textures::DrawDisc(icon, at, 8.0f - 1.5f * static_cast<float>(k), c);
        }
    }
    eng::Textures::DrawDisc(icon, {64, 64}, 10, colors[0]);
}

// What a recipe of the type reads beyond its shape and colours.
void ReadNoMore(ContentObject&, const ContentNode&, ModelRecipe&) {}
void ReadBoard(ContentObject& o, const ContentNode& node, ModelRecipe& r) {
    r.frame = ReadColor(Required(o, node, "frame"));
    r.ring = ReadColor(Required(o, node, "ring"));
}
void ReadCharacter(ContentObject& o, const ContentNode& node, ModelRecipe& r) {
    r.pants = ReadColor(Required(o, node, "pants"));
    r.skin = ReadColor(Required(o, node, "skin"));
    r.hair = ReadColor(Required(o, node, "hair"));
    if (o.Has("hat")) r.hat = ReadName(o.Field("hat"), kHats);
    // Recipe fills the colours before it calls this, so the shirt's first colour can stand in for
    // a missing hat colour.
    r.hatColor = o.Has("hatColor") ? ReadColor(o.Field("hatColor")) : r.colors[0];
}
void ReadFx(ContentObject& o, const ContentNode&, ModelRecipe& r) {
    o.Read("count", r.count);
    // Every particle is an object of its own, built each time the effect plays.
    if (r.count < 1 || r.count > 500) o.Field("count").Fail("a number of particles from 1 to 500");
}

// A line per item type, in the order of the types: the shapes its recipes name, whether a pattern
// is painted in its colours, what else its recipes read, its model and its icon.
struct ItemKind {
    // A function rather than the list itself, because the effects' names come from
    // ParticleEffects::Shapes, which is one.
    const std::vector<std::string>& (*shapes)();
    // When false, a pattern field is not read and one colour is enough.
    bool patterned;
    void (*read)(ContentObject& o, const ContentNode& node, ModelRecipe& r);
    eng::Prefab (*model)(const ModelRecipe& recipe);
    void (*paintIcon)(eng::Texture& icon, const ModelRecipe& r);
};
// Kind indexes this by the enum value, so the lines must keep the enum's order; the assertion
// below checks how many there are, not their order.
const ItemKind kKinds[] = {
    {[]() -> const std::vector<std::string>& { return kBagShapes; }, true, ReadNoMore, BagModel, PaintBagIcon},
    {[]() -> const std::vector<std::string>& { return kBoardShapes; }, true, ReadBoard, BoardModel, PaintBoardIcon},
    {[]() -> const std::vector<std::string>& { return kCharacterShapes; }, true, ReadCharacter, CharacterModel,
     PaintCharacterIcon},
    {ParticleEffects::Shapes, false, ReadFx, FxModel, PaintFxIcon},
};
static_assert(std::size(kKinds) == kItemTypeCount, "a line per item type of app/ItemTypes.h");

// The line of a type; the bags' for a value outside the types.
const ItemKind& Kind(UnlockableContentType type) {
    const auto i = static_cast<size_t>(type);
    return kKinds[i < kItemTypeCount ? i : 0];
}

}  // namespace

const std::vector<std::string>& Shapes(UnlockableContentType type) { return Kind(type).shapes(); }

ModelRecipe Recipe(UnlockableContentType type, const ContentNode& node) {
    const ItemKind& kind = Kind(type);
    ModelRecipe r;
    ContentObject o(node);
    r.shape = ReadName(Required(o, node, "shape"), kind.shapes());
    // Read before the colours, because the pattern decides how many are needed. Without the field
    // the recipe keeps its default pattern, which is counted the same way.
    if (kind.patterned && o.Has("pattern")) r.pattern = ReadName(o.Field("pattern"), Patterns::Names());
    ContentNode colors = Required(o, node, "colors");
    r.colors = ReadColors(colors);
    const size_t needed = kind.patterned ? Patterns::ColorCount(r.pattern) : 1;
    // A pattern that needs three colours and gets two fails here, before anything is painted;
    // extra colours are allowed.
    if (r.colors.size() < needed)
        colors.Fail("an array of at least " + std::to_string(needed) + " colours for the pattern \"" + r.pattern + "\"");
    kind.read(o, node, r);
    o.Finish();
    return r;
}

eng::Prefab Model(UnlockableContentType type, const ModelRecipe& recipe) { return Kind(type).model(recipe); }

eng::TexturePtr Icon(UnlockableContentType type, const ModelRecipe& recipe) {
    // The painter keeps its own copy of the recipe, so it does not depend on the caller's recipe
    // when the texture calls it.
    return std::make_shared<eng::Texture>(kIconSize, kIconSize, [paint = Kind(type).paintIcon, recipe](eng::Texture& icon) {
        paint(icon, recipe);
    });
}

}  // namespace Zolvar::ItemModels
