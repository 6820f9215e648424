/*
 * Builds the flag choice and keeps the highlighted territory, the chosen-flag strip and the
 * confirm button in step with the saved federation index. Create lays an invisible button and a
 * TerritorySelector over each territory; a click comes back as an index through the selectors'
 * shared event. That one index addresses federationInfos, m_btns and the saved choice alike, so
 * their order must stay the same.
 */
#include "features/SelectFlagPopup.h"


#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "features/TerritoryMapView.h"
#include "features/TerritorySelector.h"
#include "screens/MainPanel.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
GameDatas& Datas() { return ApplicationManager::datas(); }
const std::vector<FederationInfo>& Federations() { return ApplicationManager::assets().federationInfos; }
}  // namespace

SelectFlagPopup* SelectFlagPopup::Create(eng::Transform& canvas) {
    PopupBuilder<SelectFlagPopup> build(canvas, "SelectFlagPopup",
                                        {{1180, 1900}, "CHOOSE YOUR FLAG", {Palette::kBlue, {900, 180}, 84}});
    SelectFlagPopup* popup = &build.popup;
    eng::RectTransform& card = build.card;
    Label(card, "Hint", "Tap your home federation", 56, W::Palette::kInk.WithAlpha(0.7f), {0, -280}, {1000, 90},
          eng::TextAnchor::MiddleCenter, kTop);

    const GameAssets& assets = ApplicationManager::assets();
    eng::RectTransform& mapArea = Node(card, "MapArea", {0, 130}, {1120, 760});
    Box(mapArea, "Sea", Palette::kBlue.WithAlpha(0.25f), {}, {1120, 760}, 40);
    // The smaller ratio lets the whole map fit in 1080 x 720, a margin of 20 on each side of the
    // area. Bounds of 2160 x 1000 give min(0.5, 0.72) = 0.5, drawn as 1080 x 500.
    const float scale = std::min(1080 / assets.nationalMap.bounds.width, 720 / assets.nationalMap.bounds.height);
    TerritoryMapView map = BuildTerritoryMap(mapArea, "NationalMap", assets.nationalMap, assets.federationInfos, 46);
    map.root->setLocalScale(eng::Vector3::one() * scale);
    // The map's bounds need not be centred on its origin. The shift is scaled too, because the
    // position is in the parent's units: a centre of (100, 50) at scale 0.5 moves the root to
    // (-50, -25).
    map.root->setAnchoredPosition(-assets.nationalMap.bounds.center() * scale);
    for (size_t i = 0; i < map.territories.size(); ++i) {
        map.ticks[i]->SetActive(false);
        eng::RectTransform& t = *map.territories[i];
        const eng::Vector2 at = eng::AsRect(map.flags[i]->transform())->anchoredPosition();
        W::PushButton& button = W::AddPushButton(t, "SelectBtn", "", kCenter, at, {190, 150},
                                                 {eng::Color::clear(), eng::Color::clear()});
        button.m_blackVeil.reset();
        // The button answers on the whole territory, by its shape.
        for (eng::Graphic* g : button.gameObject().GetComponentsInChildren<eng::Graphic>()) g->raycastTarget = false;
        const FederationInfo& federation = assets.federationInfos[i];
        // The button sits on the flag, so -at brings the shape back to the territory's own origin:
        // a flag at (40, -10) puts it at (-40, 10) within the button. It is added after the loop
        // above, which would otherwise switch off its raycast as well.
        auto* hit = Node(button.transform(), "Shape", -at, federation.shape.bounds.size())
                        .gameObject()
                        .AddComponent<TerritoryHit>();
        hit->setColor(eng::Color::clear());
        // Outline points are made relative to the centre of the bounds, to match the node they are
        // tested in. With a centre of (300, 200), the point (310, 190) becomes (10, -10).
        for (eng::Vector2 p : federation.shape.outline) hit->outline.push_back(p - federation.shape.bounds.center());
        auto* selector = t.gameObject().AddComponent<TerritorySelector>();
        selector->index = static_cast<int>(i);
        selector->m_pushButton = &button;
        selector->m_animator = t.gameObject().AddComponent<eng::Animator>();
        selector->m_animator->setController(TerritoryController());
        popup->m_btns.push_back(selector);
    }

    eng::RectTransform& chosen = Node(card, "ChosenFlag", {0, -430}, {900, 220});
    popup->m_federationInfoCanvasGr = chosen.gameObject().AddComponent<eng::CanvasGroup>();
    Box(chosen, "Back", Palette::kPanelLight.WithAlpha(0.15f), {}, {900, 220}, 40);
    popup->m_federationImg = &Picture(chosen, "Flag", nullptr, {-300, 0}, {240, 160});
    popup->m_federationName = &Label(chosen, "Name", "", 68, W::Palette::kInk, {130, 0}, {600, 120});
    popup->m_federationName->effect = eng::Text::Effect::None;

    popup->m_confirmBtn = &W::AddPushButton(card, "SelectFlagPopup_ConfirmBtn", "OK", kBottom, {0, 150}, {560, 200});
    popup->m_confirmBtn->m_isBouncing = true;
    popup->m_closeButton = &AddCloseButton(card, "SelectFlagPopup_CloseBtn", ClosePlace::OverCorner);
    return build.Hidden();
}

