/*
 * Assembles the whole demo in code: sky, lawn, board, opponent, cameras and the object that runs
 * the throws. A single plate shape drives the board's mesh, its collider and the aim of the
 * throws, so the three agree. BuildDemoScene connects the pieces by passing raw pointers to the
 * board, the bags and the chase camera into BagThrows, and BagThrows into the HUD, so those
 * objects must live as long as their users. Nothing here runs per frame; the components do the
 * rest.
 */
#include "demo/DemoScene.h"

#include "demo/BagThrows.h"
#include "demo/DemoHud.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraDirector.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Textures.h"
#include "engine/render/VirtualCamera.h"

using namespace eng;

namespace demo {

namespace {

MaterialPtr Paint(Color color, TexturePtr texture = nullptr, float smoothness = 0.2f) {
    auto m = std::make_shared<Material>(color);
    m->smoothness = smoothness;
    if (texture) m->setMainTexture(std::move(texture));
    return m;
}

// The position is local to the parent, and so a world position when there is none. No collider is
// added: callers that need one add it to the returned object.
GameObject* Model(const char* name, MeshPtr mesh, std::vector<MaterialPtr> materials, Vector3 position,
                  Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().setLocalPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(materials));
    return go;
}

void BuildSky() {
    auto* env = GameObject::Create("Environment")->AddComponent<RenderSettings>();
    env->sky = SkyMode::Procedural;
    env->skyTopColor = Color(0.22f, 0.47f, 0.88f);
    env->skyHorizonColor = Color(0.78f, 0.87f, 0.96f);
    env->skyGroundColor = Color(0.6f, 0.68f, 0.62f);
    env->ambientLight = Color(0.45f, 0.5f, 0.58f);
    env->skyHorizonSharpness = 4;
    env->fog = true;
    env->fogColor = env->skyHorizonColor;
    env->fogStartDistance = 12;
    // The lawn reaches 120 units from its centre, well past the end of the fog, and the fog has
    // the horizon's colour, so its far edge melts into the sky.
    env->fogEndDistance = 70;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setEulerAngles({35, -70, 0});  // low from the right, so shadows fall where the camera sees them
    auto* light = sun->AddComponent<Light>();
    light->shadowDistance = 12;  // crisp shadows where the bags are
    light->color = Color(1.0f, 0.95f, 0.86f);
    light->intensity = 1.05f;
}

void BuildGround() {
    TexturePtr grass = Textures::Noise(128, 128, Color(0.3f, 0.52f, 0.2f), Color(0.46f, 0.7f, 0.3f), 10, 3);
    grass->wrap = Texture::Wrap::Repeat;
    grass->mipmaps = true;
    MaterialPtr lawn = Paint(Color::white(), grass, 0.05f);
    // Repeating the texture depends on the wrap mode set above; clamped, it would smear its edge
    // pixels over most of the lawn.
    lawn->textureScale = {60, 60};
    GameObject* ground = Model("Ground", Meshes::Plane(240, 240), {lawn}, {0, 0, 0});
    ground->GetComponent<MeshRenderer>()->castShadows = false;
    // One unit thick and centred half a unit down, so its top lies at y = 0, level with the drawn
    // plane.
    ground->AddComponent<BoxCollider>(Vector3{240, 1, 240}, Vector3{0, -0.5f, 0});

    // Trees around the lawn, fading into the fog.
    MeshPtr trunk = Meshes::Cylinder(0.18f, 2.2f, 12), crown = Meshes::Sphere(1.3f, 20, 12);
    MaterialPtr bark = Paint(Color(0.42f, 0.3f, 0.2f)), leaves = Paint(Color(0.22f, 0.5f, 0.22f), nullptr, 0.1f);
    const Vector3 spots[] = {{-6, 0, 9}, {7, 0, 12}, {-11, 0, 20}, {13, 0, 26}, {-3, 0, 30}, {5, 0, 42}, {-16, 0, 38}};
    // All seven trees share the meshes and materials made above; only the objects are created per
    // tree.
    for (Vector3 p : spots) {
        GameObject* tree = GameObject::Create("Tree");
        tree->transform().setPosition(p);
        // Centred at half its height of 2.2, the trunk stands on the ground. The main crown,
        // radius 1.3 around 2.9, starts at 1.6 and hides the trunk's top.
        Model("Trunk", trunk, {bark}, {0, 1.1f, 0}, &tree->transform());
        Model("Crown", crown, {leaves}, {0, 2.9f, 0}, &tree->transform());
        Model("Crown", crown, {leaves}, {0.6f, 2.4f, 0.3f}, &tree->transform())->transform().setLocalScale({0.7f, 0.7f, 0.7f});
    }
}

// The board's top: a plate with a hole, slanted so that its back stands higher, on a trestle.
Transform* BuildBoard(const HoledPlateShape& plate) {
    TexturePtr top = Textures::WoodGrain(256, 512, Color(0.9f, 0.76f, 0.55f), Color(0.74f, 0.55f, 0.36f), 11);
    Textures::DrawStar(*top, {128, 150}, 60, Color(0.15f, 0.35f, 0.75f, 0.9f));
    top->mipmaps = true;
    TexturePtr frame = Textures::WoodGrain(128, 128, Color(0.6f, 0.42f, 0.26f), Color(0.46f, 0.31f, 0.19f), 5);
    const float frontHeight = 0.1f, backHeight = 0.3f;
    // The plate's length is measured along the slope and is thus the hypotenuse, hence asin: a
    // rise of 0.2 over 1.22 gives about 9.4 degrees.
    const float slope = std::asin((backHeight - frontHeight) / plate.length) * Mathf::Rad2Deg;
    const Quaternion tilt = Quaternion::Euler(-slope, 0, 0);
    MeshPtr mesh = Meshes::HoledPlate(plate);
    // The mesh is centred on its origin, so the board moves half its length along the tilted axis.
    // This puts the front edge of its top at z = 0 and height 0.1, and the centre at height 0.2.
    GameObject* board = Model("Board", mesh, {Paint(Color::white(), top, 0.35f), Paint(Color::white(), frame)},
                              Vector3{0, frontHeight, 0} + tilt * Vector3{0, 0, plate.length * 0.5f});
    board->transform().setLocalRotation(tilt);
    // The physics board is the drawn one, hole and all.
    board->AddComponent<MeshCollider>(mesh->vertices, std::vector<int>(mesh->indices.begin(), mesh->indices.end()));
    const Vector3 back{0, backHeight * 0.5f, plate.length * 0.95f};
    // Drawn only: with no collider it cannot stop a bag that drops through the hole.
    Model("Trestle", Meshes::Box({plate.width * 0.9f, backHeight - plate.thickness, 0.04f}), {Paint(Color::white(), frame)}, back);
    return &board->transform();
}

// A bag's body; squeezeThrough gives it a round body small enough for the hole, as a soft bag has.
Rigidbody* BuildBag(TexturePtr pattern, bool squeezeThrough) {
    const Vector3 size{0.15f, 0.04f, 0.15f};
    GameObject* bag = Model("Bag", Meshes::RoundedBox(size, 0.018f, 4), {Paint(Color::white(), pattern, 0.1f)}, {0, 0, 0});
    // The flat body is 0.15 across and the hole 0.152, so it would pass only if it fell almost
    // perfectly level. A sphere of radius 0.06 leaves 0.016 free all round.
    if (squeezeThrough) bag->AddComponent<SphereCollider>(0.06f);
    else bag->AddComponent<BoxCollider>(size);
    // BagThrows looks this component up when it throws a bag and while it waits for a landing, so
    // a bag must have one.
    bag->AddComponent<BagContact>();
    auto* body = bag->AddComponent<Rigidbody>();
    body->setMass(0.45f);
    body->setAngularDrag(2.0f);
    return body;
}

void BuildCharacter() {
    // An empty parent at ground level lets the parts be placed by their height and turned
    // together.
    GameObject* body = GameObject::Create("Opponent");
    body->transform().setPosition({-0.75f, 0, 2.9f});
    body->transform().setEulerAngles({0, 160, 0});
    Model("Body", Meshes::Capsule(0.24f, 1.25f, 24, 8), {Paint(Color(1.0f, 0.45f, 0.25f), nullptr, 0.3f)}, {0, 0.62f, 0},
          &body->transform());
    Model("Head", Meshes::Sphere(0.2f, 24, 12), {Paint(Color(0.96f, 0.8f, 0.66f), nullptr, 0.3f)}, {0, 1.42f, 0},
          &body->transform());
    Model("Cap", Meshes::Sphere(0.21f, 24, 12), {Paint(Color(0.15f, 0.3f, 0.75f), nullptr, 0.3f)}, {0, 1.5f, 0},
          &body->transform())
        ->transform()
        .setLocalScale({1, 0.55f, 1});
}

}  // namespace

