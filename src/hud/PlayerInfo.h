#pragma once
// One side's score card in a match: the name, a slot per bag and the total. The side in play is
// focused: the card steps forward, lights up and gets its outline.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace Zolvar {

class SmallScore;

class PlayerInfo : public eng::Component {
public:
    ENG_COMPONENT(PlayerInfo)

    // Scene values.
    eng::Text* m_nameTxt = nullptr;
    std::vector<SmallScore*> m_bagScores;  // at least 4
    eng::Text* m_scoreTxt = nullptr;
    eng::RectTransform* m_containerRect = nullptr;
    std::array<float, 2> m_containerXposes{};  // card x when not focused, when focused
    eng::Image* m_backImg = nullptr;
    eng::Image* m_shadowImg = nullptr;
    eng::Image* m_outerStrokeImg = nullptr;

    // A card under parent, anchored at its top-left corner (the player's) or top-right (the opponent's).
    static PlayerInfo* Create(eng::Transform& parent, bool rightSide, eng::Color accent);

    void Init(const std::string& name);
    void SetScore(int bagIndex, int score);
    int GetScore(int bagIndex) const;
    SmallScore* GetBag(int idBag) const;
    void SetTotalScore();
    int GetTotalScore() const;
    std::vector<int> GetAllScores() const;
    void SetFocus(bool focus);
    void SetCurrentBag(int index);

protected:
    void Awake() override;

private:
    static int ThrowCount();
    void KillContainerTweens();

    eng::TweenPtr m_scoreTween;
    eng::TweenPtr m_containerPosTween;
    eng::TweenPtr m_containerAlphaTween;
    eng::TweenPtr m_containerShadowAlphaTween;
    eng::TweenPtr m_containerShadowPosTween;
    eng::TweenPtr m_strokeSizeTween;
    eng::TweenPtr m_strokeAlphaTween;
};

}  // namespace Zolvar
