// A money bonus stage headless: its bags one after another, each paying the first money hole it drops
// into and every coin it takes first, the holes pulsing to catch the eye, and the stage's end.
#include "gameplay/MatchTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/CollectibleMoney.h"
#include "gameplay/Cornbag.h"
#include "gameplay/FXManager.h"
#include "gameplay/CornholeMoney.h"
#include "gameplay/MoneyBonusLevel.h"
#include "gameplay/PlayerCornbagScript.h"

namespace Zolvar {
namespace {

using eng::Vector3;

class MoneyBonusLevelTest : public Test::MatchTest {
protected:
    // A bonus stage of the list (by default its first, the fifth level), started.
    MoneyBonusLevel& StartBonus(int index = 4) {
        GameManager& manager = *GameManager::Instance();
        manager.LoadLevel(index);
        manager.StartLoadedLevel();
        EXPECT_TRUE(RunUntil([&] { return manager.CurrentLevel() != nullptr; }, 1));
        auto* level = dynamic_cast<MoneyBonusLevel*>(manager.CurrentLevel());
        EXPECT_NE(level, nullptr) << "the fifth level is a bonus stage";
        m_gains.clear();
        m_gains.push_back(CornholeMoney::OnMoneyEarned.Add([this](float v, Vector3) { holePaid.push_back(v); }));
        m_gains.push_back(CollectibleMoney::OnMoneyEarned.Add([this](float v, Vector3) { coinPaid.push_back(v); }));
        return *level;
    }
    template <class T>
    std::vector<T*> All() {
        return GameManager::Instance()->CurrentLevel()->gameObject().GetComponentsInChildren<T>();
    }
    // A spare bag of the stage's, held still wherever it is put.
    PlayerCornbagScript& Bag(size_t i) {
        PlayerCornbagScript& bag = *GameManager::Instance()->CurrentLevel()->playerCornbags().at(i);
        bag.gameObject().SetActive(true);
        bag.m_rb->setIsKinematic(true);
        return bag;
    }
    void Put(Cornbag& bag, Vector3 at) {
        bag.transform().setPosition(at);
        RunFor(0.1f);
    }
    static Vector3 TriggerOf(const eng::Component& c) { return c.GetComponent<eng::Collider>()->bounds().center; }

    std::vector<float> holePaid, coinPaid;

private:
    std::vector<eng::Subscription> m_gains;
};

// Straight after the start, without a fade: the first bag is handed out after the landing delay
// stretched by half, then each after the one before has come to rest; one second after the last has
// come to rest the stage says it is over.
TEST_F(MoneyBonusLevelTest, TheBagsGoOutOneByOneAndTheStageEnds) {
    Launch();
    bool finished = false;
    auto sub = MoneyBonusLevel::OnBonusStageFinished.Add([&] { finished = true; });
    bool matchFinished = false;
    auto match = Level::OnMatchFinished.Add([&] { matchFinished = true; });
    const double start = m_engine->time().time;
    MoneyBonusLevel& level = StartBonus();
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->canInput; }, 2));
    EXPECT_NEAR(m_engine->time().time - start, 1.5f * ApplicationManager::config().game.timeBetweenThrow(), 0.05f);
    EXPECT_FALSE(FXManager::Instance()->fading()) << "a bonus stage starts without a fade";
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(ThrowWhenAsked(0, 400)) << "bag " << i;
    ASSERT_TRUE(RunUntil([&] { return finished; }, 20));
    EXPECT_EQ(level.playerCornbagsLeft(), 0u);
    EXPECT_FALSE(matchFinished) << "no match end, no fade";
    ASSERT_EQ(Events("progression").size(), 1u);
    EXPECT_EQ(Events("progression")[0]["status"], "start");
}

// Every field pays an ordinary throw: for each layout a straight or slanted swipe of a player's (screen
// pixels at 540 x 1170, a fifth of a second) takes coins in flight and drops into a money hole.
TEST_F(MoneyBonusLevelTest, OnEveryFieldAnOrdinarySwipeTakesCoinsAndDropsIntoAHole) {
    struct Case {
        int level;  // of the classic list
        const char* layout;
        const char* name;  // the level's
        float dx, dy;
    };
    const Case cases[] = {
        {4, "arcs", "Tailgate Jackpot", 0, 460},    {9, "three drums", "Campfire Treasure", 0, 540},
        {14, "lines", "Lot of Gold", 0, 460},       {19, "cloud", "Carnival Coins", 0, 460},
        {24, "window", "Tailgate Jackpot II", 0, 460},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Launch();
        ASSERT_EQ(StartBonus(c.level).gameObject().name(), c.name);
        ASSERT_TRUE(ThrowWhenAsked(c.dx, c.dy, 0.2f));
        RunFor(4);
        EXPECT_GE(coinPaid.size(), 2u) << "coins taken in flight";
        EXPECT_EQ(holePaid.size(), 1u) << "a money hole";
        coinPaid.clear();
        holePaid.clear();
    }
}

