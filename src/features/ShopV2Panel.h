#pragma once
// The shop the menu opens: four tabs (bags, boards, characters, effects) over pages of item cards,
// a column of the free (video) items and one of the VIP items beside the grid of the others, the
// random unlock for coins or, when the player is short, free coins for a video; the worn items are
// previewed in the studio above the cards.
#include <array>
#include <cstdint>
#include <vector>

#include "app/UnlockableContentScriptable.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "ui_framework/AUIPanel.h"

namespace eng {
class RectTransform;
class Image;
}  // namespace eng

namespace Zolvar::UI {
class PushButton;
}

namespace Zolvar::Scene::MainScene::UI {

class PagePointManager;
class ShopStage;
class SkinBtn;

class ShopV2Panel : public Zolvar::UI::AUIPanel {
public:
    ENG_COMPONENT(ShopV2Panel)
    using PushButton = Zolvar::UI::PushButton;

    // Scene values.
    eng::RectTransform* m_backBtnRectTfm = nullptr;
    PushButton *m_bagTabBtn = nullptr, *m_boardTabBtn = nullptr, *m_skinTabBtn = nullptr, *m_fxTabBtn = nullptr;
    PushButton *m_randomBuyBtn = nullptr, *m_freeMoneyRVBtn = nullptr;
    PushButton *m_rightArrowBtn = nullptr, *m_leftArrowBtn = nullptr;
    PagePointManager* m_pagePointManager = nullptr;
    eng::RectTransform *m_bottomContainer = nullptr, *m_mainContainer = nullptr;
    eng::GameObject* m_bigSkinBtnLineContainer = nullptr;
    ShopStage* m_stage = nullptr;  // the preview cameras and models
    eng::Transform *m_RVSkinBtnParent = nullptr, *m_VIPSkinBtnParent = nullptr, *m_gridSkinBtnParent = nullptr;
    eng::Prefab m_skinBtnTemplate;
    eng::GameObject* m_blockClickGO = nullptr;
    int m_btnCountPerPage = 10;

    static ShopV2Panel* Create(eng::Transform& canvas, ShopStage& stage);

    bool CanClick() const;
    void SetCanClick(bool canClick);

    void ShowPanel();
    void HidePanel();
    void ShowPage(int tabIndex);
    void CreateSkinButtons();
    void DestroyBtns();
    void UpdateRndBtnStatus();
    void UpdateTabBtn();
    void UpdatePagePoints();
    void OnClickBagTab() { OnClickTab(0); }
    void OnClickBoardTab() { OnClickTab(1); }
    void OnClickCharacterTab() { OnClickTab(2); }
    void OnClickFxTab() { OnClickTab(3); }
    void OnClickRightArrow();
    void OnClickLeftArrow();
    void OnClickRandomUnlock();
    void OnClickFreeMoneyRV();
    void GainMoney();
    void ResetFx() { m_fxTimer = 0; }
    void OnEquipUnlockableContent(UnlockableContentType type, int32_t itemIndex);
    bool OnBackAction() override;

    // What is shown, for the bot and the tests.
    int currentTab() const { return m_currentTabIndex; }
    int currentPage() const { return m_currentPageIndex; }
    int pageCount(int tab) const { return m_pageCounts.at(static_cast<size_t>(tab)); }
    int currentPrice() const { return m_currentPrice; }
    const std::vector<SkinBtn*>& skinBtns() const { return m_skinBtns; }
    const std::array<PushButton*, 4>& tabBtns() const { return m_tabBtns; }
    const UnlockableContentArray& classicAssets(int tab) const { return m_classic_assets.at(static_cast<size_t>(tab)); }
    // Effect previews played since the panel was made.
    int fxPreviewCount() const { return m_fxPlayed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClickTab(int tab);
    void SortAssets();
    void AddButtons(const UnlockableContentArray& list, int first, int last, eng::Transform& parent, const char* suffix,
                    int columns, float spacingX, float spacingY);
    eng::Routine FxPreviewCR();
    static void Retween(eng::TweenPtr& slot, eng::TweenPtr tween);

    std::array<PushButton*, 4> m_tabBtns{};
    std::vector<SkinBtn*> m_skinBtns;
    int m_currentPrice = 0;
    int m_currentPageIndex = 0;
    int m_currentTabIndex = 2;
    eng::TweenPtr m_bottomContainerTween, m_mainContainerTween, m_quitBtnTween;
    eng::Vector2 m_quitBtnPos;
    std::array<UnlockableContentArray, 4> m_RV_assets, m_VIP_assets, m_classic_assets;
    std::array<int, 4> m_pageCounts{};
    bool m_fxRoutineRunning = false;
    float m_fxTimer = 0;
    int m_fxPlayed = 0;
    bool m_hiding = false;
    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
