/*
 * Shows one item and, when it is claimed, unlocks it, has it worn if the tick is on, saves and
 * celebrates. Init must run before a claim, because it stores the item's type and index that
 * UnlockItem works with. Closing takes two steps: LaunchClosePopUp triggers the animation, and the
 * event at its end comes back through ReceiveMessage to OnCloseAE, which takes the popup away. The
 * active state of m_blockClickGO is the lock that keeps a claim from running twice.
 */
#include "screens/ItemUnlockPopup.h"

#include "app/ApplicationManager.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "hud/UIParticles.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

W::PopupLook ItemUnlockPopup::Look(const std::string& title) {
    return {{1080, 1600}, title, {Palette::kPurple, {700, 190}, 96, 70, {60, 30}}};  // clear of the close button
}

// Fills the widget fields for whichever popup class Create builds. The close button is the one
// optional part; without it m_closeButton is left as it was.
void ItemUnlockPopup::Build(ItemUnlockPopup& popup, eng::RectTransform& card, bool closeButton) {
    eng::RectTransform& stage = Node(card, "Stage", {0, 230}, {640, 640});
    Box(stage, "Halo", Palette::kGold.WithAlpha(0.35f), {}, {620, 620}, 310);
    Box(stage, "Disc", Palette::kSky, {}, {500, 500}, 250);
    popup.m_particleSystem = Node(stage, "Sparkles").gameObject().AddComponent<UIParticles>();
    popup.m_particleSystem->burstCount = 36;
    popup.m_particleSystem->emissionRate = 14;
    popup.m_particleSystem->colors = {Palette::kGold, Palette::kWhite, Palette::kPink};
    popup.m_icon = &Picture(stage, "Icon", nullptr, {}, {420, 420});
    popup.m_itemKind = &Label(card, "ItemKind", "", 50, Palette::kPurple, {0, -140}, {960, 70});
    popup.m_itemKind->effect = eng::Text::Effect::None;
    popup.m_itemName = &Label(card, "ItemName", "", 80, Palette::kInk, {0, -225}, {960, 100});
    popup.m_itemName->effect = eng::Text::Effect::None;

    ButtonStyle tickStyle{Palette::kWhite, eng::Color(0.8f, 0.82f, 0.9f, 1), Palette::kInk, 60, 40};
    popup.m_autoEquipBtn = &AddPushButton(card, "AutoEquipBtn", "", kCenter, {0, -355}, {560, 120}, tickStyle);
    // The button is made with an empty caption because its face gets a tick box and a caption of
    // its own. The path depends on how AddPushButton names its children, and the result is used
    // unchecked.
    eng::Transform& face = *popup.m_autoEquipBtn->transform().Find("Body/Face");
    eng::Image& box = Box(face, "TickBox", Palette::kInk.WithAlpha(0.15f), {60, 0}, {84, 84}, 16, {0, 0.5f});
    eng::Image& tick = Box(box.transform(), "Tick", Palette::kGreen, {}, {60, 60}, 12);
    // The tick object is also the setting itself: AutoEquip reads whether it is active, and no
    // separate flag exists.
    popup.m_tickAutoEquipGO = &tick.gameObject();
    Label(face, "Caption", "WEAR IT NOW", 56, Palette::kInk, {60, 0}, {380, 100});

    popup.m_claimVIPBtn = &AddPushButton(card, "ClaimBtn", "CLAIM", kBottom, {0, 240}, {660, 220});
    popup.m_claimVIPBtn->m_isBouncing = true;
    popup.m_claimVIPBtn->m_isShining = true;
    ButtonStyle grey{eng::Color(0.72f, 0.75f, 0.82f, 1), eng::Color(0.5f, 0.53f, 0.6f, 1), eng::Color::white(), 60, 50};
    popup.m_loseItBtn = &AddPushButton(card, "LoseItBtn", "NO THANKS", kBottom, {0, 90}, {420, 110}, grey);
    popup.m_claimPS = Node(stage, "ClaimBurst").gameObject().AddComponent<UIParticles>();
    popup.m_claimPS->burstCount = 70;
    popup.m_claimPS->colors = {Palette::kGold, Palette::kGreen, Palette::kSky, Palette::kRed};
    if (closeButton) {
        popup.m_closeButton = &AddCloseButton(card, "CloseBtn");
    }

    const PopupAnimation looks = AnimatePopup(RectOf(popup));
    popup.m_animator = looks.animator;
    popup.m_blockClickGO = looks.clickBlocker;
}

// Clicks are allowed exactly while the blocker object is inactive, so the lock and what the player
// can press cannot disagree.
bool ItemUnlockPopup::CanClick() const { return !m_blockClickGO->activeSelf(); }
void ItemUnlockPopup::SetCanClick(bool value) { m_blockClickGO->SetActive(!value); }
bool ItemUnlockPopup::AutoEquip() const { return m_tickAutoEquipGO->activeSelf(); }

// Each button is checked for null, so a popup that lacks one still wakes. The callbacks capture
// this, and m_clicks keeps their subscriptions with the popup.
void ItemUnlockPopup::Awake() {
    AClosablePopup::Awake();
    if (m_autoEquipBtn) m_clicks.push_back(m_autoEquipBtn->onClick.Add([this] { OnClickEquipBtn(); }));
    if (m_claimVIPBtn) m_clicks.push_back(m_claimVIPBtn->onClick.Add([this] { OnClickVIPClaimBtn(); }));
    if (m_loseItBtn) m_clicks.push_back(m_loseItBtn->onClick.Add([this] { OnClickLoseBtn(); }));
}

