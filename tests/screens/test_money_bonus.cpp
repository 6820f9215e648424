// The money bonus stage through the real game: the menu starts it by itself, the bags fly through
// coins and drop into money holes, the stage counts as a won level and pays three times its total,
// once, whatever the player presses while the payout counts down.
#include <gtest/gtest.h>

#include <fstream>

#include "GameTestSupport.h"
#include "RenderTestSupport.h"
#include "app/SaveEnvelope.h"
#include "app/SavedDatas.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "gameplay/CollectibleMoney.h"
#include "gameplay/Cornbag.h"
#include "gameplay/CornholeMoney.h"
#include "gameplay/MoneyBonusLevel.h"
#include "hud/BannerUI.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/MoneyBonusPanel.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

constexpr uint64_t kCoins = 100;

class MoneyBonusTest : public Test::GameTest {
protected:
    // A player whose next level is the first bonus stage of the list (its fifth level).
    void LaunchAtBonus(uint64_t seed, std::vector<std::pair<std::string, std::string>> remote = {}) {
        std::ofstream(m_dir + "/product.sav", std::ios::binary) << SaveEnvelope::Wrap(
            R"({"levelProgression":4,"totalLevelDoneCount":4,"playerRank":5,"softCurrency":)" + std::to_string(kCoins) +
            R"(,"haveCompleteTutorial":true,"selectedFederation":3})");
        Launch(seed, Scene::MainScene::UI::BuildCoreScreens, std::move(remote));
        DailyRewardCalendar* calendar = main()->dailyRewardinterface;
        if (calendar->windowShown()) {
            Press(*calendar->m_claimBtn);
            ASSERT_TRUE(RunUntil([&] { return !calendar->windowShown(); }, 3));
        }
        ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == bonus(); }, 5)) << "the stage did not start by itself";
    }
    MoneyBonusPanel* bonus() const { return ui()->GetPanel<MoneyBonusPanel>(); }
    SavedDatas OnDisk() const {
        return SavedDatas::FromFileBytes(eng::DataFolder::ReadFile(m_dir + "/product.sav").value_or(""), "product.sav");
    }
    uint64_t Coins() const { return ApplicationManager::datas().softCurrency(); }

    // Throws every bag of the stage with this swipe until the payout is offered; with `lost` each bag
    // is taken off the field at once (it falls out of the world) and gains nothing. The bag counter's
    // text after each landing goes to counts.
    void PlayStage(eng::Vector2 swipe, bool lost = false, std::vector<std::string>* counts = nullptr) {
        bool finished = false;
        auto end = MoneyBonusLevel::OnBonusStageFinished.Add([&] { finished = true; });
        auto landed = Cornbag::OnCornbagLanded.Add([&](Cornbag*, bool, float) {
            // The panel hears of it first: it was listening before this test.
            if (counts) counts->push_back(bonus()->m_bagCountText->text());
        });
        int guard = 0;
        while (!finished && ++guard < 60 * 120) {
            if (GameManager::Instance()->canInput) {
                RunSeconds(0.3f);
                Swipe(swipe);
                if (lost) Park(eng::Vector3{0, -30, 0});
            }
            engine.RunFrame();
        }
        ASSERT_TRUE(finished) << "the stage never ended";
    }
    // Takes the bag in play out of the field, held still where it is put.
    static void Park(eng::Vector3 at) {
        Cornbag* bag = GameManager::Instance()->CurrentLevel()->actualCornbag();
        ASSERT_NE(bag, nullptr);
        bag->m_rb->setIsKinematic(true);
        bag->transform().setPosition(at);
    }
    void Collect() {
        Press(*bonus()->m_VIPCollectBtn);
        ASSERT_FALSE(bonus()->CanClick());
    }
};

