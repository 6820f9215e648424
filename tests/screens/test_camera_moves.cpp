// The camera over a whole match as the player sees it: every change of view blends, so no frame moves
// it far, turns it much or stops it short, from the first view of the board to the result.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace Zolvar::Test {
namespace {

// The largest step and the sharpest loss of speed of the main camera between frames, seen after the
// director has placed it, from the first frame the match shows on: behind the full-screen fade too,
// since a match's own changes of view blend.
class CameraSteps : public eng::Component {
public:
    ENG_COMPONENT(CameraSteps)
    // Speeds below this may stop short: a chase easing in from a standstill.
    static constexpr float kSlowSpeed = 2.0f;  // metres a second
    float farthest = 0, widest = 0;  // metres, degrees
    float keptSpeed = 1;             // the least share of a fast speed kept into the next frame
    // (a chase that ran into its farthest line lost two thirds in a frame, and the glide from a
    // bag's first contact must not do so either)
    uint64_t farthestAt = 0, widestAt = 0, keptAt = 0;

protected:
    void Update() override {
        const eng::Camera* camera = eng::Camera::main();
        const FXManager* fx = FXManager::Instance();
        if (!m_shown) m_shown = fx && fx->m_fadeImg && fx->m_fadeImg->color().a < 0.01f;
        if (!camera || !m_shown) return;
        const eng::Vector3 at = camera->transform().position();
        const eng::Quaternion turn = camera->transform().rotation();
        const uint64_t frame = eng::Time::frameCount();
        if (m_seen) {
            const float step = eng::Vector3::Distance(at, m_at);
            const float speed = step / eng::Time::deltaTime();
            if (step > farthest) {
                farthest = step;
                farthestAt = frame;
            }
            if (const float a = eng::Quaternion::Angle(turn, m_turn); a > widest) {
                widest = a;
                widestAt = frame;
            }
            if (m_speed > kSlowSpeed && speed / m_speed < keptSpeed) {
                keptSpeed = speed / m_speed;
                keptAt = frame;
            }
            m_speed = speed;
        }
        m_seen = true;
        m_at = at;
        m_turn = turn;
    }

private:
    bool m_shown = false, m_seen = false;
    eng::Vector3 m_at;
    eng::Quaternion m_turn;
    float m_speed = 0;
};

class CameraMovesTest : public GameTest {
protected:
    void PlayAndMeasure(ThrowType swipes) {
        Launch(11);
        ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
        Press(*main()->m_startBtn);
        auto* steps = eng::GameObject::Create("CameraSteps")->AddComponent<CameraSteps>();
        PlayMatch(swipes);
        RunSeconds(1);
        EXPECT_LE(steps->farthest, 0.5f) << "at frame " << steps->farthestAt;
        EXPECT_LE(steps->widest, 5.0f) << "at frame " << steps->widestAt;
        EXPECT_GE(steps->keptSpeed, 0.4f) << "at frame " << steps->keptAt;
    }
};

TEST_F(CameraMovesTest, NoFrameOfAMatchOfRingersMovesTheCameraFarOrTurnsItMuch) { PlayAndMeasure(ThrowType::Perfect); }
TEST_F(CameraMovesTest, NoFrameOfAMatchOfMissesMovesTheCameraFarOrTurnsItMuch) { PlayAndMeasure(ThrowType::Bad); }

}  // namespace
}  // namespace Zolvar::Test
