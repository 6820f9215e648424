/*
 * Supplies the shared steps of a coin payout: build the button, count the amount down on it, cover
 * the screen, then open the menu. CountDown only changes the label and pays nothing.
 * OpenMainPanelAndUncover is meant to run as the callback of CoverScreenThen.
 */
#include "screens/Payout.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/FXManager.h"
#include "hud/UIParticles.h"
#include "screens/MainPanel.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;

PushButton& CollectButton(eng::Transform& parent, const char* name, eng::Vector2 position, const char* caption) {
    ButtonStyle gold{Palette::kGreen, Palette::kGreenLip, eng::Color::white(), 110, 90};
    PushButton& button = AddPushButton(parent, name, "0", kBottom, position, {760, 250}, gold);
    // Found by name, so the paths must match the tree AddPushButton builds.
    eng::Transform& face = *button.transform().Find("Body/Face");
    eng::RectTransform& label = *eng::AsRect(*face.Find("Label"));
    // Leaves 120 at the left for the coin and 50 at the top for the caption.
    label.setOffsetMin({120, 0});
    label.setOffsetMax({0, -50});
    Label(face, "Caption", caption, 54, Palette::kWhite, {60, -20}, {400, 70}, eng::TextAnchor::MiddleCenter, kTop);
    eng::Image& coin = Box(face, "Coin", Palette::kGold, {70, 0}, {130, 130}, 65, {0, 0.5f});
    Outline(coin.transform(), "Rim", Palette::kOrangeLip, {}, {130, 130}, 65, 10);
    return button;
}

UIParticles& Burst(eng::Transform& parent, const char* name, int count, std::vector<eng::Color> colors) {
    auto* ps = Node(parent, name).gameObject().AddComponent<UIParticles>();
    ps->burstCount = count;
    ps->colors = std::move(colors);
    return *ps;
}

namespace {
void ShowCountDown(PushButton& button, uint64_t start, float t) {
    button.setText(t > 0 ? std::to_string(eng::Mathf::RoundToInt(t * static_cast<float>(start))) : std::string("0"));
}
}  // namespace

eng::detail::WaitAwaiter CountDown(PushButton& button, uint64_t start) {
    // The current frame is already taken off: with 0.02 s frames, 300 coins start at 294.
    float left = 1 - eng::Time::deltaTime();
    ShowCountDown(button, start, left);
    // The button lives as long as the screen whose routine waits here, which stops with it.
    return eng::WaitUntil([&button, start, left]() mutable {
        left -= eng::Time::deltaTime();
        // Clamped, so the last call writes "0" however long the frame was.
        ShowCountDown(button, start, std::max(left, 0.0f));
        return left <= 0;
    });
}

void CoverScreenThen(std::function<void()> then) {
    // Registered before the fade starts so its end cannot be missed, and once only so later fades
    // do not run it.
    FXManager::onFadeInFinishedAction.AddOnce([then = std::move(then)] { then(); });
    FXManager::Instance()->FadeIn();
}

void OpenMainPanelAndUncover(AUIManager& ui) {
    ui.OpenPanel<MainPanel>(true, false)->Init();
    // Acts on the current panel, so the menu has to be open first.
    ui.SetCurrentPanelAsRoot();
    FXManager::Instance()->FadeOut();
}

}  // namespace Zolvar::Scene::MainScene::UI