// The menu starts the stage; perfect throws collect coins and holes; the stage books as a won level
// with its analytics, pays three times its total and comes back to the menu, which offers level 6.
TEST_F(MoneyBonusTest, TheStagePlaysPaysAndCountsAsAWonLevel) {
    LaunchAtBonus(11);
    EXPECT_FALSE(bonus()->m_VIPCollectBtn->gameObject().activeInHierarchy()) << "nothing to collect yet";
    EXPECT_EQ(bonus()->m_banner->m_text->text(), "BONUS LEVEL");
    std::vector<std::string> counts;
    PlayStage({0, 620}, false, &counts);
    EXPECT_EQ(counts, (std::vector<std::string>{"x3", "x2", "x1", "x0"}));
    const float total = bonus()->m_totalMoney;
    EXPECT_GE(total, 100) << "four bags aimed at the hole, through the coins of its arc";
    EXPECT_EQ(bonus()->m_moneyText->text(), std::to_string(static_cast<int>(total)));
    EXPECT_EQ(ApplicationManager::datas().totalLevelDoneCount(), 5) << "counted when the stage ends";
    ASSERT_TRUE(RunUntil([this] { return Pressable(*bonus()->m_VIPCollectBtn); }, 3));
    EXPECT_EQ(bonus()->m_VIPCollectBtn->text(), std::to_string(static_cast<int>(total) * 3));
    EXPECT_EQ(Coins(), kCoins) << "nothing paid before the press";

    Collect();
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 6));
    EXPECT_EQ(Coins(), kCoins + static_cast<uint64_t>(total) * 3);
    EXPECT_EQ(ApplicationManager::datas().levelProgression(), 5);
    RunSeconds(2);
    EXPECT_EQ(OnDisk().softCurrency, kCoins + static_cast<uint64_t>(total) * 3);
    std::vector<std::string> progression;
    for (const nlohmann::json& e : Analytics())
        if (e["kind"] == "progression") progression.push_back(e["status"].get<std::string>() + " " + e["level"].get<std::string>());
    EXPECT_EQ(progression, (std::vector<std::string>{"start 4", "complete 4"}));
    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6)) << "the next level is a match again";
}

struct Payout {
    const char* name;
    std::vector<float> gains;
    const char* total;
    const char* button;
    uint64_t paid;
};

class PayoutTest : public MoneyBonusTest, public ::testing::WithParamInterface<Payout> {};

// Gains of 10, 25 and 40 show 75 and a button of 225; a stage without a gain shows 0 and pays 0.
TEST_P(PayoutTest, ThePayoutIsThreeTimesTheTotal) {
    const Payout& c = GetParam();
    LaunchAtBonus(20);
    for (float gain : c.gains) CollectibleMoney::OnMoneyEarned.Raise(gain, eng::Vector3{0, 3, 10});
    PlayStage({0, 620}, true);
    EXPECT_EQ(bonus()->m_moneyText->text(), c.total);
    ASSERT_TRUE(RunUntil([this] { return Pressable(*bonus()->m_VIPCollectBtn); }, 3));
    EXPECT_EQ(bonus()->m_VIPCollectBtn->text(), c.button);
    Collect();
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 6));
    EXPECT_EQ(Coins(), kCoins + c.paid);
}

INSTANTIATE_TEST_SUITE_P(Gains, PayoutTest,
                         ::testing::Values(Payout{"ThreeGains", {10, 25, 40}, "75", "225", 225},
                                           Payout{"NoGain", {}, "0", "0", 0},
                                           Payout{"HalfCoins", {2.5f, 2.5f}, "5", "15", 15}),
                         [](const ::testing::TestParamInfo<Payout>& info) { return std::string(info.param.name); });

enum class AfterThePress { PressAgain, PressDuringTheFade, Quit };

std::string NameOf(AfterThePress then) {
    switch (then) {
        case AfterThePress::PressAgain: return "PressAgain";
        case AfterThePress::PressDuringTheFade: return "PressDuringTheFade";
        default: return "Quit";
    }
}

class PaidOnceTest : public MoneyBonusTest, public ::testing::WithParamInterface<AfterThePress> {};

// The coins are added when the button is pressed: a second press, a press during the fade, or a
// quit during the count-down pays no more than once, and a quit keeps what was paid.
TEST_P(PaidOnceTest, ThePayoutIsPaidOnce) {
    LaunchAtBonus(30);
    CornholeMoney::OnMoneyEarned.Raise(40, eng::Vector3{0, 1, 21});
    PlayStage({0, 620}, true);
    ASSERT_TRUE(RunUntil([this] { return Pressable(*bonus()->m_VIPCollectBtn); }, 3));
    Collect();
    EXPECT_EQ(Coins(), kCoins + 120) << "paid at the press, before the count-down";
    RunSeconds(0.3f);
    const std::string counting = bonus()->m_VIPCollectBtn->text();
    EXPECT_NE(counting, "120");
    EXPECT_NE(counting, "0");
    switch (GetParam()) {
        case AfterThePress::PressAgain: Tap(*bonus()->m_VIPCollectBtn); break;
        case AfterThePress::PressDuringTheFade:
            ASSERT_TRUE(RunUntil([] { return FXManager::Instance()->fading(); }, 3));
            Tap(*bonus()->m_VIPCollectBtn);
            break;
        case AfterThePress::Quit:
            ApplicationManager::singleton()->Quit();
            EXPECT_EQ(OnDisk().softCurrency, kCoins + 120);
            return;
    }
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 6));
    EXPECT_EQ(Coins(), kCoins + 120);
    RunSeconds(2);
    EXPECT_EQ(OnDisk().softCurrency, kCoins + 120);
}

