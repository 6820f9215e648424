/*
 * Builds and runs the shop that has three tabs beside one row of item cards. Create lays out the
 * widgets and fills the tab lists, which Awake then wires to clicks by index. Opening the panel
 * and clicking a tab both go through ShowPage, which starts a coroutine that drops the old row and
 * builds one for the current tab while the stage switches its camera. A random unlock pays first,
 * then awaits the same rebuild before it looks for the new card. Hiding the panel stops the
 * coroutines, clears the row and hides the stage.
 */
#include "features/ShopPanel.h"

#include <algorithm>

#include "engine/core/FrameWork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITweens.h"
#include "features/ShopRules.h"
#include "features/ShopStage.h"
#include "features/SkinBtn.h"
#include "gameplay/GameManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

namespace W = Zolvar::UI;

namespace {
// The step from one card's centre to the next; a view 1170 wide shows 4.68 cards.
constexpr float kCardSpacing = 250;
constexpr eng::Vector2 kViewSize{1170, 330};
constexpr eng::Vector2 kTabSize{330, 150};
}  // namespace

ShopPanel* ShopPanel::Create(eng::Transform& canvas, ShopStage& stage) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());
    eng::RectTransform& root = W::Fill(canvas, "ShopPanel");
    auto* panel = root.gameObject().AddComponent<ShopPanel>();
    panel->m_stage = &stage;
    panel->m_skinBtnTemplate = SkinBtn::Template();
    panel->BuildChrome(root);

    // Tabs down the right edge; the one shown stands out.
    const char* names[] = {"Shop_BagTabBtn", "Shop_BoardTabBtn", "Shop_CharacterTabBtn"};
    // The order matters: a tab's index is also its item type's number and its camera's slot on the
    // stage.
    const char* labels[] = {"BAGS", "BOARDS", "PLAYERS"};
    for (size_t i = 0; i < 3; ++i) {
        PushButton& tab = TabButton(root, names[i], labels[i], {1, 0}, {}, kTabSize);
        eng::RectTransform& rect = W::RectOf(tab);
        rect.setPivot({1, 0.5f});
        // The tabs step down by 170: y is 1420, 1250 and 1080.
        rect.setAnchoredPosition({0, 1420 - 170.0f * static_cast<float>(i)});
        panel->m_tabBtns.push_back(&tab);
        panel->m_tabBtnRects[i] = &rect;
    }

    // One row of cards in a scroll view on a dark card.
    W::Box(root, "Card", W::Palette::kPanel, {0, 470}, {1210, 420}, 60, W::kBottom);
    eng::RectTransform& view = W::Node(root, "Viewport", {0, 515}, kViewSize, W::kBottom);
    W::AddImage(view, eng::Color::clear()).raycastTarget = true;  // drags anywhere in the row scroll it
    view.gameObject().AddComponent<eng::RectMask>();
    eng::RectTransform& content = W::Node(view, "Content", {}, {kViewSize.x, kViewSize.y}, {0, 0.5f});
    panel->m_btnParents = &content;
    auto* scroll = view.gameObject().AddComponent<eng::ScrollRect>();
    scroll->content = &content;
    scroll->vertical = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    panel->m_scrollRect = scroll;

    panel->AddClickBlocker(root);
    return panel;
}

// Create must have filled m_tabBtns by now, since a tab added later would get no click handler.
void ShopPanel::Awake() {
    AShopPanel::Awake();
    for (size_t i = 0; i < m_tabBtns.size(); ++i)
        m_subscriptions.push_back(m_tabBtns[i]->onClick.Add([this, i] { OnClickTab(static_cast<int>(i)); }));
}

void ShopPanel::OnEnable() {
    m_stage->SetShown(true);
    m_currentTabIndex = static_cast<int>(UnlockableContentType::CHARACTER);
    ShowPage();
}

void ShopPanel::OnDisable() {
    // The stop can cut CreateButtonsCR off before its last lines, so m_building has to be cleared
    // by hand here.
    StopAllCoroutines();
    m_building = false;
    for (eng::TweenPtr& tween : m_tabTweens)
        if (tween) tween->Pause();
    DestroyBtns();
    m_stage->SetShown(false);
}

void ShopPanel::OnClickTab(int tab) {
    m_currentTabIndex = tab;
    ShowPage();
}

void ShopPanel::ShowPage() {
    SetCanClick(true);
    StartCoroutine(CreateButtonsCR());
    for (size_t i = 0; i < m_tabBtns.size(); ++i) {
        const bool current = static_cast<int>(i) == m_currentTabIndex;
        // The earlier slide is halted first, or two tweens would pull the same tab towards
        // different places.
        if (m_tabTweens[i]) m_tabTweens[i]->Pause();
        m_tabTweens[i] = eng::Tweens::AnchorPosX(*m_tabBtnRects[i], current ? kTabOut : 0, 0.4f);
        MarkTab(*m_tabBtns[i], current);
    }
    m_stage->ShowTab(m_currentTabIndex);
    UpdateRndBtnStatus();
}

