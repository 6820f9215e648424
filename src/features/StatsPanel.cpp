/*
 * Lays out the statistics screen, fills it each time it is enabled and hands out mission rewards.
 * A press on a gauge's claim button comes back through a callback to Claim, which marks the
 * mission cleared, unlocks the reward, saves, opens the popup and refreshes the screen. The panel
 * keeps no mission state of its own: both the refresh and the claim work it out again from the
 * saved data.
 */
#include "features/StatsPanel.h"

#include <string>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "features/StatsGauge.h"
#include "gameplay/GameManager.h"
#include "screens/ItemUnlockPopup.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
// Gauge i sits at -950 - 276 * i, so the sixth is at -2330. The step exceeds the gauge card's
// height of 262 by 14, which is the gap between cards.
constexpr float kFirstGaugeTop = -950, kGaugeStep = 276;

StatsMission Mission(Statistic statistic) {
    return MissionOf(statistic, ApplicationManager::datas(), ApplicationManager::config(), ApplicationManager::assets());
}

// A caption over a value, on a tinted chip of the profile card.
eng::Text& Chip(eng::Transform& card, const char* name, const char* caption, float x, float width, eng::Color tint) {
    eng::Image& chip = Box(card, name, tint, {x, -100}, {width, 170}, 40);
    Label(chip.transform(), "Caption", caption, 40, Palette::kWhite.WithAlpha(0.9f), {0, 42}, {width - 20, 56});
    eng::Text& value = Label(chip.transform(), "Value", "", 64, Palette::kWhite, {0, -26}, {width - 30, 84});
    value.bestFit = true;  // a long rank shrinks rather than leaving its chip
    value.bestFitMinSize = 36;
    value.bestFitMaxSize = 64;
    return value;
}
}  // namespace

