// The match HUD widgets as the game panel drives them: score cards, score bubbles and banners.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "hud/BannerUI.h"
#include "hud/PerfectBanner.h"
#include "hud/PlayerInfo.h"
#include "hud/ScoreFeedback.h"
#include "hud/SmallScore.h"
#include "hud/UIParticles.h"

namespace Zolvar {
namespace {

// Puts score cards, score bubbles and banners straight on the canvas, with no game panel, and
// checks them by their members after simulated time. Each test calls StartApplication before it
// makes a widget, then lets RunSeconds carry the animations on. The exact comparisons need the
// waits to outlast the animation they look at.
class HudWidgetsTest : public Test::ScreensTest {};

TEST_F(HudWidgetsTest, AThreeBagMatchShowsAndSumsOnlyThreeSlots) {
    // Set before the application starts and the card is built, since the number of bags decides
    // which slots Init shows.
    config.game.cohortThreeBags = 1;
    StartApplication();
    PlayerInfo* card = PlayerInfo::Create(Canvas(), false, eng::Color::white());
    engine.RunFrame();
    card->Init("JOE");
    EXPECT_TRUE(card->m_bagScores[2]->gameObject().activeSelf());
    EXPECT_FALSE(card->m_bagScores[3]->gameObject().activeSelf());
    // The slots receive 1, 2, 3 and 4: the expected total is 1 + 2 + 3 = 6, where a counted fourth
    // slot would make it 10.
    for (int bag = 0; bag < 4; ++bag) card->SetScore(bag, bag + 1);  // the fourth slot is never counted
    EXPECT_EQ(card->GetTotalScore(), 6);
    EXPECT_EQ(card->GetAllScores(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(card->m_scoreTxt->text(), "6");

    // A second Init on the same card must wipe the last match: dash, flag and total.
    card->Init("JOE");
    EXPECT_EQ(card->m_bagScores[0]->m_scoreTxt->text(), "-");
    EXPECT_FALSE(card->m_bagScores[0]->isScored);
    EXPECT_EQ(card->GetTotalScore(), 0);
}

TEST_F(HudWidgetsTest, FocusMovesTheCardAndRingsTheBagInPlay) {
    StartApplication();
    PlayerInfo* card = PlayerInfo::Create(Canvas(), true, eng::Color::white());
    engine.RunFrame();
    card->Init("BOT");
    EXPECT_FLOAT_EQ(card->m_containerRect->anchoredPosition().x, card->m_containerXposes[0]);
    EXPECT_FLOAT_EQ(card->m_outerStrokeImg->transform().localScale().x, 0.7f);
    card->SetFocus(true);
    card->SetCurrentBag(1);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(card->m_containerRect->anchoredPosition().x, card->m_containerXposes[1]);
    EXPECT_FLOAT_EQ(card->m_backImg->color().a, 1);
    EXPECT_FLOAT_EQ(card->m_shadowImg->rectTransform().anchoredPosition().y, -30);
    // The ring of the bag in play shrinks to scale 1 while the others stay at 2; bag -1 stands for
    // no bag, so the ring widens again.
    EXPECT_FLOAT_EQ(card->m_bagScores[1]->m_innerStrokeImg->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(card->m_bagScores[0]->m_innerStrokeImg->transform().localScale().x, 2);
    card->SetCurrentBag(-1);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(card->m_bagScores[1]->m_innerStrokeImg->transform().localScale().x, 2);
}

TEST_F(HudWidgetsTest, MoneyBubblesGrowByTheirAmountAndEveryBubbleRemovesItself) {
    StartApplication();
    struct Case {
        int score;
        float scale;
    };
    // The two amounts sit on either side of the step in size: 30 still gives 0.7, 31 already gives
    // 1.1.
    for (Case c : {Case{30, 0.7f}, Case{31, 1.1f}}) {
        eng::GameObject* copy = eng::Instantiate(ScoreFeedback::Template(), &Canvas());
        auto* feedback = copy->GetComponent<ScoreFeedback>();
        feedback->ShowBonusMoneyFeedback(c.score);
        RunSeconds(0.5f);
        EXPECT_FLOAT_EQ(feedback->m_container->localScale().x, c.scale) << c.score;
        EXPECT_EQ(feedback->m_scoreTMPs[0]->text(), "+" + std::to_string(c.score));
    }
    eng::GameObject* copy = eng::Instantiate(ScoreFeedback::Template(), &Canvas());
    // Held by ObjectPtr because the bubble destroys itself: the pointer then tests false, where a
    // raw one would dangle.
    eng::ObjectPtr<ScoreFeedback> feedback = copy->GetComponent<ScoreFeedback>();
    feedback->ShowScoreFeedback(0, 1);
    EXPECT_TRUE(feedback->m_typeGOs[2]->activeSelf());
    EXPECT_FALSE(feedback->m_typeGOs[1]->activeSelf());
    RunSeconds(1.9f);
    ASSERT_TRUE(feedback);
    RunSeconds(0.2f);
    EXPECT_FALSE(feedback);  // faded out after 1.5 s + 0.5 s and gone
}

TEST_F(HudWidgetsTest, ARingerWhileTheBannerIsUpStartsItAgain) {
    StartApplication();
    PerfectBanner* banner = PerfectBanner::Create(Canvas());
    banner->Show(3);
    EXPECT_EQ(banner->m_text->text(), "RINGER +3");
    EXPECT_TRUE(banner->m_additiveEffectGO->activeSelf());
    // The second show at 1.0 s moves the end from 1.5 s to 2.5 s, so the banner is still up at 2.0
    // s and gone at 2.6 s.
    RunSeconds(1.0f);
    banner->Show(3);
    RunSeconds(0.2f);
    EXPECT_GT(banner->m_ps->particleCount(), 0);  // the sparks burst again
    RunSeconds(0.8f);
    EXPECT_TRUE(banner->gameObject().activeSelf());  // a single show would have ended at 1.5 s
    RunSeconds(0.6f);
    EXPECT_FALSE(banner->gameObject().activeSelf());

    // The same banner is used again after a 3, so the additive effect left on by that show must be
    // switched off.
    banner->Show(2);
    EXPECT_FALSE(banner->m_additiveEffectGO->activeSelf());
    EXPECT_EQ(banner->m_text->text(), "RINGER +2");
}

TEST_F(HudWidgetsTest, TheBonusBannerOpensCrossesAndClosesInOneAndAHalfSeconds) {
    StartApplication();
    BannerUI* banner = BannerUI::Create(Canvas());
    banner->ShowBonusLevel();
    EXPECT_EQ(banner->m_text->text(), "BONUS LEVEL");
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(banner->m_maskRect->sizeDelta().y, static_cast<float>(banner->m_maskHeight));
    EXPECT_NEAR(banner->m_text->rectTransform().anchoredPosition().x, -50, 8);
    banner->ShowBanner(true);  // ignored while shown
    EXPECT_EQ(banner->m_text->text(), "BONUS LEVEL");
    // This brings the time since the show to 1.15 s; the banner is off by then and its text has
    // come to rest at 900.
    RunSeconds(0.9f);
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(banner->m_text->rectTransform().anchoredPosition().x, 900);
}

}  // namespace
}  // namespace Zolvar