void SelectFlagPopup::Awake() {
    AClosablePopup::Awake();
    // The event is static and carries the index, so one subscription serves all the territories.
    m_subscriptions.push_back(TerritorySelector::onClickTerritoryAction.Add([this](int index) { OnClickTerritory(index); }));
    m_subscriptions.push_back(m_confirmBtn->onClick.Add([this] { OnClickConfirm(); }));
}

void SelectFlagPopup::OnEnable() {
    AClosablePopup::OnEnable();
    const int chosen = Datas().selectedFederationIndex();
    // A negative index or one past the last territory counts as no choice: the strip is then
    // invisible and there is nothing to confirm.
    const bool has = chosen >= 0 && chosen < static_cast<int>(m_btns.size());
    m_federationInfoCanvasGr->alpha = has ? 1.0f : 0.0f;
    m_confirmBtn->gameObject().SetActive(has);
    if (has) {
        ShowChosen(chosen);
        m_btns[static_cast<size_t>(chosen)]->SetSelected(true);
    }
}

void SelectFlagPopup::OnDisable() {
    AClosablePopup::OnDisable();
    StopTween(m_bounceTween);
    // A punch cut short by closing would otherwise leave the strip at an odd size for the next
    // showing.
    m_federationInfoCanvasGr->transform().setLocalScale(eng::Vector3::one());
}

// The index is not checked here; both callers test it against m_btns first.
void SelectFlagPopup::ShowChosen(int index) {
    const FederationInfo& f = Federations()[static_cast<size_t>(index)];
    m_federationImg->sprite = AtlasSpriteOf(f.sprite);
    m_federationName->setText(Upper(f.name));
}

void SelectFlagPopup::OnClickTerritory(int index) {
    if (index < 0 || index >= static_cast<int>(m_btns.size())) return;
    // The old index must be read before the new one is saved, or the old highlight could no longer
    // be found. Tapping the chosen territory again clears its highlight and sets it back.
    const int previous = Datas().selectedFederationIndex();
    if (previous >= 0 && previous < static_cast<int>(m_btns.size())) m_btns[static_cast<size_t>(previous)]->SetSelected(false);
    Datas().setSelectedFederationIndex(index);
    m_btns[static_cast<size_t>(index)]->SetSelected(true);
    m_federationInfoCanvasGr->alpha = 1;
    m_confirmBtn->gameObject().SetActive(true);
    ShowChosen(index);
    // The old punch is stopped and the scale put back to 1, so a quick second tap starts from full
    // size and not from wherever the first had got to.
    StopTween(m_bounceTween);
    m_federationInfoCanvasGr->transform().setLocalScale(eng::Vector3::one());
    m_bounceTween = eng::Tweens::PunchScale(m_federationInfoCanvasGr->transform(), eng::Vector3::one() * 0.15f, 0.4f, 3, 0.3f);
}

void SelectFlagPopup::OnClickConfirm() {
    // Without a manager or a menu panel only the refresh is skipped; the popup still closes.
    if (auto* main = UIManager ? UIManager->GetPanel<MainPanel>() : nullptr) main->RefreshNameUI();
    Close();
}

}  // namespace Zolvar::Scene::MainScene::UI
