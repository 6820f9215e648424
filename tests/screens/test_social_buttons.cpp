// The menu's social links, played through the real menu: which row a cohort sees, a follow that hands
// the studio's page to the browser, and the rewarded row that pays each link once, across restarts.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "app/SavedDatas.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WebBrowser.h"
#include "screens/SocialButtons.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

// Plays the menu with a browser opener that records each address instead of showing it. Payment is
// checked in two places: Coins() reads the running game, OnDisk() reads the save file.
class SocialButtonsTest : public Test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The opener is static and its lambda holds this fixture, so TearDown has to take it away
        // again. Its message is the text that the log line is expected to end with.
        eng::WebBrowser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return eng::BrowserAnswer{true, "shown by the test's browser"};
        });
    }
    void TearDown() override {
        GameTest::TearDown();
        eng::WebBrowser::SetOpener(nullptr);
    }

    void LaunchWith(const std::string& socialButtons) { Launch(3, BuildCoreScreens, {{"SocialButtons", socialButtons}}); }
    // The game quits and starts again on the same data folder.
    void Relaunch(const std::string& socialButtons) {
        // The old engine ends before the new one is built. The new one has none of the systems
        // added to the old, so they are added again before the launch.
        m_engine.reset();
        m_engine.emplace();
        engine.AddSystem<eng::InputSystem>();
        engine.AddSystem<eng::PhysicsSystem>();
        eng::TweenSystem::Of(engine);
        engine.AddSystem<eng::AudioSystem>(false);
        LaunchWith(socialButtons);
    }
    // Picks one of the menu's two rows. Both can be read whatever the cohort, even when their
    // buttons can't be pressed, but only after a launch, since the main screen holds them.
    SocialButtons& Row(bool rewarded) const {
        return *(rewarded ? main()->m_socialButtonsRewarded : main()->m_socialButtons)->GetComponent<SocialButtons>();
    }
    // Looks only in the rewarded row; the plain row's links are reached through Row(false).
    const SocialButtons::Link& Link(SocialButtons::Network network) const { return Row(true).m_links[network]; }
    // Parses the file afresh at each call, so a reward held only in memory would not pass for a
    // saved one.
    SavedDatas OnDisk() const {
        return SavedDatas::FromFileBytes(eng::DataFolder::ReadFile(m_dir + "/product.sav").value_or(""), "product.sav");
    }
    uint64_t Coins() const { return ApplicationManager::datas().softCurrency(); }

    // Addresses in the order they were opened. A relaunch doesn't clear the list, so its count
    // runs across restarts.
    std::vector<std::string> opened;
};

TEST_F(SocialButtonsTest, TheCohortPicksThePlainRowTheRewardedRowOrNone) {
    struct Case {
        const char* remote;
        bool plain, rewarded;
    };
    // Only "1" and "2" bring up a row. Numbers outside them, as 3 and -1, and text that is no
    // number hide both rows, just as "0" does.
    for (const Case& c : {Case{"0", false, false}, Case{"1", true, false}, Case{"2", false, true}, Case{"3", false, false},
                          Case{"-1", false, false}, Case{"two", false, false}}) {
        SCOPED_TRACE(c.remote);
        // Each case needs a launch of its own, so the engine is replaced every time, the first
        // included.
        Relaunch(c.remote);
        for (bool rewarded : {false, true})
            for (const auto& link : Row(rewarded).m_links)
                EXPECT_EQ(Pressable(*link.button), rewarded ? c.rewarded : c.plain) << link.button->name();
    }
}

TEST_F(SocialButtonsTest, APlainLinkOpensTheStudiosPageAndPaysNothing) {
    LaunchWith("1");
    const uint64_t coins = Coins();
    Press(*Row(false).m_links[SocialButtons::Twitter].button);
    Press(*Row(false).m_links[SocialButtons::Instagram].button);
    // Twitter comes first because it was pressed first: the comparison covers the order as well as
    // the addresses.
    EXPECT_EQ(opened, (std::vector<std::string>{ApplicationManager::config().socialLinks.twitter,
                                                ApplicationManager::config().socialLinks.instagram}));
    EXPECT_TRUE(Logged("SocialButtons - Twitter " + opened[0] + " opened: shown by the test's browser"));
    EXPECT_EQ(Coins(), coins);
}

