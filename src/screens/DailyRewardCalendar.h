#pragma once
// The daily reward calendar: a week of rewards, one claim per UTC day, day after day (a missed day
// is not lost: the next claim takes the next day). After the seventh day a new week starts. Its
// window shows the week; the game pays a claim through onClaimPrize. The calendar keeps its progress
// in the preference store.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace Zolvar {
class UnlockableContentScriptable;
class UIParticles;
namespace UI {
class PushButton;
}
}  // namespace Zolvar

namespace Zolvar::Scene::MainScene::UI {

class DailyRewardCalendar : public eng::Component {
public:
    ENG_COMPONENT(DailyRewardCalendar)

    static constexpr int kDays = 7;
    // Preference-store keys of the calendar's progress.
    static constexpr const char* kLastClaimDayKey = "DailyReward-LastClaimDay";
    static constexpr const char* kDaysClaimedKey = "DailyReward-DaysClaimed";

    // What one day gives: an item the player does not own yet, or coins, or (the seventh day, the
    // week's trophy) nothing.
    struct DayReward {
        const UnlockableContentScriptable* item = nullptr;
        uint64_t coins = 0;
    };

    // Authored for the game.
    const UnlockableContentScriptable* unlockableBag = nullptr;
    const UnlockableContentScriptable* unlockableCharacter = nullptr;
    const UnlockableContentScriptable* unlockableBoard = nullptr;
    const UnlockableContentScriptable* unlockableVip = nullptr;
    std::array<uint64_t, kDays> rewardAmounts{};  // coins of each day, paid on an item's day when it is owned

    // Raised with the 1-based day of each claim.
    eng::Event<int> onClaimPrize;

    // Scene values: the window and its parts.
    eng::GameObject* m_window = nullptr;
    eng::Transform* m_card = nullptr;
    struct Tile {
        eng::Image* back = nullptr;
        eng::Image* icon = nullptr;
        eng::Text* amount = nullptr;
        eng::GameObject* tick = nullptr;
        eng::GameObject* todayRing = nullptr;
        eng::GameObject* coinRim = nullptr;  // over the icon of a day of coins
        eng::GameObject* star = nullptr;     // over the week's trophy
    };
    std::array<Tile, kDays> m_tiles;
    Zolvar::UI::PushButton* m_claimBtn = nullptr;
    Zolvar::UI::PushButton* m_closeBtn = nullptr;
    UIParticles* m_claimPS = nullptr;

    // The calendar with its hidden window, on its own canvas above the menus.
    static DailyRewardCalendar* Create(eng::Transform* parent);

    DayReward RewardOfDay(int day) const;
    // The 1-based day the next claim takes.
    int CurrentDay() const;
    bool IsRewardAvailable() const;
    // Claims today's reward: raises onClaimPrize and answers true, or answers false when today's
    // reward was already taken.
    bool Claim();

    void ShowWindow();
    void HideWindow();
    bool windowShown() const;

protected:
    void Awake() override;

private:
    static int64_t Today();
    void Refresh();
    eng::Routine ClaimCR();

    eng::Subscription m_claimClick, m_closeClick;
};

}  // namespace Zolvar::Scene::MainScene::UI
