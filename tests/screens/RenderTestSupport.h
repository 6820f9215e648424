#pragma once
// Render tests of the real game: the renderer on an offscreen screen of a phone's (or another) shape,
// frames read back (kept as PNGs in RINGER_SCREENSHOT_DIR when it is set) and the colour drawn where a
// widget is. Skips where no OpenGL context can be made.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace Zolvar::Test {

inline float Diff(eng::Color a, eng::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

struct ScreenShape {
    int width, height;
    const char* name;
};
inline void PrintTo(const ScreenShape& s, std::ostream* out) { *out << s.name; }

template <class GameFixture>
class RenderTest : public GameFixture {
protected:
    // The renderer on an offscreen screen of this shape; false (the test skips) where there is none.
    bool OpenScreen(ScreenShape shape) {
        m_shape = shape;
        eng::WindowOptions options;
        options.offscreen = true;
        options.width = shape.width;
        options.height = shape.height;
        renderer = eng::InstallWindowAndRenderer(this->engine, options);
        return renderer && eng::Font::Default();
    }
    void TearDown() override {
        GameFixture::TearDown();
        eng::Screen::SetSize(540, 1170);
    }
    // Draws two more frames and reads the last one back, keeping it as a PNG when asked to.
    eng::Texture Shot(const std::string& what) {
        this->engine.RunFrames(2);
        if (const char* dir = std::getenv("RINGER_SCREENSHOT_DIR")) {
            const std::string file = what + "_" + m_shape.name + ".png";
            EXPECT_TRUE(renderer->SaveScreenshot((std::filesystem::path(dir) / file).string()));
        }
        return renderer->ReadPixels();
    }
    // The colour drawn at a point of a widget, offset in canvas units from its centre.
    static eng::Color At(const eng::Texture& frame, const eng::Component& widget, eng::Vector2 offset = {}) {
        const eng::Rect r = eng::AsRect(widget.transform())->WorldRect();
        const float unit = r.width / eng::AsRect(widget.transform())->rect().width;
        const eng::Vector2 p = r.center() + offset * unit;
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    eng::Renderer* renderer = nullptr;

private:
    ScreenShape m_shape{};
};

}  // namespace Zolvar::Test
