/*
 * Builds a card with a rank badge, a flag and two name labels, and fills it in. Create sets the
 * member pointers the setters rely on, so they must be in place before either setter runs.
 * SetNameRankAndFlag lets the result of the flag lookup decide which name label is seen, then
 * hands the name to SetText, which writes it to both.
 */
#include "hud/PlayerSumupDisplay.h"

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

using namespace Zolvar::UI;

PlayerSumupDisplay* PlayerSumupDisplay::Create(eng::Transform& parent, const std::string& name, float width,
                                               eng::Color accent) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    constexpr float kHeight = 200;
    eng::Image& back = Box(parent, name, Palette::kPanel, {}, {width, kHeight}, 60);
    auto* display = back.gameObject().AddComponent<PlayerSumupDisplay>();
    Outline(back.transform(), "Rim", accent, {}, {width, kHeight}, 60, 8);

    // The rank badge on the left, the flag and the name beside it.
    eng::Image& badge = Box(back.transform(), "RankBadge", accent, {110, 0}, {150, 150}, 75, {0, 0.5f});
    Label(badge.transform(), "RankCaption", "RANK", 30, Palette::kInk, {0, 38}, {130, 40});
    display->m_rankingLvl = &Label(badge.transform(), "Rank", "1", 68, Palette::kInk, {0, -14}, {130, 80});
    display->m_rankingLvl->effect = eng::Text::Effect::None;

    display->m_flagIcon = &Picture(back.transform(), "Flag", nullptr, {250, 0}, {120, 80}, {0, 0.5f});
    Outline(display->m_flagIcon->transform(), "Rim", Palette::kWhite, {}, {130, 90}, 12, 6);
    // Both name labels follow the card's width: at 820 this one is 390 wide and the one that
    // stands alone 560.
    display->m_nameTxt = &Label(back.transform(), "Name", "PLAYER", 72, Palette::kWhite, {-40, 0},
                                {width - 430, 110}, eng::TextAnchor::MiddleLeft, {1, 0.5f});

    eng::RectTransform& alone = Fill(back.transform(), "StandAloneName");
    display->m_playerNameCanvasGr = alone.gameObject().AddComponent<eng::CanvasGroup>();
    display->m_playerNameTxt = &Label(alone, "Name", "PLAYER", 80, Palette::kWhite, {90, 0}, {width - 260, 120});
    return display;
}

// An index of -1 is tested first and gives no flag, whatever the other arguments. With
// isInternational and isPlayer both set, the lookup uses entry 0 in place of flagIndex, so 5
// becomes 0; an opponent's 5 stays 5.
void PlayerSumupDisplay::SetNameRankAndFlag(const std::string& name, int rank, int flagIndex, bool isPlayer,
                                            bool isInternational) {
    // A flag the table does not have shows no flag.
    const FederationInfo* info =
        flagIndex == -1 ? nullptr : ApplicationManager::assets().Territory(isInternational, isInternational && isPlayer ? 0 : flagIndex);
    const bool hasFlag = info != nullptr;
    m_flagIcon->gameObject().SetActive(hasFlag);
    m_nameTxt->gameObject().SetActive(hasFlag);
    m_playerNameCanvasGr->alpha = hasFlag ? 0.0f : 1.0f;
    if (hasFlag) m_flagIcon->sprite = AtlasSpriteOf(info->miniFlagSprite);
    SetText(name.empty() ? "PLAYER" : name);
    m_rankingLvl->setText(std::to_string(rank));
}

// The hidden label gets the text too, so a switch between the two never shows an old name.
void PlayerSumupDisplay::SetText(const std::string& text) {
    const std::string upper = Upper(text);
    m_nameTxt->setText(upper);
    m_playerNameTxt->setText(upper);
}

}  // namespace Zolvar
