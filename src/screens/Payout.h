#pragma once
// What the screens that pay coins share: the collect button with its coin, a burst of coins on it,
// the count-down of the paid amount on the pressed button, and the way back to the menu behind the
// fade.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Zolvar {
class UIParticles;
namespace UI {
class AUIManager;
class PushButton;
}  // namespace UI
}  // namespace Zolvar

namespace Zolvar::Scene::MainScene::UI {

// A collect button: the caption over the amount, with a coin beside it.
Zolvar::UI::PushButton& CollectButton(eng::Transform& parent, const char* name, eng::Vector2 position,
                                      const char* caption = "COLLECT");
// A burst of count coins or sparks, under parent.
UIParticles& Burst(eng::Transform& parent, const char* name, int count, std::vector<eng::Color> colors);

// Awaited by a routine: counts `start` down to "0" on the button over 1 s, each frame showing
// t x start with t of the second left (halves round to even). A wait rather than a routine of its
// own, which clang 14 does not build as a free function for the fuzzers.
eng::detail::WaitAwaiter CountDown(Zolvar::UI::PushButton& button, uint64_t start);
// Covers the screen with the fade, then runs then (which uncovers it).
void CoverScreenThen(std::function<void()> then);
// Back to the menu, which becomes the root of the history; the fade opens on it.
void OpenMainPanelAndUncover(Zolvar::UI::AUIManager& ui);

}  // namespace Zolvar::Scene::MainScene::UI
