#include "features/ShopStage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Bounds.h"
#include "engine/render/Meshes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/core/Time.h"
#include "gameplay/Character.h"
#include "engine/ui/Canvas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/SceneParts.h"

namespace Zolvar::Scene::MainScene::UI {

using eng::Vector3;
using SceneParts::Node;
using SceneParts::Part;
using SceneParts::Solid;

namespace {
// High over every level: no level camera looks this way, and the studio's fog hides the levels below.
constexpr Vector3 kStagePosition{0, 400, 0};
constexpr float kSpotSpacing = 30;
constexpr float kFieldOfView = 34;
// The previews stand in the upper part of the screen, above the shop's cards.
constexpr float kLiftDegrees = 9.0f;
constexpr float kSpinDegreesPerSecond = 45;

// A camera `distance` away from `target` along `direction` that shows the target kLiftDegrees above
// the middle of the screen.
eng::VirtualCamera* Camera(const char* name, eng::Transform& parent, Vector3 target, Vector3 direction, float distance) {
    const Vector3 position = target + direction.normalized() * distance;
    eng::GameObject* go = Node(name, &parent, position);
    const Vector3 aim = target - Vector3{0, distance * std::tan(kLiftDegrees * eng::Mathf::Deg2Rad), 0};
    go->transform().setLocalRotation(eng::Quaternion::LookRotation(aim - position));
    auto* cam = go->AddComponent<eng::VirtualCamera>();
    cam->priority = 0;
    cam->fieldOfView = kFieldOfView;
    return cam;
}

// The box round everything drawn under the object, in world space.
eng::Bounds DrawnBounds(const eng::GameObject& model) {
    bool any = false;
    Vector3 lo, hi;
    for (const eng::MeshRenderer* r : model.GetComponentsInChildren<eng::MeshRenderer>()) {
        const eng::Bounds b = r->worldBounds();
        if (b.extents == Vector3::zero()) continue;
        const Vector3 bl = b.min(), bh = b.max();
        lo = any ? Vector3{std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z)} : bl;
        hi = any ? Vector3{std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z)} : bh;
        any = true;
    }
    return any ? eng::Bounds::FromMinMax(lo, hi) : eng::Bounds{model.transform().position(), {}};
}

// Items differ in size: each preview is scaled to its stand's size (its widest side, or its height)
// and set down on the stand's anchor, centred over it.
void FitOnStand(eng::GameObject& model, float size, bool byHeight) {
    const eng::Bounds before = DrawnBounds(model);
    const float measured = byHeight ? before.size().y : std::max(before.size().x, before.size().z);
    if (measured <= 0) return;
    model.transform().setLocalScale(Vector3::one() * (size / measured));
    const eng::Bounds after = DrawnBounds(model);
    const Vector3 anchor = model.transform().parent()->position();
    const Vector3 bottom{after.center.x, after.min().y, after.center.z};
    model.transform().setPosition(model.transform().position() + (anchor - bottom));
}

// A line per item type, in the order of the types: the plinth its preview stands on (its place along
// the stage), the preview's place, turn and size on it, and the camera of its tab. The bag turns; the
// character faces the camera, a little turned; an effect has no model and bursts over the bag's.
struct PreviewSpot {
    int spot;
    float plinthRadius, plinthHeight;
    Vector3 modelAt, modelAngles;
    bool spins;
    float standSize;  // 0: no preview of its own
    bool byHeight;    // fitted by its height rather than its largest side
    Vector3 camTarget, camDirection;
    float camDistance;
};
const PreviewSpot kPreviews[] = {
    {0, 0.7f, 0.5f, {0, 0.62f, 0}, {-14, 0, 0}, true, 0.95f, false, {0, 0.7f, 0}, {0, 0.45f, -1}, 8.6f},
    {1, 1.25f, 0.2f, {0, 0.2f, 0}, {0, 150, 0}, false, 1.9f, false, {0, 0.05f, 0}, {0, 0.6f, -1}, 13.5f},
    {2, 0.75f, 0.25f, {0, 0.25f, 0}, {0, 200, 0}, false, 1.45f, true, {0, 1.2f, 0}, {0, 0.14f, -1}, 13.0f},
    {0, 0, 0, {}, {}, false, 0, false, {0, 0.9f, 0}, {0, 0.35f, -1}, 10.5f},
};
static_assert(std::size(kPreviews) == kItemTypeCount, "a line per item type of app/ItemTypes.h");

// A round plinth with a lighter top and a gold rim.
void Plinth(eng::Transform& spot, float radius, float height) {
    Part("Plinth", &spot, SceneParts::UnitCylinder(), {Solid(eng::Color::FromBytes(236, 238, 250), 0.35f)},
         {0, height / 2, 0}, {}, {radius * 2, height, radius * 2});
    Part("Rim", &spot, eng::Meshes::Torus(radius, 0.035f), {Solid(eng::Color::FromBytes(255, 196, 60), 0.7f)}, {0, height, 0});
}

