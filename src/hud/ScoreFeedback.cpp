/*
 * Makes a small bubble that pops up, rises, fades and then destroys its own object. Template
 * returns a function that builds the tree: the root carries the world anchor and the canvas group,
 * and a container inside it holds three bubbles. A Show method sets the text and hands over to
 * Play, which runs the scale, move and fade tweens together. The end of the fade ends the object's
 * life, so no pointer to it may be used after that.
 */
#include "hud/ScoreFeedback.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/WorldSpaceAnchor.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

using namespace Zolvar::UI;

namespace {
// A bubble of one style with its score text.
eng::Text& Bubble(eng::Transform& parent, const char* name, eng::Color color, const char* text,
                  eng::GameObject*& style) {
    eng::Image& back = Box(parent, name, color, {}, {230, 130}, 65);
    // The bubble's object goes back through the reference, straight into a slot of m_typeGOs, so
    // that a whole style can be switched on or off.
    style = &back.gameObject();
    Outline(back.transform(), "Rim", Palette::kWhite.WithAlpha(0.9f), {}, {230, 130}, 65, 8);
    eng::Text& label = Label(back.transform(), "Score", text, 92, Palette::kWhite, {0, 4}, {210, 120});
    label.effect = eng::Text::Effect::Outline;
    label.effectColor = Palette::kInk.WithAlpha(0.6f);
    label.effectDistance = {3, 3};
    return label;
}
}  // namespace

eng::Prefab ScoreFeedback::Template() {
    return [](eng::Transform* parent) {
        eng::RectTransform& root = Node(*parent, "ScoreFeedback", {}, {260, 160});
        root.gameObject().AddComponent<eng::WorldSpaceAnchor>()->screenOffset = {0, 120};
        auto* feedback = root.gameObject().AddComponent<ScoreFeedback>();
        feedback->m_canvasGroup = root.gameObject().AddComponent<eng::CanvasGroup>();
        feedback->m_canvasGroup->blocksRaycasts = false;
        // The rise and the growth are applied to this inner node, so they add to the place the
        // anchor gives the root instead of competing with it.
        feedback->m_container = &Node(root, "Container", {}, {260, 160});
        eng::Transform& c = *feedback->m_container;
        feedback->m_scoreTMPs[0] = &Bubble(c, "PlayerStyle", Palette::kGreen, "+1", feedback->m_typeGOs[0]);
        feedback->m_scoreTMPs[1] = &Bubble(c, "OpponentStyle", Palette::kRed, "+1", feedback->m_typeGOs[1]);
        Bubble(c, "ZeroStyle", eng::Color(0.45f, 0.47f, 0.55f, 1), "MISS", feedback->m_typeGOs[2]).fontSize = 70;
        feedback->m_yMove = 150;
        // The curve passes its goal and settles back: with a move of 150 the bubble peaks at 1.12
        // * 150 = 168 units after 0.55 s and ends at 150 after 1 s.
        feedback->m_yCurve = eng::AnimationCurve({{0, 0, 0, 3.2f}, {0.55f, 1.12f, 0, 0}, {1, 1, 0, 0}});
        return &root.gameObject();
    };
}

// Exactly one style is on for player 0 or 1; a score of 0 or less takes the third for either side.
// playerId must be 0 or 1 even then, because it still picks the label to write.
void ScoreFeedback::ShowScoreFeedback(int score, int playerId) {
    m_typeGOs[0]->SetActive(score > 0 && playerId == 0);
    m_typeGOs[1]->SetActive(score > 0 && playerId == 1);
    m_typeGOs[2]->SetActive(score <= 0);
    // '+' as a char: a literal string before a temporary one trips a false -Wrestrict in g++ 12 at -O3.
    m_scoreTMPs[static_cast<size_t>(playerId)]->setText('+' + std::to_string(score));
    Play(1.0f, 1.5f);
}

void ScoreFeedback::ShowBonusMoneyFeedback(int score) {
    m_scoreTMPs[0]->setText('+' + std::to_string(score));
    // A bonus of 30 grows to 0.7, one of 31 to 1.1. The fade starts as the one-second rise ends,
    // and the object goes at about 1.5 s.
    Play(score <= 30 ? 0.7f : 1.1f, 1.0f);
}

void ScoreFeedback::Play(float endScale, float fadeDelay) {
    // An earlier fade has to stop first: left running, it would destroy the object in the middle
    // of the new showing.
    for (eng::TweenPtr* t : {&m_scaleTween, &m_moveTween, &m_fadeTween}) StopTween(*t);
    m_container->setLocalScale(eng::Vector3::zero());
    m_scaleTween = eng::Tweens::Scale(*m_container, endScale, 0.3f);
    m_container->setAnchoredPosition({0, 0});
    m_moveTween = eng::Tweens::AnchorPosY(*m_container, m_yMove, 1.0f);
    m_moveTween->SetEase(m_yCurve);
    m_canvasGroup->alpha = 1;
    m_fadeTween = eng::Tweens::Fade(*m_canvasGroup, 0, 0.5f);
    m_fadeTween->SetEase(eng::Ease::Linear).SetDelay(fadeDelay).OnComplete([this] { eng::Destroy(&gameObject()); });
}

}  // namespace Zolvar
