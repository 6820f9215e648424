/*
 * Builds the fade overlay and the particle effects of a match and plays them on request. Both
 * fades go through FadeTo and share one tween, so a new fade replaces the one in progress, and
 * each raises its class-wide event on completion. The hole and win effects are prefabs
 * instantiated for each play, while the money burst reuses a single particle system.
 */
#include "gameplay/FXManager.h"

#include "app/ApplicationManager.h"
#include "app/UnlockableContentScriptable.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "gameplay/Board.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/ParticleEffects.h"

namespace Zolvar {

namespace {
// Above every screen: a fade covers the menus too.
constexpr int kFadeSortingOrder = 1000;
const eng::Quaternion kUp = eng::Quaternion::Euler(-90, 0, 0);    // an effect's +z pointing up
const eng::Quaternion kDown = eng::Quaternion::Euler(90, 0, 0);  // ... pointing down

// Where the hole is in a level standing at the world's origin.
eng::Vector3 HoleInLevel() { return {0, Board::Shape().HoleCenter().y, Board::kHoleDistance}; }

const std::vector<eng::Color> kConfetti = {eng::Color::FromBytes(255, 89, 94), eng::Color::FromBytes(255, 202, 58),
                                           eng::Color::FromBytes(138, 201, 38), eng::Color::FromBytes(25, 130, 196),
                                           eng::Color::FromBytes(106, 76, 147)};
const std::vector<eng::Color> kGold = {eng::Color::FromBytes(255, 215, 0), eng::Color::FromBytes(255, 179, 0),
                                       eng::Color::FromBytes(255, 241, 118)};

// A template that builds an effect at a fixed pose under its parent.
eng::Prefab EffectAt(std::string shape, std::vector<eng::Color> colors, int count, eng::Vector3 position,
                     eng::Quaternion rotation) {
    // Captures by value, because the prefab is kept in a field and run after the arguments of this
    // call are gone.
    return [=](eng::Transform* parent) {
        eng::GameObject* go = ParticleEffects::Build(shape, colors, count, parent);
        go->transform().setLocalPosition(position);
        go->transform().setLocalRotation(rotation);
        return go;
    };
}
}  // namespace

eng::GameObject* FXManager::Create(eng::Transform* parent) {
    eng::GameObject* root = eng::GameObject::Create("FXManager", parent);
    eng::Engine::ConstructionScope scope(eng::Engine::Current());
    // Awake reads m_fadeImg, which is assigned further down. Run before that, it would skip
    // clearing and hiding the image.
    auto* fx = root->AddComponent<FXManager>();

    eng::GameObject* canvasGo = eng::GameObject::CreateWith<eng::RectTransform>("FadeCanvas", &root->transform());
    auto* canvas = canvasGo->AddComponent<eng::Canvas>();
    canvas->sortingOrder = kFadeSortingOrder;
    canvasGo->AddComponent<eng::CanvasScaler>();
    eng::GameObject* fade = eng::GameObject::CreateWith<eng::RectTransform>("FadeImage", &canvasGo->transform());
    static_cast<eng::RectTransform&>(fade->transform()).Stretch();
    fx->m_fadeImg = fade->AddComponent<eng::Image>();

    eng::GameObject* dust = eng::GameObject::Create("DustParticles", &root->transform());
    dust->transform().setRotation(kUp);
    fx->m_dustParticles = &dust->transform();

    fx->m_cornholeParticles = EffectAt("sparks", kGold, 40, HoleInLevel() + eng::Vector3(0, 0.3f, 0), kUp);
    // The win effects are parented to the main camera, so this position is 9 above and 14 in front
    // of it, with the particles falling through the view.
    fx->m_winParticles = EffectAt("rain", kConfetti, 120, {0, 9, 14}, kDown);
    fx->m_moneyShowerParticles = EffectAt("rain", kGold, 120, {0, 9, 14}, kDown);

    eng::GameObject* money = eng::GameObject::Create("MoneyParticles", &root->transform());
    money->transform().setPosition(HoleInLevel() + eng::Vector3(0, 1, 0));
    money->transform().setRotation(kUp);
    auto* moneyPS = money->AddComponent<eng::ParticleSystem>();
    // PlayMoney supplies the bursts and starts the system, so it must not play by itself, and a
    // rate of 0 leaves the bursts as its source of particles.
    moneyPS->playOnAwake = false;
    moneyPS->loop = false;
    moneyPS->duration = 1.0f;
    moneyPS->rateOverTime = 0;
    moneyPS->startColor = kGold[0];
    moneyPS->startSpeed = {5, 9};
    moneyPS->startSize = {0.35f, 0.5f};
    moneyPS->startLifetime = {1.0f, 1.4f};
    moneyPS->gravityModifier = 1.4f;
    moneyPS->shapeAngle = 40;
    moneyPS->blend = eng::BlendMode::Transparent;
    moneyPS->simulationSpace = eng::ParticleSimulationSpace::World;
    fx->m_moneyPS = moneyPS;
    return root;
}

void FXManager::Awake() {
    if (!ClaimInstance()) return;
    if (m_fadeImg) {
        m_fadeImg->setColor(m_fadeColors[0]);
        m_fadeImg->gameObject().SetActive(false);
    }
}

void FXManager::FadeTo(int colorIndex, eng::TweenCallback done) {
    // The old tween is stopped first, or two tweens would write the image's colour at the same
    // time.
    if (m_fadeTween) m_fadeTween->Kill();
    eng::Image* img = m_fadeImg;
    // Without an image the fade counts as finished at once, so whoever waits for its event is
    // still called.
    if (!img) {
        done();
        return;
    }
    m_fadeTween = eng::Tweens::Tint(*img, m_fadeColors[colorIndex], ApplicationManager::config().game.fadeTransitionDuration);
    m_fadeTween->OnComplete(std::move(done));
}

void FXManager::FadeIn() {
    // Awake and FadeOut leave the image inactive, so it has to be switched on before the tint can
    // show.
    if (m_fadeImg) m_fadeImg->gameObject().SetActive(true);
    FadeTo(1, [] {
        onFadeInFinishedAction.Raise();
        // Clearing comes after raising, so a listener that adds itself again while it runs is
        // dropped too and has to register later.
        onFadeInFinishedAction.Clear();
    });
}

void FXManager::FadeOut() {
    // The image may be gone by the time the tween ends, so the handle is tested then. The event is
    // raised either way.
    FadeTo(0, [img = eng::ObjectPtr<eng::Image>(m_fadeImg)] {
        if (img) img->gameObject().SetActive(false);
        onFadeOutFinishedAction.Raise();
    });
}

void FXManager::PlayBagFx(const UnlockableContentScriptable* contentFx, eng::Vector3 position) {
    if (!contentFx || !contentFx->contentToLoad) return;
    eng::GameObject* go = eng::Instantiate(contentFx->contentToLoad);
    go->transform().setPosition(position);
    if (m_dustParticles) go->transform().setRotation(m_dustParticles->rotation());
}

void FXManager::PlayCornhole(eng::Vector3 /*position*/) {
    // Instantiated without a parent, so the pose set in Create is used as it stands and the
    // position argument has no effect.
    if (m_cornholeParticles) eng::Instantiate(m_cornholeParticles);
}

void FXManager::PlayWinParticles() {
    GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    // With no manager or no current level this is false, and the ordinary win effect plays.
    const bool money = level && level->levelType() == Level::LevelType::MoneyBonusLevel;
    eng::Camera* main = eng::Camera::main();
    const eng::Prefab& effect = money ? m_moneyShowerParticles : m_winParticles;
    if (effect) eng::Instantiate(effect, main ? &main->transform() : nullptr);
}

void FXManager::PlayMoney(bool isRewarded) {
    if (!m_moneyPS) return;
    // The list outlives the call, so without this the bursts of earlier payouts would add up. A
    // rewarded payout gets a second burst a quarter of a second after the first.
    m_moneyPS->bursts.clear();
    if (isRewarded) {
        m_moneyPS->bursts.push_back({0.0f, 20, 8, 0.05f});
        m_moneyPS->bursts.push_back({0.25f, 20, 8, 0.05f});
    } else {
        m_moneyPS->bursts.push_back({0.0f, 10, 8, 0.05f});
    }
    // Stopping first makes a payout that arrives during a running burst start the system again
    // from its beginning.
    m_moneyPS->Stop();
    m_moneyPS->Play();
}

}  // namespace Zolvar
