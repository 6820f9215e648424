// A canvas drawn by the real renderer offscreen: its pixels appear where the rect transforms put
// them, at two window sizes. Skips where no OpenGL context can be made.
#include "UiScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

using namespace eng;
using test::Rt;

namespace {

constexpr Color kBackground{0.05f, 0.05f, 0.1f};
// Far from the background in red and green, and low in blue so that the panel is never counted
// among the near-white pixels of the text.
constexpr Color kPanel{0.95f, 0.55f, 0.1f};

// The largest difference in a single colour channel; alpha is left out.
float Diff(Color a, Color b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }

// Each test gets a fresh engine with an offscreen window of the parameter's size and a tagged main
// camera that clears to kBackground. The tests add their own canvas and objects, run frames and
// read back pixels or statistics.
class UiOffscreen : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        WindowOptions o;
        o.width = GetParam().first;
        o.height = GetParam().second;
        o.offscreen = true;
        renderer = InstallWindowAndRenderer(engine, o);
        // A skip in SetUp also keeps the test body from running, so the bodies can use renderer
        // without a null check.
        if (!renderer) GTEST_SKIP() << "no OpenGL context offscreen";
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        Camera* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = kBackground;
    }
    // The screen size is static and outlives the engine member, so it is put back for the tests
    // that follow. This runs after a skipped test as well.
    void TearDown() override { Screen::SetSize(540, 1170); }

    Engine engine;
    Renderer* renderer = nullptr;
};

TEST_P(UiOffscreen, PanelAndTextLandWhereTheirRectanglesAre) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    // A panel in the lower left quarter, a label in the upper half.
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", &canvas->transform());
    Rt(panel).setAnchors({0, 0}, {0, 0});
    Rt(panel).setPivot({0, 0});
    Rt(panel).setAnchoredPosition({100, 200});
    Rt(panel).setSizeDelta({400, 300});
    Image* image = panel->AddComponent<Image>();
    // The corners are cut away by the rounding, which is why the samples below are taken at the
    // middle of the edges.
    image->sprite = Sprite::RoundedRect(20);
    image->type = Image::Type::Sliced;
    image->setColor(kPanel);
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", &canvas->transform());
    Rt(label).setAnchors({0, 0.5f}, {1, 1});
    // A zero size delta makes the label exactly as large as its anchored area, the top half of the
    // canvas.
    Rt(label).setSizeDelta({0, 0});
    Text* text = label->AddComponent<Text>();
    // Without a font there would be no letters to count, so the test is skipped, not failed.
    if (!text->font) GTEST_SKIP() << "no font installed";
    text->setText("RINGER");
    text->fontSize = 200;
    text->alignment = TextAnchor::MiddleCenter;

    engine.RunFrames(2);
    Texture frame = renderer->ReadPixels();
    // The samples below use screen coordinates as pixel indices, which needs a frame as wide as
    // the screen.
    ASSERT_EQ(frame.width(), Screen::width());
    // Cuts a screen point down to its pixel. Frame rows count upwards like WorldRect, so y needs
    // no flip.
    auto at = [&](Vector2 p) { return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); };

    Rect p = Rt(panel).WorldRect();
    // For the 270-pixel window this is 0.217, which puts the panel's left edge at about 21.7.
    const float s = static_cast<float>(Screen::width()) / 1242.0f;
    EXPECT_NEAR(p.x, 100 * s, 0.5f);
    EXPECT_LT(Diff(at(p.center()), kPanel), 0.03f) << "the panel's middle";
    EXPECT_LT(Diff(at({p.xMin() + 4, p.center().y}), kPanel), 0.03f) << "inside its left edge";
    // Samples stay 3 or 4 pixels away from the edge, so a fractional edge or smoothing cannot blur
    // the result.
    EXPECT_LT(Diff(at({p.xMax() + 3, p.center().y}), kBackground), 0.03f) << "just right of it";
    EXPECT_LT(Diff(at({p.center().x, p.yMax() + 3}), kBackground), 0.03f) << "just above it";

    // White letters in the label's rectangle and nowhere else.
    Rect t = Rt(label).WorldRect();
    int inside = 0, outside = 0;
    // Every second pixel in each direction is enough to find letters, at a quarter of the reads.
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2) {
            Color c = frame.GetPixel(x, y);
            // Only pixels bright in all three channels count as text; the panel and the background
            // both fall short in blue.
            if (c.r < 0.8f || c.g < 0.8f || c.b < 0.8f) continue;
            (t.Contains({static_cast<float>(x), static_cast<float>(y)}) ? inside : outside)++;
        }
    // A low bar, so that the test does not depend on the shape of the installed font.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

