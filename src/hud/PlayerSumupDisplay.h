#pragma once
// A player's name, rank and flag: the player's own on the menu, the opponent's on the search display.
// Before a flag is chosen only the name shows, on its own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

namespace Zolvar {

class PlayerSumupDisplay : public eng::Component {
public:
    ENG_COMPONENT(PlayerSumupDisplay)

    // Scene values.
    eng::CanvasGroup* m_playerNameCanvasGr = nullptr;
    eng::Text* m_playerNameTxt = nullptr;
    eng::Text* m_nameTxt = nullptr;
    eng::Text* m_rankingLvl = nullptr;
    eng::Image* m_flagIcon = nullptr;

    // A display `width` canvas units wide under parent, accented in `accent`.
    static PlayerSumupDisplay* Create(eng::Transform& parent, const std::string& name, float width, eng::Color accent);

    void SetNameRankAndFlag(const std::string& name, int rank, int flagIndex, bool isPlayer, bool isInternational);
    void SetText(const std::string& text);
};

}  // namespace Zolvar