// A comma goes in wherever the digits still to come are a multiple of three: 1234567 gives
// #1,234,567. The test i > 0 keeps 123456 from starting with a comma.
std::string FormatWorldRank(uint64_t rank) {
    const std::string digits = std::to_string(rank);
    std::string out(1, '#');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

StatsPanel* StatsPanel::Create(eng::Transform& canvas) {
    // Awake writes a callback into each gauge, so the gauge pointers must be set before it runs.
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& root = Fill(canvas, "StatsPanel");
    auto* panel = root.gameObject().AddComponent<StatsPanel>();
    FillBox(root, "Background", W::Palette::kSkyDeep).raycastTarget = true;  // the menu below takes no touch
    Box(root, "Bubble", eng::Color::white().WithAlpha(0.07f), {-380, -520}, {900, 900}, 450, {0.5f, 1});
    Box(root, "Bubble", eng::Color::white().WithAlpha(0.06f), {420, 700}, {760, 760}, 380, {0.5f, 0});

    W::ButtonStyle back{W::Palette::kOrange, W::Palette::kOrangeLip, eng::Color::white(), 90, 80};
    panel->m_backButton = &W::AddPushButton(root, "StatsBackBtn", "\u2039", {0, 1}, {120, -300}, {170, 170}, back);
    eng::Text& title = Label(root, "Title", "STATS", 130, Palette::kWhite, {0, -300}, {700, 170});
    title.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
    title.rectTransform().setAnchoredPosition({0, -300});
    title.effect = eng::Text::Effect::Outline;
    title.effectColor = W::Palette::kSkyDeep;
    title.effectDistance = {5, 5};

    // The profile.
    eng::RectTransform& card = Node(root, "Profile", {0, -430}, {1160, 400}, kTop);
    Box(card, "Shadow", Palette::kShadow.WithAlpha(0.22f), {0, -10}, {1160, 400}, 60);
    Box(card, "Face", Palette::kWhite, {}, {1160, 400}, 60);
    panel->m_nameText = &Label(card, "Name", "", 96, W::Palette::kInk, {0, 105}, {1080, 120});
    panel->m_nameText->effect = eng::Text::Effect::None;
    // The three chips span -540 to -260, -240 to 220 and 240 to 540: gaps of 20, and together the
    // 1080 width of the name above. Changing one width means moving its neighbours.
    panel->m_levelText = &Chip(card, "Level", "LEVEL", -400, 280, W::Palette::kGreen);
    panel->m_worldWideRankText = &Chip(card, "WorldRank", "WORLD RANK", -10, 460, Palette::kPurple);
    panel->m_winRateText = &Chip(card, "WinRate", "WIN RATE", 390, 300, W::Palette::kOrange);
    Label(root, "Missions", "MISSIONS", 60, Palette::kWhite, {0, -845}, {900, 90}, eng::TextAnchor::MiddleCenter, kTop);

    // The three arrays are read with the same index, so an entry must have the same place in each.
    // Their order sets only the position on screen; GaugeOf finds a gauge by its enum value.
    const char* titles[kStatisticCount] = {"BAGS THROWN", "IN THE HOLE", "TOTAL SCORE",
                                           "VICTORIES",   "TOURNAMENTS", "ITEMS OWNED"};
    const char* names[kStatisticCount] = {"ThrowStat", "CornholeStat", "ScoreStat", "VictoryStat", "TournamentStat", "ContentStat"};
    StatsGauge** gauges[kStatisticCount] = {&panel->m_throwStat,   &panel->m_cornholeStat,   &panel->m_scoreStat,
                                            &panel->m_victoryStat, &panel->m_tournamentStat, &panel->m_contentStat};
    for (int i = 0; i < kStatisticCount; ++i)
        *gauges[i] = StatsGauge::Create(root, names[i], titles[i], kFirstGaugeTop - kGaugeStep * static_cast<float>(i));
    // Starts hidden; the texts and gauges are still unfilled and get their values from OnEnable
    // when the panel is shown.
    root.gameObject().SetActive(false);
    return panel;
}

// Content leaves the switch for the final return, which also gives every path a result. A new
// statistic needs its own case, or it would share the content gauge.
StatsGauge* StatsPanel::GaugeOf(Statistic statistic) const {
    switch (statistic) {
        case Statistic::Throws: return m_throwStat;
        case Statistic::Cornholes: return m_cornholeStat;
        case Statistic::Score: return m_scoreStat;
        case Statistic::Victories: return m_victoryStat;
        case Statistic::Tournaments: return m_tournamentStat;
        case Statistic::Content: break;
    }
    return m_contentStat;
}

// The callbacks capture this, which is why OnDestroy takes them out again.
void StatsPanel::Awake() {
    AUIPanel::Awake();
    m_throwStat->onClickRvUnlock = [this] { OnClickRVThrowUnlock(); };
    m_cornholeStat->onClickRvUnlock = [this] { OnClickRVCornholeUnlock(); };
    m_scoreStat->onClickRvUnlock = [this] { OnClickRVScoreUnlock(); };
    m_victoryStat->onClickRvUnlock = [this] { OnClickRVVictoryUnlock(); };
    m_tournamentStat->onClickRvUnlock = [this] { OnClickRVTournamentUnlock(); };
    m_contentStat->onClickRvUnlock = [this] { OnClickRVContentUnlock(); };
}

// A gauge checks its callback before calling it, so after this a late press does nothing instead
// of reaching a destroyed panel.
void StatsPanel::OnDestroy() {
    for (int s = 0; s < kStatisticCount; ++s) GaugeOf(static_cast<Statistic>(s))->onClickRvUnlock = nullptr;
}

void StatsPanel::OnEnable() { UpdateInfos(); }

void StatsPanel::UpdateInfos() {
    GameDatas& d = ApplicationManager::datas();
    m_nameText->setText(d.playerName());
    // Shows the level after those finished, so a player with none done sees 1. The cast comes
    // before the addition, which is thus made in 64 bits.
    m_levelText->setText(std::to_string(static_cast<int64_t>(d.totalLevelDoneCount()) + 1));
    m_worldWideRankText->setText(FormatWorldRank(d.playerWorldRank(ApplicationManager::assets().Limits())));
    // The rate is printed as it comes, rounded and not scaled: 62.4 shows as 62%.
    m_winRateText->setText(GaugeNumber(d.WinRate()) + "%");
    for (int s = 0; s < kStatisticCount; ++s) {
        const StatsMission mission = Mission(static_cast<Statistic>(s));
        StatsGauge* gauge = GaugeOf(static_cast<Statistic>(s));
        // The counts become single precision here, for display only; Claim decides from the
        // mission itself, not from these rounded values.
        gauge->UpdateGauge(static_cast<float>(mission.count), static_cast<float>(mission.Goal()), mission.Remains());
        const UnlockableContentScriptable* reward = mission.Reward();
        // Without a reward the sprite is cleared, so the icon of an earlier mission does not stay
        // in the slot.
        gauge->m_rewardIcon->sprite = reward ? SpriteOf(reward->icon()) : nullptr;
    }
}

void StatsPanel::ShowUnlockPopUp(const UnlockableContentScriptable* content) {
    // The cast yields null if the manager is not a MainSceneUIManager, and Init is then handed
    // that null.
    auto* popup = UIManager->OpenPopup<ItemUnlockPopup>();
    popup->Init(ClaimType::Mission, content, dynamic_cast<MainSceneUIManager*>(UIManager.get()));
}

void StatsPanel::OnClickRVThrowUnlock() { Claim(Statistic::Throws); }
void StatsPanel::OnClickRVCornholeUnlock() { Claim(Statistic::Cornholes); }
void StatsPanel::OnClickRVScoreUnlock() { Claim(Statistic::Score); }
void StatsPanel::OnClickRVVictoryUnlock() { Claim(Statistic::Victories); }
void StatsPanel::OnClickRVTournamentUnlock() { Claim(Statistic::Tournaments); }
void StatsPanel::OnClickRVContentUnlock() { Claim(Statistic::Content); }

// Reads the mission at the moment of the press, so a second press after a claim is judged against
// the mission that follows, not the one just paid out. The cleared flag is written through the
// mission's pointer, and the readiness check comes before CurrentIndex is used to index it.
void StatsPanel::Claim(Statistic statistic) {
    const StatsMission mission = Mission(statistic);
    // A press that reaches a gauge whose goal is not met (or whose reward the content lacks) takes nothing.
    const UnlockableContentScriptable* reward = mission.Reward();
    if (!mission.Ready() || !reward) return;
    (*mission.cleared)[static_cast<size_t>(mission.CurrentIndex())] = true;
    // The reward is owned with the cleared mission, both on disk at once: closing the popup, or losing
    // the game at any moment, never leaves a mission cleared without its item.
    GameManager::Instance()->UnlockContent(reward);
    ApplicationManager::datas().dirty = true;
    ApplicationManager::singleton()->SaveGameDatasAtOnce();
    // Uses the reward taken before the mission was cleared; looking it up afresh here could name
    // the next mission's item. The save is already requested by now, so the popup only announces
    // the item.
    ShowUnlockPopUp(reward);
    // Moves the gauge on to the next mission, or to the medal if none remains. It also refreshes
    // the other gauges, since a new item may change the count of items owned.
    UpdateInfos();
}

}  // namespace Zolvar::Scene::MainScene::UI
