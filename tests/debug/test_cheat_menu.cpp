// The cheat menu in the real game, headless, pressed where it is drawn: it is there only in a cheating
// run, its switches hide what they name while the match plays on, its sliders show their values, its
// arrows and LOAD swap the level's environment, and its coins, items and rank reach the save file.
#include <gtest/gtest.h>

#include "CheatTestSupport.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelBuilder.h"
#include "hud/PerfectBanner.h"
#include "screens/WinPopup.h"
#include "ui_framework/RewardedVideoView.h"

namespace Zolvar::Test {
namespace {

// The level's objects tagged as its environment.
std::vector<eng::GameObject*> Environments(const Level& level) {
    // Only direct children of the level are looked at. A child already marked destroyed but still
    // listed under its parent is passed over, so that after a swap only the environment that stays
    // is counted.
    std::vector<eng::GameObject*> found;
    for (eng::Transform* child : level.transform().children())
        if (child->gameObject().CompareTag(LevelBuilder::kEnvironmentTag) && !child->gameObject().destroyed())
            found.push_back(&child->gameObject());
    return found;
}

// A frame runs while the key is down and another once it is up, so that both changes are seen by a
// frame. Two calls in a row therefore count as two presses and not as one long one.
void PressKey(eng::Engine& engine, eng::Key key) {
    eng::Input::InjectKeyDown(key);
    engine.RunFrame();
    eng::Input::InjectKeyUp(key);
    engine.RunFrame();
}

// Built on FeaturesTest and not on CheatTest, because only CheatTest's `screens` calls
// BuildCheatMenu. The key is pressed as well, to show that it does not bring up a menu that was
// never built.
TEST_F(FeaturesTest, WithoutTheFlagThereIsNoCheatMenuNorItsKey) {
    SavedDatas save;
    save.lastDailyGiftDate = save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = now;
    Open(&save);
    PressKey(engine, Debug::CheatMenu::kToggleKey);
    EXPECT_EQ(Debug::CheatMenu::Instance(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("CheatCanvas"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("CheatMenu"), nullptr);
}

TEST_F(CheatTest, TheShowButtonOrF1OpensTheMenuAndXOrF1ClosesIt) {
    SavedDatas save = Player();
    Open(&save);
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(menu()->isOpen());
    EXPECT_TRUE(Pressable(*menu()->m_showBtn)) << "the show button waits on the menu";
    OpenMenu();
    EXPECT_EQ(menu()->m_hudBtn->text(), "HUD : Visible");
    EXPECT_EQ(menu()->m_turnBannerBtn->text(), "TURN BANNER : Visible");
    EXPECT_EQ(menu()->m_cornHoleScoreBannerBtn->text(), "CORNHOLE SCORE BANNER : Visible");
    EXPECT_EQ(menu()->m_characterNextToBoardBtn->text(), "CHARACTER NEXT TO BOARD : Visible");
    EXPECT_EQ(menu()->m_camSliderYText->text(), "Y Cam Offset : 0.0");
    // The choice starts at the first environment, which is where the arrow test below starts
    // counting from.
    EXPECT_EQ(menu()->m_environmentToLoad->text(), ApplicationManager::assets().environments.front().name);
    Press(*menu()->m_quitBtn);
    EXPECT_FALSE(menu()->isOpen());
    // The button has just closed the menu, so this key press has to open it and the next one close
    // it: the key and the buttons act on the same open state.
    PressKey(engine, Debug::CheatMenu::kToggleKey);
    EXPECT_TRUE(menu()->isOpen());
    PressKey(engine, Debug::CheatMenu::kToggleKey);
    EXPECT_FALSE(menu()->isOpen());
}

TEST_F(CheatTest, TheShowButtonKeepsClearOfTheMenusButtons) {
    SavedDatas save = Player();
    Open(&save);
    const eng::Rect show = eng::AsRect(menu()->m_showBtn->transform())->WorldRect();
    for (const UI::PushButton* button : main()->gameObject().GetComponentsInChildren<UI::PushButton>()) {
        const eng::Rect r = eng::AsRect(button->transform())->WorldRect();
        // Two rectangles are apart when one ends before the other begins on at least one axis.
        // Shared edges count as apart: a button ending at x = 100 is clear of a show button
        // starting at x = 100.
        const bool apart = r.xMax() <= show.xMin() || show.xMax() <= r.xMin() || r.yMax() <= show.yMin() || show.yMax() <= r.yMin();
        EXPECT_TRUE(apart) << button->name() << " lies under the show button";
    }
}

// On a landscape window the overlays over every screen keep the portrait layout in view, as the menu
// does: the cheat menu whole with its close button, the rewarded video's close button and its title.
TEST_F(CheatTest, OnAWideWindowTheOverlaysStayOnScreen) {
    // The window is made wide before Open, so that the screens are built and laid out at this
    // size.
    eng::Screen::SetSize(1600, 900);
    // The screen size is static and would carry over into later tests. A destructor puts it back
    // even when a failed ASSERT returns from the test early.
    struct Restore {
        ~Restore() { eng::Screen::SetSize(540, 1170); }
    } restore;
    SavedDatas save = Player();
    Open(&save);
    const eng::Rect screen{0, 0, 1600, 900};
    // Touching the edge of the screen still counts as inside.
    auto inside = [&](const eng::Transform& t) {
        const eng::Rect r = eng::AsRect(t)->WorldRect();
        return r.xMin() >= screen.xMin() && r.xMax() <= screen.xMax() && r.yMin() >= screen.yMin() && r.yMax() <= screen.yMax();
    };
    OpenMenu();
    engine.RunFrame();
    EXPECT_TRUE(inside(menu()->m_menuGO->transform())) << "the cheat menu";
    EXPECT_TRUE(inside(menu()->m_quitBtn->transform())) << "its close button";
    Press(*menu()->m_quitBtn);
    EXPECT_FALSE(menu()->isOpen());

    PublisherServices& ads = PublisherServices::Get();
    // The video is not ready at once, so up to five seconds of frames are run until it is. If it
    // never is, the ASSERT ends the test before the view is looked up.
    ASSERT_TRUE(RunUntil([&] { return ads.rewardedVideoReady(); }, 5));
    ads.ShowRewardedVideo("RV_Test", {});
    engine.RunFrame();
    auto* video = eng::GameObject::Find("RewardedVideoCanvas")->GetComponent<UI::RewardedVideoView>();
    ASSERT_TRUE(video->m_screen->activeSelf());
    EXPECT_TRUE(inside(video->m_closeButton->transform())) << "the video's close button";
    EXPECT_TRUE(inside(*video->m_screen->transform().Find("Title"))) << "the video's title";
    Tap(*video->m_closeButton);  // a video playing is never idle: no waiting for it
    EXPECT_FALSE(ads.rewardedVideoShowing());
}

TEST_F(CheatTest, TheSlidersShowTheirValueToOneDecimalWithHalvesToEven) {
    SavedDatas save = Player();
    Open(&save);
    OpenMenu();
    struct Case {
        float value;
        const char* shown;
    };
    // Halves are decided on the tenths: 0.25 is 2.5 tenths and goes to 2, 0.35 is 3.5 and goes to
    // 4, 0.15 is 1.5 and goes to 2. The float 0.35f lies slightly below 0.35, so printing it
    // directly with one decimal would give 0.3. Values that round to zero carry no sign, hence
    // "0.0" for -0.04.
    const Case cases[] = {
        {0.25f, "+0.2"}, {0.35f, "+0.4"}, {0.15f, "+0.2"}, {-0.25f, "-0.2"}, {-0.35f, "-0.4"},
        {0, "0.0"},      {0.04f, "0.0"},  {-0.04f, "0.0"}, {1, "+1.0"},      {-1, "-1.0"},
    };
    for (const Case& c : cases) {
        // The text is read with no frame in between, so setting the value has to update the label
        // by itself.
        menu()->camSliderZ->setValue(c.value);
        EXPECT_EQ(menu()->m_camSliderZText->text(), std::string("Z Cam Offset : ") + c.shown) << c.value;
    }
    // A finger at the right end of a slider takes it to its top; the others stay.
    const eng::Rect x = eng::AsRect(menu()->camSliderX->transform())->WorldRect();
    // The touch lands one unit inside the right edge, at mid-height. Y was never moved, and Z
    // still holds the -1 of the last case in the table.
    UITest::Press({x.xMax() - 1, x.center().y}, 1, {x.xMax() - 1, x.center().y});
    EXPECT_EQ(menu()->m_camSliderXText->text(), "X Cam Offset : +1.0");
    EXPECT_EQ(menu()->m_camSliderYText->text(), "Y Cam Offset : 0.0");
    EXPECT_EQ(menu()->m_camSliderZText->text(), "Z Cam Offset : -1.0");
}

TEST_F(CheatTest, TheSwitchesHideWhatTheyNameWhileTheMatchPlaysOn) {
    SavedDatas save = Player();
    Open(&save);
    StartMatch();
    OpenMenu();
    // Both are taken from the running match before anything is hidden, so the checks before and
    // after the match look at the same two objects.
    const eng::GameObject& caption = game()->m_levelText->gameObject();
    eng::Transform& banner = game()->m_perfectBanner->transform();

    Press(*menu()->m_hudBtn);
    EXPECT_EQ(menu()->m_hudBtn->text(), "HUD : Hidden");
    // The HUD is judged by the alpha that canvas groups give at the caption, and the banner
    // further down by its local scale, which is zero while hidden.
    EXPECT_EQ(eng::CanvasGroup::StateAt(caption).alpha, 0) << "the level caption is not drawn";
    Press(*menu()->m_turnBannerBtn);
    EXPECT_EQ(menu()->m_turnBannerBtn->text(), "TURN BANNER : Hidden");
    Press(*menu()->m_cornHoleScoreBannerBtn);
    EXPECT_EQ(menu()->m_cornHoleScoreBannerBtn->text(), "CORNHOLE SCORE BANNER : Hidden");
    EXPECT_EQ(banner.localScale(), eng::Vector3::zero());

    // No bystander in the match: the switch does nothing.
    Press(*menu()->m_characterNextToBoardBtn);
    EXPECT_EQ(menu()->m_characterNextToBoardBtn->text(), "CHARACTER NEXT TO BOARD : Visible");
    // A scene's bystander is found when the switch is next pressed, and kept.
    eng::GameObject* bystander = eng::GameObject::Create(Debug::CheatMenu::kBystanderName);
    Press(*menu()->m_characterNextToBoardBtn);
    EXPECT_EQ(menu()->m_characterNextToBoardBtn->text(), "CHARACTER NEXT TO BOARD : Hidden");
    EXPECT_FALSE(bystander->activeSelf());
    Press(*menu()->m_characterNextToBoardBtn);
    EXPECT_EQ(menu()->m_characterNextToBoardBtn->text(), "CHARACTER NEXT TO BOARD : Visible");
    EXPECT_TRUE(bystander->activeSelf());

    // With the HUD and the banner hidden the match goes to its end, and they come back as they were.
    Press(*menu()->m_quitBtn);
    // The win popup after this call is the proof that hiding the HUD and the banners did not hold
    // the match up.
    PlayMatch(ThrowType::Perfect);
    ASSERT_NE(popup<Scene::MainScene::UI::WinPopup>(), nullptr);
    OpenMenu();
    Press(*menu()->m_hudBtn);
    Press(*menu()->m_cornHoleScoreBannerBtn);
    EXPECT_EQ(menu()->m_hudBtn->text(), "HUD : Visible");
    EXPECT_EQ(eng::CanvasGroup::StateAt(caption).alpha, 1);
    EXPECT_EQ(banner.localScale(), eng::Vector3::one());
}

TEST_F(CheatTest, TheArrowsWrapAtBothEndsAndLoadSwapsTheLevelsEnvironment) {
    SavedDatas save = Player();
    Open(&save);
    StartMatch();
    OpenMenu();
    const auto& environments = ApplicationManager::assets().environments;
    // Three are needed because the choice at index 2 is read below. The steps go from 0 left to
    // the last, right to 0, then right twice to 2.
    ASSERT_GE(environments.size(), 3u);
    Press(*menu()->m_environmentLeftArrowBtn);
    EXPECT_EQ(menu()->m_environmentToLoad->text(), environments.back().name) << "left of the first: the last";
    Press(*menu()->m_environmentRightArrowBtn);
    EXPECT_EQ(menu()->m_environmentToLoad->text(), environments.front().name) << "right of the last: the first";
    Press(*menu()->m_environmentRightArrowBtn);
    Press(*menu()->m_environmentRightArrowBtn);
    EXPECT_EQ(menu()->m_environmentToLoad->text(), environments[2].name);

    Level& level = *GameManager::Instance()->CurrentLevel();
    ASSERT_EQ(Environments(level).size(), 1u);
    // An ObjectPtr turns false once its object is destroyed, which is what the loop tests; a raw
    // pointer could not tell.
    const eng::ObjectPtr<eng::GameObject> before = Environments(level).front();
    // The first LOAD replaces the environment the level came with, the second replaces the one
    // loaded by the first. Both have to leave exactly one behind.
    for (int load = 0; load < 2; ++load) {
        Press(*menu()->m_loadEnvironmentbtn);
        engine.RunFrame();
        EXPECT_FALSE(before) << "the level's own environment is gone";
        // This local hides the fixture's `now`, the time that Player() writes into the gift dates.
        const std::vector<eng::GameObject*> now = Environments(level);
        ASSERT_EQ(now.size(), 1u) << "one environment after LOAD " << load + 1;
        const auto* settings = now.front()->GetComponent<eng::RenderSettings>();
        ASSERT_NE(settings, nullptr);
        // Addresses are compared, not contents: the settings in force must be the loaded object's
        // own, seen through its Environment base, and not an equal copy.
        EXPECT_EQ(&eng::RenderSettings::current(), static_cast<const eng::Environment*>(settings)) << "its sky and fog are in force";
        EXPECT_EQ(settings->fogEndDistance, level.m_fogRange.y) << "at the level's fog distance";
    }
    // Environments() sees only the level's children. This search by tag also finds an environment
    // left anywhere else in the scene.
    EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag(LevelBuilder::kEnvironmentTag).size(), 1u);
    PlayMatch(ThrowType::Good);  // and the match is played on it
}

TEST_F(CheatTest, CoinsItemsAndTheTournamentReachTheSaveOnDisk) {
    SavedDatas save = Player();
    save.softCurrency = 1000;
    save.playRank = 3;
    Open(&save);
    OpenMenu();
    Press(*menu()->m_smallMoneyBtn);
    Press(*menu()->m_BigMoneyBtn);
    // The two buttons together add 100500 to the 1000 in the save. The total in memory is right at
    // once, while the file is checked only after the wait below.
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), 101500u);
    RunSeconds(2);  // a change of coins is saved a moment later
    EXPECT_EQ(OnDisk().softCurrency, 101500u);
    // Coins to 0 and every item unlocked wait for ARM, which closing the menu turns off again.
    EXPECT_FALSE(menu()->m_resetMoneyBtn->IsInteractable());
    EXPECT_FALSE(menu()->m_unlockAllSkinBtn->IsInteractable());
    Press(*menu()->m_armBtn);
    EXPECT_EQ(menu()->m_armBtn->text(), "ARMED");
    Press(*menu()->m_resetMoneyBtn);
    RunSeconds(2);
    EXPECT_EQ(OnDisk().softCurrency, 0u);
    Press(*menu()->m_quitBtn);
    OpenMenu();
    EXPECT_EQ(menu()->m_armBtn->text(), "ARM");
    EXPECT_FALSE(menu()->m_unlockAllSkinBtn->IsInteractable());
    // Closing the menu has disarmed it, so it must be armed again before the unlock button can be
    // pressed.
    Press(*menu()->m_armBtn);

    Press(*menu()->m_unlockAllSkinBtn);
    const SavedDatas unlocked = OnDisk();  // at once
    const GameAssets& assets = ApplicationManager::assets();
    // Each list must be as long as the list of unlockables of its kind, so an item left out or
    // entered twice on its own would show up as a wrong count.
    EXPECT_EQ(unlocked.unlockedBags.size(), assets.unlockableBagScriptableArray.size());
    EXPECT_EQ(unlocked.unlockedBoards.size(), assets.unlockableBoardScriptableArray.size());
    EXPECT_EQ(unlocked.unlockedCharacters.size(), assets.unlockableCharacterScriptableArray.size());
    EXPECT_EQ(unlocked.unlockedFxs.size(), assets.unlockableFxScriptableArray.size());

    Press(*menu()->m_unlockTournamentBtn);
    // The button raises the rank to 10 but never lowers it: 3 becomes 10, and the 30 set next
    // stays 30.
    EXPECT_EQ(OnDisk().playRank, 10u);
    ApplicationManager::datas().setPlayerRank(30);
    Press(*menu()->m_unlockTournamentBtn);
    EXPECT_EQ(OnDisk().playRank, 30u) << "a higher rank is kept";
}

}  // namespace
}  // namespace Zolvar::Test
