// The main scene drawn offscreen by the real renderer: the placeholder panel, the leave-game popup
// over it, the waiting overlay and a rewarded video, each where the player would see it. Skips where
// no OpenGL context can be made. With RINGER_SCREENSHOT_DIR set, the frames are kept there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MainSceneSupport.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "ui_framework/ProcessingPopup.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::UI {
namespace {

float Diff(eng::Color a, eng::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}
float Brightness(eng::Color c) { return (c.r + c.g + c.b) / 3; }

class MainSceneRender : public Test::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        eng::WindowOptions options;
        options.offscreen = true;
        renderer = eng::InstallWindowAndRenderer(engine, options);
        if (!renderer) GTEST_SKIP() << "no OpenGL context offscreen";
        if (!eng::Font::Default()) GTEST_SKIP() << "no font installed";
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        eng::Screen::SetSize(540, 1170);
    }

    // Draws two more frames and reads the last one back, keeping it as a PNG when asked to.
    eng::Texture Shot(const char* name) {
        engine.RunFrames(2);
        if (const char* dir = std::getenv("RINGER_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer->SaveScreenshot((std::filesystem::path(dir) / name).string()));
        }
        return renderer->ReadPixels();
    }
    static eng::Color At(const eng::Texture& frame, eng::Vector2 p) {
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static eng::Vector2 Centre(const eng::Transform& t) { return eng::AsRect(t)->WorldRect().center(); }

    eng::Renderer* renderer = nullptr;
};

TEST_F(MainSceneRender, PanelPopupWaitingOverlayAndVideo) {
    Launch("InitScene");
    // Once a video is ready the offer lights up.
    ASSERT_TRUE(RunUntil([this] { return panel()->m_watchButton->interactable(); }, 4.0f));
    engine.RunFrames(20);
    const eng::Vector2 corner{12, 12};
    const eng::Vector2 card = Centre(*panel()->transform().Find("Card"));

    eng::Texture menu = Shot("main_panel.png");
    EXPECT_LT(Diff(At(menu, {corner.x, static_cast<float>(menu.height()) / 2}), Palette::kSky), 0.04f);
    EXPECT_GT(At(menu, card + eng::Vector2(-200, 0)).r, 0.95f) << "the white build card";
    const eng::Vector2 exit = Centre(panel()->m_backButton->transform());
    EXPECT_LT(Diff(At(menu, exit + eng::Vector2(-48, 8)), Palette::kRed), 0.08f) << "the exit button";
    const eng::Vector2 watch = Centre(panel()->m_watchButton->transform());
    EXPECT_LT(Diff(At(menu, watch + eng::Vector2(-170, 20)), Palette::kOrange), 0.08f) << "the video offer, lit";

    eng::Input::InjectKeyDown(eng::Key::Escape);
    engine.RunFrame();
    ASSERT_NE(ui()->activePopup(), nullptr);
    const eng::Transform& leave = ui()->activePopup()->transform();
    eng::Texture popup = Shot("leave_popup.png");
    const eng::Color dimmed = At(popup, {corner.x, static_cast<float>(popup.height()) / 2});
    EXPECT_LT(dimmed.b, Palette::kSky.b * 0.6f) << "the backdrop dims the panel";
    EXPECT_GT(At(popup, Centre(*leave.Find("Card")) + eng::Vector2(0, 60)).r, 0.95f) << "the card";
    EXPECT_LT(Diff(At(popup, Centre(*leave.Find("Card/LeaveNoButton")) + eng::Vector2(-60, -30)), Palette::kGreen), 0.08f);

    ui()->CloseActivePopup(true);
    ui()->OpenProcessingPopup("Loading ad");
    eng::Texture waiting = Shot("processing_popup.png");
    const eng::Transform& overlay = ui()->m_processingPopup->transform();
    EXPECT_GT(At(waiting, Centre(*overlay.Find("Card")) + eng::Vector2(-150, -120)).r, 0.95f) << "the card";
    const eng::Transform& spinner = *overlay.Find("Card/Spinner");
    const eng::Rect ring = eng::AsRect(spinner)->WorldRect();
    int sky = 0;
    for (float x = ring.xMin(); x < ring.xMax(); x += 2)
        for (float y = ring.yMin(); y < ring.yMax(); y += 2) sky += Diff(At(waiting, {x, y}), Palette::kSky) < 0.08f;
    EXPECT_GT(sky, 50) << "the spinner's ring";

    // The simulated video over everything, its countdown ring partly run down.
    ui()->CloseProcessingPopup();
    Tap(*panel()->m_watchButton);
    engine.RunFrames(40);
    eng::Texture video = Shot("rewarded_video.png");
    EXPECT_LT(Brightness(At(video, {corner.x, static_cast<float>(video.height()) / 2})), 0.15f);
    const eng::Transform& close = VideoView().m_closeButton->transform();
    EXPECT_LT(Diff(At(video, Centre(close) + eng::Vector2(-25, 20)), Palette::kRed), 0.08f) << "the close button";
}

}  // namespace
}  // namespace Zolvar::UI
