#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "DataFolderTest.h"
#include "app/ApplicationManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "gameplay/Board.h"
#include "gameplay/CornbagTemplates.h"
#include "gameplay/EnemyCornbagScript.h"
#include "gameplay/GameManager.h"
#include "gameplay/InputManager.h"
#include "gameplay/PlayerCornbagScript.h"

namespace Zolvar {
namespace {

using eng::Vector2;

// 64 frames a second, so that whole frames make whole and half seconds exactly; the game's own 60 where
// a throw has to fly as in a match.
constexpr int kFps = 64;
constexpr int kGameFps = 60;

// The player's bag in hand on a real field, the application and the level manager around it, and
// swipes that go through the input system exactly as a finger's would.
class PlayerSwipe : public Test::DataFolderTest {
protected:
    void Start(int controlType, int fps = kFps) {
        eng::Screen::SetSize(540, 1170);
        m_engine = std::make_unique<eng::Engine>(eng::Engine::Clock::Fixed);
        m_engine->setTargetFrameRate(fps);
        m_engine->AddSystem<eng::InputSystem>();
        m_engine->AddSystem<eng::PhysicsSystem>();
        eng::TweenSystem::Of(*m_engine);
        GameConfig config;
        config.application.targetFrameRate = fps;
        config.game.cohortControlType = controlType;
        eng::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>(config);
        m_manager = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        eng::GameObject* level = eng::GameObject::Create("Level");
        m_pitch = Board::BuildPitch(level->transform());
        Board::BuildBoardModel(m_pitch.meshParent, Board::Shape(false));
        m_engine->RunFrames(3);
        bag = eng::Instantiate(CornbagTemplates::Player(false), m_pitch.spawn)->GetComponent<PlayerCornbagScript>();
        m_engine->RunFrame();
        m_manager->canInput = true;
    }
    void TearDown() override {
        m_engine.reset();
        DataFolderTest::TearDown();
    }

    // A finger put down at from, slid to to over the given frames, and lifted there.
    void Swipe(Vector2 from, Vector2 to, int frames) {
        eng::Input::InjectTouchDown(0, from);
        m_engine->RunFrame();
        for (int i = 1; i < frames; ++i) {
            eng::Input::InjectTouchMove(0, Vector2::Lerp(from, to, float(i) / float(frames)));
            m_engine->RunFrame();
        }
        eng::Input::InjectTouchUp(0, to);
        m_engine->RunFrame();
    }
    void SwipeBy(Vector2 delta, int frames) { Swipe({270, 200}, Vector2{270, 200} + delta, frames); }
    uint64_t throwCount() const { return ApplicationManager::datas().throwCount(); }
    bool Thrown() const { return bag->throwed(); }

