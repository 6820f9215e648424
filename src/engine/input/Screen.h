#pragma once
// The screen the game draws on, in pixels. The window sets it on every resize; a headless run keeps
// the phone-like default of 540 x 1170 until told otherwise.
#include "engine/core/Math.h"

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the display; 0 when unknown.
    static float dpi();
    // The part of the screen free of notches and rounded corners, in pixels, origin bottom-left.
    // The whole screen unless the platform reports insets.
    static Rect safeArea();
    // Drawable pixels per window point (above 1 on high-density displays). Mouse and finger
    // coordinates arrive in points and are scaled by this.
    static float pixelRatio();

    // A new size also resets the safe area to the whole screen.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void SetPixelRatio(float ratio);
};

}  // namespace eng
