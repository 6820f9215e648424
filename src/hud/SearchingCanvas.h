#pragma once
// The opponent search of a classic level: "SEARCHING..." pulses for a random moment, then the
// opponent's name, rank and flag appear and OnEnemyFound tells the level and the menu.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

namespace Zolvar {

class ClassicLevel;
class PlayerSumupDisplay;

class SearchingCanvas : public eng::Component {
public:
    ENG_COMPONENT(SearchingCanvas)

    // Raised when the search ends, with the display that found the opponent.
    static inline eng::Event<SearchingCanvas*> OnEnemyFound;

    // Scene values.
    eng::GameObject* m_searchingParentGO = nullptr;
    eng::GameObject* m_nameParentGO = nullptr;
    eng::CanvasGroup* m_searchingCanvasGr = nullptr;
    PlayerSumupDisplay* m_oppInfoDisplay = nullptr;

    eng::TweenPtr alphaTween;
    // The whole display: it steps aside once the match it found an opponent for is under way.
    eng::CanvasGroup* m_displayGroup = nullptr;

    // The display on its own canvas under the level (its searchingCanvas), drawn below the menus, in
    // the upper part of the screen where the opponent stands; the level hears when the search ends.
    static SearchingCanvas* Create(ClassicLevel& level);

    // Shows the current level's opponent.
    void UpdateInfos(bool isInternational);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine SearchCR();

    ClassicLevel* m_level = nullptr;  // the parent, so it outlives the display
    eng::TweenPtr m_displayTween;
    eng::Subscription m_matchStarted;
};

}  // namespace Zolvar
