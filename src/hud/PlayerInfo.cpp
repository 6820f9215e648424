/*
 * Builds and drives the score card of one side: name, total and a row of bag slots. The scores
 * live in the slots, and the total is added up from them whenever it is needed. Init puts the card
 * into its unfocused look at once, while SetFocus moves between the two looks with tweens. The
 * configured throw count decides how many slots are visible and counted.
 */
#include "hud/PlayerInfo.h"

#include <string>

#include "app/ApplicationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "hud/SmallScore.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

using namespace Zolvar::UI;

namespace {
constexpr float kCardWidth = 560, kCardHeight = 250;
constexpr float kFocusSeconds = 0.5f;
// The row is always built with this many slots and Awake hides the surplus. Loops up to ThrowCount
// index the slots directly, so the configured count must not exceed it.
constexpr int kSlots = 4;
constexpr float kSlotStep = 90;  // canvas units from one bag slot to the next
}  // namespace

PlayerInfo* PlayerInfo::Create(eng::Transform& parent, bool rightSide, eng::Color accent) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    const eng::Vector2 corner{rightSide ? 1.0f : 0.0f, 1.0f};
    eng::RectTransform& card = Node(parent, rightSide ? "OpponentInfo" : "PlayerInfo", {}, {kCardWidth, kCardHeight},
                                    corner);
    auto* info = card.gameObject().AddComponent<PlayerInfo>();
    // Mirrors the horizontal offsets, so one layout serves both cards: positive moves inwards from
    // the left edge, negative from the right.
    const float side = rightSide ? -1.0f : 1.0f;
    // Resting position first, focused position second. The left card moves from 30 to 70 and the
    // right one from -30 to -70, both towards the middle.
    info->m_containerXposes = {side * 30.0f, side * 70.0f};

    eng::RectTransform& container = Node(card, "Container", {}, {kCardWidth, kCardHeight}, corner);
    info->m_containerRect = &container;
    info->m_shadowImg = &Box(container, "Shadow", eng::Color::black(), {0, 0}, {kCardWidth, kCardHeight}, 48);
    info->m_outerStrokeImg = &Outline(container, "OuterStroke", accent, {}, {kCardWidth + 24, kCardHeight + 24}, 60, 9);
    info->m_backImg = &Box(container, "Back", Palette::kPanel, {}, {kCardWidth, kCardHeight}, 48);
    Box(container, "Accent", accent, {0, -4}, {kCardWidth - 60, 10}, 5, kTop);

    const eng::TextAnchor nameAlign = rightSide ? eng::TextAnchor::MiddleRight : eng::TextAnchor::MiddleLeft;
    info->m_nameTxt = &Label(container, "Name", "PLAYER", 54, Palette::kWhite, {side * 34, -28}, {360, 80},
                             nameAlign, corner);
    // The total sits at the inner edge, opposite the name.
    const eng::Vector2 totalAnchor{rightSide ? 0.0f : 1.0f, 0.5f};
    info->m_scoreTxt = &Label(container, "Total", "0", 120, accent, {-side * 24, -10}, {150, 160},
                              eng::TextAnchor::MiddleCenter, totalAnchor);

    const eng::Vector2 rowAnchor{rightSide ? 1.0f : 0.0f, 0};
    eng::RectTransform& row = Node(container, "Bags", {side * 26, 26}, {kSlots * kSlotStep, kSlotStep}, rowAnchor);
    for (int i = 0; i < kSlots; ++i) {
        SmallScore* slot = SmallScore::Create(row, kSlotStep - 8);
        // Left to right on both cards, in the order the bags are thrown.
        eng::RectTransform& r = RectOf(*slot);
        r.setAnchors({0, 0.5f}, {0, 0.5f});
        // Measured from the row's left end to the slot's centre: 45 for the first slot and 315 for
        // the fourth, in a row 360 wide.
        r.setAnchoredPosition({kSlotStep * (0.5f + static_cast<float>(i)), 0});
        info->m_bagScores.push_back(slot);
    }
    return info;
}

int PlayerInfo::ThrowCount() { return ApplicationManager::config().game.throwCount(); }

// Slots beyond the throw count are hidden, not removed, so they remain in m_bagScores.
void PlayerInfo::Awake() {
    const int shown = ThrowCount();
    for (size_t i = 0; i < m_bagScores.size(); ++i)
        m_bagScores[i]->gameObject().SetActive(static_cast<int>(i) < shown);
}

