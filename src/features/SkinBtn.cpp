/*
 * Builds the item card used by the shops and keeps its look in step with the game's state. The
 * template makes the looks, the worn frame and the unlock effect once; from then on a refresh only
 * switches those objects on and off. SetButtonInfo has to bind an item first, since a refresh
 * without one returns at once. Wearing an item goes out as a class-wide event, followed by a
 * second one on which the cards read the state again, so the frame leaves the old card as it
 * reaches the new one.
 */
#include "features/SkinBtn.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/GameManager.h"
#include "hud/UIParticles.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

namespace W = Zolvar::UI;

namespace {
constexpr eng::Vector2 kSize{210, 250};
constexpr int kRadius = 36;

// Stretches an image over the whole parent. Like the shapes below, it takes no raycasts, so a
// press on a decoration falls through to the button.
eng::Image& Cover(eng::RectTransform& parent, const char* name, eng::Color color, int radius = kRadius) {
    eng::Image& image = W::AddImage(W::Fill(parent, name), color, radius);
    image.raycastTarget = false;
    return image;
}

// The symbols are put together from these rectangles: a radius of half the side makes a disc (104
// wide, radius 52), and angle, in degrees about z, makes ticks, ribbons and crown points.
eng::Image& Shape(eng::Transform& parent, const char* name, eng::Color color, eng::Vector2 position, eng::Vector2 size,
                  int radius = 0, float angle = 0) {
    eng::RectTransform& rect = W::Node(parent, name, position, size);
    rect.setLocalEulerAngles({0, 0, angle});
    eng::Image& image = W::AddImage(rect, color, radius);
    image.raycastTarget = false;
    return image;
}

// Keeps the text on one line and shrinks it down to half the given size when it is too wide: size
// 30 may drop to 15 within the 210 - 16 = 194 units available.
eng::Text& Caption(eng::Transform& parent, const std::string& text, int fontSize, eng::Color color, float y, float height = 44) {
    eng::Text& label = W::AddText(W::Node(parent, "Caption", {0, y}, {kSize.x - 16, height}, {0.5f, 0}, W::kCenter), text, fontSize, color);
    label.wrap = false;
    label.bestFit = true;
    label.bestFitMaxSize = fontSize;
    label.bestFitMinSize = fontSize / 2;
    return label;
}

// A locked look: the icon dimmed under a tint of the claim's colour, its symbol on a round badge, and
// how the item is obtained along the bottom.
eng::RectTransform& LockedLook(eng::RectTransform& face, const char* name, eng::Color color, const char* how) {
    eng::RectTransform& look = W::Fill(face, name);
    Cover(look, "Tint", color.WithAlpha(0.72f));
    Shape(look, "Badge", eng::Color::white(), {0, 22}, {104, 104}, 52);
    Shape(look, "BadgeFace", color, {0, 22}, {88, 88}, 44);
    // The factor 0.7 darkens the colour but scales its alpha too; the added 0.3 brings an opaque
    // colour back to 0.7 + 0.3 = 1.
    Cover(W::Node(look, "Strip", {0, 28}, {kSize.x, 56}, {0.5f, 0}, W::kCenter), "Back", color * 0.7f + eng::Color{0, 0, 0, 0.3f}, 0);
    Caption(look, how, 30, eng::Color::white(), 28);
    return look;
}

// Finds the disc by the name LockedLook gave it, so the two names must change together. The result
// is dereferenced without a check.
eng::Transform& BadgeOf(eng::RectTransform& look) { return *look.Find("BadgeFace"); }

// Gives access to the tint after the look is built, for a look that needs another alpha than the
// usual 0.72.
eng::Image& Tint(eng::RectTransform& look) { return *look.Find("Tint")->gameObject().GetComponent<eng::Image>(); }

// A padlock: its shackle a ring, its body a rounded block with a keyhole.
void Padlock(eng::Transform& badge) {
    // The corner radius 23 is half of the 46 side, which closes the outline to a ring. The body is
    // added later and hides the ring's lower part, leaving the shackle's arch.
    eng::Image& shackle = Shape(badge, "Shackle", eng::Color::white(), {0, 10}, {46, 46});
    shackle.sprite = W::OutlineSprite(23, 8);
    shackle.type = eng::Image::Type::Sliced;
    Shape(badge, "Body", eng::Color::white(), {0, -10}, {54, 38}, 8);
    Shape(badge, "Keyhole", W::Palette::kInk, {0, -10}, {8, 16}, 4);
}

void Trophy(eng::Transform& badge) {
    const eng::Color gold = W::Palette::kGold;
    Shape(badge, "Cup", gold, {0, 8}, {40, 36}, 14);
    // The outline is 58 wide against the cup's 40, so 9 units stick out on each side as handles.
    eng::Image& handles = Shape(badge, "Handles", gold, {0, 12}, {58, 26});
    handles.sprite = W::OutlineSprite(12, 6);
    handles.type = eng::Image::Type::Sliced;
    Shape(badge, "Stem", gold, {0, -16}, {10, 16});
    Shape(badge, "Base", gold, {0, -26}, {34, 10}, 4);
}

// A rosette with a tick: a goal reached.
void Medal(eng::Transform& badge) {
    Shape(badge, "RibbonL", W::Palette::kRed, {-10, -22}, {14, 30}, 0, -20);
    Shape(badge, "RibbonR", W::Palette::kRed, {10, -22}, {14, 30}, 0, 20);
    Shape(badge, "Disc", W::Palette::kGold, {0, 6}, {50, 50}, 25);
    Shape(badge, "TickShort", eng::Color::white(), {-7, 4}, {8, 18}, 3, 45);
    Shape(badge, "TickLong", eng::Color::white(), {5, 7}, {8, 28}, 3, -40);
}

void Crown(eng::Transform& badge) {
    const eng::Color gold = W::Palette::kGold;
    Shape(badge, "Band", gold, {0, -10}, {52, 16}, 3);
    // Squares turned by 45 degrees at x = -18, 0 and 18; their lower corners sink into the band,
    // so only the points show.
    for (int i = -1; i <= 1; ++i) Shape(badge, "Point", gold, {i * 18.0f, 6}, {16, 16}, 2, 45);
    W::AddText(W::Node(badge, "Label", {0, -30}, {90, 30}), "VIP", 24, eng::Color::white());
}

// A small tag in a corner; shown by no look of this game, kept for the overlays the button has.
eng::GameObject& Tag(eng::RectTransform& face, const char* name, const char* text, eng::Color color) {
    eng::RectTransform& tag = W::Node(face, name, {44, -24}, {72, 36}, {0, 1}, W::kCenter);
    W::AddImage(tag, color, 18).raycastTarget = false;
    W::AddText(W::Fill(tag, "Label"), text, 24, eng::Color::white());
    tag.gameObject().SetActive(false);
    return tag.gameObject();
}

}  // namespace

