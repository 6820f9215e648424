#pragma once
// One bag's slot on a score card: "-" until the bag scores, then its score; a ring closes in on the
// slot of the bag in play.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace Zolvar {

class SmallScore : public eng::Component {
public:
    ENG_COMPONENT(SmallScore)

    // Scene values.
    eng::Text* m_scoreTxt = nullptr;
    eng::Image* m_innerStrokeImg = nullptr;  // the focus ring

    int score = 0;
    bool isScored = false;

    // A slot of `size` canvas units under parent.
    static SmallScore* Create(eng::Transform& parent, float size);

    void ResetInfo();
    void SetScore(int s);
    void SetFocus(bool hasFocus);

private:
    eng::TweenPtr m_scoreTween;
    eng::TweenPtr m_focusTween;
};

}  // namespace Zolvar