INSTANTIATE_TEST_SUITE_P(Presses, PaidOnceTest,
                         ::testing::Values(AfterThePress::PressAgain, AfterThePress::PressDuringTheFade,
                                           AfterThePress::Quit),
                         [](const ::testing::TestParamInfo<AfterThePress>& info) { return NameOf(info.param); });

// A gain while the echo fades lights it up again, with one fade running: it fades from the last gain.
TEST_F(MoneyBonusTest, AGainDuringTheEchoRestartsIt) {
    LaunchAtBonus(40);
    eng::Text& echo = *bonus()->m_moneyTextFx;
    EXPECT_EQ(echo.color().a, 0);
    CollectibleMoney::OnMoneyEarned.Raise(2, eng::Vector3{0, 3, 10});
    RunSeconds(0.3f + 0.75f);
    EXPECT_NEAR(echo.color().a, 0.5f, 0.05f);
    CollectibleMoney::OnMoneyEarned.Raise(3, eng::Vector3{0, 3, 12});
    EXPECT_EQ(echo.color().a, 1);
    EXPECT_EQ(echo.text(), "5");
    // Past the end of the first fade: the second alone decides, half-way through its own.
    RunSeconds(0.3f + 0.75f);
    EXPECT_NEAR(echo.color().a, 0.5f, 0.05f);
    EXPECT_TRUE(bonus()->echoFading());
    RunSeconds(1);
    EXPECT_EQ(echo.color().a, 0);
    EXPECT_FALSE(bonus()->echoFading());
}

// A bag that never comes to rest does not hold the stage open: the stage ends and pays. With three
// bags a side the counter starts at 3.
TEST_F(MoneyBonusTest, BagsThatNeverRestStillEndTheStage) {
    LaunchAtBonus(50, {{"ThreeBags", "1"}});
    EXPECT_EQ(bonus()->m_bagCountText->text(), "x3");
    bool finished = false;
    auto end = MoneyBonusLevel::OnBonusStageFinished.Add([&] { finished = true; });
    int thrown = 0;
    while (!finished && engine.time().time < 120) {
        if (GameManager::Instance()->canInput) {
            RunSeconds(0.3f);
            Swipe({0, 620});
            Park(eng::Vector3{0, 40, 20});  // held above the field, in no trigger
            ++thrown;
        }
        engine.RunFrame();
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(thrown, 3);
    EXPECT_EQ(bonus()->m_bagCountText->text(), "x0");
    ASSERT_TRUE(RunUntil([this] { return Pressable(*bonus()->m_VIPCollectBtn); }, 3));
    Collect();
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 6));
    EXPECT_EQ(ApplicationManager::datas().levelProgression(), 5);
}

using MoneyBonusRender = Test::RenderTest<MoneyBonusTest>;

// On a phone's screen: a bag in flight over the field with the total and the bags left above it, then
// the payout over the dimmed field. With RINGER_SCREENSHOT_DIR set the frames are kept there.
TEST_F(MoneyBonusRender, TheStageAndItsPayoutAreDrawnWhereThePlayerLooks) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    LaunchAtBonus(60);
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->canInput; }, 3));
    RunSeconds(0.3f);
    Swipe({0, 620});
    RunSeconds(0.25f);
    eng::Texture flight = Shot("bonus_stage_midflight");
    EXPECT_EQ(bonus()->m_bagCountText->text(), "x4");
    const eng::Color sky = At(flight, *bonus()->m_bottomContainer->transform().Find("Title"));
    EXPECT_GT(Zolvar::Test::Diff(sky, Zolvar::UI::Palette::kGold), 0.12f) << "the payout's title stays below the screen";

    PlayStage({0, 620});
    ASSERT_TRUE(RunUntil([this] { return Pressable(*bonus()->m_VIPCollectBtn); }, 3));
    RunSeconds(1.0f);
    Shot("bonus_payout");
    EXPECT_NEAR(bonus()->m_modalImg->color().a, 0.5f, 0.01f) << "the field dimmed behind the payout";
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
