/*
 * Fits UI to the screen's safe area and shape, measured once at start-up unless Resize is called
 * again.
 */
#include "gameplay/ScreenFit.h"

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zolvar {

void SafeArea::Awake() {
    eng::RectTransform* rect = eng::AsRect(transform());
    const auto w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    if (!rect || w <= 0 || h <= 0) return;
    const eng::Rect safe = eng::Screen::safeArea();
    // Anchors are shares of the screen: on a height of 2000, a safe area from 100 to 1900 gives
    // 0.05 and 0.95.
    rect->setAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

void TextResizer::Resize() {
    const auto w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // A height of 0 skips the division and takes the big size.
    const int size = h > 0 && w / h < 1.5f ? smallSize : bigSize;
    for (eng::Text* text : texts)
        if (text) text->fontSize = size;
}

}  // namespace Zolvar
