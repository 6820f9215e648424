#pragma once
// The player's profile (name, level, world rank, win rate) and the six statistics with their mission
// ladders. A gauge whose goal is met offers its reward; claiming clears the mission and opens the item
// popup for it. Everything shown is read from the saved data each time the panel is shown.
#include <array>

#include "app/StatsMissions.h"
#include "app/UnlockableContentScriptable.h"
#include "ui_framework/AUIPanel.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng

namespace Zolvar::Scene::MainScene::UI {

class StatsGauge;

class StatsPanel : public Zolvar::UI::AUIPanel {
public:
    ENG_COMPONENT(StatsPanel)

    // Scene values.
    eng::Text* m_nameText = nullptr;
    eng::Text* m_levelText = nullptr;
    eng::Text* m_worldWideRankText = nullptr;
    eng::Text* m_winRateText = nullptr;
    StatsGauge* m_throwStat = nullptr;
    StatsGauge* m_cornholeStat = nullptr;
    StatsGauge* m_scoreStat = nullptr;
    StatsGauge* m_victoryStat = nullptr;
    StatsGauge* m_tournamentStat = nullptr;
    StatsGauge* m_contentStat = nullptr;

    // The panel under the UI canvas, hidden.
    static StatsPanel* Create(eng::Transform& canvas);

    void UpdateInfos();
    void ShowUnlockPopUp(const UnlockableContentScriptable* content);
    void OnClickRVThrowUnlock();
    void OnClickRVCornholeUnlock();
    void OnClickRVScoreUnlock();
    void OnClickRVVictoryUnlock();
    void OnClickRVTournamentUnlock();
    void OnClickRVContentUnlock();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    StatsGauge* GaugeOf(Statistic statistic) const;
    void Claim(Statistic statistic);
};

// "#1,234,567": the world rank with its thousands grouped.
std::string FormatWorldRank(uint64_t rank);

}  // namespace Zolvar::Scene::MainScene::UI
