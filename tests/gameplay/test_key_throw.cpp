// The keyboard's throw: Space held for power, the arrows for aim, read as the swipe of that strength.
#include "gameplay/MatchTestSupport.h"

#include "PadEvents.h"
#include "gameplay/PlayerCornbagScript.h"

namespace Zolvar {
namespace {

class KeyThrow : public Test::MatchTest {
protected:
    struct Thrown {
        eng::Vector2 direction;
        float interval = 0;
        eng::Vector3 rest;
        int score = -1;
    };

    // Starts level 1 afresh and, on the player's first turn, throws with `act`; what the bag did.
    Thrown FirstThrow(const std::string& controlType, const std::function<void()>& act) {
        m_log.clear();
        Launch({{"ControlType2", controlType}}, 5);
        ClassicLevel& level = StartLevel(1);
        EXPECT_TRUE(RunUntil([] { return GameManager::Instance()->canInput; }, 10));
        RunFor(0.3f);
        act();
        EXPECT_FALSE(GameManager::Instance()->canInput) << "nothing was thrown";
        EXPECT_TRUE(RunUntil([this] { return LogCountStartingWith("Player bag 1 at rest") == 1; }, 10));
        RunFor(0.5f);
        const PlayerCornbagScript& bag = *level.playerCornbags().front();
        return {bag.swipeDirection(), bag.timeInterval(), bag.transform().position(), level.totalScore[0]};
    }
    // The same throw by a finger: a swipe up the lower screen as long in reference pixels and in time.
    void ExpectTheSwipeThrowsTheSame(const std::string& controlType, const Thrown& thrown) {
        const eng::Vector2 reference(thrown.direction.x * Cornbag::kReferenceWidth, thrown.direction.y * Cornbag::kReferenceHeight);
        const eng::Vector2 move = PlayerCornbagScript::ScreenSwipe(reference, std::stoi(controlType), {540, 1170});
        const int swipeFrames = static_cast<int>(std::lround(thrown.interval * 60.0f));
        const Thrown finger = FirstThrow(controlType, [&] {
            const eng::Vector2 from(270 - move.x * 0.5f, 150);
            eng::Input::InjectTouchDown(0, from);
            m_engine->RunFrame();
            for (int i = 1; i < swipeFrames; ++i) {
                eng::Input::InjectTouchMove(0, from + move * (static_cast<float>(i) / static_cast<float>(swipeFrames)));
                m_engine->RunFrame();
            }
            eng::Input::InjectTouchUp(0, from + move);
            m_engine->RunFrame();
        });
        EXPECT_NEAR(finger.direction.x, thrown.direction.x, 1e-5f);
        EXPECT_NEAR(finger.direction.y, thrown.direction.y, 1e-5f);
        EXPECT_FLOAT_EQ(finger.interval, thrown.interval);
        // The two differ only in the last bits of the throw's floats: where the bag lies, to the millimetre.
        EXPECT_LT((finger.rest - thrown.rest).magnitude(), 1e-3f);
        EXPECT_EQ(finger.score, thrown.score);
        EXPECT_GT(thrown.rest.z, 10.0f) << "the bag never left the hand";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_engine->RunFrame();
    }
};

TEST_F(KeyThrow, SpaceHeldThrowsAsTheSwipeOfTheSameStrengthDoes) {
    struct Case {
        const char* controlType;
        int holdFrames;
        eng::Key steer;
        int steerFrames;
    };
    const Case cases[] = {
        {"1", 30, eng::Key::None, 0},         // half power, straight
        {"1", 60, eng::Key::RightArrow, 20},  // full power, aimed right
        {"0", 45, eng::Key::LeftArrow, 40},   // the pixel control type, aimed left
        {"1", 150, eng::Key::None, 0},        // a hold past the slowest swipe still throws, at full power
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control type " << c.controlType << ", " << c.holdFrames << " frames");
        const Thrown keys = FirstThrow(c.controlType, [&] {
            eng::Input::InjectKeyDown(eng::Key::Space);
            m_engine->RunFrame();
            if (c.steer != eng::Key::None) eng::Input::InjectKeyDown(c.steer);
            Frames(c.steerFrames);
            if (c.steer != eng::Key::None) eng::Input::InjectKeyUp(c.steer);
            Frames(c.holdFrames - 1 - c.steerFrames);
            eng::Input::InjectKeyUp(eng::Key::Space);
            m_engine->RunFrame();
        });
        const float held = static_cast<float>(c.holdFrames) / 60.0f;
        EXPECT_NEAR(keys.interval, std::min(held, PlayerCornbagScript::kSlowestSwipe), 1e-4f);
        const float power = std::min(held / PlayerCornbagScript::kKeyPowerRise, 1.0f);
        EXPECT_NEAR(keys.direction.y * Cornbag::kReferenceHeight,
                    PlayerCornbagScript::kWeakestThrow + power * (PlayerCornbagScript::kStrongestThrow - PlayerCornbagScript::kWeakestThrow), 0.5f);
        if (c.steer == eng::Key::RightArrow) {
            EXPECT_GT(keys.direction.x, 0.0f);
        } else if (c.steer == eng::Key::LeftArrow) {
            EXPECT_LT(keys.direction.x, 0.0f);
        }

        ExpectTheSwipeThrowsTheSame(c.controlType, keys);
    }
}

TEST_F(KeyThrow, AStickPulledDownAndFlickedUpThrowsAsTheSwipeOfItsTravel) {
    using Zolvar::Test::PadAxis;
    struct Case {
        const char* controlType;
        int pullFrames;
        float low;           // how far down it was pulled
        eng::Vector2 flick;  // where the stick is when the throw goes (x right, y up)
        float forward;       // the throw's reference pixels forward
    };
    const Case cases[] = {
        {"1", 20, -1, {0, 1}, PlayerCornbagScript::kStrongestThrow},  // the whole travel, straight
        {"1", 10, -0.6f, {0.3f, 0.6f}, 1.2f * PlayerCornbagScript::kStickReference},
        {"0", 30, -0.6f, {-0.2f, 0.9f}, 1.5f * PlayerCornbagScript::kStickReference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control type " << c.controlType << ", flick to " << c.flick.x << " " << c.flick.y);
        const Thrown stick = FirstThrow(c.controlType, [&] {
            eng::Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, -c.low));
            Frames(c.pullFrames);
            eng::Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, c.flick.x));
            eng::Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, -c.flick.y));
            m_engine->RunFrame();
            eng::Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0));
            eng::Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0));
            m_engine->RunFrame();
        });
        EXPECT_NEAR(stick.interval, static_cast<float>(c.pullFrames) / 60.0f, 1e-4f);
        EXPECT_NEAR(stick.direction.y * Cornbag::kReferenceHeight, c.forward, 1.0f);
        EXPECT_EQ(stick.direction.x > 0, c.flick.x > 0);
        ExpectTheSwipeThrowsTheSame(c.controlType, stick);
    }
}

}  // namespace
}  // namespace Zolvar