// A full-screen panel that hides everything under it saves drawing the 3D view; anything that lets a
// pixel of the view through keeps it drawn.
TEST_P(UiOffscreen, OnlyAPanelHidingTheWholeScreenSparesTheCamerasUnderIt) {
    GameObject* box = GameObject::Create("Box");
    // Straight ahead of the camera, so the 3D view adds a draw call of its own whenever it is
    // drawn. Without it, a spared and an empty view would look alike in the statistics.
    box->transform().setPosition({0, 0, 5});
    box->AddComponent<MeshFilter>(Meshes::Box({1, 1, 1}));
    box->AddComponent<MeshRenderer>(std::make_shared<Material>(Color::white()));
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* panel = GameObject::CreateWith<RectTransform>("Backdrop", &canvas->transform());
    Rt(panel).setAnchors({0, 0}, {1, 1});
    Image* image = panel->AddComponent<Image>();

    struct Case {
        const char* what;
        float alpha;
        float inset;  // pixels of the screen's edge left uncovered
        bool rounded;
        // What is expected where the panel reaches all four screen edges; the window's shape is
        // taken into account below.
        bool hides;
    };
    // Each case after the first changes one thing that lets part of the view through.
    for (const Case& c : {Case{"opaque, edge to edge", 1, 0, false, true}, Case{"see-through", 0.9f, 0, false, false},
                          Case{"a pixel short of the edge", 1, 1, false, false}, Case{"rounded corners", 1, 0, true, false}}) {
        SCOPED_TRACE(c.what);
        // One image serves all cases, so every property is set anew each time and nothing carries
        // over from the case before.
        image->setColor(kPanel.WithAlpha(c.alpha));
        image->sprite = c.rounded ? Sprite::RoundedRect(20) : nullptr;
        image->type = c.rounded ? Image::Type::Sliced : Image::Type::Simple;
        // Offsets are in canvas units, so the pixel count is divided by the scale: at 0.217 one
        // pixel takes about 4.6 units.
        const float inset = c.inset / canvas->GetComponent<Canvas>()->scaleFactor();
        // Only the left and bottom edges move in; a gap on one side is enough to need the view.
        Rt(panel).setOffsetMin({inset, inset});
        Rt(panel).setOffsetMax({0, 0});
        engine.RunFrames(2);
        // A window wider than a phone keeps the portrait layout in view, so there the canvas, and the
        // panel with it, leaves the screen's sides to the 3D view.
        const Rect r = Rt(panel).WorldRect();
        // 270x585 passes, as 540 is less than 585; 540x960 does not, as 1080 is more than 960.
        const bool phoneShaped = GetParam().first * 2 < GetParam().second;
        const bool coversScreen = r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= static_cast<float>(Screen::width()) &&
                                  r.yMax() >= static_cast<float>(Screen::height());
        EXPECT_EQ(coversScreen, phoneShaped && c.inset == 0);
        const RenderStats& stats = renderer->stats();
        // The two counts are equal only when every draw call belongs to the UI, meaning that no
        // camera drew the box.
        EXPECT_EQ(stats.drawCalls == stats.overlayDrawCalls, c.hides && coversScreen) << stats.drawCalls << " calls, " << stats.overlayDrawCalls << " of the UI";
        if (c.hides && coversScreen) {
            Texture frame = renderer->ReadPixels();
            // Leaving out the cameras must not leave out the panel too. The box is behind this
            // pixel, so a missing panel would show.
            EXPECT_LT(Diff(frame.GetPixel(frame.width() / 2, frame.height() / 2), kPanel), 0.03f) << "the panel, not black";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, UiOffscreen, ::testing::Values(std::pair{270, 585}, std::pair{540, 960}));

}  // namespace
