/*
 * Builds one card that holds both tournament announcements and shows the one Init picks. Create
 * lays out the popup hidden; Init switches the contents and fires the particle burst. The OK click
 * blocks further clicks and triggers the closing animation, whose event comes back through
 * ReceiveMessage and raises onClosePopupAction. Nothing here hides the popup, so a listener has to
 * finish the close.
 */
#include "features/UnlockTournamentPopup.h"

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/anim/Animator.h"
#include "features/TerritoryMapView.h"
#include "hud/UIParticles.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
// One announcement: its title, the map it opens and a line under it.
eng::GameObject& Announcement(eng::Transform& card, const char* name, const char* title, const char* line,
                              const TerritoryMap& map, const std::vector<FederationInfo>& table, eng::Color ribbonColor) {
    eng::RectTransform& root = Fill(card, name);
    AddTitleRibbon(root, title, {ribbonColor, {960, 200}, 80});
    eng::RectTransform& stage = Node(root, "Stage", {0, 120}, {980, 760});
    Box(stage, "Halo", W::Palette::kGold.WithAlpha(0.3f), {}, {900, 700}, 350);
    // The smaller ratio fits the whole map into 900 by 620 undistorted: bounds of 1800 by 1000
    // give min(0.5, 0.62) = 0.5, a map of 900 by 500.
    const float scale = std::min(900 / map.bounds.width, 620 / map.bounds.height);
    // Divided by the scale because the root's scaling multiplies it again: at 0.5, 68 is passed
    // and appears as 34.
    TerritoryMapView view = BuildTerritoryMap(stage, "Map", map, table, 34 / scale);
    view.root->setLocalScale(eng::Vector3::one() * scale);
    // Brings the middle of the bounds to the middle of the stage: a centre at (100, 40) with scale
    // 0.5 needs a shift of (-50, -20).
    view.root->setAnchoredPosition(-map.bounds.center() * scale);
    for (eng::GameObject* tick : view.ticks) tick->SetActive(false);
    Label(root, "Line", line, 60, W::Palette::kInk, {0, -360}, {980, 160}).effect = eng::Text::Effect::None;
    return root.gameObject();
}
}  // namespace

UnlockTournamentPopup* UnlockTournamentPopup::Create(eng::Transform& canvas) {
    PopupBuilder<UnlockTournamentPopup> build(canvas, "UnlockTournamentPopup", {{1120, 1700}});
    UnlockTournamentPopup* popup = &build.popup;
    eng::RectTransform& card = build.card;
    const GameAssets& assets = ApplicationManager::assets();
    popup->m_contentGOs[0] = &Announcement(card, "National", "TOURNAMENT UNLOCKED!", "Beat every federation of the land",
                                           assets.nationalMap, assets.federationInfos, Palette::kPurple);
    popup->m_contentGOs[1] = &Announcement(card, "International", "WORLD TOURNAMENT!", "The nations of the world await",
                                           assets.worldMap, assets.nationInfos, Palette::kOrange);
    popup->m_openPS = Node(card, "OpenBurst", {0, 150}).gameObject().AddComponent<UIParticles>();
    popup->m_openPS->burstCount = 80;
    popup->m_openPS->colors = {Palette::kYellow, Palette::kPink, Palette::kCyan, Palette::kWhite};
    popup->m_okBtn = &W::AddPushButton(card, "UnlockTournamentPopup_OkBtn", "LET'S GO!", kBottom, {0, 150}, {640, 220});
    popup->m_okBtn->m_isBouncing = true;
    popup->m_okBtn->m_isShining = true;
    const PopupAnimation looks = AnimatePopup(build.root);
    popup->m_animator = looks.animator;
    popup->m_blockClickGO = looks.clickBlocker;
    return build.Hidden();
}

bool UnlockTournamentPopup::CanClick() const { return !m_blockClickGO->activeSelf(); }
void UnlockTournamentPopup::SetCanClick(bool value) { m_blockClickGO->SetActive(!value); }

void UnlockTournamentPopup::Awake() {
    AClosablePopup::Awake();
    // The handler captures this, so the subscription is kept and dropped in OnDestroy.
    m_okClick = m_okBtn->onClick.Add([this] { OnClickOkBtn(); });
}

void UnlockTournamentPopup::OnDestroy() { m_okClick.Reset(); }

void UnlockTournamentPopup::OnEnable() {
    AClosablePopup::OnEnable();
    // LaunchClosePopUp leaves clicks blocked, so each opening has to free them again.
    SetCanClick(true);
}

void UnlockTournamentPopup::Init(bool isInternational) {
    m_isInternational = isInternational;
    m_contentGOs[0]->SetActive(!isInternational);
    m_contentGOs[1]->SetActive(isInternational);
    m_openPS->Stop(true);
    m_openPS->Play();
}

void UnlockTournamentPopup::OnClickOkBtn() { LaunchClosePopUp(); }

void UnlockTournamentPopup::LaunchClosePopUp() {
    SetCanClick(false);
    m_animator->SetTrigger("Close");
}

void UnlockTournamentPopup::OnCloseAE() {
    if (onClosePopupAction.HasListeners()) onClosePopupAction.Raise();
}

// Answers true only for the closing animation's event; any other message is reported as not
// handled and changes nothing.
bool UnlockTournamentPopup::ReceiveMessage(const std::string& method) {
    if (method != kPopupCloseEvent) return false;
    OnCloseAE();
    return true;
}

}  // namespace Zolvar::Scene::MainScene::UI
