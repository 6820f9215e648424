// The scenery actors and the effects manager, headless.
#include "gameplay/MatchTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/BeerGuy.h"
#include "gameplay/Character.h"
#include "gameplay/EventRelays.h"
#include "gameplay/FXManager.h"
#include "gameplay/ItemModels.h"
#include "gameplay/SceneryMotion.h"
#include "gameplay/ScreenFit.h"
#include "gameplay/ShakeDetector.h"

namespace Zolvar {
namespace {

using eng::GameObject;
using eng::Vector3;

// A bare engine with input and tweens: enough for the small components.
class SceneryTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs. Both systems must be there before a
    // test adds components that read input or start tweens.
    SceneryTest() {
        m_engine.AddSystem<eng::InputSystem>();
        eng::TweenSystem::Of(m_engine);
    }
    // Runs whole frames until the time is reached, so it can overshoot by part of a frame; the
    // position checks below leave room for that.
    void RunFor(float seconds) {
        const double end = m_engine.time().time + seconds;
        while (m_engine.time().time < end) m_engine.RunFrame();
    }
    // With the fixed clock, time advances by frames and not by the speed of the machine, so the
    // timings below repeat.
    eng::Engine m_engine{eng::Engine::Clock::Fixed};
};

// The last two cases enclose the limit, a width of 1.5 times the height: 1500 by 1000 still gets
// the big size, 1499 by 1000 the small one.
TEST_F(SceneryTest, TextsTakeTheSmallSizeOnPortraitScreens) {
    auto* resizer = GameObject::Create("Resizer")->AddComponent<TextResizer>();
    resizer->bigSize = 60;
    resizer->smallSize = 40;
    auto* text = GameObject::CreateWith<eng::RectTransform>("Label")->AddComponent<eng::Text>();
    resizer->texts = {text};
    const struct {
        int w, h, size;
    } cases[] = {{1080, 1920, 40}, {540, 1170, 40}, {2000, 1200, 60}, {1500, 1000, 60}, {1499, 1000, 40}};
    for (const auto& c : cases) {
        eng::Screen::SetSize(c.w, c.h);
        resizer->Resize();
        EXPECT_EQ(text->fontSize, c.size) << c.w << " x " << c.h;
    }
    // The size is set on Screen itself and not on this test's engine, so it is put back for
    // whatever runs next.
    eng::Screen::SetSize(540, 1170);
}

TEST_F(SceneryTest, TheSafeAreaBecomesTheAnchors) {
    eng::Screen::SetSize(1000, 2000);
    eng::Screen::SetSafeArea({0, 100, 1000, 1800});
    GameObject* go = GameObject::CreateWith<eng::RectTransform>("Bar");
    // The screen and its safe area are set before this, because the anchors are checked without
    // running a frame.
    go->AddComponent<SafeArea>();
    auto* rect = eng::AsRect(go->transform());
    // The anchors are shares of the screen: the area starts at 100 of 2000, which is 0.05, and
    // ends at 1900 of 2000, which is 0.95.
    EXPECT_EQ(rect->anchorMin(), eng::Vector2(0, 0.05f));
    EXPECT_EQ(rect->anchorMax(), eng::Vector2(1, 0.95f));
    eng::Screen::SetSize(540, 1170);
}

TEST_F(SceneryTest, AMovingObjectStartsOverFromItsFirstPlaceWhenEnabledAgain) {
    GameObject* go = GameObject::Create("Cloud");
    auto* mover = go->AddComponent<AutoMoveObject>();
    mover->m_duration = 1.0f;
    mover->m_ease = eng::Ease::Linear;
    mover->m_localPoses[0] = {0, 0, 0};
    mover->m_localPoses[1] = {10, 0, 0};
    // The duration, ease and places were filled in after the component was added; switching the
    // object off and on starts the slide with them.
    go->SetActive(false);
    go->SetActive(true);
    RunFor(0.5f);
    EXPECT_NEAR(go->transform().localPosition().x, 5, 0.3f);
    // That makes 1.25 s in all: one full slide of 1 s and a quarter of the next, so 2.5 of the 10
    // units.
    RunFor(0.75f);
    EXPECT_NEAR(go->transform().localPosition().x, 2.5f, 0.3f) << "the slide repeats";
    go->SetActive(false);
    const float paused = go->transform().localPosition().x;
    RunFor(0.3f);
    EXPECT_EQ(go->transform().localPosition().x, paused);
    // The jump back to the first place happens within the enabling itself, before any frame runs.
    go->SetActive(true);
    EXPECT_EQ(go->transform().localPosition().x, 0.0f);
    // A slide that merely went on from where it was paused would stand near 5 by now, not 2.5.
    RunFor(0.25f);
    EXPECT_NEAR(go->transform().localPosition().x, 2.5f, 0.3f);
}

TEST_F(SceneryTest, RelaysCallTheSceneBackOnTime) {
    GameObject* go = GameObject::Create("Relay");
    auto* relay = go->AddComponent<EnableDisableRelay>();
    auto* events = go->AddComponent<AnimationEvent>();
    int enabled = 0, disabled = 0, second = 0;
    auto a = relay->onEnableEvent.Add([&] { ++enabled; });
    auto b = relay->onDisableEvent.Add([&] { ++disabled; });
    // Three lists, with a listener on the middle one alone, so a call that picks a wrong index is
    // not counted.
    events->events.resize(3);
    auto c = events->events[1].Add([&] { ++second; });
    go->SetActive(false);
    go->SetActive(true);
    // The enable event comes about half a second late: not yet after 0.45 s, but by 0.55 s.
    RunFor(0.45f);
    EXPECT_EQ(enabled, 0);
    RunFor(0.1f);
    EXPECT_EQ(enabled, 1);
    // Enabling an active object changes nothing. The two disable events come from the two real
    // switches to inactive, and the second is counted without a frame in between.
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_EQ(disabled, 2);
    // The digit in the message name picks the list. The whole rest of the name must be a number,
    // so a trailing letter makes the message unknown.
    EXPECT_TRUE(go->SendMessage("Invoke1"));
    EXPECT_FALSE(go->SendMessage("Invoke1x"));
    events->Invoke(7);  // no such list: nothing
    EXPECT_EQ(second, 1);
}

TEST_F(SceneryTest, AShakeAboveOneAndAHalfGravitiesLetsItSnowAndClosesThePopup) {
    GameObject* go = GameObject::Create("Shake");
    auto* detector = go->AddComponent<ShakeDetector>();
    detector->snowParticle = GameObject::Create("Snow")->AddComponent<eng::ParticleSystem>();
    // Stopped by hand, so that a playing system later on can only mean that the shake started it.
    detector->snowParticle->Stop();
    detector->christmasPopup = GameObject::Create("Popup");
    // The first vector is a device at rest, the second just under the limit. Each gets a frame of
    // its own so that the detector sees both.
    for (Vector3 g : {Vector3{0, -1, 0}, Vector3{1.0f, -1.1f, 0}}) {
        eng::Input::InjectAcceleration(g);
        m_engine.RunFrame();
    }
    EXPECT_FALSE(detector->snowParticle->isPlaying()) << "1.49 g is no shake";
    EXPECT_TRUE(detector->christmasPopup->activeSelf());
    // The length counts, not a single axis: the square root of 1.44 + 1.44 is about 1.70, although
    // neither part reaches 1.5.
    eng::Input::InjectAcceleration({1.2f, -1.2f, 0});
    m_engine.RunFrame();
    EXPECT_TRUE(detector->snowParticle->isPlaying());
    EXPECT_FALSE(detector->christmasPopup->activeSelf());
}

TEST_F(SceneryTest, CameraFacersColourCyclersScrollersAndTheBystander) {
    GameObject* camera = GameObject::Create("Main Camera");
    // The sign below is given no camera, so it has to find this one by itself; the tag marks it as
    // the main camera.
    camera->setTag("MainCamera");
    camera->AddComponent<eng::Camera>();
    camera->transform().setPosition({0, 5, -10});
    GameObject* sign = GameObject::Create("Sign");
    sign->AddComponent<LookAt>();
    GameObject* canvas = GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvas->AddComponent<eng::Canvas>();
    GameObject* glow = GameObject::CreateWith<eng::RectTransform>("Glow", &canvas->transform());
    auto* colour = glow->AddComponent<AutoAnimateColor>();
    colour->img = glow->AddComponent<eng::Image>();
    colour->colors[0] = eng::Color::black();
    colour->colors[1] = eng::Color::white();
    colour->curve = eng::AnimationCurve::Linear(0, 0, 2, 2);  // overshoots: the colour stops at the second
    colour->speed = 1;
    GameObject* band = GameObject::CreateWith<eng::RectTransform>("Band", &canvas->transform());
    auto* raw = band->AddComponent<eng::RawImage>();
    raw->uvRect = {0, 0, 2, 1};
    auto* scroll = band->AddComponent<RawImgScroll>();
    scroll->scroolSpeedX = 0.5f;
    GameObject* bystander = GameObject::Create("BeerGuy");
    bystander->AddComponent<BeerGuy>();

    RunFor(0.5f);
    const Vector3 toCamera = (camera->transform().position() - sign->transform().position()).normalized();
    // A dot product above 0.999 means the sign's forward axis is within about 2.6 degrees of the
    // direction to the camera.
    EXPECT_GT(Vector3::Dot(sign->transform().forward(), toCamera), 0.999f);
    // The curve's value equals the time at speed 1, so halfway from black to white the red part
    // reads about 0.5.
    EXPECT_NEAR(colour->img->color().r, static_cast<float>(m_engine.time().time), 0.05f);
    // Scrolling follows unscaled time: 0.5 s at 0.5 per second moves the offset by 0.25 and must
    // leave the width of 2 alone.
    EXPECT_NEAR(raw->uvRect.x, m_engine.time().unscaledTime * 0.5, 0.02);
    EXPECT_EQ(raw->uvRect.width, 2.0f);
    EXPECT_EQ(GameObject::Find("BeerGuy"), nullptr);
    RunFor(1.0f);
    // After 1.5 s the curve stands at 1.5, past the second colour, yet the result must be exactly
    // white.
    EXPECT_EQ(colour->img->color(), eng::Color::white());
}

// Adds a character built from a recipe to the bare engine; no application or match is needed for
// its animations.
class CharacterTest : public SceneryTest {
protected:
    Character& Make() {
        ModelRecipe recipe;
        recipe.shape = "sturdy";
        recipe.colors = {eng::Color::red()};
        recipe.hat = "cap";
        // The model is instantiated, so each test works on its own copy and leaves the source as
        // it was.
        GameObject* go = eng::Instantiate(ItemModels::Model(UnlockableContentType::CHARACTER, recipe));
        // Something to hold, in place of an item's bag.
        m_bag = GameObject::Create("Bag", go->GetComponent<Character>()->m_cornBagParent);
        m_engine.RunFrame();
        return *go->GetComponent<Character>();
    }
    GameObject* m_bag = nullptr;
};

TEST_F(CharacterTest, CheersWithTheBagOrTheTrophyAndSulksWithTheBag) {
    Character& c = Make();
    ASSERT_TRUE(c.m_animator && c.m_trophy && c.m_cornBagParent);
    // The fields are compared with objects looked up under the copy's own transform, which shows
    // that they point into this copy and not into the model it came from.
    EXPECT_EQ(c.m_cornBagParent, c.transform().Find(ItemModels::kBagSocketPath));
    EXPECT_EQ(&c.m_trophy->transform(), c.transform().Find(ItemModels::kTrophyPath));
    EXPECT_TRUE(c.m_animator->IsInState("Idle"));
    EXPECT_FALSE(c.m_trophy->activeSelf());

    c.LaunchWinAnimation();
    // Time for the animator to get from one state to the next; the state is not checked before
    // that.
    RunFor(0.3f);
    EXPECT_TRUE(c.m_animator->IsInState("Win"));
    EXPECT_FALSE(c.m_trophy->activeSelf());
    // Unlike the launches, the reset is checked without running a frame: it must go to Idle at
    // once.
    c.ResetAnim();
    EXPECT_TRUE(c.m_animator->IsInState("Idle"));

    // The flag is read when the win animation is launched, and there it chooses the trophy
    // version.
    c.isInTournament = true;
    c.LaunchWinAnimation();
    RunFor(0.3f);
    EXPECT_TRUE(c.m_animator->IsInState("TrophyVictory"));
    EXPECT_TRUE(c.m_trophy->activeSelf());
    // There is no reset in between and the tournament flag is still set, so launching the defeat
    // must itself put the trophy away.
    c.LaunchLooseAnimation();
    RunFor(0.3f);
    EXPECT_TRUE(c.m_animator->IsInState("Lose"));
    EXPECT_FALSE(c.m_trophy->activeSelf());
}

// These tests need the full launch of a match test, since they reach the effects manager through
// its instance.
class EffectsTest : public Test::MatchTest {};

TEST_F(EffectsTest, AFadeInCallsItsListenersOnceWhenTheScreenIsCovered) {
    Launch();
    FXManager& fx = *FXManager::Instance();
    ASSERT_TRUE(fx.m_fadeImg);
    EXPECT_FALSE(fx.m_fadeImg->gameObject().activeSelf());
    int covered = 0, uncovered = 0;
    // This listener is dropped after its first call, while the one below stays for as long as its
    // subscription lives.
    FXManager::onFadeInFinishedAction.AddOnce([&] { ++covered; });
    auto sub = FXManager::onFadeOutFinishedAction.Add([&] { ++uncovered; });
    fx.FadeIn();
    EXPECT_TRUE(fx.m_fadeImg->gameObject().activeSelf());
    // The fade takes about half a second: nobody is called after 0.45 s, and by 0.55 s the second
    // fade colour is reached.
    RunFor(0.45f);
    EXPECT_EQ(covered, 0);
    RunFor(0.1f);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(fx.m_fadeImg->color(), fx.m_fadeColors[1]);
    fx.FadeIn();
    RunFor(0.6f);
    EXPECT_EQ(covered, 1) << "a listener runs once";
    fx.FadeOut();
    RunFor(0.6f);
    // The screen is already uncovered here, but a further fade-out still runs and reports its end.
    fx.FadeOut();
    RunFor(0.6f);
    EXPECT_EQ(uncovered, 2) << "fade-out listeners stay";
    EXPECT_FALSE(fx.m_fadeImg->gameObject().activeSelf());
}

TEST_F(EffectsTest, MatchEffectsAppearWhereTheyBelong) {
    Launch();
    FXManager& fx = *FXManager::Instance();
    const UnlockableContentScriptable* sparkle = GameManager::Instance()->GetUnlockableContent(UnlockableContentType::FX, 1);
    // Taken before any effect is played, so the last check can demand exactly this number again.
    const size_t before = m_engine->objectCount();
    fx.PlayBagFx(sparkle, {1, 2, 3});
    fx.PlayWinParticles();
    EXPECT_GT(m_engine->objectCount(), before);
    eng::Camera* main = eng::Camera::main();
    ASSERT_TRUE(main);
    EXPECT_GT(main->transform().childCount(), 0u) << "the win confetti rains in front of the camera";
    fx.PlayMoney(true);
    // The second burst adds 20 particles eight times, 0.05 s apart: from 0.25 s to 0.6 s, 160 in
    // all.
    ASSERT_EQ(fx.m_moneyPS->bursts.size(), 2u);
    EXPECT_EQ(fx.m_moneyPS->bursts[1].time, 0.25f);
    EXPECT_EQ(fx.m_moneyPS->bursts[1].count, 20);
    EXPECT_EQ(fx.m_moneyPS->bursts[1].cycleCount, 8);
    EXPECT_EQ(fx.m_moneyPS->bursts[1].repeatInterval, 0.05f);
    // The list of bursts is replaced, not added to. No frame has run since the call before, so
    // none of its particles are in the count below.
    fx.PlayMoney(false);
    ASSERT_EQ(fx.m_moneyPS->bursts.size(), 1u);
    EXPECT_EQ(fx.m_moneyPS->bursts[0].count, 10);
    // Eight rounds of ten fit into half a second, and none of the particles may have died by then.
    RunFor(0.5f);
    EXPECT_EQ(fx.m_moneyPS->particleCount(), 80) << "ten particles eight times";
    RunFor(5.0f);
    EXPECT_EQ(m_engine->objectCount(), before) << "one-shot effects remove themselves";
}

}  // namespace
}  // namespace Zolvar