// Turns its object round the vertical, forever.
class Spin : public eng::Component {
public:
    ENG_COMPONENT(Spin)

protected:
    void Update() override {
        m_angle = std::fmod(m_angle + kSpinDegreesPerSecond * eng::Time::deltaTime(), 360.0f);
        transform().setLocalRotation(eng::Quaternion::Euler(0, m_angle, 0));
    }

private:
    float m_angle = 0;
};
}  // namespace

ShopStage* ShopStage::Create() {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());
    eng::GameObject* root = eng::GameObject::Create("ShopStage");
    root->transform().setPosition(kStagePosition);
    auto* stage = root->AddComponent<ShopStage>();
    eng::Transform& t = root->transform();

    // A studio sky: deep blue overhead, a warm glow at the horizon that the floor fades into.
    const eng::Color horizon = eng::Color::FromBytes(196, 206, 255);
    auto* env = root->AddComponent<eng::RenderSettings>();
    env->ambientLight = eng::Color(0.62f, 0.64f, 0.72f, 1);
    env->fog = true;
    env->fogColor = horizon;
    env->fogStartDistance = 8;
    env->fogEndDistance = 40;
    env->sky = eng::SkyMode::Gradient;
    env->skyTopColor = eng::Color::FromBytes(58, 76, 190);
    env->skyHorizonColor = horizon;
    env->skyGroundColor = horizon;
    env->setEnabled(false);
    stage->m_environment = env;
    Part("Floor", &t, SceneParts::UnitPlane(), {Solid(eng::Color::FromBytes(150, 160, 235), 0.1f)},
         {kSpotSpacing, 0, 0}, {}, {400, 1, 400});

    for (size_t i = 0; i < kItemTypeCount; ++i) {
        const PreviewSpot& p = kPreviews[i];
        const std::string name = kItemTypes[i].shopName;
        const Vector3 spotAt{kSpotSpacing * static_cast<float>(p.spot), 0, 0};
        if (p.standSize > 0) {
            eng::Transform& spot = Node(name + "Spot", &t, spotAt)->transform();
            Plinth(spot, p.plinthRadius, p.plinthHeight);
            eng::Transform* preview = &Node(name + "Preview", &spot, p.modelAt, p.modelAngles)->transform();
            if (p.spins) {
                preview = &Node("Turntable", preview)->transform();
                preview->gameObject().AddComponent<Spin>();
            }
            stage->m_meshParents[i] = preview;
        }
        stage->m_cams[i] = Camera((name + "Cam").c_str(), t, spotAt + p.camTarget, p.camDirection, p.camDistance);
    }
    return stage;
}

void ShopStage::Awake() {
    m_equip = GameManager::EquipUnlockableContentAction.Add(
        [this](UnlockableContentType type, int32_t) {
            if (m_built) Rebuild(type);
        });
}

void ShopStage::ShowTab(int tab) {
    for (int i = 0; i < static_cast<int>(m_cams.size()); ++i)
        if (m_cams[static_cast<size_t>(i)]) m_cams[static_cast<size_t>(i)]->priority = i == tab ? kShownPriority : 0;
}

void ShopStage::SetShown(bool shown) {
    // The level's own displays (the opponent search) would float over the studio.
    if (Level* level = GameManager::Instance() ? GameManager::Instance()->CurrentLevel() : nullptr)
        for (eng::Canvas* canvas : level->gameObject().GetComponentsInChildren<eng::Canvas>(true)) canvas->setEnabled(!shown);
    // Enabling again makes the studio's settings the most recent, over the level's.
    m_environment->setEnabled(false);
    if (shown) m_environment->setEnabled(true);
    if (shown && !m_built) {
        m_built = true;
        for (UnlockableContentType type : kAllContentTypes) Rebuild(type);
    }
    if (!shown) ShowTab(-1);
}

eng::Vector3 ShopStage::FxPosition() const {
    return m_meshParents[static_cast<size_t>(UnlockableContentType::BAG)]->position() + Vector3{0, 0.15f, 0};
}

eng::GameObject* ShopStage::preview(UnlockableContentType type) const {
    const auto slot = static_cast<size_t>(type);
    return slot < m_meshes.size() ? m_meshes[slot].get() : nullptr;
}

void ShopStage::Rebuild(UnlockableContentType type) {
    const auto slot = static_cast<size_t>(type);
    if (slot >= m_meshes.size() || !m_meshParents[slot]) return;
    if (m_meshes[slot]) eng::Destroy(m_meshes[slot].get());
    m_meshes[slot].reset();
    GameManager* manager = GameManager::Instance();
    const UnlockableContentScriptable* item = manager ? manager->GetCurrentUnlockableContent(type) : nullptr;
    if (!item || !item->contentToLoad) return;
    eng::GameObject* model = eng::Instantiate(item->contentToLoad, m_meshParents[slot]);
    model->transform().setLocalPosition(Vector3::zero());
    model->transform().setLocalRotation(eng::Quaternion::identity());
    // The character holds the worn bag, as in a match.
    if (auto* character = model->GetComponent<Character>()) character->Init(true);
    FitOnStand(*model, kPreviews[slot].standSize, kPreviews[slot].byHeight);
    m_meshes[slot] = model;
}

}  // namespace Zolvar::Scene::MainScene::UI
