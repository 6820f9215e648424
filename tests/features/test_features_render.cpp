// The stats panel and the VIP gifts drawn offscreen by the real renderer on a phone's screen, where the
// player looks: the weekly item, the daily money, a full, a locked and an all-done gauge, and a mission's
// reward. With RINGER_SCREENSHOT_DIR set, the frames are kept there as PNGs.
#include <gtest/gtest.h>

#include <algorithm>

#include "FeaturesTestSupport.h"
#include "app/RatingPrompt.h"
#include "features/ChristmasManager.h"
#include "features/RatingPopup.h"
#include "features/SettingsPopup.h"
#include "features/StatsGauge.h"
#include "hud/UIParticles.h"
#include "features/VIPDailyMoneyPopup.h"
#include "features/VIPWeeklyGiftPopup.h"
#include "screens/ItemUnlockPopup.h"
#include "screens/RenderTestSupport.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

namespace W = Zolvar::UI;
using Test::Diff;

class FeaturesRender : public Test::RenderTest<Test::FeaturesTest> {
protected:
    // The menu of a player who has picked his flag and taken today's VIP gifts: nothing over it.
    void OpenAsRegular() {
        SavedDatas save;
        save.playerName = "ACE";
        save.selectedFederation = 2;
        save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = now;
        Open(&save);
    }
};

TEST_F(FeaturesRender, TheGiftsAndTheStatsAreDrawnWhereThePlayerLooks) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    SavedDatas save;
    save.playerName = "ACE";
    save.throwCount = 20;  // at the first goal: full
    save.cornholeCount = 412;
    save.cornholeCountMissionClearArray = {true, true, true, true, true};  // all done
    save.gameWonCount = 5;
    save.gameLostCount = 3;
    save.totalLevelDoneCount = 8;
    Open(&save);  // a first start of the gifts: the weekly item, then the money
    // A claim button's face, on one side or the other of the highlight that sweeps across it.
    auto claimFace = [](const eng::Texture& frame, const eng::Component& button) {
        return std::min(Diff(At(frame, button, {-200, 50}), W::Palette::kGreen),
                        Diff(At(frame, button, {200, 50}), W::Palette::kGreen));
    };

    auto* weekly = popup<VIPWeeklyGiftPopup>();
    ASSERT_NE(weekly, nullptr);
    RunSeconds(0.5f);
    eng::Texture frame = Shot("vip_weekly_gift");
    EXPECT_LT(claimFace(frame, *weekly->m_claimVIPBtn), 0.1f) << "the claim button";
    EXPECT_LT(Diff(At(frame, *weekly->m_closeButton, {-50, 30}), W::Palette::kRed), 0.1f) << "the close button";
    Press(*weekly->m_claimVIPBtn);
    ASSERT_TRUE(RunUntil([this] { return popup<VIPDailyMoneyPopup>() != nullptr; }, 3));

    auto* daily = popup<VIPDailyMoneyPopup>();
    RunSeconds(0.5f);
    frame = Shot("vip_daily_money");
    EXPECT_LT(claimFace(frame, *daily->m_closeButton), 0.1f) << "the collect button";
    EXPECT_LT(Diff(At(frame, *daily->m_icon->transform().Find("CoinFront"), {-60, 20}), W::Palette::kGold), 0.1f)
        << "the coins";
    Press(*daily->m_closeButton);
    ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr; }, 3));

    Press(*main()->m_statsBtn);
    RunSeconds(0.5f);
    frame = Shot("stats_panel");
    const eng::Component& goldBar = *stats()->m_throwStat->m_fullGaugeGO->transform().Find("GoldBar")->GetComponent<eng::Image>();
    EXPECT_LT(Diff(At(frame, goldBar, {-330, -20}), W::Palette::kGold), 0.1f) << "the full gauge's golden bar";
    EXPECT_LT(Diff(At(frame, *stats()->m_throwStat->m_RVbtn, {-100, 20}), W::Palette::kGreen), 0.1f) << "its claim";
    EXPECT_LT(Diff(At(frame, stats()->m_tournamentStat->m_lockGO->transform(), {-34, -26}), W::Palette::kInk), 0.1f)
        << "the locked gauge's padlock";
    EXPECT_LT(Diff(At(frame, stats()->m_cornholeStat->m_allDoneGO->transform(), {-75, -5}), W::Palette::kGreen), 0.1f)
        << "the all-done medal";

    Press(*stats()->m_throwStat->m_RVbtn);
    auto* reward = popup<ItemUnlockPopup>();
    ASSERT_NE(reward, nullptr);
    RunSeconds(0.5f);
    frame = Shot("stats_mission_reward");
    EXPECT_LT(claimFace(frame, *reward->m_claimVIPBtn), 0.1f) << "the claim button";
}

