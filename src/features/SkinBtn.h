#pragma once
// The button of one cosmetic item in the shops: the item's icon, and whether it is owned, locked (and
// how it is obtained) or worn. A click wears an owned item; the shop plays the unlock effect on it
// after a random unlock. Buttons talk to the shops and the level manager only through class-wide
// events, so any number of them can live at once.
#include <cstdint>

#include "app/UnlockableContentScriptable.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ui_framework/PushButton.h"

namespace Zolvar {
class UIParticles;
namespace Scene {
class MainSceneUIManager;
}
}  // namespace Zolvar

namespace Zolvar::Scene::MainScene::UI {

class SkinBtn : public Zolvar::UI::PushButton {
public:
    ENG_COMPONENT(SkinBtn)

    // false while a button's unlock effect plays: the shops block their clicks.
    static inline eng::Event<bool> SetCanClickAction;
    // Every live button refreshes its look (the selector moves).
    static inline eng::Event<> UpdateAllBtnAction;
    // An effect button was pressed: the shop replays the effect preview at once.
    static inline eng::Event<> OnClickFxSkinBtn;
    // The item to wear (type, index in its table); the level manager stores it.
    static inline eng::Event<UnlockableContentType, int32_t> EquipUnlockableContentAction;

    // Scene values.
    eng::GameObject* m_selector = nullptr;
    eng::GameObject* m_infoContainer = nullptr;
    eng::GameObject* m_lockContainer = nullptr;
    eng::GameObject* m_trophyCache = nullptr;
    eng::GameObject* m_missionContainer = nullptr;
    eng::GameObject* m_VIPWeeklyContainer = nullptr;
    eng::GameObject* m_rvCache = nullptr;
    eng::GameObject* m_VIPContainer = nullptr;
    eng::GameObject* m_unlockFx = nullptr;
    UIParticles* m_unlockPS = nullptr;
    eng::Text* m_nameText = nullptr;

    // The button's template: a card of the shop's grid, with every look built in.
    static eng::Prefab Template();

    void SetButtonInfo(const UnlockableContentScriptable* content, MainSceneUIManager* UIManager);
    void UpdateBtnStatus();
    bool IsEquiped() const;
    bool IsUnlocked() const;
    bool IsPremium() const { return m_claimType == ClaimType::RV; }
    bool CompareItem(const UnlockableContentScriptable* otherItem) const { return otherItem && otherItem == m_content; }
    int32_t GetItemIndex() const;
    void EquipItem(bool equip);
    void OnClickBtn();
    void UnlockAndEquipNewItem();

    const UnlockableContentScriptable* content() const { return m_content; }
    UnlockableContentType type() const { return m_type; }
    bool unlocking() const { return m_unlocking; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine UnlockCR();

    int32_t m_itemIndex = 0;
    const UnlockableContentScriptable* m_content = nullptr;
    UnlockableContentType m_type = UnlockableContentType::BAG;
    ClaimType m_claimType = ClaimType::Shop;
    MainSceneUIManager* m_UIManager = nullptr;
    bool m_unlocking = false;
    eng::TweenPtr m_punch;
    eng::Subscription m_updateAll;
    eng::Subscription m_click;
};

}  // namespace Zolvar::Scene::MainScene::UI
