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
#include "features/AShopPanel.h"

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

class ShopV2Panel : public AShopPanel {
public:
    ENG_COMPONENT(ShopV2Panel)

    // Scene values.
    std::array<PushButton*, kItemTypeCount> m_typeTabBtns{};  // by UnlockableContentType: bags, boards...
    PushButton *m_rightArrowBtn = nullptr, *m_leftArrowBtn = nullptr;
    PagePointManager* m_pagePointManager = nullptr;
    eng::RectTransform* m_mainContainer = nullptr;
    eng::GameObject* m_bigSkinBtnLineContainer = nullptr;
    eng::Transform *m_RVSkinBtnParent = nullptr, *m_VIPSkinBtnParent = nullptr, *m_gridSkinBtnParent = nullptr;
    int m_btnCountPerPage = 10;

    static ShopV2Panel* Create(eng::Transform& canvas, ShopStage& stage);

    void ShowPanel();
    void HidePanel();
    void ShowPage(int tabIndex);
    void CreateSkinButtons();
    void UpdateTabBtn();
    void UpdatePagePoints();
    void OnClickRightArrow();
    void OnClickLeftArrow();
    void OnClickRandomUnlock() override;
    void ResetFx() { m_fxTimer = 0; }
    void OnEquipUnlockableContent(UnlockableContentType type, int32_t itemIndex);
    bool OnBackAction() override;

    // What is shown, for the bot and the tests.
    int currentPage() const { return m_currentPageIndex; }
    int pageCount(int tab) const { return m_pageCounts.at(static_cast<size_t>(tab)); }
    const UnlockableContentArray& classicAssets(int tab) const { return m_classic_assets.at(static_cast<size_t>(tab)); }
    // Effect previews played since the panel was made.
    int fxPreviewCount() const { return m_fxPlayed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickTab(int tab);
    void SortAssets();
    void AddButtons(const UnlockableContentArray& list, int first, int last, eng::Transform& parent, const char* suffix,
                    int columns, float spacingX, float spacingY);
    eng::Routine FxPreviewCR();
    static void Retween(eng::TweenPtr& slot, eng::TweenPtr tween);

    int m_currentPageIndex = 0;
    eng::TweenPtr m_bottomContainerTween, m_mainContainerTween, m_quitBtnTween;
    eng::Vector2 m_quitBtnPos;
    std::array<UnlockableContentArray, kItemTypeCount> m_RV_assets, m_VIP_assets, m_classic_assets;
    std::array<int, kItemTypeCount> m_pageCounts{};
    bool m_fxRoutineRunning = false;
    float m_fxTimer = 0;
    int m_fxPlayed = 0;
    bool m_hiding = false;
};

}  // namespace Zolvar::Scene::MainScene::UI
