/*
 * Builds the settings card and makes its controls a view of the saved GameDatas: a switch handler
 * flips the saved value, then rewrites the label from it. OnEnable reads the values again at each
 * showing. A name takes two paths: EditName puts it in capitals during typing, and SetName stores
 * it when editing ends. The flag is chosen in a separate popup, whose closing calls back here to
 * redraw the mini flag.
 */
#include "features/SettingsPopup.h"

#include <string>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "app/SavedDatas.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/InputField.h"
#include "screens/MainPanel.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
GameDatas& Datas() { return ApplicationManager::datas(); }

constexpr const char* kPrivacyNotice =
    "Ringer keeps your progress, your name and these settings in files on this device only. "
    "It sends nothing anywhere and shares nothing with anyone.";

// A wide switch button down the card; its label reads the setting.
W::PushButton& SwitchButton(eng::Transform& card, const char* name, float y) {
    ButtonStyle sky{Palette::kSky, Palette::kSkyDeep, eng::Color::white(), 72, 60};
    return AddPushButton(card, name, "", kTop, {0, y}, {940, 180}, sky);
}

// The caller's text brings its own separator: "SOUND : " with true gives "SOUND : ON".
std::string OnOff(const char* what, bool on) { return std::string(what) + (on ? "ON" : "OFF"); }
}  // namespace

SettingsPopup* SettingsPopup::Create(eng::Transform& canvas) {
    PopupBuilder<SettingsPopup> build(canvas, "SettingsPopup", {{1120, 1640}, "SETTINGS"});
    SettingsPopup* popup = &build.popup;
    eng::RectTransform& card = build.card;

    // The name, with the player's mini flag before it and the flag choice after it.
    eng::RectTransform& nameRow = Node(card, "NameRow", {0, -300}, {940, 190}, kTop);
    Box(nameRow, "Back", Palette::kPanelLight, {}, {940, 190}, 50);
    popup->m_miniFlagImg = &Picture(nameRow, "MiniFlag", nullptr, {-370, 0}, {150, 100});
    eng::RectTransform& field = Node(nameRow, "NameField", {-40, 0}, {480, 160});
    popup->m_inputNameField = field.gameObject().AddComponent<eng::InputField>();
    // Typing stops at the saved data's own name length, so the field and the storage share one
    // limit.
    popup->m_inputNameField->characterLimit = static_cast<int>(SavedDatas::kPlayerNameLength);
    popup->m_inputNameField->transition = eng::Selectable::Transition::None;
    popup->m_inputNameField->caretColor = Palette::kWhite;
    popup->m_inputNameField->textComponent = &Label(field, "Text", "", 80, Palette::kWhite, {}, {480, 150});
    // This transparent button has the same place and size as the field, so a tap on the name goes
    // through OnClickInput, which prepares the field before editing starts.
    W::PushButton& nameBtn = AddPushButton(nameRow, "SettingsPopup_NameBtn", "", kCenter, {-40, 0}, {480, 160},
                                           {eng::Color::clear(), eng::Color::clear()});
    nameBtn.m_blackVeil.reset();
    popup->m_inputNameBtn = &nameBtn;
    ButtonStyle flag{Palette::kOrange, Palette::kOrangeLip, eng::Color::white(), 56, 50};
    popup->m_flagChoiceBtn = &AddPushButton(nameRow, "SettingsPopup_FlagBtn", "FLAG", kCenter, {340, 0}, {220, 150}, flag);

    // The switches step down by 220 and are 180 high, which leaves 40 between them.
    popup->m_vibrationBtn = &SwitchButton(card, "SettingsPopup_VibrationBtn", -720);
    // front() needs at least one text, so this relies on AddPushButton making one even for the
    // empty label that SwitchButton passes.
    popup->m_vibrationText = popup->m_vibrationBtn->m_texts.front().get();
    popup->m_soundBtn = &SwitchButton(card, "SettingsPopup_SoundBtn", -940);
    popup->m_musicBtn = &SwitchButton(card, "SettingsPopup_MusicBtn", -1160);

    ButtonStyle quiet{Palette::kPanelLight, Palette::kInk, eng::Color::white(), 60, 50};
    popup->m_editGDPR = &AddPushButton(card, "SettingsPopup_PrivacyBtn", "PRIVACY", kBottom, {0, 150}, {560, 150}, quiet);

    // The consent button's notice covers the card until it is read, the rest of the screen dimmed.
    eng::RectTransform& notice = Fill(card, "PrivacyNotice");
    Box(notice, "Dim", Palette::kVeil, {}, {8000, 8000});
    eng::Image& sheet = Box(notice, "Sheet", Palette::kWhite, {}, {}, 80);
    sheet.rectTransform().Stretch();
    // The sheet takes touches itself, so a tap on it does not press the settings underneath.
    sheet.raycastTarget = true;
    Label(notice, "Title", "YOUR DATA", 90, Palette::kInk, {0, -200}, {900, 140}, eng::TextAnchor::MiddleCenter, kTop);
    eng::Text& body = Label(notice, "Body", kPrivacyNotice, 62, Palette::kInk, {0, 80}, {900, 700});
    body.effect = eng::Text::Effect::None;
    body.wrap = true;
    body.bestFit = false;
    popup->m_privacyOkBtn = &AddPushButton(notice, "SettingsPopup_PrivacyOkBtn", "OK", kBottom, {0, 180}, {460, 190});
    popup->m_privacyNoticeGO = &notice.gameObject();
    notice.gameObject().SetActive(false);

    popup->m_closeButton = &AddCloseButton(card, "SettingsPopup_CloseBtn", ClosePlace::OverCorner);
    return build.Hidden();
}