// The old cards go in one frame and the new ones come in the next, with clicks off and m_building
// set in between. Callers that need the new cards must await it, as UnlockCR does.
eng::Routine ShopPanel::CreateButtonsCR() {
    m_building = true;
    SetCanClick(false);
    DestroyBtns();
    co_await eng::NextFrame();
    const eng::FrameWork::Scope work("shop page build");
    const UnlockableContentArray& table = GameManager::Instance()->GetUnlockableContentArray(shownType());
    // For a table of A owned, B locked, C owned, D locked, the sibling order grows as A, then A B,
    // then C A B, then C A B D. A premium item goes to the front even when it is not unlocked.
    for (size_t i = 0; i < table.size(); ++i) {
        const UnlockableContentScriptable* item = table[i];
        const char* suffix = item->claimType == ClaimType::RV           ? "Btn_RV"
                             : item->claimType == ClaimType::Tournament ? "Btn_Tournament"
                                                                        : "Btn";
        SkinBtn& btn = AddSkinBtn(item, *m_btnParents, static_cast<int>(i), suffix);
        // Owned ones to the front (so in reverse table order), locked ones to the back.
        if (btn.IsUnlocked() || btn.IsPremium())
            btn.transform().SetAsFirstSibling();
        else
            btn.transform().SetAsLastSibling();
    }
    const std::vector<SkinBtn*> row = listed();
    for (size_t i = 0; i < row.size(); ++i) {
        eng::RectTransform& rect = W::RectOf(*row[i]);
        rect.setAnchors({0, 0.5f}, {0, 0.5f});
        // Half a step of margin puts the centres at 125, 375, 625 and so on from the content's
        // left edge.
        rect.setAnchoredPosition({kCardSpacing * (static_cast<float>(i) + 0.5f), 0});
    }
    // The content is at least as wide as the view: four cards need 1000 and get 1170, six get
    // 1500.
    m_btnParents->setSizeDelta({std::max(kViewSize.x, kCardSpacing * static_cast<float>(row.size())), kViewSize.y});
    m_btnParents->setAnchoredPosition({0, 0});
    m_building = false;
    SetCanClick(true);
}

// Sorts a copy by sibling index, so m_skinBtns itself keeps its order.
std::vector<SkinBtn*> ShopPanel::listed() const {
    std::vector<SkinBtn*> row = m_skinBtns;
    std::sort(row.begin(), row.end(),
              [](SkinBtn* a, SkinBtn* b) { return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex(); });
    return row;
}

void ShopPanel::MoveScrollBar(const SkinBtn& btn) {
    const float view = kViewSize.x, width = m_btnParents->sizeDelta().x;
    // With ten cards the content is 2500 wide and the scroll range is 0 to 1330. The card at x
    // 1375 gives 1375 - 585 = 790 and is centred; the first gives -460, held at 0, and the last
    // 1790, held at 1330, so cards near the ends stay off centre.
    const float target = std::clamp(W::RectOf(btn).anchoredPosition().x - view / 2, 0.0f, std::max(0.0f, width - view));
    m_scrollRect->StopMovement();
    if (m_scrollTween) m_scrollTween->Pause();
    m_scrollTween = eng::Tweens::AnchorPosX(*m_btnParents, -target, 0.5f);
}

void ShopPanel::OnClickRandomUnlock() {
    // The purchase is already saved when this returns, so hiding the shop during UnlockCR cuts
    // short the show but not the ownership. Null means nothing was bought, and the row stays as it
    // is.
    const UnlockableContentScriptable* item = BuyRandomItem(shownType(), m_currentPrice);
    UpdateRndBtnStatus();
    if (item) StartCoroutine(UnlockCR(item));
}

eng::Routine ShopPanel::UnlockCR(const UnlockableContentScriptable* item) {
    // The row again, with the new item among the owned ones.
    co_await CreateButtonsCR();
    // The rebuild replaced the buttons, so the card is looked up by its item, which belongs to the
    // content table and not to the row.
    const auto btn = std::find_if(m_skinBtns.begin(), m_skinBtns.end(), [item](SkinBtn* b) { return b->CompareItem(item); });
    if (btn == m_skinBtns.end()) {
        eng::Log::Error("item not found in page");
        co_return;
    }
    MoveScrollBar(**btn);
    (*btn)->UnlockAndEquipNewItem();
}

// Back does nothing while clicks are off, for example during a row rebuild; the result is false
// either way.
bool ShopPanel::OnBackAction() {
    if (CanClick()) OpenMainPanel();
    return false;
}

}  // namespace Zolvar::Scene::MainScene::UI
