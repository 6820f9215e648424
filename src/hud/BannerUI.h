#pragma once
// A tween-driven banner that opens like a slot, lets its text cross it and closes again: the turn
// banner of the bonus screens and their "BONUS LEVEL" title. A request while it is up is ignored.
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

class BannerUI : public eng::Component {
public:
    ENG_COMPONENT(BannerUI)

    // Scene values.
    eng::RectTransform* m_maskRect = nullptr;
    int m_maskHeight = 220;
    eng::Image* m_backImage = nullptr;
    std::array<eng::Color, 3> m_backColors{};  // start, player's turn, opponent's turn
    eng::Text* m_text = nullptr;
    eng::Text* m_shadowText = nullptr;
    std::array<eng::Color, 2> m_shadowColors{};  // player's turn, opponent's turn

    // The banner under parent, hidden.
    static BannerUI* Create(eng::Transform& parent);

    void ShowBanner(bool isPlayerTurn);
    void ShowBonusLevel();

private:
    void Play(const std::string& text, eng::Color shadow, eng::Color back);

    std::vector<eng::TweenPtr> m_tweens;
};

}  // namespace Zolvar
