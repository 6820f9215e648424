#pragma once
// The screen of a match: the level number, both score cards, the turn and ringer banners, the score
// bubbles and the swipe hint. At the end of a match the referee books the result (a tie is the
// player's) and the panel opens the win or lose popup where the booking says.
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "ui_framework/AUIPanel.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace Zolvar {
class BannerAnimator;
class PerfectBanner;
class PlayerInfo;
}  // namespace Zolvar

namespace Zolvar::Scene::MainScene::UI {

class GamePanel : public Zolvar::UI::AUIPanel {
public:
    ENG_COMPONENT(GamePanel)

    // Scene values.
    eng::GameObject* hudGO = nullptr;  // holds every widget below
    eng::Text* m_levelText = nullptr;
    eng::RectTransform* m_levelCaption = nullptr;  // the caption's box, moved in and out
    std::array<PlayerInfo*, 2> m_playerInfos{};
    std::array<eng::RectTransform*, 2> m_playerInfoRects{};
    std::array<float, 2> m_playerInfoHiddenXPoses{};
    BannerAnimator* m_banner = nullptr;
    PerfectBanner* m_perfectBanner = nullptr;
    eng::GameObject* m_tutoGO = nullptr;
    eng::Prefab m_scoreFeedbackPrefab;
    eng::Transform* m_scoreFeedbackParent = nullptr;  // where the copies go

    float m_timeWithoutInput = 0;  // seconds

    static GamePanel* Create(eng::Transform& canvas);

    void ShowHUD();
    void HideHUD();
    void UpdateFocus(int player, bool focus, float delay);
    void UpdateBagIndexFocus(int player, int index);
    void UpdateScore(int playerIndex, int bagIndex, int score, eng::Vector3 position);
    void OnMatchFinished();
    static bool IsTouchingInput();
    // Back during a match does nothing: the way out of a match is its result popup.
    bool OnBackAction() override { return false; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    eng::Routine FocusCR(int player, bool focus, float delay);
    eng::Routine InputDelayCR();
    // Shows the swipe hint with these words, its finger as far as a throw into the hole swipes.
    void ShowHint(const char* words);
    void OnSwipeRefused(bool tooSlow);
    eng::Routine HintCR(const char* words);
    eng::Routine IdleCR();
    static bool CanInput();

    std::vector<eng::TweenPtr> m_hudTweens;
    eng::SequencePtr m_hintLoop;
    eng::CoroutineHandle m_hintRoutine;
    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