    PlayerCornbagScript* bag = nullptr;
    std::unique_ptr<eng::Engine> m_engine;
    GameManager* m_manager = nullptr;
    Board::Pitch m_pitch;
};

struct SwipeCase {
    Vector2 delta;  // screen pixels, y up
    int frames;     // of 1/64 s between touch and lift
    std::optional<Vector2> throwDirection;
};

// Each swipe on a fresh bag, application and data folder: a swipe is a throw, or it changes nothing.
class PlayerSwipeCases : public PlayerSwipe {
protected:
    void Check(int controlType, const std::vector<SwipeCase>& cases) {
        for (const SwipeCase& c : cases) {
            Start(controlType);
            SwipeBy(c.delta, c.frames);
            SCOPED_TRACE(testing::Message() << c.delta.x << ", " << c.delta.y << " over " << c.frames << " frames");
            ASSERT_EQ(Thrown(), c.throwDirection.has_value());
            if (c.throwDirection) {
                EXPECT_FLOAT_EQ(bag->swipeDirection().x, c.throwDirection->x);
                EXPECT_FLOAT_EQ(bag->swipeDirection().y, c.throwDirection->y);
                EXPECT_FLOAT_EQ(bag->timeInterval(), float(c.frames) / kFps);
                EXPECT_FALSE(bag->enabled());
                EXPECT_FALSE(m_manager->canInput);
                EXPECT_EQ(throwCount(), 1u);
            } else {
                EXPECT_TRUE(bag->enabled());
                EXPECT_TRUE(m_manager->canInput);
                EXPECT_EQ(throwCount(), 0u);
            }
            TearDown();
            SetUp();
        }
    }
};

// Control type 0 counts 80 % of the swipe in screen pixels against the reference screen's limits.
TEST_F(PlayerSwipeCases, ControlType0ThresholdsAndClamps) {
    Check(0, {
                 {{0, 312}, 32, std::nullopt},                              // 249.6 forward: too short
                 {{0, 313}, 32, Vector2{0, 350.0f / 2688}},                 // just long enough: the weakest throw
                 {{300, 900}, 64, Vector2{240.0f / 1242, 720.0f / 2688}},
                 {{600, 900}, 32, Vector2{400.0f / 1242, 720.0f / 2688}},   // sideways clamped
                 {{-600, 900}, 32, Vector2{-400.0f / 1242, 720.0f / 2688}},
                 {{0, -900}, 32, Vector2{0, 720.0f / 2688}},                // downwards throws forward too
                 {{0, 1500}, 32, Vector2{0, 800.0f / 2688}},                // the strongest throw
                 {{0, 900}, 96, Vector2{0, 720.0f / 2688}},                 // 1.5 s: still a swipe
                 {{0, 900}, 97, std::nullopt},                              // slower: not one
             });
}

// Control type 1 measures 60 % of the swipe relative to the screen (540 x 1170 here), against the
// same limits as shares of the reference screen.
TEST_F(PlayerSwipeCases, ControlType1ThresholdsAndClamps) {
    Check(1, {
                 {{0, 181}, 32, std::nullopt},                                   // 0.0928 of the height
                 {{0, 182}, 32, Vector2{0, 0.13020833f}},                        // 0.0933: the weakest throw
                 {{100, 400}, 32, Vector2{0.6f * 100 / 540, 0.6f * 400 / 1170}},
                 {{-300, 700}, 32, Vector2{-0.32206118f, 0.29761904f}},          // both clamped
                 {{0, 400}, 96, Vector2{0, 0.6f * 400 / 1170}},
                 {{0, 400}, 97, std::nullopt},
             });
}

// With control type 1 a swipe slower than half a second pushes less far forward.
TEST_F(PlayerSwipe, ControlType1SlowSwipesPushLessForward) {
    struct Case {
        int frames;
        float divisor;  // 1 + clamp(t - 0.5, 0, 0.5)
    };
    for (Case c : {Case{32, 1.0f}, Case{48, 1.25f}, Case{80, 1.5f}}) {
        Start(1);
        SwipeBy({0, 400}, c.frames);
        ASSERT_TRUE(Thrown());
        bag->m_rb->setDrag(0);
        const float sy = bag->swipeDirection().y;
        m_engine->RunFrame();
        // The push: dv = F t / m.
        const float dt = Cornbag::kPushSeconds;
        const float expected = (sy * 2688 * 1.2f + 1) * bag->m_throwForceZ / c.divisor * dt / bag->m_rb->mass();
        EXPECT_NEAR(bag->m_rb->velocity().z, expected, 1e-3f) << c.frames << " frames";
        TearDown();
        SetUp();
    }
}

TEST_F(PlayerSwipe, OnlyAStartedTouchThrowsAndARejectedOneLeavesTheBagInPlay) {
    Start(0);
    // A touch that begins while input is closed leaves no start behind: its end is ignored.
    m_manager->canInput = false;
    eng::Input::InjectTouchDown(0, {270, 200});
    m_engine->RunFrame();
    m_manager->canInput = true;
    m_engine->RunFrames(10);
    eng::Input::InjectTouchUp(0, {270, 1100});
    m_engine->RunFrame();
    EXPECT_FALSE(Thrown());

    // Too short: nothing happens, and the next touch starts afresh.
    SwipeBy({0, 100}, 10);
    EXPECT_FALSE(Thrown());
    EXPECT_TRUE(m_manager->canInput);
    SwipeBy({0, 600}, 20);
    EXPECT_TRUE(Thrown());
    EXPECT_FLOAT_EQ(bag->swipeDirection().y, 480.0f / 2688);
    EXPECT_FLOAT_EQ(bag->timeInterval(), 20.0f / kFps);

    // Thrown: a second swipe does nothing more.
    SwipeBy({0, 900}, 20);
    EXPECT_EQ(throwCount(), 1u);
}

// However the events of a quick swipe fall into frames, the swipe starts where the finger went down.
TEST_F(PlayerSwipe, ASwipeStartsWhereTheFingerWentDownAtAnyFrameRate) {
    struct Case {
        int movesWithTheTouch;  // moves that arrive in the frame the touch begins
        bool liftedToo;         // and the lift as well
    };
    for (Case c : {Case{1, false}, Case{3, false}, Case{3, true}}) {
        Start(0);
        eng::Input::InjectTouchDown(0, {270, 200});
        for (int i = 1; i <= c.movesWithTheTouch; ++i) eng::Input::InjectTouchMove(0, {270, 200 + 200.0f * i});
        if (c.liftedToo) eng::Input::InjectTouchUp(0, {270, 800});
        m_engine->RunFrame();
        if (!c.liftedToo) eng::Input::InjectTouchUp(0, {270, 800});
        m_engine->RunFrames(2);
        ASSERT_TRUE(Thrown()) << c.movesWithTheTouch << " moves, lifted " << c.liftedToo;
        EXPECT_FLOAT_EQ(bag->swipeDirection().y, 0.8f * 600 / 2688) << c.movesWithTheTouch << " moves";
        TearDown();
        SetUp();
    }
}

// The same swipe leaves the hand at the same velocity and lands in the same place at any frame rate.
TEST_F(PlayerSwipe, AThrowFliesTheSameAtAnyFrameRate) {
    std::vector<std::pair<eng::Vector3, eng::Vector3>> throws;  // velocity, where it was judged
    for (int fps : {30, 60, 120}) {
        Start(0, fps);
        eng::Vector3 judged;
        auto sub = Cornbag::OnCornBagScoreAction.Add([&](int, int, int, eng::Vector3 p) { judged = p; });
        SwipeBy({0, 725}, fps / 3);  // 580 reference pixels: onto the board short of the hole
        ASSERT_TRUE(Thrown());
        const eng::Vector3 velocity = bag->m_rb->velocity();
        m_engine->RunFrames(4 * fps);
        throws.emplace_back(velocity, m_pitch.spawn->InverseTransformPoint(judged));
        TearDown();
        SetUp();
    }
    for (size_t i = 1; i < throws.size(); ++i) {
        EXPECT_LT((throws[i].first - throws[0].first).magnitude(), 1e-4f) << "velocity at rate " << i;
        EXPECT_NEAR(throws[i].second.z, throws[0].second.z, 0.4f) << "landing at rate " << i;
    }
    EXPECT_GT(throws[0].first.z, 1.0f);
    EXPECT_GT(throws[0].second.z, 15.0f) << "on the board";
}

// A swipe of middle strength straight up the screen lands on the board, with either control type.
TEST_F(PlayerSwipe, AMiddleSwipeLandsOnTheBoard) {
    // Halfway between the weakest and the strongest throw: 575 reference pixels forward, that is 80 %
    // of 719 screen pixels, or 60 % of 0.2139 of this screen's 1170.
    for (auto [controlType, dy] : {std::pair{0, 719.0f}, std::pair{1, 0.2139f * 1170 / 0.6f}}) {
        Start(controlType, kGameFps);
        int score = -1;
        auto sub = Cornbag::OnCornBagScoreAction.Add([&](int player, int, int s, eng::Vector3) {
            EXPECT_EQ(player, 0);
            score = s;
        });
        SwipeBy({0, dy}, 20);
        ASSERT_TRUE(Thrown());
        EXPECT_NEAR(bag->swipeDirection().y, 575.0f / 2688, 1e-3f);
        m_engine->RunFrames(4 * kGameFps);
        EXPECT_GE(score, 1) << "control type " << controlType;
        TearDown();
        SetUp();
    }
}

// The saved hole count counts the player's holes, not the opponent's.
TEST_F(PlayerSwipe, OnlyThePlayersHolesAreCounted) {
    Start(0, kGameFps);
    std::vector<int> scores;
    auto sub = Cornbag::OnCornBagScoreAction.Add([&](int player, int, int s, eng::Vector3) { scores.push_back(player * 10 + s); });
    SwipeBy({0, 775}, 32);  // 620 reference pixels straight ahead: the opponent's perfect throw
    m_engine->RunFrames(4 * kGameFps);
    eng::Destroy(&bag->gameObject());  // out of the way of the next bag
    auto* enemy = eng::Instantiate(CornbagTemplates::Enemy(false), m_pitch.spawn)->GetComponent<EnemyCornbagScript>();
    m_engine->RunFrame();
    enemy->ThrowCornbag(ThrowType::Perfect);
    m_engine->RunFrames(4 * kGameFps);
    EXPECT_EQ(scores, (std::vector<int>{3, 13}));
    EXPECT_EQ(ApplicationManager::datas().cornholeCount(), 1u);
}

// The drag surface beside the throw: the input manager hands out its drag scaled by the sensitivity.
TEST(InputServices, TheSlideAreaDragIsScaledBySensitivity) {
    eng::Screen::SetSize(540, 1170);
    eng::Engine engine(eng::Engine::Clock::Fixed);
    engine.AddSystem<eng::InputSystem>();
    eng::GameObject* canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasScaler>();
    eng::GameObject* area = eng::GameObject::CreateWith<eng::RectTransform>("SlideArea", &canvas->transform());
    eng::AsRect(area->transform())->setSizeDelta({5000, 5000});
    area->AddComponent<eng::Image>();
    eng::GameObject* managers = eng::GameObject::Create("Managers");
    auto* input = managers->AddComponent<InputManager>();
    input->m_slideArea = area->AddComponent<SlideArea>();
    input->sensitivity = 2;
    auto* touch = managers->AddComponent<TouchManager>();
    eng::GameObject::Create("Second")->AddComponent<InputManager>();
    engine.RunFrame();
    EXPECT_EQ(InputManager::Instance(), input) << "a second input manager gives way";
    EXPECT_EQ(touch->backgroundLayerMask(), 1 << TouchManager::NameToLayer("Background"));

    EXPECT_FALSE(input->isMoving());
    eng::Input::InjectTouchDown(0, {100, 100});
    engine.RunFrame();
    EXPECT_TRUE(input->isMoving());
    eng::Input::InjectTouchMove(0, {100, 140});  // past the drag threshold
    engine.RunFrame();
    eng::Input::InjectTouchMove(0, {110, 170});
    engine.RunFrame();
    EXPECT_EQ(input->moveDelta(), (Vector2{10, 30} * 2));
    engine.RunFrame();
    EXPECT_EQ(input->moveDelta(), Vector2::zero()) << "a finger held still drags nothing";
    eng::Input::InjectTouchUp(0, {110, 170});
    engine.RunFrame();
    EXPECT_FALSE(input->isMoving());
}

}  // namespace
}  // namespace Zolvar
