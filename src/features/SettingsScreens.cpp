#include "features/SettingsScreens.h"

#include "app/ApplicationManager.h"
#include "features/RatingPopup.h"
#include "features/SettingsPopup.h"
#include "screens/AutoPlayer.h"
#include "screens/MainPanel.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::Scene::MainScene::UI {

namespace {
using Zolvar::UI::PushButton;

// What the bot's visit of the settings has seen so far.
struct SettingsVisit {
    bool opened = false, vibrationOff = false, soundOff = false, musicOff = false, noticeRead = false;
} g_visit;

// Each switch is seen off, then turned on again; it presses a switch only when it shows the state
// asked for, so a tap that has not landed yet is not counted twice.
PushButton* Flip(PushButton* button, bool on, bool& seenOff) {
    if (!on) seenOff = true;
    return seenOff == on ? nullptr : button;
}

// After the first match the bot looks at the settings once: vibration, sound and music off and on
// again, the privacy notice read; then it closes the popup.
PushButton* SettingsPlay(SettingsPopup& popup) {
    const GameDatas& d = ApplicationManager::datas();
    g_visit.opened = true;
    if (popup.m_privacyNoticeGO->activeSelf()) {
        g_visit.noticeRead = true;
        return popup.m_privacyOkBtn;
    }
    if (PushButton* b = Flip(popup.m_vibrationBtn, d.isVibrationActive(), g_visit.vibrationOff)) return b;
    if (PushButton* b = Flip(popup.m_soundBtn, d.isSoundActive(), g_visit.soundOff)) return b;
    if (PushButton* b = Flip(popup.m_musicBtn, d.musicVolume() > 0, g_visit.musicOff)) return b;
    return g_visit.noticeRead ? nullptr : popup.m_editGDPR;
}
}  // namespace

void BuildSettingsScreens(MainSceneManager& /*scene*/, MainSceneUIManager& ui, eng::Transform& canvas) {
    ui.m_popups.push_back(SettingsPopup::Create(canvas));
    g_visit = {};
    AutoPlayer::SetMenuPlay("Settings", [](MainPanel& main, int played) -> PushButton* {
        return played >= 1 && !g_visit.opened ? main.m_settingsBtn : nullptr;
    });
    ui.m_popups.push_back(RatingPopup::Create(canvas));
    // The bot likes the game and rates it.
    AutoPlayer::SetPopupPlay(typeid(RatingPopup), [](Zolvar::UI::AUIPopup& shown) -> PushButton* {
        auto& rating = static_cast<RatingPopup&>(shown);
        return rating.m_likeLayout->activeSelf() ? rating.m_yesLikeButton : rating.m_yesRateButton;
    });
    AutoPlayer::SetPopupPlay(typeid(SettingsPopup), [](Zolvar::UI::AUIPopup& shown) {
        return SettingsPlay(static_cast<SettingsPopup&>(shown));
    });
}

}  // namespace Zolvar::Scene::MainScene::UI
