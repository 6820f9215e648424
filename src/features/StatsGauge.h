#pragma once
// One statistic of the stats panel: its count against the goal of its current mission on a bar, the
// mission's reward, and a claim button that is reachable only while the goal is met (it lives inside
// the full-gauge object).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace Zolvar::UI {
class PushButton;
}

namespace Zolvar::Scene::MainScene::UI {

class StatsGauge : public eng::Component {
public:
    ENG_COMPONENT(StatsGauge)

    // Set by the panel: the claim of this statistic's current mission.
    std::function<void()> onClickRvUnlock;

    // Scene values.
    eng::Text* m_valueTxt = nullptr;
    Zolvar::UI::PushButton* m_RVbtn = nullptr;
    eng::GameObject* m_lockGO = nullptr;      // shown while the count is below the goal
    eng::GameObject* m_allDoneGO = nullptr;   // shown once every mission is cleared
    eng::RectTransform* m_gaugeRect = nullptr;  // the bar; its x scale is the fill, 0 to 1
    eng::GameObject* m_fullGaugeGO = nullptr;   // shown while the goal is met
    std::vector<eng::GameObject*> m_RVIconGOs;  // video marks on the claim button; never shown
    eng::Image* m_rewardIcon = nullptr;         // the current mission's reward

    // A gauge titled title under parent, its card's centre at position (canvas units, from the top).
    static StatsGauge* Create(eng::Transform& parent, const std::string& name, const std::string& title, float y);

    // current and max as single-precision counts (large counts lose their last digits, as shown);
    // asTargetGiftAvailable: a mission of the statistic remains.
    void UpdateGauge(float current, float max, bool asTargetGiftAvailable);

protected:
    void Awake() override;

private:
    eng::Subscription m_click;
};

// A count as the gauge prints it: a whole float without decimals.
std::string GaugeNumber(float value);

}  // namespace Zolvar::Scene::MainScene::UI
