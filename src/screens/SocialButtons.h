#pragma once
// The menu's links to the studio's pages on the social networks: a row of two buttons, Instagram then
// Twitter. A press hands the page's address to the desktop's browser and logs what came of it. In the
// rewarded row the first follow of each link pays kFollowReward coins, once: the saved flag is set and
// written before the coins arrive, so no second press, crash or restart pays again.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Zolvar {
class UIParticles;
namespace UI {
class PushButton;
}
}  // namespace Zolvar

namespace Zolvar::Scene::MainScene::UI {

class SocialButtons : public eng::Component {
public:
    ENG_COMPONENT(SocialButtons)

    static constexpr uint64_t kFollowReward = 300;

    enum Network { Instagram = 0, Twitter = 1 };
    struct Link {
        Zolvar::UI::PushButton* button = nullptr;
        eng::GameObject* rewardGO = nullptr;   // the "+300" badge while the reward waits (rewarded row)
        eng::GameObject* claimedGO = nullptr;  // the tick once it is paid (rewarded row)
        UIParticles* burst = nullptr;
    };

    // Scene values.
    bool m_rewarded = false;
    std::array<Link, 2> m_links;

    // The row under parent, centred at position from the parent's top.
    static SocialButtons& Create(eng::Transform& parent, const std::string& name, bool rewarded, float top);

    static const char* NameOf(Network network);
    // The reward of the link has been paid (saved).
    static bool Claimed(Network network);

    void OnClickLink(Network network);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowRewards();

    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
