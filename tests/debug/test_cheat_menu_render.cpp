// The cheat menu drawn offscreen by the real renderer over a match on a phone's screen: compact in the
// lower part, the match in sight above it. With RINGER_SCREENSHOT_DIR set, the frame is kept as a PNG.
#include <gtest/gtest.h>

#include "CheatTestSupport.h"
#include "engine/ui/Slider.h"
#include "screens/RenderTestSupport.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Test {
namespace {

namespace W = Zolvar::UI;
using CheatRender = RenderTest<CheatTest>;

TEST_F(CheatRender, TheMenuOverAMatchLeavesTheBoardInSight) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    SavedDatas save = Player();
    Open(&save);
    StartMatch();
    OpenMenu();
    menu()->camSliderX->setValue(0.35f);
    menu()->camSliderY->setValue(-0.6f);
    Press(*menu()->m_turnBannerBtn);  // one switch off, to see both looks
    RunSeconds(0.5f);
    const eng::Texture frame = Shot("cheat_menu_over_match");

    EXPECT_LT(Diff(At(frame, *menu()->m_hudBtn, {-450, 10}), W::Palette::kSky), 0.1f) << "a switch on";
    EXPECT_LT(Diff(At(frame, *menu()->m_turnBannerBtn, {-450, 10}), W::Palette::kPanelLight), 0.1f) << "a switch off";
    EXPECT_LT(Diff(At(frame, *menu()->m_quitBtn, {-25, 20}), W::Palette::kRed), 0.1f) << "the close button";
    EXPECT_LT(Diff(At(frame, *menu()->m_loadEnvironmentbtn, {-100, 20}), W::Palette::kGreen), 0.1f) << "LOAD";
    EXPECT_GT(Diff(At(frame, *menu()->m_resetMoneyBtn, {-100, 20}), W::Palette::kRed), 0.1f) << "veiled until armed";
    EXPECT_LT(Diff(At(frame, menu()->camSliderY->transform(), {-200, 0}), W::Palette::kGold), 0.1f)
        << "the slider's fill left of its handle";
    const eng::Rect card = eng::AsRect(menu()->m_menuGO->transform())->WorldRect();
    EXPECT_LT(card.yMax(), 0.6f * static_cast<float>(frame.height())) << "the upper part of the match stays in sight";
    EXPECT_GT(Diff(At(frame, *game()->m_levelText), W::Palette::kPanel), 0.1f) << "the level caption is not covered";

    // Closed, only the small show button is left over the match.
    Press(*menu()->m_quitBtn);
    Shot("cheat_button_over_match");
}

}  // namespace
}  // namespace Zolvar::Test
