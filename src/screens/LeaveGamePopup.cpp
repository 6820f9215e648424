/*
 * Builds the quit confirmation with its YES, NO and close buttons, and quits the application once
 * the player accepts.
 */
#include "screens/LeaveGamePopup.h"

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

LeaveGamePopup* LeaveGamePopup::Create(eng::Transform& canvas) {
    PopupBuilder<LeaveGamePopup> build(canvas, "LeaveGamePopup", {{1040, 820}});
    LeaveGamePopup* popup = &build.popup;
    eng::RectTransform& card = build.card;
    Label(card, "Question", "Leave the game?", 100, Palette::kInk, {0, 200}, {940, 160}).effect = eng::Text::Effect::None;
    Label(card, "Note", "Your progress is saved", 60, Palette::kInk.WithAlpha(0.6f), {0, 50}, {940, 110}).effect =
        eng::Text::Effect::None;
    ButtonStyle red{Palette::kRed, Palette::kRedLip};
    // The buttons go into inherited fields and get no handlers here; this class adds only what
    // happens on acceptance.
    popup->m_acceptButton = &AddPushButton(card, "LeaveYesButton", "YES", kCenter, {-230, -210}, {400, 210}, red);
    popup->m_declineButton = &AddPushButton(card, "LeaveNoButton", "NO", kCenter, {230, -210}, {400, 210});
    popup->m_closeButton = &AddCloseButton(card, "LeaveCloseButton");
    return build.Hidden();
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    // The base class handles the acceptance first, so its work is done before Quit is called.
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::singleton()->Quit();
}

}  // namespace Zolvar::Scene::MainScene::UI