void SettingsPopup::Awake() {
    AClosablePopup::Awake();
    m_subscriptions.push_back(m_inputNameField->onEndEdit.Add([this](const std::string& text) { SetName(text); }));
    m_subscriptions.push_back(m_inputNameField->onValueChanged.Add([this](const std::string& text) { EditName(text); }));
    RefreshMenuName();
    m_subscriptions.push_back(m_inputNameBtn->onClick.Add([this] { OnClickInput(); }));
    m_subscriptions.push_back(m_flagChoiceBtn->onClick.Add([this] { OnClickFlag(); }));
    m_subscriptions.push_back(m_vibrationBtn->onClick.Add([this] { OnClickVibration(); }));
    m_subscriptions.push_back(m_soundBtn->onClick.Add([this] { OnClickSound(); }));
    m_subscriptions.push_back(m_musicBtn->onClick.Add([this] { OnClickMusic(); }));
    m_subscriptions.push_back(m_editGDPR->onClick.Add([this] { OnClickPrivacy(); }));
    m_subscriptions.push_back(m_privacyOkBtn->onClick.Add([this] { m_privacyNoticeGO->SetActive(false); }));
}

void SettingsPopup::OnEnable() {
    AClosablePopup::OnEnable();
    // The popup may have been closed with the notice still open; it must not reappear with the
    // next showing.
    m_privacyNoticeGO->SetActive(false);
    SetupVibrationText();
    SetupAudioTexts();
    SetupMiniFlag();
    // Passing the saved name through SetName fills the field, refreshes the menu and puts back the
    // normal text colour if an edit was cut short.
    SetName(Datas().playerName());
}

void SettingsPopup::SetupVibrationText() {
    m_vibrationText->setText(OnOff("VIBRATION : ", Datas().isVibrationActive()));
}

void SettingsPopup::SetupAudioTexts() {
    m_soundBtn->setText(OnOff("SOUND : ", Datas().isSoundActive()));
    m_musicBtn->setText(OnOff("MUSIC : ", Datas().musicVolume() > 0));
}

