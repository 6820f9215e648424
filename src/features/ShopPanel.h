#pragma once
// The classic shop: three tabs (bags, boards, characters) beside one scrolling row of every item of
// the shown type, owned ones first. It always opens on the characters. Its random unlock draws like
// the paged shop's: the coins go, the row is rebuilt, scrolls to the new item and plays its effect.
#include <array>
#include <cstdint>

#include "engine/tween/Tween.h"
#include "features/AShopPanel.h"

namespace eng {
class ScrollRect;
}

namespace Zolvar::Scene::MainScene::UI {

class ShopPanel : public AShopPanel {
public:
    ENG_COMPONENT(ShopPanel)

    static constexpr float kTabOut = -80;  // anchored x of the shown tab; the others stay at 0

    // Scene values.
    std::array<eng::RectTransform*, 3> m_tabBtnRects{};
    eng::RectTransform* m_btnParents = nullptr;  // the row's content
    eng::ScrollRect* m_scrollRect = nullptr;

    static ShopPanel* Create(eng::Transform& canvas, ShopStage& stage);

    void ShowPage();
    void OnClickBagTab() { OnClickTab(0); }
    void OnClickBoardTab() { OnClickTab(1); }
    void OnClickCharacterTab() { OnClickTab(2); }
    void OnClickRandomUnlock() override;
    // Scrolls the row so that the button sits in the middle of the view.
    void MoveScrollBar(const SkinBtn& btn);
    bool OnBackAction() override;

    // The buttons in the row's order, while no new row is being made.
    std::vector<SkinBtn*> listed() const;
    bool building() const { return m_building; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickTab(int tab);
    eng::Routine CreateButtonsCR();
    eng::Routine UnlockCR(const UnlockableContentScriptable* item);

    std::array<eng::TweenPtr, 3> m_tabTweens;
    eng::TweenPtr m_scrollTween;
    bool m_building = false;
};

}  // namespace Zolvar::Scene::MainScene::UI