// Returns a builder, not a card: each call makes a complete card under the given parent and stores
// the objects that later get switched in the button's fields.
eng::Prefab SkinBtn::Template() {
    return [](eng::Transform* parent) {
        W::ButtonStyle style{eng::Color::white(), eng::Color(0.72f, 0.76f, 0.88f, 1), W::Palette::kInk, 30, kRadius};
        eng::RectTransform& root = W::Node(*parent, "SkinBtn", {}, kSize);
        auto* btn = root.gameObject().AddComponent<SkinBtn>();
        W::DressPushButton(*btn, "", style);
        eng::GameObject& go = root.gameObject();
        eng::RectTransform& body = *eng::AsRect(*root.Find("Body"));
        eng::RectTransform& face = *eng::AsRect(*body.Find("Face"));
        // The button's own label gives way to the caption inside Info, which can be hidden
        // together with the owned look.
        face.Find("Label")->gameObject().SetActive(false);

        // Added before the looks, so that their tints draw over it; one icon serves the owned and
        // the locked states.
        eng::Image& icon = Shape(face, "Icon", eng::Color::white(), {0, 22}, {176, 176});
        icon.preserveAspect = true;
        btn->m_icons = {&icon};

        eng::RectTransform& info = W::Fill(face, "Info");
        btn->m_nameText = &Caption(info, "", 28, W::Palette::kInk, 28);
        btn->m_nameText->effect = eng::Text::Effect::None;
        btn->m_infoContainer = &info.gameObject();

        eng::RectTransform& lock = LockedLook(face, "Lock", W::Palette::kSkyDeep, "RANDOM");
        Padlock(BadgeOf(lock));
        btn->m_lockContainer = &lock.gameObject();
        eng::RectTransform& trophy = LockedLook(face, "Trophy", eng::Color(0.45f, 0.25f, 0.85f, 1), "TOURNAMENT");
        Trophy(BadgeOf(trophy));
        btn->m_trophyCache = &trophy.gameObject();
        eng::RectTransform& mission = LockedLook(face, "Mission", eng::Color(0.1f, 0.62f, 0.56f, 1), "MISSION");
        Medal(BadgeOf(mission));
        btn->m_missionContainer = &mission.gameObject();
        eng::RectTransform& weekly = LockedLook(face, "VIPWeekly", eng::Color(0.85f, 0.45f, 0.05f, 1), "WEEKLY GIFT");
        Crown(BadgeOf(weekly));
        Tint(weekly).setColor(eng::Color(0.85f, 0.45f, 0.05f, 0.6f));
        btn->m_VIPWeeklyContainer = &weekly.gameObject();
        btn->m_rvCache = &Tag(face, "RV", "AD", W::Palette::kRed);
        btn->m_VIPContainer = &Tag(face, "VIP", "VIP", W::Palette::kGold);

        // Worn: a thick green frame with a tick in the corner.
        eng::RectTransform& selector = W::Node(body, "Selector", {}, kSize + eng::Vector2{16, 16});
        // The frame reaches 8 units past the card on each side, and its radius grows by the same 8
        // (36 to 44), so its corners run parallel to the card's.
        eng::Image& frame = W::AddImage(selector, W::Palette::kGreen);
        frame.sprite = W::OutlineSprite(kRadius + 8, 12);
        frame.type = eng::Image::Type::Sliced;
        frame.raycastTarget = false;
        eng::Image& mark = Shape(selector, "Mark", W::Palette::kGreen, {kSize.x / 2 - 14, kSize.y / 2 - 14}, {58, 58}, 29);
        Shape(mark.transform(), "TickShort", eng::Color::white(), {-8, -2}, {9, 20}, 3, 45);
        Shape(mark.transform(), "TickLong", eng::Color::white(), {6, 2}, {9, 32}, 3, -40);
        btn->m_selector = &selector.gameObject();

        // The unlock effect: a golden glow round the card (behind it) and sparks flying out of it.
        eng::RectTransform& fx = W::Node(go.transform(), "UnlockFx", {}, kSize + eng::Vector2{70, 70});
        // Siblings draw in order. Left at the end, the glow, 35 units larger on each side, would
        // cover the card.
        fx.SetAsFirstSibling();
        eng::Image& glow = W::AddImage(fx, W::Palette::kGold.WithAlpha(0.8f), kRadius + 35);
        glow.raycastTarget = false;
        Cover(fx, "Core", eng::Color::white().WithAlpha(0.7f), kRadius + 20);
        fx.gameObject().SetActive(false);
        btn->m_unlockFx = &fx.gameObject();
        // Kept outside UnlockFx so that hiding the glow does not cut off sparks still in flight,
        // and added last so that they draw over the card.
        btn->m_unlockPS = W::Node(go.transform(), "UnlockPS", {}, {10, 10}).gameObject().AddComponent<UIParticles>();
        btn->m_unlockPS->burstCount = 40;
        btn->m_unlockPS->colors = {W::Palette::kGold, eng::Color::white(), W::Palette::kGreen, W::Palette::kSky};
        return &go;
    };
}

