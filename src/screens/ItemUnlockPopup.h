#pragma once
// The item the player is about to receive (a tournament prize, a mission reward, a gift): claiming it
// unlocks it, wears it when auto-equip is ticked (on every time the popup opens), celebrates and
// closes through the popup's closing animation.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/UnlockableContentScriptable.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui_framework/AClosablePopup.h"
#include "ui_framework/Widgets.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace Zolvar {
class UIParticles;
}

namespace Zolvar::Scene {
class MainSceneUIManager;
}

namespace Zolvar::Scene::MainScene::UI {

class ItemUnlockPopup : public Zolvar::UI::AClosablePopup {
public:
    ENG_COMPONENT(ItemUnlockPopup)
    using PushButton = Zolvar::UI::PushButton;

    // Raised when a claimed item is to be worn; the level manager equips it.
    static inline eng::Event<UnlockableContentType, int32_t> EquipUnlockableContentAction;

    // Run when a tournament claim has finished closing.
    eng::Event<> onClosePopupInTournamentAction;

    // Scene values.
    eng::Animator* m_animator = nullptr;
    eng::GameObject* m_blockClickGO = nullptr;
    eng::GameObject* m_tickAutoEquipGO = nullptr;
    UIParticles* m_particleSystem = nullptr;
    UIParticles* m_claimPS = nullptr;
    eng::Image* m_icon = nullptr;
    eng::Text* m_itemName = nullptr;
    eng::Text* m_itemKind = nullptr;  // what kind of item it is

    // The words that say what kind of item a popup shows.
    static const char* KindOf(UnlockableContentType type);
    PushButton* m_autoEquipBtn = nullptr;
    PushButton* m_claimVIPBtn = nullptr;
    PushButton* m_loseItBtn = nullptr;
    // Object names of the buttons, [0] for a tournament prize, [1] for a mission reward.
    std::array<std::string, 2> m_claimBtnNames{"WinPopUp_Tournament_RV_ClaimBtn", "StatsPanel_RV_ClaimBtn"};
    std::array<std::string, 2> m_loseItBtnNames{"WinPopUp_Tournament_NoThanksBtn", "StatsPanel_NoThanksBtn"};
    std::array<std::string, 2> m_autoEquipBtnNames{"WinPopUp_Tournament_autoEquipBtn", "StatsPanel_autoEquipBtn"};

    ClaimType m_claimType = ClaimType::Shop;
    int32_t m_unlockableContentId = 0;
    UnlockableContentType m_unlockItemType = UnlockableContentType::BAG;
    MainSceneUIManager* m_uiManager = nullptr;

    // A popup of class T under parent, hidden; closable ones get a close button.
    template <class T>
    static T* Create(eng::Transform& parent, const std::string& name, const std::string& title, bool closeButton);

    bool CanClick() const;
    void SetCanClick(bool value);
    bool AutoEquip() const;

    virtual void Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager);
    virtual void UnlockItem();
    virtual void OnClickLoseBtn();

    void OnClickEquipBtn();
    void OnClickVIPClaimBtn();
    void LaunchClosePopUp();
    // The end of the closing animation.
    void OnCloseAE();
    bool ReceiveMessage(const std::string& method) override;

protected:
    void Awake() override;
    void OnEnable() override;
    // Type, index and icon of the item.
    void SetContent(ClaimType type, const UnlockableContentScriptable* content);
    void NameButtons(const std::string& autoEquip, const std::string& claim, const std::string& loseIt);
    // The claim's celebration: the icon's punch and the burst, then the closing 1.5 s later.
    void CelebrateAndClose();

private:
    static Zolvar::UI::PopupLook Look(const std::string& title);
    static void Build(ItemUnlockPopup& popup, eng::RectTransform& card, bool closeButton);
    eng::Routine DelayedCloseCR();

    eng::TweenPtr m_itemScaleTween;
    std::vector<eng::Subscription> m_clicks;
};

template <class T>
T* ItemUnlockPopup::Create(eng::Transform& parent, const std::string& name, const std::string& title, bool closeButton) {
    Zolvar::UI::PopupBuilder<T> build(parent, name, Look(title));
    Build(build.popup, build.card, closeButton);
    return build.Hidden();
}

}  // namespace Zolvar::Scene::MainScene::UI
