#pragma once
// The "+N" that rises over a bag when it scores, in the colours of the side that threw it (grey for
// a miss); it destroys its own object once it has faded.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace Zolvar {

class ScoreFeedback : public eng::Component {
public:
    ENG_COMPONENT(ScoreFeedback)

    // Scene values.
    eng::RectTransform* m_container = nullptr;
    eng::CanvasGroup* m_canvasGroup = nullptr;
    std::array<eng::GameObject*, 3> m_typeGOs{};  // player style, opponent style, zero style
    std::array<eng::Text*, 2> m_scoreTMPs{};      // by player index
    float m_yMove = 20;                            // canvas units risen
    eng::AnimationCurve m_yCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);

    // The template the game panel copies for every score, kept over a world point by a
    // WorldSpaceAnchor on its root.
    static eng::Prefab Template();

    void ShowScoreFeedback(int score, int playerId);
    void ShowBonusMoneyFeedback(int score);

private:
    // Grows to endScale and rises, then fades after fadeDelay seconds and goes.
    void Play(float endScale, float fadeDelay);

    eng::TweenPtr m_scaleTween, m_moveTween, m_fadeTween;
};

}  // namespace Zolvar