void SettingsPopup::SetupMiniFlag() {
    // With no federation for the saved index the result is null, and the flag is hidden below.
    const FederationInfo* flag = ApplicationManager::assets().Territory(false, Datas().selectedFederationIndex());
    if (!flag) {
        // The image is made transparent and not deactivated, so the white set further down is
        // enough to show it again once a flag is chosen.
        m_miniFlagImg->setColor(eng::Color{0, 0, 0, 0});
        return;
    }
    m_miniFlagImg->sprite = AtlasSpriteOf(flag->miniFlagSprite);
    m_miniFlagImg->setColor(eng::Color::white());
}

void SettingsPopup::OnClickInput() {
    m_inputNameField->Select();
    m_inputNameField->ActivateInputField();
    // The field is emptied for a fresh name. Ending the edit without typing brings the old name
    // back, because SetName does not store empty text.
    m_inputNameField->setText("");
    m_inputNameField->textComponent->setColor(m_nameColorOnEdit);
}

// Typing "b" after "BO" gives "BOb", which is replaced by "BOB". The replacement is silent so that
// it does not raise onValueChanged and come back here; text already in capitals is left alone.
void SettingsPopup::EditName(const std::string& text) {
    const std::string upper = Upper(text);
    if (upper != text) m_inputNameField->SetTextWithoutNotify(upper);
}

void SettingsPopup::SetName(const std::string& text) {
    // Empty text keeps the saved name. Capitals are applied again because text from OnEnable has
    // not been through EditName.
    if (!text.empty()) Datas().setPlayerName(Upper(text));
    RefreshMenuName();
    // The field is filled from the saved data and not from the argument, so it shows what is
    // really stored, also after empty input.
    m_inputNameField->SetTextWithoutNotify(Datas().playerName());
    m_inputNameField->textComponent->setColor(eng::Color::white());
}

void SettingsPopup::OnClickFlag() {
    auto* main = UIManager ? UIManager->GetPanel<MainPanel>() : nullptr;
    // The popup is looked up by name, so this string must match the name it is registered under.
    // The cast is needed for onClosed; with no manager, menu or matching popup the button does
    // nothing.
    auto* flags = main ? dynamic_cast<AClosablePopup*>(main->RegisteredPopup("SelectFlagPopup")) : nullptr;
    if (!flags) return;
    // The choice opens over the settings, which show the flag chosen when it closes.
    UIManager->OpenPopup(*flags);
    // This is an assignment, so it replaces a handler set earlier. The lambda holds this, so the
    // settings popup must still exist when the flag popup closes.
    flags->onClosed = [this] { SetupMiniFlag(); };
}

void SettingsPopup::OnClickVibration() {
    Datas().setIsVibrationActive(!Datas().isVibrationActive());
    // The haptics have a switch of their own besides the saved setting, so both must change
    // together.
    eng::Haptics::SetEnabled(Datas().isVibrationActive());
    SetupVibrationText();
}

void SettingsPopup::OnClickSound() {
    Datas().setIsSoundActive(!Datas().isSoundActive());
    SetupAudioTexts();
}

void SettingsPopup::OnClickMusic() {
    // The setting is a volume used as a switch: anything above 0 counts as on. A volume of 0.4
    // goes to 0 at the first press and to 1 at the second, so the earlier level is not kept.
    Datas().setMusicVolume(Datas().musicVolume() > 0 ? 0.0f : 1.0f);
    SetupAudioTexts();
}

void SettingsPopup::OnClickPrivacy() {
    eng::Log::Info("SettingsPopup - privacy notice shown: nothing is collected or sent");
    m_privacyNoticeGO->SetActive(true);
}

// Does nothing while there is no manager or menu panel, so Awake and SetName can call it without
// checking.
void SettingsPopup::RefreshMenuName() {
    if (auto* main = UIManager ? UIManager->GetPanel<MainPanel>() : nullptr) main->RefreshNameUI();
}

}  // namespace Zolvar::Scene::MainScene::UI
