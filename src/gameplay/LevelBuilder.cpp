/*
 * Turns a LevelData record into a live object tree. Build lays the pitch first, because the
 * stadium decal, the cameras and the hole marker take their places from it, then adds the
 * environment, the cameras and one level component chosen by the record's type, and finally fills
 * in the fields common to all types. Scenery goes through PlaceProps, which picks a spot for each
 * prop and hands the placed node to a builder looked up by name in kProps. One PropRandom, started
 * from the level's seed, runs through all prop sets in turn, so the order and number of draws
 * decide what the scenery looks like. The two template functions wrap the same building code
 * around a copy of their data.
 */
#include "gameplay/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "app/GameConfig.h"
#include "engine/core/FrameWork.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Textures.h"
#include "engine/render/VirtualCamera.h"
#include "gameplay/BagCamera.h"
#include "gameplay/Board.h"
#include "gameplay/BonusField.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/Cornbag.h"
#include "gameplay/CornbagTemplates.h"
#include "gameplay/DistanceScoreLevel.h"
#include "gameplay/MoneyBonusLevel.h"
#include "gameplay/NamedTable.h"
#include "gameplay/Patterns.h"
#include "gameplay/SceneParts.h"
#include "gameplay/TournamentLevel.h"

namespace Zolvar::LevelBuilder {

using eng::Color;
using eng::GameObject;
using eng::MaterialPtr;
using eng::Transform;
using eng::Vector3;
using namespace SceneParts;

namespace {

// The field's middle, between the thrower and the board; props keep off the lane around it.
constexpr float kFieldCenterZ = 18.0f;
// These bounds steer scattered props through OffTheLane; rows and sides stand exactly where their
// range puts them, even inside the lane.
constexpr float kLaneHalfWidth = 10.0f;
constexpr float kLaneBack = -14.0f, kLaneFront = 45.0f;

// Where the characters stand: beside the board, facing the thrower and turned a little inwards, drawn
// smaller than life so that the board stays the centre of the picture.
const Vector3 kPlayerSpot{-5.0f, 0, 19.0f};
const Vector3 kOpponentSpot{5.0f, 0, 19.0f};
// Taken from 180 for the player and added to it for the opponent. A yaw of 165 at x -5 faces the
// thrower (-z) and leans towards +x; 195 at x 5 mirrors it.
constexpr float kCharacterYaw = 15.0f;
constexpr float kCharacterScale = 0.62f;

// Props never draw from the game's random source, so a level always looks the same.
struct PropRandom {
    // Each draw depends on the one before, so one more or one fewer draw anywhere changes every
    // later prop of the environment.
    uint32_t state;
    // Steps a 32-bit linear congruential generator, whose unsigned overflow is well defined, and
    // drops the low 8 bits. The 24 bits left fit a float exactly, so the result is at least 0 and
    // always below 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    // Scales one draw: Range(20, 34) with a draw of 0.5 gives 27.
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// What a builder gets besides its transform: the materials of its set, shared by the set's props,
// and the generator shared by the whole environment.
struct PropContext {
    std::vector<MaterialPtr> solid;  // one per colour of the set
    MaterialPtr striped;             // the first two colours in stripes
    bool dark;
    PropRandom& rnd;
    // An index past the end gives the last colour, so a builder may ask for more colours than the
    // set has: with two colours, c[3] is solid[1]. The list must not be empty, or size() - 1 wraps
    // around; PlaceProps sees to that.
    const MaterialPtr& operator[](size_t i) const { return solid[std::min(i, solid.size() - 1)]; }
};

using PropBuilder = void (*)(Transform& at, const PropContext& c);

// One material made at first use and shared by the props that ask for it, so changing it for one
// would change it for the others.
const MaterialPtr& Black() {
    static const MaterialPtr m = Solid(Color(0.08f, 0.08f, 0.09f));
    return m;
}

// Parts are placed by their centres in the prop's own space, with the ground at y 0: a trunk 10
// high centred at 5 stands on it. The other builders follow the same convention.
void Tree(Transform& at, const PropContext& c) {
    Part("Trunk", &at, UnitCylinder(), {c[0]}, {0, 5, 0}, {}, {1.6f, 10, 1.6f});
    Part("Crown", &at, UnitSphere(), {c[1]}, {0, 14, 0}, {}, {11, 10, 11});
    Part("Crown", &at, UnitSphere(), {c[1]}, {2, 17, 1}, {}, {8, 7, 8});
}
void Pine(Transform& at, const PropContext& c) {
    Part("Trunk", &at, UnitCylinder(), {c[0]}, {0, 2, 0}, {}, {1.4f, 4, 1.4f});
    // Each tier is width, height and centre height. Neighbours overlap so that no gap shows: the
    // first reaches from 3 to 9, the second from 7.5 to 12.5.
    const float tiers[][3] = {{10, 6, 6}, {7.5f, 5, 10}, {5, 4.5f, 14}, {2.5f, 3, 17}};
    for (const auto& t : tiers) Part("Needles", &at, UnitSphere(), {c[1]}, {0, t[2], 0}, {}, {t[0], t[1], t[0]});
}
// The trunk is a chain of five segments, each leaning 6 degrees more and shifted further sideways.
// Segments are 4.2 long but rise by 4, which hides the joints. After the loop p is the top, at x
// 4.5 and y 20, and the leaves fan out from there 60 degrees apart.
void Palm(Transform& at, const PropContext& c) {
    Vector3 p{0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        Part("Trunk", &at, UnitCylinder(), {c[0]}, p + Vector3{0, 2, 0}, {0, 0, -6.0f * static_cast<float>(i)},
             {1.3f, 4.2f, 1.3f});
        p += Vector3{0.45f * static_cast<float>(i), 4, 0};
    }
    for (int i = 0; i < 6; ++i)
        Part("Leaf", &at, UnitBox(), {c[1]}, p + Vector3{0, 0.5f, 0}, {20, 60.0f * static_cast<float>(i), 0},
             {1.8f, 0.3f, 9});
}
void Bush(Transform& at, const PropContext& c) {
    Part("Leaves", &at, UnitSphere(), {c[0]}, {0, 1.4f, 0}, {}, {4, 3.2f, 4});
    Part("Leaves", &at, UnitSphere(), {c[0]}, {1.8f, 1.2f, 0.6f}, {}, {3, 2.6f, 3});
}
// Draws one value for the turn, on top of those PlaceProps draws for a natural kind.
void Rock(Transform& at, const PropContext& c) {
    Part("Rock", &at, UnitSphere(), {c[0]}, {0, 0.6f, 0}, {0, c.rnd.Range(0, 180), 12}, {3.5f, 2, 3});
}
void Fence(Transform& at, const PropContext& c) {
    for (float x : {-4.0f, 4.0f}) Part("Post", &at, UnitBox(), {c[0]}, {x, 2, 0}, {}, {0.5f, 4, 0.5f});
    for (float y : {1.5f, 3.2f}) Part("Rail", &at, UnitBox(), {c[0]}, {0, y, 0}, {}, {8.2f, 0.5f, 0.25f});
}
void Bench(Transform& at, const PropContext& c) {
    Part("Seat", &at, UnitBox(), {c[0]}, {0, 1.8f, 0}, {}, {6, 0.4f, 1.8f});
    Part("Back", &at, UnitBox(), {c[0]}, {0, 2.9f, -0.8f}, {-10, 0, 0}, {6, 1.6f, 0.3f});
    for (float x : {-2.6f, 2.6f}) Part("Leg", &at, UnitBox(), {c[1]}, {x, 0.9f, 0}, {}, {0.3f, 1.8f, 1.6f});
}
void Cooler(Transform& at, const PropContext& c) {
    Part("Body", &at, UnitBox(), {c[0]}, {0, 0.8f, 0}, {}, {2.6f, 1.6f, 1.6f});
    Part("Lid", &at, UnitBox(), {c[1]}, {0, 1.75f, 0}, {}, {2.7f, 0.35f, 1.7f});
}
void Umbrella(Transform& at, const PropContext& c) {
    Part("Pole", &at, UnitCylinder(), {c[1]}, {0, 4, 0}, {}, {0.25f, 8, 0.25f});
    Part("Canopy", &at, UnitSphere(), {c.striped}, {0, 8, 0}, {}, {9, 2, 9});
}
// The canvas is a square beam turned 45 degrees and centred on the ground, so its upper half forms
// the tent, with a ridge at about 4.95, and its lower half is buried. The door pokes just past the
// end face at z 5, where it would otherwise be hidden or flicker.
void Tent(Transform& at, const PropContext& c) {
    Part("Canvas", &at, UnitBox(), {c.striped}, {0, 0, 0}, {0, 0, 45}, {7, 7, 10});
    Part("Door", &at, UnitBox(), {Black()}, {0, 1.5f, 5.02f}, {}, {1.6f, 3, 0.1f});
}
// On a dark level the lamp head gets a glowing material made from its colour instead of the plain
// shared one.
void Lamp(Transform& at, const PropContext& c) {
    Part("Pole", &at, UnitCylinder(), {c[0]}, {0, 7, 0}, {}, {0.4f, 14, 0.4f});
    Part("Light", &at, UnitSphere(), {c.dark ? Glow(c[1]->color) : c[1]}, {0, 14.5f, 0}, {}, {1.6f, 1.6f, 1.6f});
}
void HayBale(Transform& at, const PropContext& c) {
    Part("Hay", &at, UnitCylinder(), {c[0]}, {0, 2, 0}, {0, 0, 90}, {4, 5, 4});
}
void Barn(Transform& at, const PropContext& c) {
    Part("Walls", &at, UnitBox(), {c[0]}, {0, 7, 0}, {}, {24, 14, 18});
    // As with the tent, a square beam turned 45 degrees: half its diagonal is about 9, so the
    // ridge stands at about 23, and the 18.6 length overhangs the walls by 0.3 at each end.
    Part("Roof", &at, UnitBox(), {c[1]}, {0, 14, 0}, {0, 0, 45}, {12.7f, 12.7f, 18.6f});
    Part("Door", &at, UnitBox(), {c[1]}, {0, 4.5f, 9.05f}, {}, {6, 9, 0.2f});
}
void Cactus(Transform& at, const PropContext& c) {
    Part("Stem", &at, UnitCylinder(), {c[0]}, {0, 4.5f, 0}, {}, {1.8f, 9, 1.8f});
    for (float side : {-1.0f, 1.0f}) {
        // The arms sit at different heights. Each is a sideways stub with an upright piece
        // starting at its outer end, from just below y to about y + 3.1.
        const float y = side > 0 ? 4.5f : 3.2f;
        Part("Arm", &at, UnitCylinder(), {c[0]}, {side * 1.5f, y, 0}, {0, 0, 90}, {1.1f, 2.2f, 1.1f});
        Part("Arm", &at, UnitCylinder(), {c[0]}, {side * 2.5f, y + 1.5f, 0}, {}, {1.1f, 3.2f, 1.1f});
    }
}
void Snowman(Transform& at, const PropContext& c) {
    // Diameter and centre height of each ball. They overlap, and the lowest sinks 0.2 into the
    // ground.
    const float balls[][2] = {{5, 2.3f}, {3.8f, 6}, {2.8f, 9}};
    for (const auto& b : balls) Part("Snow", &at, UnitSphere(), {c[0]}, {0, b[1], 0}, {}, {b[0], b[0], b[0]});
    Part("Nose", &at, UnitBox(), {Solid(Color::FromBytes(255, 140, 0))}, {0, 9, 1.6f}, {}, {0.3f, 0.3f, 1.2f});
    Part("Scarf", &at, UnitCylinder(), {c[1]}, {0, 7.6f, 0}, {}, {3.2f, 0.6f, 3.2f});
    Part("Hat", &at, UnitCylinder(), {Black()}, {0, 10.9f, 0}, {}, {2, 1.6f, 2});
}
void Car(Transform& at, const PropContext& c) {
    Part("Body", &at, UnitBox(), {c[0]}, {0, 2.2f, 0}, {}, {7.5f, 2.6f, 15});
    Part("Cabin", &at, UnitBox(), {c[1]}, {0, 4.6f, -1}, {}, {6.6f, 2.4f, 8});
    // Turned 90 degrees about z so that the axle lies across the car; a diameter of 2.6 at height
    // 1.3 just touches the ground.
    for (float x : {-3.5f, 3.5f})
        for (float z : {-4.6f, 4.6f}) Part("Wheel", &at, UnitCylinder(), {Black()}, {x, 1.3f, z}, {0, 0, 90}, {2.6f, 1, 2.6f});
}
void Building(Transform& at, const PropContext& c) {
    // Three draws in a fixed sequence: width, height, depth. Reordering them would reshape each
    // building of a level.
    const float w = c.rnd.Range(20, 34), h = c.rnd.Range(30, 90), d = c.rnd.Range(20, 30);
    auto windows = Textured(eng::Textures::Checks(32, 32, c[0]->color, c.dark ? c[1]->color : Color::Lerp(c[0]->color, Color::black(), 0.2f), 4));
    // Repeats the pattern once per 6 units, so windows keep their size whatever the tower's: a
    // tower 30 wide and 60 high shows 5 by 10 repeats. As the size differs, each building has a
    // material of its own.
    windows->textureScale = {w / 6.0f, h / 6.0f};
    if (c.dark) windows->emission = c[1]->color * 0.35f;
    Part("Tower", &at, UnitBox(), {windows}, {0, h * 0.5f, 0}, {}, {w, h, d});
}
// Each step is a block reaching down to the ground, 1.5 higher and 3 further back than the last:
// step 2 is 4.5 high at z -6. Its eight fans sit 1.1 above its top, each drawing a hue and a
// sideways shift.
void Bleachers(Transform& at, const PropContext& c) {
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        Part("Step", &at, UnitBox(), {i % 2 ? c[1] : c[0]}, {0, 0.75f * (fi + 1), -3 * fi}, {}, {30, 1.5f * (fi + 1), 3});
        for (int k = 0; k < 8; ++k)
            Part("Fan", &at, UnitSphere(), {Solid(Color::HSVToRGB(c.rnd.Next(), 0.6f, 0.85f))},
                 {-13 + 3.6f * static_cast<float>(k) + c.rnd.Range(-0.6f, 0.6f), 1.5f * (fi + 1) + 1.1f, -3 * fi}, {},
                 {1.6f, 2.2f, 1.6f});
    }
}
// Placed by a row: the sea starts at the row's line and reaches away from the field.
void Water(Transform& at, const PropContext& c) {
    // The plane is 160 deep and centred 80 behind the prop, so its near edge lies on the prop's
    // line. The row's yaw of 180 turns local -z into world +z, away from the thrower. The 0.03
    // lift keeps it clear of the ground mesh at y 0, with which it would flicker.
    Part("Sea", &at, UnitPlane(), {Solid(c[0]->color, 0.9f)}, {0, 0.03f, -80}, {}, {400, 1, 160});
}
void Campfire(Transform& at, const PropContext& c) {
    for (int i = 0; i < 8; ++i) {
        // Eight stones at 45 degree steps on a ring of radius 1.6.
        const float a = static_cast<float>(i) * 45.0f * eng::Mathf::Deg2Rad;
        Part("Stone", &at, UnitSphere(), {c[0]}, {std::sin(a) * 1.6f, 0.3f, std::cos(a) * 1.6f}, {}, {0.9f, 0.6f, 0.9f});
    }
    for (float yaw : {30.0f, -30.0f}) Part("Log", &at, UnitBox(), {c[1]}, {0, 0.4f, 0}, {0, yaw, 0}, {0.5f, 0.5f, 2.6f});
    Part("Flame", &at, UnitSphere(), {Glow(Color::FromBytes(255, 150, 40))}, {0, 1.1f, 0}, {}, {1.4f, 2.0f, 1.4f});
}
void Wall(Transform& at, const PropContext& c) {
    Part("Wall", &at, UnitBox(), {c[0]}, {0, 1.5f, 0}, {}, {8.2f, 3, 1});
}
void StringLights(Transform& at, const PropContext& c) {
    Part("Post", &at, UnitCylinder(), {Black()}, {0, 6, 0}, {}, {0.3f, 12, 0.3f});
    for (int i = 0; i < 4; ++i) {
        // The four bulbs ask for colours 0 to 3; a set with fewer repeats its last one.
        const MaterialPtr bulb = c.dark ? Glow(c[static_cast<size_t>(i)]->color) : c[static_cast<size_t>(i)];
        Part("Bulb", &at, UnitSphere(), {bulb}, {1.5f + 2.0f * static_cast<float>(i), 11.5f - 0.3f * static_cast<float>(i % 2), 0},
             {}, {0.6f, 0.8f, 0.6f});
    }
}

// A builder receives a node that is already placed, turned and scaled, and adds its parts as
// children.
struct PropKind {
    const char* name;
    PropBuilder build;
    bool natural;  // varies in size and turns at random
};
// PropKinds gives these names to the level reader as the accepted kinds, so a new builder becomes
// usable in content once it is listed here. The first entry is also KindOf's fallback, so keep a
// plain prop there.
const PropKind kProps[] = {
    {"tree", Tree, true},       {"pine", Pine, true},         {"palm", Palm, true},       {"bush", Bush, true},
    {"rock", Rock, true},       {"fence", Fence, false},      {"bench", Bench, false},    {"cooler", Cooler, false},
    {"umbrella", Umbrella, false}, {"tent", Tent, false},     {"lamp", Lamp, false},      {"haybale", HayBale, true},
    {"barn", Barn, false},      {"cactus", Cactus, true},     {"snowman", Snowman, false}, {"car", Car, false},
    {"building", Building, false}, {"bleachers", Bleachers, false}, {"water", Water, false},
    {"campfire", Campfire, false}, {"wall", Wall, false},     {"stringlights", StringLights, false},
};

// An unknown name gives a tree. ReadProp has already refused such names in content, so this
// matters for records made in other ways.
const PropKind& KindOf(const std::string& name) {
    const PropKind* kind = FindByName(kProps, name);
    return kind ? *kind : kProps[0];
}

// Facing the middle of the field (local +z towards it).
float YawTowardsField(float x, float z) { return std::atan2(-x, kFieldCenterZ - z) * eng::Mathf::Rad2Deg; }

// Behind the cameras nothing is seen; the lane from the thrower past the board stays clear.
bool OffTheLane(float x, float z) { return z >= kLaneBack && (z > kLaneFront || std::fabs(x) >= kLaneHalfWidth); }

// Places one set. The layout decides what range means: distance and half width for a row, sideways
// distance and length for sides, nearest and farthest radius for a scatter. Draws come from the
// shared generator, so changing one set can move the props of the sets after it.
void PlaceProps(Transform& parent, const PropSet& set, bool dark, PropRandom& rnd) {
    PropContext context{{}, nullptr, dark, rnd};
    for (const Color& color : set.colors) context.solid.push_back(Solid(color));
    // Keeps the context's list from being empty, which its index operator depends on.
    if (context.solid.empty()) context.solid.push_back(Solid(Color::gray()));
    // With a single colour both stripes come out the same, since index 1 falls back to it.
    context.striped = Textured(eng::Textures::Stripes(32, 32, {context[0]->color, context[1]->color}, 4, true));
    const PropKind& kind = KindOf(set.kind);
    for (int i = 0; i < set.count; ++i) {
        float x = 0, z = 0, yaw = 0;
        if (set.layout == "row") {
            // Spreads the row evenly from end to end: five props with range (60, 40) stand at x
            // -40, -20, 0, 20 and 40 on z 60. A lone prop gets the middle, which also avoids
            // dividing by zero.
            const float t = set.count > 1 ? static_cast<float>(i) / static_cast<float>(set.count - 1) : 0.5f;
            x = -set.range.y + 2 * set.range.y * t;
            z = set.range.x;
            yaw = 180;
        } else if (set.layout == "sides") {
            // Props alternate left and right, so each pair shares a z. Rounding up gives an odd
            // count its last place on the left: five props make three places a side, at 0, half
            // and the full range.y.
            const int perSide = (set.count + 1) / 2;
            const float t = perSide > 1 ? static_cast<float>(i / 2) / static_cast<float>(perSide - 1) : 0.5f;
            x = (i % 2 ? 1.0f : -1.0f) * set.range.x;
            z = set.range.y * t;
            yaw = x > 0 ? -90.0f : 90.0f;
        } else {
            // Any other layout scatters in a ring around the field's middle, trying again while
            // the spot is in the lane or behind the cameras. After 24 tries the last spot is kept,
            // so the loop ends even if no spot fits. The number of tries affects the draws left
            // for later props.
            for (int attempt = 0; attempt < 24; ++attempt) {
                const float a = rnd.Range(0, 2 * eng::Mathf::PI), r = rnd.Range(set.range.x, set.range.y);
                x = std::sin(a) * r;
                z = kFieldCenterZ + std::cos(a) * r;
                if (OffTheLane(x, z)) break;
            }
            yaw = YawTowardsField(x, z);
        }
        float scale = set.scale;
        // Made things such as fences keep the exact size and direction of their layout, and take
        // no draws here.
        if (kind.natural) {
            scale *= rnd.Range(0.85f, 1.2f);
            yaw += rnd.Range(-40, 40);
        }
        GameObject* prop = Node(set.kind, &parent, {x, 0, z}, {0, yaw, 0});
        prop->transform().setLocalScale(Vector3::one() * scale);
        kind.build(prop->transform(), context);
    }
}

// Shared by Build and EnvironmentTemplate, so a replaced environment comes out as a level's own
// would. It adds to root and removes nothing: an Environment already there stays until the caller
// destroys it.
GameObject* BuildEnvironment(Transform* root, const EnvironmentData& env, uint32_t seed) {
    const eng::FrameWork::Scope work("scenery build");
    GameObject* environment = Node("Environment", root);
    environment->setTag(kEnvironmentTag);
    auto* settings = environment->AddComponent<eng::RenderSettings>();
    env.sky.ApplyTo(*settings);
    settings->fog = true;
    settings->fogColor = env.fogColor;
    settings->ambientLight = env.ambient;

    GameObject* sun = Node("Sun", &environment->transform(), {0, 30, 0}, {env.lightAngles.x, env.lightAngles.y, 0});
    auto* light = sun->AddComponent<eng::Light>();
    light->color = env.lightColor;
    light->intensity = env.lightIntensity;
    light->shadowDistance = 60.0f;

    auto ground = Textured(Patterns::PaintWhenRead(env.groundPattern, env.groundColors, 128, 128, seed));
    // The ground is 400 wide, so one repeat of the pattern covers 10 by 10.
    ground->textureScale = {40, 40};
    ground->smoothness = 0.05f;
    GameObject* groundMesh = Part("GroundMesh", &environment->transform(), UnitPlane(), {ground}, {0, 0, 20}, {}, {400, 1, 400});
    groundMesh->GetComponent<eng::MeshRenderer>()->castShadows = false;

    // Props are only ever seen: they touch nothing and draw from no random source the game shares, so a
    // run that draws nothing leaves them out.
    GameObject* props = Node("Props", &environment->transform());
    // Returns after the empty Props node is made, so the object tree has the same top level with
    // or without a renderer.
    if (!eng::Renderer::Current()) return environment;
    // The multiplication wraps and spreads neighbouring seeds far apart, so levels 1 and 2 don't
    // start on similar numbers.
    PropRandom rnd{seed * 2654435761u + 17u};
    for (const PropSet& set : env.props) PlaceProps(props->transform(), set, env.dark(), rnd);
    // Comes after the last set, when each prop has its parts and its final place.
    eng::StaticBatching::Combine(*props);
    return environment;
}

// A mesh of boxes, one sub-mesh each, so that each part takes its own material slot.
eng::MeshPtr Pieces(const std::vector<std::pair<Vector3, Vector3>>& boxes) {
    // The order of the boxes is the order of the sub-meshes, so the material list given to Part
    // must follow it.
    auto mesh = std::make_shared<eng::Mesh>();
    for (const auto& [center, size] : boxes)
        mesh->Append(*UnitBox(), eng::Matrix4x4::TRS(center, eng::Quaternion::identity(), size), true);
    mesh->MarkChanged();
    return mesh;
}

// Build finds these nodes again by name for the tournament, which dresses them by material slot;
// renaming a node or reordering its boxes breaks that link.
void BuildStadium(Transform& root, const Board::Pitch& pitch) {
    GameObject* stadium = Node("Stadium", &root);
    // Makes a new material per call, so each banner's cloth can be changed without touching the
    // other. The metal is shared.
    auto white = [] { return Solid(Color::white(), 0.1f); };
    const MaterialPtr metal = Solid(Color::FromBytes(170, 175, 185), 0.6f);
    // Left: frame and cloth; right: pole, frame and cloth.
    Part("LeftBanner", &stadium->transform(), Pieces({{{0, 7, 0}, {11, 9, 0.4f}}, {{0, 7, 0.25f}, {10, 8, 0.1f}}}),
         {metal, white()}, {-9.5f, 0, 34}, {0, 195, 0});
    Part("RightBanner", &stadium->transform(),
         Pieces({{{-5.8f, 6, 0}, {0.6f, 12, 0.6f}}, {{0, 7, 0}, {11, 9, 0.4f}}, {{0, 7, 0.25f}, {10, 8, 0.1f}}}),
         {metal, metal, white()}, {9.5f, 0, 34}, {0, 165, 0});
    // Three blocks of heights 4, 6 and 3, each centred at half its height. The half turn puts the
    // first block, at local x -5, on the +x side of the level.
    Part("Podium", &stadium->transform(),
         Pieces({{{-5, 2, 0}, {5, 4, 5}}, {{0, 3, 0}, {5, 6, 5}}, {{5, 1.5f, 0}, {5, 3, 5}}}),
         {Solid(Color(0.9f, 0.9f, 0.9f)), Solid(Color(0.7f, 0.7f, 0.7f)), Solid(Color(0.5f, 0.5f, 0.5f))},
         {0, 0, 52}, {0, 180, 0});

    // The decal sits on the board's slope a quarter of the way up, and moves with the rig.
    const BoardShape s = Board::Shape();
    // A quarter of the board's length is split into rise and run along the slope. With a length of
    // 4 and a slope of 10 degrees, that is 0.17 up and 0.98 back; the extra 0.02 keeps the decal
    // from flickering against the surface. The mesh parent's local position counts as rig space,
    // so it has to stay a direct child of the rig.
    const float slope = s.slopeDegrees(), along = s.length * 0.25f;
    const Vector3 onBoard = pitch.meshParent->localPosition() +
                            Vector3{0, s.frontHeight + along * std::sin(slope * eng::Mathf::Deg2Rad) + 0.02f,
                                    along * std::cos(slope * eng::Mathf::Deg2Rad)};
    auto emblem = std::make_shared<eng::Texture>(64, 64, Color::clear());
    eng::Textures::DrawStar(*emblem, {32, 32}, 26, Color::FromBytes(255, 215, 0, 200));
    auto decal = Textured(emblem);
    // Without blending, the clear texels around the star would cover the board.
    decal->blend = eng::BlendMode::Transparent;
    Part("BoardSprite", pitch.rig, UnitPlane(), {decal}, onBoard, {-slope, 0, 0}, {2.6f, 1, 2.6f})
        ->GetComponent<eng::MeshRenderer>()
        ->castShadows = false;
}

// Position and target are in the same space, and must differ for a direction to exist.
eng::VirtualCamera* Camera(const char* name, Transform& parent, Vector3 position, Vector3 lookAt, int priority) {
    GameObject* go = Node(name, &parent, position);
    go->transform().setRotation(eng::Quaternion::LookRotation(lookAt - position));
    auto* cam = go->AddComponent<eng::VirtualCamera>();
    cam->priority = priority;
    return cam;
}

}  // namespace

const std::vector<std::string>& PropKinds() {
    static const std::vector<std::string> names = NamesOf(kProps);
    return names;
}

// The pitch has to come first and the stadium before the level component, since the tournament
// case looks up the stadium's renderers. An empty name becomes "Level".
GameObject* Build(const LevelData& data, Transform* parent) {
    const eng::FrameWork::Scope work("level build");
    GameObject* root = eng::GameObject::Create(data.name.empty() ? "Level" : data.name, parent);
    const Board::Pitch pitch = Board::BuildPitch(root->transform());
    BuildEnvironment(&root->transform(), data.environment, data.seed);
    if (data.stadium) BuildStadium(root->transform(), pitch);

    GameObject* cameras = Node("Cameras", &root->transform());
    // Local to the root. The Cameras node sits at the root's origin, so the same numbers serve as
    // camera positions beneath it.
    const Vector3 spawn = pitch.spawn->localPosition();
    eng::VirtualCamera* fade = Camera("FadeCamera", cameras->transform(), {0, 16, -16}, {0, 2, 18}, Level::kReleasePriority);
    eng::VirtualCamera* bagCam = Camera("BagCamera", cameras->transform(), spawn + Vector3{0, 2.5f, -6},
                                        spawn + Vector3{0, -0.5f, 12}, 10);
    auto* bagCamera = bagCam->gameObject().AddComponent<BagCamera>();
    // The two waiting offsets repeat the pose the camera was just created with, so it starts where
    // it will wait. Change both places together.
    bagCamera->m_waitCameraPosOffset = {0, 2.5f, -6};
    bagCamera->m_waitCameralookAtOffSet = {0, -0.5f, 12};
    bagCamera->m_throwCameraPosOffset = {0, 3.5f, -7};
    bagCamera->m_throwCameralookAtOffSet = {0, -1, 6};
    bagCamera->m_moveDamp = 3.0f;
    bagCamera->m_rotateDamp = 5.0f;
    // Near enough to follow the bag, far enough that both characters beside the board stay in a
    // portrait frame.
    bagCamera->m_chaseFarthestZ = spawn.z - 4.0f;

    Level* level = nullptr;
    if (data.levelType == Level::LevelType::BaseLevel) {
        level = root->AddComponent<Level>();
    } else if (data.levelType == Level::LevelType::MoneyBonusLevel) {
        // The stage's own standard board; a field of holes only drops it when the stage starts.
        eng::GameObject* board = BonusField::Build(root->transform(), pitch, data.bonus);
        Board::ApplyBoardSize(*pitch.rig, Cornbag::matchSettings().largeBoard());
        level = data.bonus.board ? root->AddComponent<MoneyBonusLevel>() : root->AddComponent<MoneyBonusLevel3Holes>();
        level->SetCurrentBoard(board);
    } else {
        ClassicLevel* classic = nullptr;
        switch (data.levelType) {
            case Level::LevelType::TournamentLevel: {
                auto* tournament = root->AddComponent<TournamentLevel>();
                // Gives null for a path that doesn't exist. A tournament record without a stadium
                // has no such nodes, so its four renderer fields stay null.
                auto renderer = [root](const char* path) {
                    eng::Transform* t = root->transform().Find(path);
                    return t ? t->gameObject().GetComponent<eng::MeshRenderer>() : nullptr;
                };
                tournament->leftBanner = renderer("Stadium/LeftBanner");
                tournament->rightBanner = renderer("Stadium/RightBanner");
                tournament->m_stadiumPodium = renderer("Stadium/Podium");
                tournament->m_boardSprite = renderer("BoardRig/BoardSprite");
                classic = tournament;
                break;
            }
            case Level::LevelType::DistanceScoreLevel: {
                auto* distance = root->AddComponent<DistanceScoreLevel>();
                // Hangs under the board's mesh parent, so the marker moves with the board.
                distance->m_holeCenter = &Node("HoleCenter", pitch.meshParent, Board::Shape().HoleCenter())->transform();
                classic = distance;
                break;
            }
            default: classic = root->AddComponent<ClassicLevel>(); break;
        }
        // Wide enough for both characters on a portrait screen.
        classic->m_vCamPlayers = Camera("PlayersCamera", cameras->transform(), {0, 7, -4}, {0, 4, 19}, Level::kHoldPriority);
        classic->m_vCamPlayers->fieldOfView = 66.0f;
        classic->m_playerCharacterParent = &Node("PlayerCharacter", &root->transform(), kPlayerSpot, {0, 180 - kCharacterYaw, 0})->transform();
        classic->m_opponentCharacterParent =
            &Node("OpponentCharacter", &root->transform(), kOpponentSpot, {0, 180 + kCharacterYaw, 0})->transform();
        // Scales the parents, so whatever is put under them shrinks too. The search effect hangs
        // from the root and keeps its size.
        classic->m_playerCharacterParent->setLocalScale(Vector3::one() * kCharacterScale);
        classic->m_opponentCharacterParent->setLocalScale(Vector3::one() * kCharacterScale);
        GameObject* search = Node("OpponentSearchEffect", &root->transform(), kOpponentSpot + Vector3{0, 4, 0});
        auto* ps = search->AddComponent<eng::ParticleSystem>();
        ps->shape = eng::ParticleShape::Sphere;
        ps->shapeRadius = 3.0f;
        ps->startSpeed = {0.3f, 0.8f};
        ps->startSize = {0.3f, 0.6f};
        ps->startLifetime = {0.8f, 1.2f};
        ps->rateOverTime = 24;
        ps->startColor = Color::FromBytes(255, 230, 140);
        classic->m_enemyPS = ps;
        classic->m_enemyCornbagTemplate = CornbagTemplates::Enemy();
        // Raised once the classic fields are set, but before the common ones below: a listener
        // must not count on the fade camera, bag camera or spawn point yet.
        ClassicLevel::BuildSearchingCanvasAction.Raise(classic);
        level = classic;
    }
    // Every branch above has set level, so these hold for each type.
    level->m_levelType = data.levelType;
    level->m_vCamFade = fade;
    level->bagCamera = bagCamera;
    level->m_fogRange = data.fogRange;
    level->m_skyBoxMaterial = data.environment.sky;
    level->m_boardMeshParent = pitch.meshParent;
    level->m_playerCornbagTemplate = CornbagTemplates::Player();
    level->spawnCornbagTFM = pitch.spawn;
    return root;
}

// Copies the record once into shared storage, so the template may outlive the caller's record, and
// copies of the template share that data.
eng::Prefab Template(const LevelData& level) {
    auto data = std::make_shared<const LevelData>(level);
    return [data](Transform* parent) { return Build(*data, parent); };
}

// The same arrangement for an environment alone; the parent passed in should be the level root,
// where the tagged object is expected.
eng::Prefab EnvironmentTemplate(const EnvironmentData& environment, uint32_t seed) {
    auto data = std::make_shared<const EnvironmentData>(environment);
    return [data, seed](Transform* parent) { return BuildEnvironment(parent, *data, seed); };
}

}  // namespace Zolvar::LevelBuilder