// The shine and bounce timings are set before the base Awake, which thus already finds this card's
// values. The refresh may arrive before an item is bound; UpdateBtnStatus then does nothing.
void SkinBtn::Awake() {
    m_shineDuration = 2.0f;
    m_shineStartDelay = 0.5f;
    m_shinePauseDuration = 2.0f;
    m_bounceDuration = 0.4f;
    m_bounceStartDelay = 0.5f;
    m_bouncePauseDuration = 2.0f;
    PushButton::Awake();
    setIsInteractable(true);
    m_updateAll = UpdateAllBtnAction.Add([this] { UpdateBtnStatus(); });
}

// The refresh event is static and outlives the card, and its handler captures this, so the
// subscription has to end with the card.
void SkinBtn::OnDestroy() {
    m_click.Reset();
    m_updateAll.Reset();
    PushButton::OnDestroy();
}

// Binds the card to an item. Type, claim type and index are copied before the refresh because
// IsUnlocked works from these copies. A null content is stored and ends the call there.
void SkinBtn::SetButtonInfo(const UnlockableContentScriptable* content, MainSceneUIManager* UIManager) {
    m_content = content;
    m_UIManager = UIManager;
    if (!content) return;
    setIcon(W::SpriteOf(content->icon()));
    if (m_nameText) m_nameText->setText(content->name);
    m_type = content->contentType;
    m_claimType = content->claimType;
    m_itemIndex = GetItemIndex();
    m_adButton = false;
    UpdateBtnStatus();
    m_click = onClick.Add([this] { OnClickBtn(); });
}

