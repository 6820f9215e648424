#pragma once
// The rating prompt's look: first "do you like the game?", then, for a yes, the stars and "rate us".
// The prompt itself (src/app/RatingPrompt) decides when it shows and what the answers do.
#include <vector>

#include "app/RatingPrompt.h"
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "ui_framework/AUIPopup.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Zolvar {
class UIParticles;
}

namespace Zolvar::UI {
class PushButton;
}

namespace Zolvar::Scene::MainScene::UI {

class RatingPopup : public Zolvar::UI::AUIPopup, public RatingAlertDisplay {
public:
    ENG_COMPONENT(RatingPopup)
    using PushButton = Zolvar::UI::PushButton;

    // Scene values.
    eng::GameObject* m_likeLayout = nullptr;
    PushButton* m_yesLikeButton = nullptr;
    PushButton* m_noLikeButton = nullptr;
    UIParticles* m_likeParticles = nullptr;
    eng::Transform* m_topLayout = nullptr;
    eng::GameObject* m_rateLayout = nullptr;
    PushButton* m_yesRateButton = nullptr;
    PushButton* m_noRateButton = nullptr;

    static constexpr float kStarStep = 0.05f;

    // Built hidden under the canvas, and installed as the prompt's display.
    static RatingPopup* Create(eng::Transform& canvas);

    void ShowRatingAlert() override;
    void OpenRatePanel();
    void YesRateButtonPressed();
    // The system back key: "no" in the like step, "later" in the rate step.
    void OnBackAction();

    // Back reaches the popup through the manager's closing of a closable popup.
    bool IsClosable() const override { return true; }
    void OnClose() override;

    const std::vector<eng::Transform*>& stars() const { return m_stars; }
    const eng::SequencePtr& starAnimation() const { return m_seq; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Reply = void (RatingPrompt::*)();
    Reply BackAnswer() const;
    void Give(Reply answer);
    // Gives the answer and closes; the popup's closing then gives no other.
    void Answer(Reply answer);
    void StopStars();

    std::vector<eng::Transform*> m_stars;
    eng::SequencePtr m_seq;
    bool m_answered = false;
    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
