#pragma once
// What the win and lose popups share: a classic and a tournament header, each with both sides' score
// tables (name, a column per bag, total), the level caption, the button gate, the coin count-down on
// a pressed button and the way back to the menu behind the fade.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ui_framework/AClosablePopup.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace Zolvar {
class FederationInfo;
class UIParticles;
namespace UI {
class PushButton;
}
}  // namespace Zolvar

namespace Zolvar::Scene::MainScene::UI {

class MatchResultPopup : public Zolvar::UI::AClosablePopup {
public:
    using PushButton = Zolvar::UI::PushButton;
    using ScoreTexts = std::array<eng::Text*, 6>;  // 0 the name, 1 to 4 the bags, 5 the total
    // What tells a win from a loss at a glance.
    struct Look {
        std::string classicTitle, tournamentTitle;
        eng::Color accent;
        std::string badge;  // big symbols under a classic header's title
        eng::Color badgeColor;
    };

    // Scene values.
    eng::GameObject* m_topClassicContainer = nullptr;
    eng::GameObject* m_topTournamentContainer = nullptr;
    eng::Image* m_tournamentFedImg = nullptr;
    eng::Text* m_LevelComplete = nullptr;
    eng::Text* m_badge = nullptr;  // the classic header's symbols under its title
    ScoreTexts m_playerScoreTexts{}, m_enemyScoreTexts{};
    ScoreTexts m_tournamentPlayerScoreTexts{}, m_tournamentEnemyScoreTexts{};
    eng::CanvasGroup* m_btnContainerCanvasGr = nullptr;
    eng::RectTransform* m_card = nullptr;

    bool CanClick() const;
    void SetCanClick(bool value);

    // Fills one header's tables: the names, each bag's score and the sums.
    static void SetScoresAndNameTxt(const ScoreTexts& playerTxts, const ScoreTexts& enemyTxts,
                                    const std::vector<int>& playerScores, const std::vector<int>& enemyScores);

    // The sum of one side's bag scores.
    static int Total(const std::vector<int>& scores);

protected:
    // Both headers, the caption and the button holder under the popup's card.
    void BuildCommon(const Look& look);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The scores into the header of the level played, with the flag of a tournament opponent.
    void ShowHeader(const std::vector<int>& playerScores, const std::vector<int>& enemyScores);
    static bool IsTournamentLevel();
    // The tournament opponent's territory, or nullptr when the level names none of the table.
    static const FederationInfo* OpponentInfo();

    // Counts `start` coins down to 0 on the button over 1 s, then closes the popup.
    eng::Routine CountDownAndCloseCR(PushButton& button, uint64_t start, UIParticles* ps, bool disableButton);
    // Covers the screen with the fade, then runs next (which uncovers it).
    template <class Self>
    void CoverThen(void (Self::*next)());
    // Back to the menu, which becomes the root of the history; the fade opens on it.
    void OpenMainPanelAndUncover();

    // The popup's opening animation; its end is the moment the popup calls OnOpened.
    virtual void OnOpened() {}

private:
    static void CoverScreen(std::function<void()> then);

    eng::TweenPtr m_openTween;
};

template <class Self>
void MatchResultPopup::CoverThen(void (Self::*next)()) {
    CoverScreen([self = eng::ObjectPtr<Self>(static_cast<Self*>(this)), next] {
        if (self) (self.get()->*next)();
    });
}

}  // namespace Zolvar::Scene::MainScene::UI
