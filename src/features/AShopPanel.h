#pragma once
// What both shops are made of: the back button and title, the random unlock button with the free
// coins video in its place when the player is short, the tab buttons, the click blocker, the item
// buttons shown and the studio that previews the worn items.
#include <cstdint>
#include <string>
#include <vector>

#include "app/UnlockableContentScriptable.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "ui_framework/AUIPanel.h"

namespace eng {
class RectTransform;
}

namespace Zolvar::UI {
class PushButton;
}

namespace Zolvar::Scene::MainScene::UI {

class ShopStage;
class SkinBtn;

class AShopPanel : public Zolvar::UI::AUIPanel {
public:
    using PushButton = Zolvar::UI::PushButton;

    // Scene values.
    eng::RectTransform* m_backBtnRectTfm = nullptr;
    PushButton *m_randomBuyBtn = nullptr, *m_freeMoneyRVBtn = nullptr;
    eng::RectTransform* m_bottomContainer = nullptr;
    eng::GameObject* m_blockClickGO = nullptr;
    ShopStage* m_stage = nullptr;  // the preview cameras and models
    eng::Prefab m_skinBtnTemplate;

    bool CanClick() const;
    void SetCanClick(bool canClick);
    void DestroyBtns();
    // Both buttons hidden when nothing is left to draw of the tab's type; else the unlock at its price
    // when the coins reach it, the free coins in its place when they do not.
    void UpdateRndBtnStatus();
    void OnClickFreeMoneyRV();
    void GainMoney() { UpdateRndBtnStatus(); }

    // What is shown, for the bot and the tests.
    int currentTab() const { return m_currentTabIndex; }
    int currentPrice() const { return m_currentPrice; }
    const std::vector<SkinBtn*>& skinBtns() const { return m_skinBtns; }
    const std::vector<PushButton*>& tabBtns() const { return m_tabBtns; }

protected:
    // The parts on a full-screen root: back button, title, the bottom row's two buttons; the blocker
    // goes on last with AddClickBlocker, over everything else.
    void BuildChrome(eng::RectTransform& root);
    void AddClickBlocker(eng::RectTransform& root);
    static PushButton& TabButton(eng::Transform& parent, const char* name, const char* label, eng::Vector2 anchor,
                                 eng::Vector2 position, eng::Vector2 size);

    // The tab shown is orange and takes no press.
    static void MarkTab(PushButton& tab, bool current);

    void Awake() override;
    void OnDestroy() override;
    virtual void OnClickRandomUnlock() = 0;
    // A button for the item under parent, named after the shown type, the place and the suffix.
    SkinBtn& AddSkinBtn(const UnlockableContentScriptable* item, eng::Transform& parent, int place, const char* suffix);
    UnlockableContentType shownType() const { return static_cast<UnlockableContentType>(m_currentTabIndex); }
    // To the menu, which becomes the root of the history again.
    void OpenMainPanel();

    std::vector<PushButton*> m_tabBtns;
    std::vector<SkinBtn*> m_skinBtns;
    int m_currentPrice = 0;
    int m_currentTabIndex = 2;
    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
