// The currency bar counts every change of the coins and of the hard currency from the old amount to
// the new one, and always ends on the true amount in its short form.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "hud/UIParticles.h"
#include "screens/CurrencyMotion.h"
#include "screens/MoneyTopCanvas.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

class CurrencyBarTest : public Test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        StartApplication();
        bar = MoneyTopCanvas::Create(Canvas());
        engine.RunFrame();
    }
    // Frames until the coin count is over.
    int FramesToSettle(const float& t) {
        int frames = 0;
        while (t != MoneyTopCanvas::kIdle && frames < 1000) {
            engine.RunFrame();
            ++frames;
        }
        return frames;
    }
    ApplicationManager& app() { return *ApplicationManager::singleton(); }

    MoneyTopCanvas* bar = nullptr;
};

TEST_F(CurrencyBarTest, AGainCountsUpWithCoinsAndSpendingCountsDownWithout) {
    app().AddSoftCurrency(5000);
    engine.RunFrame();
    EXPECT_TRUE(bar->m_coinParticleSystem->isPlaying());
    RunSeconds(0.875f);
    const int halfway = std::stoi(bar->m_coinText->text().substr(0, bar->m_coinText->text().find('.')));
    EXPECT_GE(halfway, 2);  // "2.5K" or so: the count is under way
    EXPECT_LE(halfway, 3);
    EXPECT_NEAR(FramesToSettle(bar->m_coinT) / 60.0f, 1.75f - 0.875f, 0.05f);
    EXPECT_EQ(bar->m_coinText->text(), "5K");
    EXPECT_FALSE(bar->m_coinParticleSystem->isPlaying());

    app().RemoveSoftCurrency(1000);
    engine.RunFrame();
    EXPECT_FALSE(bar->m_coinParticleSystem->isPlaying());
    EXPECT_NEAR(FramesToSettle(bar->m_coinT) / 60.0f, 1.0f, 0.05f);
    EXPECT_EQ(bar->m_coinText->text(), "4K");
}

TEST_F(CurrencyBarTest, AGainDuringACountRestartsItWithoutASecondRoutine) {
    app().AddSoftCurrency(100);
    RunSeconds(1.0f);
    EXPECT_EQ(bar->runningCoroutineCount(), 1u);
    app().AddSoftCurrency(200);  // 100 -> 300
    EXPECT_EQ(bar->m_startCoin, 100);
    EXPECT_EQ(bar->m_incCoin, 200);
    engine.RunFrame();
    EXPECT_EQ(bar->runningCoroutineCount(), 1u);
    EXPECT_EQ(bar->m_coinText->text(), "101");  // from the second gain's old value, a frame in
    EXPECT_NEAR(FramesToSettle(bar->m_coinT) / 60.0f, 1.75f, 0.05f);
    EXPECT_EQ(bar->m_coinText->text(), "300");
    EXPECT_EQ(bar->runningCoroutineCount(), 0u);
}

TEST_F(CurrencyBarTest, OneHardUnitCountsForHalfASecondAndShowsThePlainAmountAtOnce) {
    app().AddHardCurrency(1);
    EXPECT_FLOAT_EQ(bar->m_timer, 0.5f);
    EXPECT_NEAR(FramesToSettle(bar->m_hardT) / 60.0f, 0.5f, 0.05f);
    EXPECT_EQ(bar->m_hardText->text(), "1");
    app().AddHardCurrency(2);
    EXPECT_FLOAT_EQ(bar->m_timer, 1.75f);
    FramesToSettle(bar->m_hardT);
    bar->SetVisible(true);
    EXPECT_EQ(bar->m_hardText->text(), " 3");
}

TEST_F(CurrencyBarTest, ShowingAndHidingGlideBetweenThePresetPlaces) {
    eng::RectTransform& rect = *eng::AsRect(bar->transform());
    EXPECT_EQ(rect.anchoredPosition(), bar->m_posLerp->positions[0]);
    bar->SetVisible(true);
    RunSeconds(0.1f);
    EXPECT_NE(rect.anchoredPosition(), bar->m_posLerp->positions[1]);  // on its way
    RunSeconds(1.0f);
    EXPECT_EQ(rect.anchoredPosition(), bar->m_posLerp->positions[1]);
    bar->SetVisible(false);
    RunSeconds(1.0f);
    EXPECT_EQ(rect.anchoredPosition(), bar->m_posLerp->positions[0]);
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
