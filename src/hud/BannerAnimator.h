#pragma once
// The turn banner of a match: "YOUR TURN" or "<OPPONENT>'S TURN" with the character of the side to
// throw, played by an animator; a request while it is up is ignored.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

namespace Zolvar {

class BannerAnimator : public eng::Component {
public:
    ENG_COMPONENT(BannerAnimator)

    // Scene values.
    eng::Animator* m_animator = nullptr;
    eng::Text* m_text = nullptr;
    std::vector<eng::Image*> m_characterImgs;

    // The banner under parent, hidden.
    static BannerAnimator* Create(eng::Transform& parent);

    void ShowBanner(bool isPlayerTurn);
    // The end of the banner's animation.
    void OnAnimationFinishedAE();

    bool ReceiveMessage(const std::string& method) override;

private:
    eng::Routine PlayNextFrameCR();
};

// The banner's text for a turn, shared with the tween-driven banner.
std::string TurnBannerText(bool isPlayerTurn);

}  // namespace Zolvar
