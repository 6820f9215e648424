/*
 * Builds the turn banner as a small UI tree and plays it through an animator controller whose
 * clips are assembled in code. Create leaves the object inactive. ShowBanner activates it, fills
 * in the text and portraits, and starts a routine that fires the Play trigger a frame later. The
 * clip's closing event comes back through ReceiveMessage, which deactivates the object and so
 * makes it ready for the next request. The track paths in the clips must match the child names
 * that Create gives out.
 */
#include "hud/BannerAnimator.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/GameManager.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

using namespace Zolvar::UI;

namespace {
// The clip event carries this name and ReceiveMessage compares against it, so both ends use the
// one constant.
constexpr const char* kFinished = "OnAnimationFinishedAE";
constexpr float kRibbonWidth = 1300, kRibbonHeight = 230;
// The text takes the ribbon beside the one portrait shown, on the screen's part of it.
constexpr float kTextWidth = 860, kTextShift = 150;

// Null without a manager, and also when the current level is of another kind or there is none,
// since dynamic_cast passes null through.
const ClassicLevel* CurrentClassicLevel() {
    GameManager* manager = GameManager::Instance();
    return manager ? dynamic_cast<const ClassicLevel*>(manager->CurrentLevel()) : nullptr;
}

// The ribbon comes in from the side of the one who throws, holds, and leaves through the other.
std::shared_ptr<eng::AnimationClip> TurnClip(const char* name, float side, eng::Color color) {
    // side is 1 or -1 and mirrors each x value. With 1 the ribbon runs from -1400 through a small
    // overshoot at 20 to rest at 0, then out to 1400. At 1400 its near edge is at 750, beyond the
    // 621 units of half a reference screen.
    auto clip = std::make_shared<eng::AnimationClip>(name);
    clip->AddTrack("", eng::AnimatedProperty::Alpha).Key(0.0f, 0.0f).Key(0.12f, 1.0f).Key(1.25f, 1.0f).Key(1.45f, 0.0f);
    clip->AddTrack("Ribbon", eng::AnimatedProperty::Position)
        .Key(0.0f, eng::Vector3(-side * 1400, 0, 0))
        .Key(0.25f, eng::Vector3(side * 20, 0, 0))
        .Key(0.35f, eng::Vector3::zero())
        .Key(1.15f, eng::Vector3::zero())
        .Key(1.45f, eng::Vector3(side * 1400, 0, 0));
    // A single key holds for the whole clip. Both turns share one tree, so each clip sets the
    // colour and the visible portrait itself and does not depend on what the other left behind.
    clip->AddTrack("Ribbon/Back", eng::AnimatedProperty::Color).Key(0.0f, color);
    clip->AddTrack("Ribbon/LeftIcon", eng::AnimatedProperty::Active).Key(0.0f, side > 0);
    clip->AddTrack("Ribbon/RightIcon", eng::AnimatedProperty::Active).Key(0.0f, side < 0);
    clip->AddTrack("Ribbon/Text", eng::AnimatedProperty::Scale)
        .Key(0.15f, eng::Vector3(0.6f, 0.6f, 1))
        .Key(0.35f, eng::Vector3(1.08f, 1.08f, 1))
        .Key(0.5f, eng::Vector3::one());
    // Fires at the time of the last keys, when the alpha has reached 0, so the object is switched
    // off unseen.
    clip->AddEvent(1.45f, kFinished);
    return clip;
}

// Built on the first call and then shared by each banner. It is handed out as const; the parameter
// values are set on the animator.
std::shared_ptr<const eng::AnimatorController> BannerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        c->AddParameter("player", eng::AnimatorParameterType::Bool);
        c->AddParameter("Play", eng::AnimatorParameterType::Trigger);
        c->AddState("Idle", nullptr);
        c->AddState("PlayerTurn", TurnClip("PlayerTurn", 1, Palette::kBlue));
        c->AddState("OpponentTurn", TurnClip("OpponentTurn", -1, Palette::kRed));
        // The two transitions exclude each other through "player", so one Play trigger can start
        // just one of the clips.
        c->AddTransition("Idle", "PlayerTurn").If("Play").If("player");
        c->AddTransition("Idle", "OpponentTurn").If("Play").IfNot("player");
        return c;
    }();
    return controller;
}

// Returns the inner picture, while the ring carries the name that the clip's Active track looks
// up, so switching the ring off hides the disc and picture with it. Radii of half the size make
// circles, and 250 against 226 leaves a rim of 12 units.
eng::Image& CharacterBadge(eng::Transform& ribbon, const char* name, float x) {
    eng::Image& ring = Box(ribbon, name, Palette::kWhite, {x, 0}, {250, 250}, 125);
    Box(ring.transform(), "Disc", Palette::kNight, {}, {226, 226}, 113);
    return Picture(ring.transform(), "Character", nullptr, {}, {200, 200});
}
}  // namespace