void BuildDemoScene() {
    BuildSky();
    BuildGround();
    HoledPlateShape plate;
    plate.width = 0.61f;
    plate.length = 1.22f;
    plate.thickness = 0.02f;
    plate.holeRadius = 0.076f;
    // The second coordinate runs along the plate from its centre: 0.61 - 0.23 puts the hole at
    // 0.38, which is 0.23 from the back edge.
    plate.holeCenter = {0, plate.length * 0.5f - 0.23f};
    Transform* board = BuildBoard(plate);
    BuildCharacter();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = 46;
    // Shorter than the 1.2 seconds BagThrows waits after the first chase, so the wide view is back
    // before the second throw.
    cam->AddComponent<CameraDirector>()->defaultBlendTime = 0.8f;

    GameObject* wide = GameObject::Create("Wide Camera");
    wide->transform().setPosition({0.55f, 1.3f, -2.7f});
    wide->transform().LookAt({0, 0.15f, 1.0f});
    // Must stay between the two priorities BagThrows gives the chase camera, 0 and 20, so that the
    // chase view wins during a flight and this one wins otherwise.
    wide->AddComponent<VirtualCamera>()->priority = 10;
    GameObject* chase = GameObject::Create("Chase Camera");
    auto* chaseCam = chase->AddComponent<VirtualCamera>();
    chaseCam->priority = 0;
    chaseCam->fieldOfView = 58;

    GameObject* game = GameObject::Create("Demo");
    auto* throws = game->AddComponent<BagThrows>();
    // These fields must be filled before the rounds begin, as the coroutine uses them straight
    // away.
    throws->plate = plate;
    throws->board = board;
    throws->chase = chaseCam;
    // The order matters: bags[0] is thrown onto the board and has the box body, bags[1] goes
    // through the hole and needs the round one.
    throws->bags = {BuildBag(Textures::Stripes(64, 64, {Color(0.85f, 0.15f, 0.15f), Color::white()}, 3, true), false),
                    BuildBag(Textures::Checks(64, 64, Color(0.15f, 0.3f, 0.8f), Color::white(), 4), true)};
    game->AddComponent<DemoHud>()->throws = throws;
}

}  // namespace demo
