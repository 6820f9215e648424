// A canvas drawn by the real renderer offscreen: its pixels appear where the rect transforms put
// them, at two window sizes. Skips where no OpenGL context can be made.
#include "UiScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

using namespace eng;
using test::Rt;

namespace {

constexpr Color kBackground{0.05f, 0.05f, 0.1f};
constexpr Color kPanel{0.95f, 0.55f, 0.1f};

float Diff(Color a, Color b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }

class UiOffscreen : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        WindowOptions o;
        o.width = GetParam().first;
        o.height = GetParam().second;
        o.offscreen = true;
        renderer = InstallWindowAndRenderer(engine, o);
        if (!renderer) GTEST_SKIP() << "no OpenGL context offscreen";
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        Camera* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = kBackground;
    }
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
    image->sprite = Sprite::RoundedRect(20);
    image->type = Image::Type::Sliced;
    image->setColor(kPanel);
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", &canvas->transform());
    Rt(label).setAnchors({0, 0.5f}, {1, 1});
    Rt(label).setSizeDelta({0, 0});
    Text* text = label->AddComponent<Text>();
    if (!text->font) GTEST_SKIP() << "no font installed";
    text->setText("RINGER");
    text->fontSize = 200;
    text->alignment = TextAnchor::MiddleCenter;

    engine.RunFrames(2);
    Texture frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width(), Screen::width());
    auto at = [&](Vector2 p) { return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); };

    Rect p = Rt(panel).WorldRect();
    const float s = static_cast<float>(Screen::width()) / 1242.0f;
    EXPECT_NEAR(p.x, 100 * s, 0.5f);
    EXPECT_LT(Diff(at(p.center()), kPanel), 0.03f) << "the panel's middle";
    EXPECT_LT(Diff(at({p.xMin() + 4, p.center().y}), kPanel), 0.03f) << "inside its left edge";
    EXPECT_LT(Diff(at({p.xMax() + 3, p.center().y}), kBackground), 0.03f) << "just right of it";
    EXPECT_LT(Diff(at({p.center().x, p.yMax() + 3}), kBackground), 0.03f) << "just above it";

    // White letters in the label's rectangle and nowhere else.
    Rect t = Rt(label).WorldRect();
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2) {
            Color c = frame.GetPixel(x, y);
            if (c.r < 0.8f || c.g < 0.8f || c.b < 0.8f) continue;
            (t.Contains({static_cast<float>(x), static_cast<float>(y)}) ? inside : outside)++;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, UiOffscreen, ::testing::Values(std::pair{270, 585}, std::pair{540, 960}));

}  // namespace