void PlayerInfo::Init(const std::string& name) {
    m_nameTxt->setText(name);
    // The slots are reset before the total is taken, as the total is read from them.
    for (int i = 0; i < ThrowCount(); ++i) m_bagScores[static_cast<size_t>(i)]->ResetInfo();
    SetTotalScore();

    // A tween still running would overwrite the values set below on its next step. Those values
    // are the same ones SetFocus(false) ends at, so a later focus starts from the right place.
    KillContainerTweens();
    m_containerRect->setAnchoredPosition({m_containerXposes[0], m_containerRect->anchoredPosition().y});
    m_backImg->setColor(m_backImg->color().WithAlpha(0.5f));
    m_shadowImg->setColor(m_shadowImg->color().WithAlpha(0));
    m_shadowImg->rectTransform().setAnchoredPosition({m_shadowImg->rectTransform().anchoredPosition().x, 0});
    m_outerStrokeImg->transform().setLocalScale(eng::Vector3::one() * 0.7f);
    m_outerStrokeImg->setColor(m_outerStrokeImg->color().WithAlpha(0));
}

// Covers the six tweens of the focus change. The punch of the total isn't among them;
// SetTotalScore stops that one itself.
void PlayerInfo::KillContainerTweens() {
    for (eng::TweenPtr* t : {&m_containerPosTween, &m_containerAlphaTween, &m_containerShadowAlphaTween,
                             &m_containerShadowPosTween, &m_strokeSizeTween, &m_strokeAlphaTween})
        StopTween(*t);
}

// Can be called in the middle of an earlier change: the old tweens are stopped and the new ones go
// on from wherever the card stands. Focus brings the card in, makes its back opaque, drops a faint
// shadow 30 units and brings up the outer stroke.
void PlayerInfo::SetFocus(bool focus) {
    KillContainerTweens();
    m_containerPosTween = eng::Tweens::AnchorPosX(*m_containerRect, m_containerXposes[focus ? 1 : 0], kFocusSeconds);
    m_containerAlphaTween = eng::Tweens::Fade(*m_backImg, focus ? 1.0f : 0.5f, kFocusSeconds);
    m_containerAlphaTween->SetEase(eng::Ease::Linear);
    m_containerShadowAlphaTween = eng::Tweens::Fade(*m_shadowImg, focus ? 0.2f : 0.0f, kFocusSeconds);
    m_containerShadowAlphaTween->SetEase(eng::Ease::Linear);
    m_containerShadowPosTween = eng::Tweens::AnchorPosY(m_shadowImg->rectTransform(), focus ? -30.0f : 0.0f, kFocusSeconds);
    m_strokeSizeTween = eng::Tweens::Scale(m_outerStrokeImg->transform(), focus ? 1.0f : 0.7f, kFocusSeconds);
    m_strokeAlphaTween = eng::Tweens::Fade(*m_outerStrokeImg, focus ? 1.0f : 0.0f, kFocusSeconds);
}

// -1 takes the focus from every bag in play. Another index only adds focus to its slot and leaves
// the others as they are; an index without a slot does nothing.
void PlayerInfo::SetCurrentBag(int index) {
    if (index == -1) {
        for (int i = 0; i < ThrowCount(); ++i) m_bagScores[static_cast<size_t>(i)]->SetFocus(false);
        return;
    }
    if (SmallScore* slot = GetBag(index)) slot->SetFocus(true);
}

// The index must belong to an existing slot, because the slot is used without a check; the same
// holds for GetScore.
void PlayerInfo::SetScore(int bagIndex, int score) {
    GetBag(bagIndex)->SetScore(score);
    SetTotalScore();
}

int PlayerInfo::GetScore(int bagIndex) const { return GetBag(bagIndex)->score; }

// Null for an index outside the row. Hidden slots are still returned, as the limit is the number
// built and not the throw count.
SmallScore* PlayerInfo::GetBag(int idBag) const {
    if (idBag < 0 || idBag >= static_cast<int>(m_bagScores.size())) return nullptr;
    return m_bagScores[static_cast<size_t>(idBag)];
}

void PlayerInfo::SetTotalScore() {
    m_scoreTxt->setText(std::to_string(GetTotalScore()));
    StopTween(m_scoreTween);
    // Back to full size before the punch: one stopped halfway would leave the text enlarged, and
    // the next would start from that size.
    m_scoreTxt->transform().setLocalScale(eng::Vector3::one());
    m_scoreTween = eng::Tweens::PunchScale(m_scoreTxt->transform(), eng::Vector3::one() * 0.4f, 0.3f, 0, 0);
}

// Adds only the slots in play, so 3, 0, 1 and 1 over four throws give 5, and with three throws the
// last slot would be left out.
int PlayerInfo::GetTotalScore() const {
    int total = 0;
    for (int i = 0; i < ThrowCount(); ++i) total += m_bagScores[static_cast<size_t>(i)]->score;
    return total;
}

// One entry for each configured throw, in slot order, including bags not thrown yet.
std::vector<int> PlayerInfo::GetAllScores() const {
    std::vector<int> scores;
    for (int i = 0; i < ThrowCount(); ++i) scores.push_back(m_bagScores[static_cast<size_t>(i)]->score);
    return scores;
}

}  // namespace Zolvar