// A bag that leaves one money hole and drops into another is paid by the first only; a second bag
// in the same hole is paid again.
TEST_F(MoneyBonusLevelTest, EachBagPaysTheFirstMoneyHoleItDropsInto) {
    Launch();
    StartBonus();
    RunFor(0.5f);
    const std::vector<CornholeMoney*> holes = All<CornholeMoney>();
    ASSERT_GE(holes.size(), 2u);
    PlayerCornbagScript& first = Bag(1);
    Put(first, TriggerOf(*holes[0]));
    Put(first, {0, 30, 0});
    Put(first, TriggerOf(*holes[1]));
    EXPECT_EQ(holePaid, std::vector<float>{holes[0]->m_value});
    PlayerCornbagScript& second = Bag(2);
    Put(second, TriggerOf(*holes[1]));
    EXPECT_EQ(holePaid, (std::vector<float>{holes[0]->m_value, holes[1]->m_value}));
}

// A coin is taken by the first bag that touches it, also when two arrive in the same physics step.
TEST_F(MoneyBonusLevelTest, ACoinPaysOnce) {
    Launch();
    StartBonus();
    RunFor(0.5f);
    const std::vector<CollectibleMoney*> coins = All<CollectibleMoney>();
    ASSERT_GE(coins.size(), 2u);
    for (int same = 0; same < 2; ++same) {
        SCOPED_TRACE(same ? "together" : "one after the other");
        coinPaid.clear();
        CollectibleMoney& coin = *coins[static_cast<size_t>(same)];
        PlayerCornbagScript& a = Bag(1);
        PlayerCornbagScript& b = Bag(2);
        a.transform().setPosition({0, 30, 0});
        b.transform().setPosition({0, 30, 2});
        RunFor(0.1f);
        a.transform().setPosition(coin.transform().position());
        if (same) b.transform().setPosition(coin.transform().position() + Vector3{0.05f, 0, 0});
        RunFor(0.1f);
        if (!same) Put(b, coin.transform().position());
        EXPECT_EQ(coinPaid, std::vector<float>{coin.m_value});
        EXPECT_TRUE(coin.taken());
    }
}

// The holes pulse a second after they are made, and again a second after each bag comes to rest;
// a pulse swells to 1.2 times the rest size and is back to it three seconds later.
TEST_F(MoneyBonusLevelTest, TheHolesPulseAtCreationAndAfterEveryLanding) {
    Launch();
    StartBonus();
    const std::vector<CornholeMoney*> holes = All<CornholeMoney>();
    ASSERT_FALSE(holes.empty());
    const auto scale = [&] { return holes[0]->m_tfmToTween->localScale().x; };
    const float rest = scale();
    RunFor(2.0f);
    EXPECT_NEAR(scale(), rest * 1.2f, 0.01f) << "swollen at the top of the first pulse";
    RunFor(2.1f);
    EXPECT_NEAR(scale(), rest, 0.001f);
    for (int landing = 0; landing < 2; ++landing) {
        SCOPED_TRACE(landing);
        bool landed = false;
        auto sub = Cornbag::OnCornbagLanded.Add([&](Cornbag*, bool, float) { landed = true; });
        ASSERT_TRUE(ThrowWhenAsked(0, 400));
        ASSERT_TRUE(RunUntil([&] { return landed; }, 8));
        EXPECT_NEAR(scale(), rest, 0.001f);
        RunFor(2.0f);
        EXPECT_GT(scale(), rest * 1.15f) << "pulsing after the landing";
        RunFor(2.1f);
        EXPECT_NEAR(scale(), rest, 0.001f);
    }
}

// The field without a board drops the stage's own board when it starts; a field with one keeps it.
TEST_F(MoneyBonusLevelTest, AFieldOfHolesHasNoBoard) {
    Launch();
    GameManager& manager = *GameManager::Instance();
    const auto& levels = ApplicationManager::assets().levels(ApplicationManager::config());
    int withBoard = 0, without = 0;
    for (int i = 4; i < static_cast<int>(levels.size()); i += 5) {
        manager.LoadLevel(i);
        manager.StartLoadedLevel();
        ASSERT_TRUE(RunUntil([&] { return manager.CurrentLevel() != nullptr; }, 1));
        RunFor(0.1f);
        const bool holesOnly = dynamic_cast<MoneyBonusLevel3Holes*>(manager.CurrentLevel()) != nullptr;
        EXPECT_EQ(manager.CurrentLevel()->currentBoard() == nullptr, holesOnly) << "level " << i;
        EXPECT_FALSE(All<CornholeMoney>().empty()) << "level " << i;
        (holesOnly ? without : withBoard) += 1;
    }
    EXPECT_GT(withBoard, 0);
    EXPECT_GT(without, 0);
}

}  // namespace
}  // namespace Zolvar
