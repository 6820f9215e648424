#pragma once
// The settings of the menu: the player's name and flag, vibration, sound and music, and a notice of
// what the game keeps on this device.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "ui_framework/AClosablePopup.h"

namespace eng {
class Image;
class InputField;
class Text;
class Transform;
}  // namespace eng

namespace Zolvar::Scene::MainScene::UI {

class SettingsPopup : public Zolvar::UI::AClosablePopup {
public:
    ENG_COMPONENT(SettingsPopup)
    using PushButton = Zolvar::UI::PushButton;

    // Scene values.
    PushButton* m_inputNameBtn = nullptr;
    eng::InputField* m_inputNameField = nullptr;
    eng::Color m_nameColorOnEdit{1, 0.85f, 0.25f, 1};
    PushButton* m_flagChoiceBtn = nullptr;
    eng::Image* m_miniFlagImg = nullptr;
    PushButton* m_vibrationBtn = nullptr;
    eng::Text* m_vibrationText = nullptr;
    PushButton* m_soundBtn = nullptr;
    PushButton* m_musicBtn = nullptr;
    PushButton* m_editGDPR = nullptr;
    eng::GameObject* m_privacyNoticeGO = nullptr;  // what the consent button shows
    PushButton* m_privacyOkBtn = nullptr;

    // Built hidden under the canvas.
    static SettingsPopup* Create(eng::Transform& canvas);

    void SetupVibrationText();
    void SetupAudioTexts();
    void SetupMiniFlag();
    void OnClickInput();
    void EditName(const std::string& text);
    void SetName(const std::string& text);
    void OnClickFlag();
    void OnClickVibration();
    void OnClickSound();
    void OnClickMusic();
    void OnClickPrivacy();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void RefreshMenuName();

    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
