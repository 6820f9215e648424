// The core screens drawn offscreen by the real renderer, on a phone's screen and on other shapes: the
// daily reward window, the search, the menu, a match, the ringer banner, the win popup with its gauge
// and the lose popup, each where the player would see it. Skips where no OpenGL context can be made.
// With RINGER_SCREENSHOT_DIR set, the frames are kept there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameTestSupport.h"
#include "RenderTestSupport.h"
#include "gameplay/Cornbag.h"
#include "hud/PerfectBanner.h"
#include "screens/DailyItemUnlockPopup.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/LosePopup.h"
#include "engine/ui/Canvas.h"
#include "screens/SocialButtons.h"
#include "screens/WinPopup.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

namespace W = Zolvar::UI;

using Test::Diff;
using Test::ScreenShape;

using ScreensRender = Test::RenderTest<Test::GameTest>;

class Gallery : public ScreensRender, public ::testing::WithParamInterface<ScreenShape> {};

// A few frames of a phone's screen: the daily reward window, the daily gift, then the win popup filling
// its gauge.
TEST_F(ScreensRender, TheRewardWindowsAreDrawnWhereThePlayerLooks) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    PlayedBefore();
    Launch(7);
    DailyRewardCalendar* calendar = main()->dailyRewardinterface;
    RunSeconds(0.4f);
    eng::Texture daily = Shot("daily_reward_window");
    EXPECT_LT(Diff(At(daily, *calendar->m_claimBtn, {-220, 20}), W::Palette::kGreen), 0.1f) << "the claim button";
    EXPECT_LT(Diff(At(daily, *calendar->m_tiles[0].back, {-110, 0}), W::Palette::kOrange), 0.1f) << "today's tile";
    EXPECT_LT(Diff(At(daily, *calendar->m_tiles[1].back, {-110, 0}), W::Palette::kSky), 0.1f) << "a day to come";

    calendar->HideWindow();
    main()->OnClickGift();
    auto* gift = popup<DailyItemUnlockPopup>();
    ASSERT_NE(gift, nullptr);
    RunSeconds(0.5f);
    eng::Texture item = Shot("daily_gift_popup");
    EXPECT_LT(Diff(At(item, *gift->m_claimVIPBtn, {-250, 30}), W::Palette::kGreen), 0.1f) << "the claim button";
    EXPECT_TRUE(gift->m_tickAutoEquipGO->activeSelf());

    ui()->ClosePopup<DailyItemUnlockPopup>();
    auto* win = ui()->OpenPopup<WinPopup>();
    win->Init({3, 1, 2, 0}, {1, 0, 1, 1});
    RunSeconds(1.2f);
    eng::Texture won = Shot("win_popup_filling");
    EXPECT_LT(Diff(At(won, *win->m_topClassicContainer->transform().Find("Ribbon"), {-380, 0}), W::Palette::kGreen), 0.1f)
        << "the header's ribbon";
    const eng::Color fill = At(won, *win->m_gaugeRect, {0, 0});
    EXPECT_GT(fill.g, fill.r + 0.15f) << "the gauge's fill is green under its gloss";
    EXPECT_GT(At(won, *win->m_card, {-500, -600}).r, 0.95f) << "the white card";
}

