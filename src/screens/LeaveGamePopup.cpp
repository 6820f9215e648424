#include "screens/LeaveGamePopup.h"

#include "app/ApplicationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

LeaveGamePopup* LeaveGamePopup::Create(eng::Transform& canvas) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& root = Fill(canvas, "LeaveGamePopup");
    auto* popup = root.gameObject().AddComponent<LeaveGamePopup>();
    eng::RectTransform& card = AddPopupFrame(root, {1040, 820});
    root.GetComponentInChildren<eng::Image>()->raycastTarget = true;
    Label(card, "Question", "Leave the game?", 100, Palette::kInk, {0, 200}, {940, 160}).effect = eng::Text::Effect::None;
    Label(card, "Note", "Your progress is saved", 60, Palette::kInk.WithAlpha(0.6f), {0, 50}, {940, 110}).effect =
        eng::Text::Effect::None;
    ButtonStyle red{Palette::kRed, Palette::kRedLip};
    popup->m_acceptButton = &AddPushButton(card, "LeaveYesButton", "YES", kCenter, {-230, -210}, {400, 210}, red);
    popup->m_declineButton = &AddPushButton(card, "LeaveNoButton", "NO", kCenter, {230, -210}, {400, 210});
    popup->m_closeButton = &AddCloseButton(card, "LeaveCloseButton");
    root.gameObject().SetActive(false);
    return popup;
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::singleton()->Quit();
}

}  // namespace Zolvar::Scene::MainScene::UI