// Undoes what the last showing left behind: closing leaves clicks locked, and the player may have
// cleared the tick. The refusal button starts hidden each time, and this class does not show it by
// itself.
void ItemUnlockPopup::OnEnable() {
    AClosablePopup::OnEnable();
    SetCanClick(true);
    if (m_autoEquipBtn) m_tickAutoEquipGO->SetActive(true);
    if (m_loseItBtn) m_loseItBtn->gameObject().SetActive(false);
    if (m_particleSystem) m_particleSystem->Play();
}

// Only tournament and mission claims rename the buttons; for other types they keep the names they
// have. The manager is stored for OnCloseAE, which needs it for every type except a tournament
// claim.
void ItemUnlockPopup::Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager) {
    m_uiManager = uiManager;
    if (type == ClaimType::Tournament)
        NameButtons(m_autoEquipBtnNames[0], m_claimBtnNames[0], m_loseItBtnNames[0]);
    else if (type == ClaimType::Mission)
        NameButtons(m_autoEquipBtnNames[1], m_claimBtnNames[1], m_loseItBtnNames[1]);
    SetContent(type, content);
}

void ItemUnlockPopup::NameButtons(const std::string& autoEquip, const std::string& claim, const std::string& loseIt) {
    if (m_autoEquipBtn) m_autoEquipBtn->gameObject().setName(autoEquip);
    if (m_claimVIPBtn) m_claimVIPBtn->gameObject().setName(claim);
    if (m_loseItBtn) m_loseItBtn->gameObject().setName(loseIt);
}

// The content must not be null. Its index and type are what the claim uses later; the pointer
// itself is not kept.
void ItemUnlockPopup::SetContent(ClaimType type, const UnlockableContentScriptable* content) {
    if (m_claimVIPBtn) m_claimVIPBtn->gameObject().SetActive(true);
    m_claimType = type;
    m_unlockableContentId = GameManager::Instance()->GetContentIndex(content);
    m_unlockItemType = content->contentType;
    if (m_icon) m_icon->sprite = SpriteOf(content->icon());
    if (m_itemName) m_itemName->setText(Upper(content->name));
    if (m_itemKind) m_itemKind->setText(KindOf(content->contentType));
}

const char* ItemUnlockPopup::KindOf(UnlockableContentType type) { return ItemType(type).newItemTitle; }

void ItemUnlockPopup::OnClickEquipBtn() { m_tickAutoEquipGO->SetActive(!m_tickAutoEquipGO->activeSelf()); }

// A press while clicks are locked is dropped, so a quick second press cannot claim again during
// the celebration.
void ItemUnlockPopup::OnClickVIPClaimBtn() {
    if (CanClick()) UnlockItem();
}

void ItemUnlockPopup::UnlockItem() {
    // Locked before anything is given, so that no other claim can start in between.
    SetCanClick(false);
    GameManager::Instance()->UnlockContent(m_unlockItemType, m_unlockableContentId);
    // Raised after the unlock, so the item is already owned when it is put on, and before the
    // save, so that what the listeners change in the game data goes into the same write.
    if (AutoEquip()) EquipUnlockableContentAction.Raise(m_unlockItemType, m_unlockableContentId);
    // A claim is on disk before the celebration starts, whole: what it took and what it gave.
    ApplicationManager::singleton()->SaveGameDatasAtOnce();
    CelebrateAndClose();
}

void ItemUnlockPopup::CelebrateAndClose() {
    if (m_icon) {
        // A punch killed halfway leaves the icon at an odd size, so the scale goes back to one
        // before the next punch starts from it.
        if (m_itemScaleTween) m_itemScaleTween->Kill();
        m_icon->transform().setLocalScale(eng::Vector3::one());
        m_itemScaleTween = eng::Tweens::PunchScale(m_icon->transform(), eng::Vector3::one() * 0.15f, 0.5f, 5, 0.5f);
    }
    if (m_claimPS) m_claimPS->Play();
    StartCoroutine(DelayedCloseCR());
}

// The 1.5 s leave room for the 0.5 s punch to finish. Clicks are locked here too, so the wait is
// covered even when the celebration was started without UnlockItem.
eng::Routine ItemUnlockPopup::DelayedCloseCR() {
    SetCanClick(false);
    co_await eng::WaitForSeconds(1.5f);
    LaunchClosePopUp();
}

// Only starts the closing; the popup stays active until the animation's end event arrives. The
// lock stops a claim from slipping in meanwhile.
void ItemUnlockPopup::LaunchClosePopUp() {
    SetCanClick(false);
    m_animator->SetTrigger("Close");
}

// Leaves without unlocking, equipping or saving anything.
void ItemUnlockPopup::OnClickLoseBtn() { LaunchClosePopUp(); }

// Most claim types close through the UI manager, by popup type. A tournament claim instead tells
// its listeners while the popup is still active and then hides it directly, so it needs no
// manager.
void ItemUnlockPopup::OnCloseAE() {
    if (m_claimType != ClaimType::Tournament) {
        m_uiManager->ClosePopup(GetType());
        return;
    }
    onClosePopupInTournamentAction.Raise();
    gameObject().SetActive(false);
}

// Reacts to the closing event alone; false tells the sender that the message was not handled here.
bool ItemUnlockPopup::ReceiveMessage(const std::string& method) {
    if (method != kPopupCloseEvent) return false;
    OnCloseAE();
    return true;
}

}  // namespace Zolvar::Scene::MainScene::UI
