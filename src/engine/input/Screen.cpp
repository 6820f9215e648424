/*
 * Holds the screen's measurements in one shared state that the setters correct and the getters
 * return as stored.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace eng {

namespace {
struct ScreenState {
    int width = 540;
    int height = 1170;
    float dpi = 0;
    float pixelRatio = 1;
    Rect safeArea{0, 0, 540, 1170};
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
Rect Screen::safeArea() { return State().safeArea; }
float Screen::pixelRatio() { return State().pixelRatio; }

// Sizes are at least 1, so 0 x 0 becomes 1 x 1. A custom safe area must be set after this call,
// which overwrites it.
void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.safeArea = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetDpi(float dpi) { State().dpi = std::max(0.0f, dpi); }
void Screen::SetSafeArea(Rect area) { State().safeArea = area; }
// Zero, negative or NaN ratios fall back to 1.
void Screen::SetPixelRatio(float ratio) { State().pixelRatio = ratio > 0 ? ratio : 1.0f; }

}  // namespace eng
