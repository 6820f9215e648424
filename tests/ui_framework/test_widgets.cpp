// Rings are painted as fine as the screen shows them, and drawn at the size asked.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "ui_framework/CanvasFit.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::UI {
namespace {

struct ScreenOf {
    ScreenOf(int width, int height) { eng::Screen::SetSize(width, height); }
    ~ScreenOf() { eng::Screen::SetSize(540, 1170); }
};

float PaintedRadius(const eng::Sprite& s) {
    return (s.uv.width * static_cast<float>(s.texture->width()) - 2) / 2;  // a square of 2 r + 2
}

TEST(Widgets, RingsArePaintedForTheScreenAndSpanTheirRadius) {
    struct Case {
        int width, height;
        float density;  // no coarser than half the reference, no finer than it
    };
    for (const Case& c : {Case{1242, 2688, 1.0f}, Case{540, 1170, 0.5f}, Case{300, 650, 0.5f}, Case{2484, 5376, 1.0f}}) {
        ScreenOf screen(c.width, c.height);
        EXPECT_FLOAT_EQ(CanvasFit::PaintDensity(), c.density);
        for (auto [radius, thickness] : {std::pair{130, 12}, std::pair{45, 45}, std::pair{12, 1}}) {
            const std::string what = std::to_string(c.width) + " wide, ring " + std::to_string(radius) + "/" +
                                     std::to_string(thickness);
            eng::SpritePtr ring = OutlineSprite(radius, thickness);
            const float texels = PaintedRadius(*ring);
            EXPECT_GE(texels, radius * c.density - 0.01f) << what;
            EXPECT_LE(texels, radius * c.density * 1.125f + 1) << what;
            EXPECT_NEAR(ring->border.x / ring->pixelsPerUnit, radius, 1 + radius / texels) << what;
        }
    }
}

}  // namespace
}  // namespace Zolvar::UI