// A negative index, given for an item that is not found, becomes 0, so the result can be used as a
// table index.
int32_t SkinBtn::GetItemIndex() const {
    const int32_t index = GameManager::Instance()->GetContentIndex(m_content);
    return index < 0 ? 0 : index;
}

bool SkinBtn::IsUnlocked() const { return GameManager::Instance()->IsContentUnlocked(m_type, m_itemIndex, m_claimType); }

// Compares addresses, so the card must hold the table's own entry; a copy with equal values would
// not count as worn.
bool SkinBtn::IsEquiped() const {
    // A saved choice the table no longer has wears the first item, as the match does.
    return GameManager::Instance()->GetCurrentUnlockableContent(m_type) == m_content;
}

// Shows the name for an owned item, otherwise the one look that fits its claim type: a locked
// Mission item gets the medal alone. A locked RV item has no look of its own and shows the bare
// icon. The worn frame is decided separately.
void SkinBtn::UpdateBtnStatus() {
    if (!m_content) return;
    const bool unlocked = IsUnlocked();
    m_infoContainer->SetActive(unlocked);
    m_lockContainer->SetActive(!unlocked && m_claimType == ClaimType::Shop);
    m_trophyCache->SetActive(!unlocked && m_claimType == ClaimType::Tournament);
    m_missionContainer->SetActive(!unlocked && m_claimType == ClaimType::Mission);
    m_VIPWeeklyContainer->SetActive(!unlocked && m_claimType == ClaimType::VIP);
    m_rvCache->SetActive(false);
    m_VIPContainer->SetActive(false);
    m_selector->SetActive(IsEquiped());
}

void SkinBtn::OnClickBtn() {
    // Comes before the worn check, so pressing the effect already worn still replays its preview.
    // A tournament effect can be previewed while locked, though the press does not wear it.
    if (m_type == UnlockableContentType::FX && (m_infoContainer->activeSelf() || m_trophyCache->activeSelf()))
        OnClickFxSkinBtn.Raise();
    if (IsEquiped()) return;
    if (IsUnlocked()) EquipItem(true);
}

// The order matters: the refresh asks GameManager for the worn item, so the choice has to be
// announced first or the frame would stay on the previous card. With false, only the refresh
// happens.
void SkinBtn::EquipItem(bool equip) {
    if (equip) EquipUnlockableContentAction.Raise(m_type, m_itemIndex);
    UpdateAllBtnAction.Raise();
}

void SkinBtn::UnlockAndEquipNewItem() { StartCoroutine(UnlockCR()); }

// Runs for about 1.5 seconds: glow at 0, sparks and wearing at 0.7, the punch at 1.0, glow off at
// 1.5. Clicks stay blocked until the last step, so any new way out of the routine must also clear
// m_unlocking and raise the event with true.
eng::Routine SkinBtn::UnlockCR() {
    m_unlocking = true;
    SetCanClickAction.Raise(false);
    m_unlockFx->SetActive(true);
    co_await eng::WaitForSeconds(0.7f);
    m_unlockPS->Play();
    EquipItem(true);
    co_await eng::WaitForSeconds(0.3f);
    // Ends a punch still running and restores full scale, so that the new one does not start from
    // a half-scaled card.
    W::StopTween(m_punch);
    transform().setLocalScale(eng::Vector3::one());
    m_punch = eng::Tweens::PunchScale(transform(), eng::Vector3::one() * 0.2f, 0.5f, 3, 0.3f);
    co_await eng::WaitForSeconds(0.5f);
    m_unlockFx->SetActive(false);
    co_await eng::NextFrame();
    m_unlocking = false;
    SetCanClickAction.Raise(true);
}

}  // namespace Zolvar::Scene::MainScene::UI