TEST_F(FeaturesRender, TheSettingsAreDrawnWithTheirSwitchesAndTheFlag) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    OpenAsRegular();
    Press(*main()->m_settingsBtn);
    auto* settings = popup<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    Press(*settings->m_musicBtn);  // one switch off, to see both marks
    RunSeconds(0.5f);
    const eng::Texture frame = Shot("settings_popup");
    EXPECT_LT(Diff(At(frame, *settings->m_soundBtn, {-380, 40}), W::Palette::kSky), 0.1f) << "a switch's face";
    for (eng::Vector2 at : {eng::Vector2{-350, 0}, eng::Vector2{-380, 40}})
        EXPECT_LT(Diff(At(frame, *settings->m_vibrationBtn, at), At(frame, *settings->m_soundBtn, at)), 0.05f)
            << "the vibration switch is drawn as the sound switch";
    EXPECT_LT(Diff(At(frame, *settings->m_closeButton, {-50, 30}), W::Palette::kRed), 0.1f) << "the close button";
    EXPECT_GT(Diff(At(frame, *settings->m_miniFlagImg), W::Palette::kPanelLight), 0.05f) << "the mini flag is drawn";

    // The privacy notice: a white sheet over the card, the screen round it dimmed.
    Press(*settings->m_editGDPR);
    RunSeconds(0.3f);
    const eng::Texture notice = Shot("privacy_notice");
    const eng::Component& sheet = *settings->m_privacyNoticeGO->transform().Find("Sheet");
    EXPECT_LT(Diff(At(notice, sheet, {-500, -500}), W::Palette::kWhite), 0.05f) << "the notice's sheet";
    EXPECT_GT(Diff(At(notice, sheet, {-500, 1000}), At(frame, sheet, {-500, 1000})), 0.1f) << "the screen round it dimmed";
}

TEST_F(FeaturesRender, TheChristmasGreetingAndTheSnowOverTheMenu) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    remoteValues = {{"ChristmasEvent", "1"}};
    OpenAsRegular();
    auto* greeting = popup<ChristmasPopup>();
    ASSERT_NE(greeting, nullptr);
    RunSeconds(0.5f);
    eng::Texture frame = Shot("christmas_popup");
    EXPECT_LT(Diff(At(frame, *greeting->m_closeButton, {-250, 10}), W::Palette::kGreen), 0.1f) << "the thanks button";
    // Snow over the menu (the A key, as a shake): the greeting makes way for it.
    auto* manager = eng::GameObject::Find("ChristmasManager")->GetComponent<ChristmasManager>();
    eng::Input::InjectKeyDown(eng::Key::A);
    engine.RunFrame();
    eng::Input::InjectKeyUp(eng::Key::A);
    ASSERT_TRUE(manager->snowing());
    RunSeconds(3);
    frame = Shot("christmas_snow");
    EXPECT_GT(manager->snowParticle->particleCount(), 0);
}

TEST_F(FeaturesRender, TheRatingPromptAsksThenShowsItsStars) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    OpenAsRegular();
    now += 121;  // past the prompt's delay after launch
    ASSERT_TRUE(ApplicationManager::ratingPrompt()->Show());
    RunSeconds(0.6f);
    auto* rating = popup<RatingPopup>();
    ASSERT_NE(rating, nullptr);
    eng::Texture frame = Shot("rating_like");
    EXPECT_LT(Diff(At(frame, *rating->m_yesLikeButton, {-120, 30}), W::Palette::kGreen), 0.1f) << "the yes button";

    Press(*rating->m_yesLikeButton);
    RunSeconds(1.2f);  // the stars have bounced in
    frame = Shot("rating_rate");
    EXPECT_LT(Diff(At(frame, *rating->m_yesRateButton, {-120, 30}), W::Palette::kGreen), 0.1f) << "the rate button";
    EXPECT_LT(Diff(At(frame, *rating->stars()[2]), W::Palette::kGold), 0.15f) << "the middle star";
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