std::string TurnBannerText(bool isPlayerTurn) {
    if (isPlayerTurn) return "YOUR TURN";
    const ClassicLevel* level = CurrentClassicLevel();
    return Upper(level ? level->opponentName : std::string()) + "'S TURN";
}

BannerAnimator* BannerAnimator::Create(eng::Transform& parent) {
    // The scope lasts until the function returns, so the SetActive(false) at the end still falls
    // inside it.
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& root = Node(parent, "TurnBanner", {0, 120}, {kRibbonWidth, 300});
    auto* group = root.gameObject().AddComponent<eng::CanvasGroup>();
    group->alpha = 0;  // the idle frame before the first key shows nothing
    group->blocksRaycasts = false;
    auto* banner = root.gameObject().AddComponent<BannerAnimator>();

    // Ribbon, Back, LeftIcon, RightIcon and Text are the paths TurnClip animates; renaming one
    // here means renaming its track there.
    eng::RectTransform& ribbon = Node(root, "Ribbon", {}, {kRibbonWidth, kRibbonHeight});
    Box(ribbon, "Shadow", Palette::kShadow, {0, -16}, {kRibbonWidth, kRibbonHeight}, 0);
    Box(ribbon, "Back", Palette::kBlue, {}, {kRibbonWidth, kRibbonHeight}, 0);
    Box(ribbon, "TopEdge", Palette::kWhite.WithAlpha(0.85f), {0, kRibbonHeight / 2}, {kRibbonWidth, 10}, 0);
    Box(ribbon, "BottomEdge", Palette::kWhite.WithAlpha(0.85f), {0, -kRibbonHeight / 2}, {kRibbonWidth, 10}, 0);
    banner->m_characterImgs = {&CharacterBadge(ribbon, "LeftIcon", -440), &CharacterBadge(ribbon, "RightIcon", 440)};
    banner->m_text = &Label(ribbon, "Text", "YOUR TURN", 110, Palette::kWhite, {}, {kTextWidth, 200});
    banner->m_text->effect = eng::Text::Effect::Outline;
    banner->m_text->effectColor = Palette::kInk.WithAlpha(0.5f);
    banner->m_text->effectDistance = {4, 4};

    banner->m_animator = root.gameObject().AddComponent<eng::Animator>();
    banner->m_animator->setController(BannerController());
    // ShowBanner takes an active object for a banner in play, so the banner has to start inactive.
    root.gameObject().SetActive(false);
    return banner;
}

void BannerAnimator::ShowBanner(bool isPlayerTurn) {
    if (gameObject().activeSelf()) return;
    gameObject().SetActive(true);
    // Has to be in place before Play fires, because the transitions read both together.
    m_animator->SetBool("player", isPlayerTurn);

    const UnlockableContentScriptable* character = nullptr;
    if (isPlayerTurn) {
        if (GameManager* manager = GameManager::Instance())
            character = manager->GetCurrentUnlockableContent(UnlockableContentType::CHARACTER);
    } else if (const ClassicLevel* level = CurrentClassicLevel()) {
        character = level->opponentCharacterDatas;
    }
    // Both portraits get the same sprite, since the clip decides which one is active. Without a
    // character the assignment still runs, so the previous turn's face does not stay.
    for (eng::Image* image : m_characterImgs) image->sprite = SpriteOf(character ? character->icon() : nullptr);

    m_text->setText(TurnBannerText(isPlayerTurn));
    // The text moves away from the visible portrait. On the player's turn it spans -280 to 580,
    // clear of the left ring, which ends at -315, and inside the 621 of the half screen.
    eng::AsRect(m_text->transform())->setAnchoredPosition({isPlayerTurn ? kTextShift : -kTextShift, 0});
    StartCoroutine(PlayNextFrameCR());
}

eng::Routine BannerAnimator::PlayNextFrameCR() {
    co_await eng::NextFrame();
    m_animator->SetTrigger("Play");
}

void BannerAnimator::OnAnimationFinishedAE() { gameObject().SetActive(false); }

// The result tells the caller whether the message was handled; a name other than the clip's event
// changes nothing.
bool BannerAnimator::ReceiveMessage(const std::string& method) {
    if (method != kFinished) return false;
    OnAnimationFinishedAE();
    return true;
}

}  // namespace Zolvar
