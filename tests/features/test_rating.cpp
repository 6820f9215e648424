// The rating prompt over the menu: when it asks, its two steps with the bouncing stars, and what
// each answer, Back included, does to the next asking.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FeaturesTestSupport.h"
#include "app/RatingPrompt.h"
#include "engine/platform/PreferenceStore.h"
#include "features/RatingPopup.h"
#include "hud/UIParticles.h"
#include "ui_framework/AUIManager.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

// Plays the prompt by moving the fixture's clock and pressing the popup's buttons. Ask returns the
// popup once it has had time to appear, or null when the prompt refuses. The tests then give an
// answer, move the clock on by hand, and see whether the prompt would ask again.
class RatingTest : public Test::FeaturesTest {
protected:
    static RatingPrompt& Prompt() { return *ApplicationManager::ratingPrompt(); }
    // The menu, past the prompt's delay after launch.
    void OpenMenu() {
        Open();
        now += 121;
    }
    RatingPopup* Ask() {
        if (!Prompt().Show()) return nullptr;
        RunSeconds(0.5f);
        return popup<RatingPopup>();
    }
    // A frame runs while the key is down, so the press is seen before the release; the half second
    // gives the popup time to leave.
    void PressBack() {
        eng::Input::InjectKeyDown(eng::Key::Escape);
        engine.RunFrame();
        eng::Input::InjectKeyUp(eng::Key::Escape);
        RunSeconds(0.5f);
    }
};

TEST_F(RatingTest, NotAskedInTheFirstTwoMinutes) {
    Open();
    now += 60;
    EXPECT_FALSE(Prompt().Show());
    EXPECT_EQ(popup<RatingPopup>(), nullptr);
    // 60 + 61 makes 121 s, just past the two minutes.
    now += 61;
    EXPECT_NE(Ask(), nullptr);
}

TEST_F(RatingTest, LikingThenRatingCountsOnceOpensTheStoreAndNeverAsksAgain) {
    OpenMenu();
    RatingPopup* rating = Ask();
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(rating->m_likeLayout->activeSelf());
    EXPECT_FALSE(rating->m_rateLayout->activeSelf());
    EXPECT_TRUE(rating->m_likeParticles->isPlaying());

    Press(*rating->m_yesLikeButton);
    EXPECT_FALSE(rating->m_likeLayout->activeSelf());
    EXPECT_TRUE(rating->m_rateLayout->activeSelf());
    EXPECT_FALSE(rating->m_likeParticles->isPlaying());
    ASSERT_EQ(rating->stars().size(), 5u);
    // Every star shrinks away and bounces back past its size once a loop, and the loop goes on.
    const float loop = 0.05f * 4 + 0.1f + 1.5f + 1;
    std::vector<int> dips(5, 0);
    std::vector<bool> down(5, false);
    float overshoot = 0;
    for (int frame = 0; frame < static_cast<int>(3 * loop * 60); ++frame) {
        engine.RunFrame();
        for (size_t i = 0; i < 5; ++i) {
            const float scale = rating->stars()[i]->localScale().x;
            // Only the moment a star drops under a tenth of its size counts, not every frame it
            // stays there; down holds its state from the frame before.
            if (scale < 0.1f && !down[i]) ++dips[i];
            down[i] = scale < 0.1f;
            overshoot = std::max(overshoot, scale);
        }
    }
    // One loop lasts 0.2 + 0.1 + 1.5 + 1 = 2.8 s, so three take about 504 frames at 60 a second. A
    // dip at the edge of that window may add a fourth.
    for (int d : dips) EXPECT_TRUE(d == 3 || d == 4) << d;
    EXPECT_GT(overshoot, 1.05f);

    Press(*rating->m_yesRateButton);
    EXPECT_EQ(ApplicationManager::datas().rateboxShown(), 1);
    EXPECT_EQ(LogCount(RatingPrompt::kStoreLogLine), 1u);
    EXPECT_EQ(popup<RatingPopup>(), nullptr);
    EXPECT_EQ(rating->starAnimation(), nullptr);
    // Thirty days is far beyond the eight-hour wait, so a refusal here can only come from the
    // prompt being done for good.
    now += 30 * 24 * 3600;
    EXPECT_EQ(Ask(), nullptr);
}

// How each way out of the prompt leaves the next asking.
TEST_F(RatingTest, NoAndBackNeverAskAgainLaterAndBackInTheRateStepWaitEightHours) {
    enum class Way { NoLike, BackLike, NoRate, BackRate };
    const struct {
        Way way;
        bool askedAgain;  // after the cooldown
    } cases[] = {{Way::NoLike, false}, {Way::BackLike, false}, {Way::NoRate, true}, {Way::BackRate, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        // Both keys go, so that the answer given in the previous case does not block this one.
        eng::PlayerPrefs::DeleteKey(RatingPrompt::kDoneKey);
        eng::PlayerPrefs::DeleteKey(RatingPrompt::kNextAskKey);
        // The game is opened for the first case; the later ones go on in it with the clock already
        // moved.
        if (!ApplicationManager::ratingPrompt()) OpenMenu();
        RatingPopup* rating = Ask();
        ASSERT_NE(rating, nullptr);
        if (c.way == Way::NoRate || c.way == Way::BackRate) Press(*rating->m_yesLikeButton);
        if (c.way == Way::NoLike) Press(*rating->m_noLikeButton);
        if (c.way == Way::NoRate) Press(*rating->m_noRateButton);
        if (c.way == Way::BackLike || c.way == Way::BackRate) PressBack();
        EXPECT_EQ(popup<RatingPopup>(), nullptr);
        EXPECT_EQ(ApplicationManager::datas().rateboxShown(), 0);
        now += 7 * 3600;
        // CanShow asks without opening a popup that would stand in the next case's way. After 7
        // hours every answer still refuses; the eighth tells a wait from a final no.
        EXPECT_FALSE(Prompt().CanShow());
        now += 3600;
        EXPECT_EQ(Prompt().CanShow(), c.askedAgain);
    }
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