// Every screen the player meets on his first matches, kept as PNGs in RINGER_SCREENSHOT_DIR, on this
// screen's shape. Offscreen drawing is slow, so the gallery is made only when it is asked for.
TEST_P(Gallery, EveryScreenOfTheFirstMatches) {
    if (!std::getenv("RINGER_SCREENSHOT_DIR")) GTEST_SKIP() << "set RINGER_SCREENSHOT_DIR to make the gallery";
    if (!OpenScreen(GetParam())) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    const bool phone = GetParam().width == 540;
    PlayedBefore();  // so that the calendar greets him
    Launch(7);
    DailyRewardCalendar* calendar = main()->dailyRewardinterface;
    RunSeconds(0.5f);
    Shot("daily_reward");
    Press(*calendar->m_claimBtn);
    ASSERT_TRUE(RunUntil([&] { return !calendar->windowShown(); }, 3));
    Shot("search");
    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
    RunSeconds(1.0f);
    Shot("menu");

    Press(*main()->m_startBtn);
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->canInput; }, 8));
    Swipe(OpponentThrow::DrawSwipe(ThrowType::Perfect, false));
    RunSeconds(0.6f);
    Shot("match");
    game()->m_perfectBanner->Show(3);
    RunSeconds(0.4f);
    Shot("ringer_banner");
    PlayMatch(ThrowType::Perfect);
    auto* win = popup<WinPopup>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Pressable(*win->m_VIPCollectBtn); }, 4));
    RunSeconds(0.3f);
    Shot("win_popup");
    if (!phone) return;

    // The lose popup, over a match decided at once.
    Press(*win->m_VIPCollectBtn);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 4));
    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
    Press(*main()->m_startBtn);
    RunSeconds(1.0f);
    for (int bag = 0; bag < 4; ++bag) {  // as the bags report them, to the level and the HUD
        Cornbag::OnCornBagScoreAction.Raise(0, bag, bag % 2, {});
        Cornbag::OnCornBagScoreAction.Raise(1, bag, 2, {});
    }
    game()->OnMatchFinished();
    auto* lose = popup<LosePopup>();
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Pressable(*lose->m_RV_RetryBtn) && lose->m_noThanksBtn->gameObject().activeSelf(); }, 6));
    RunSeconds(0.6f);
    Shot("lose_popup");
}

class SocialRowRender : public ScreensRender, public ::testing::WithParamInterface<ScreenShape> {};

// The rewarded social row under the player's name, one reward taken: both buttons with their glyphs,
// the "+300" on the one still to follow, the tick on the other, clear of the name and the scene.
TEST_P(SocialRowRender, TheRewardedLinksSitUnderTheName) {
    if (!OpenScreen(GetParam())) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    WriteSave(R"({"playerName": "ACE", "gotTwitterReward": true})");
    Launch(7, BuildCoreScreens, {{"SocialButtons", "2"}});
    RunSeconds(0.6f);
    const eng::Texture frame = Shot("main_social_rewarded");
    const auto& links = main()->m_socialButtonsRewarded->GetComponent<SocialButtons>()->m_links;
    EXPECT_LT(Diff(At(frame, *links[SocialButtons::Instagram].button, {140, -45}), W::Palette::kPink), 0.1f) << "Instagram";
    EXPECT_LT(Diff(At(frame, *links[SocialButtons::Twitter].button, {140, -45}), W::Palette::kSky), 0.1f) << "Twitter";
    EXPECT_LT(Diff(At(frame, links[SocialButtons::Instagram].rewardGO->transform(), {62, -26}), W::Palette::kGold), 0.1f)
        << "the +300 badge";
    EXPECT_LT(Diff(At(frame, links[SocialButtons::Twitter].claimedGO->transform(), {-22, -22}), W::Palette::kGreen), 0.1f)
        << "the tick";
    const eng::Rect row = eng::AsRect(main()->m_socialButtonsRewarded->transform())->WorldRect();
    const eng::Rect name = eng::AsRect(main()->m_playerCanvas->transform())->WorldRect();
    EXPECT_LT(row.yMax(), name.yMin()) << "under the name";
    EXPECT_GT(row.xMin(), 0);
    EXPECT_LT(row.xMax(), static_cast<float>(GetParam().width));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SocialRowRender,
                         ::testing::Values(ScreenShape{540, 1170, "540x1170"}, ScreenShape{1600, 900, "1600x900"}),
                         [](const auto& info) { return "W" + std::to_string(info.param.width); });

INSTANTIATE_TEST_SUITE_P(Shapes, Gallery,
                         ::testing::Values(ScreenShape{540, 1170, "540x1170"}, ScreenShape{1080, 1920, "1080x1920"},
                                           ScreenShape{1242, 2688, "1242x2688"}, ScreenShape{1920, 1080, "landscape"}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 4) == "land"
                                                           ? std::string("Landscape")
                                                           : "W" + std::to_string(info.param.width); });

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