TEST_F(SocialButtonsTest, EachRewardedLinkPaysOnceAndARestartShowsItClaimed) {
    LaunchWith("2");
    const uint64_t coins = Coins();
    for (SocialButtons::Network network : {SocialButtons::Instagram, SocialButtons::Twitter}) {
        EXPECT_TRUE(Link(network).rewardGO->activeInHierarchy()) << "the +300 shows until claimed";
        EXPECT_FALSE(Link(network).claimedGO->activeInHierarchy());
    }

    // One press pays 300 and swaps the badge for the tick on this link alone; the other link keeps
    // its badge and its flag in the save stays false.
    Press(*Link(SocialButtons::Instagram).button);
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_TRUE(OnDisk().gotInstagramReward) << "saved at once";
    EXPECT_FALSE(OnDisk().gotTwitterReward);
    EXPECT_EQ(OnDisk().softCurrency, coins + 300);
    EXPECT_FALSE(Link(SocialButtons::Instagram).rewardGO->activeInHierarchy());
    EXPECT_TRUE(Link(SocialButtons::Instagram).claimedGO->activeInHierarchy());
    EXPECT_TRUE(Link(SocialButtons::Twitter).rewardGO->activeInHierarchy());

    Press(*Link(SocialButtons::Instagram).button);  // followed again: opened, not paid
    EXPECT_EQ(Coins(), coins + 300);
    Press(*Link(SocialButtons::Twitter).button);
    EXPECT_EQ(Coins(), coins + 600);
    EXPECT_TRUE(OnDisk().gotTwitterReward);
    // Three presses, three pages: the repeated Instagram press opened its page though it paid
    // nothing.
    EXPECT_EQ(opened.size(), 3u);

    Relaunch("2");
    EXPECT_EQ(Coins(), coins + 600);
    for (SocialButtons::Network network : {SocialButtons::Instagram, SocialButtons::Twitter}) {
        EXPECT_FALSE(Link(network).rewardGO->activeInHierarchy()) << "claimed before the restart";
        EXPECT_TRUE(Link(network).claimedGO->activeInHierarchy());
        // Pressing a claimed link after the restart still opens the page, which takes the count
        // from 3 to 5 while the coins stay at 600 above the start.
        Press(*Link(network).button);
    }
    EXPECT_EQ(Coins(), coins + 600);
    EXPECT_EQ(opened.size(), 5u);
}

TEST_F(SocialButtonsTest, ASaveWithOneRewardTakenShowsItClaimedAndPaysTheOther) {
    // Written before the launch, so that the game starts from this save.
    WriteSave(R"({"softCurrency": 40, "gotTwitterReward": true})");
    LaunchWith("2");
    EXPECT_TRUE(Link(SocialButtons::Twitter).claimedGO->activeInHierarchy());
    EXPECT_FALSE(Link(SocialButtons::Twitter).rewardGO->activeInHierarchy());
    EXPECT_TRUE(Link(SocialButtons::Instagram).rewardGO->activeInHierarchy());
    Press(*Link(SocialButtons::Twitter).button);
    // The link already claimed leaves the 40 coins alone; the other then brings them to 40 + 300 =
    // 340.
    EXPECT_EQ(Coins(), 40u);
    Press(*Link(SocialButtons::Instagram).button);
    EXPECT_EQ(Coins(), 340u);
}

TEST_F(SocialButtonsTest, AFollowWithNoBrowserIsLoggedAndStillPaysOnce) {
    // Replaces the recorder set in SetUp, so nothing reaches the opened list here. The reward
    // doesn't wait on the opener's answer: the 300 coins are paid although the log says the page
    // was not opened.
    eng::WebBrowser::SetOpener(nullptr);  // the game's own: no desktop in a test
    LaunchWith("2");
    const uint64_t coins = Coins();
    Press(*Link(SocialButtons::Twitter).button);
    EXPECT_TRUE(Logged("SocialButtons - Twitter " + ApplicationManager::config().socialLinks.twitter +
                       " not opened: no browser in this run"));
    EXPECT_EQ(Coins(), coins + 300);
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
