/*
 * Builds and runs a pop-up calendar that hands out one gift per UTC day, in a cycle that starts
 * over after its last tile. Two stored preferences hold the state: the day last claimed and the
 * date of that claim. The tiles, the button and the payout are worked out from them. Create lays
 * out the hidden window, ShowWindow refreshes and opens it, and a click on claim runs Claim and
 * then the closing animation. Claim moves the stored day on, so code that runs after it has to
 * step back one day to find the tile just taken.
 */
#include "screens/DailyRewardCalendar.h"

#include <algorithm>
#include <string>

#include "app/ApplicationManager.h"
#include "app/UnlockableContentScriptable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "gameplay/GameManager.h"
#include "hud/UIParticles.h"
#include "ui_framework/CanvasFit.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
constexpr int64_t kSecondsPerDay = 86400;
constexpr float kTile = 300, kGap = 30;

// Where day `i` (0-based) sits in the card: three rows of three, two and the wide trophy tile.
eng::Vector2 TilePosition(int i) {
    // Indexes 0 to 5 fill two rows of three, 330 units apart across and 390 down: index 4 is row
    // 1, column 1, at (0, 50). Later indexes get the wide tile's place at (0, -340).
    if (i < 6) {
        const int row = i / 3, column = i % 3;
        return {(static_cast<float>(column) - 1) * (kTile + kGap), 440 - static_cast<float>(row) * (kTile + 60 + kGap)};
    }
    return {0, 440 - 2 * (kTile + 60 + kGap)};
}
}  // namespace

DailyRewardCalendar* DailyRewardCalendar::Create(eng::Transform* parent) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::GameObject* root = CreateCanvas("DailyRewardCanvas", 50);
    if (parent) root->transform().SetParent(parent, false);
    auto* calendar = root->AddComponent<DailyRewardCalendar>();

    eng::RectTransform& window = Fill(root->transform(), "DailyRewardWindow");
    calendar->m_window = &window.gameObject();
    eng::RectTransform& card = AddPopupFrame(window, {1120, 1760});
    calendar->m_card = &card;
    AddTitleRibbon(card, "DAILY REWARDS", {Palette::kOrange, {900, 190}, 96, 60, {60, 30}});
    Label(card, "Hint", "Come back every day for a new gift!", 50, Palette::kInk.WithAlpha(0.7f), {0, -175},
          {1000, 70}, eng::TextAnchor::MiddleCenter, kTop);

    for (int i = 0; i < kDays; ++i) {
        const bool trophy = i == kDays - 1;
        // The last tile spans a whole row: 3 * 300 + 2 * 30 = 960 wide, against 300 for the
        // others.
        const eng::Vector2 size{trophy ? 3 * kTile + 2 * kGap : kTile, kTile + 60};
        Tile& tile = calendar->m_tiles[static_cast<size_t>(i)];
        tile.todayRing = &Outline(card, "Today", Palette::kGold, TilePosition(i), size + eng::Vector2(36, 36), 56, 14)
                              .gameObject();
        tile.back = &Box(card, "Day" + std::to_string(i + 1), Palette::kSky, TilePosition(i), size, 44);
        eng::Transform& t = tile.back->transform();
        Label(t, "Caption", "DAY " + std::to_string(i + 1), 52, Palette::kWhite, {0, -14}, {size.x - 20, 70},
              eng::TextAnchor::MiddleCenter, kTop);
        tile.icon = &Picture(t, "Icon", nullptr, {0, 10}, {170, 170});
        tile.coinRim = &Outline(tile.icon->transform(), "CoinRim", Palette::kOrangeLip, {}, {170, 170}, 85, 14).gameObject();
        eng::Text& star = Label(tile.icon->transform(), "Star", "\u2605", 120, Palette::kWhite, {0, 4}, {160, 160});
        star.effect = eng::Text::Effect::None;
        tile.star = &star.gameObject();
        tile.amount = &Label(t, "Amount", "", 50, Palette::kWhite, {0, 16}, {size.x - 20, 70},
                             eng::TextAnchor::MiddleCenter, kBottom);
        eng::Image& tick = Box(t, "Claimed", Palette::kGreen, {}, {130, 130}, 65);
        Label(tick.transform(), "Tick", "\u2713", 90, Palette::kWhite, {}, {120, 110});
        tile.tick = &tick.gameObject();
    }

    calendar->m_claimBtn = &AddPushButton(card, "DailyRewardClaimBtn", "CLAIM", kBottom, {0, 180}, {800, 210});  // room for COME BACK TOMORROW
    calendar->m_claimBtn->m_isBouncing = true;
    calendar->m_closeBtn = &AddCloseButton(card, "DailyRewardCloseBtn");
    calendar->m_claimPS = Node(card, "ClaimBurst").gameObject().AddComponent<UIParticles>();
    calendar->m_claimPS->burstCount = 60;
    calendar->m_claimPS->colors = {Palette::kGold, Palette::kGreen, Palette::kSky, Palette::kRed};
    // Hides the window but not the root that carries this component, so the calendar can still run
    // coroutines and be asked for its state while closed.
    window.gameObject().SetActive(false);
    return calendar;
}

// Relies on the buttons that Create assigns after adding the component, hence the construction
// scope there. A second click during the closing animation does nothing, because Claim then
// returns false.
void DailyRewardCalendar::Awake() {
    m_claimClick = m_claimBtn->onClick.Add([this] {
        if (Claim()) StartCoroutine(ClaimCR());
    });
    m_closeClick = m_closeBtn->onClick.Add([this] { HideWindow(); });
}

// Takes a 1-based day. Days 2 and 5 have no item and pay coins. A day outside 1 to 6 gives neither
// item nor coins, which Refresh draws as the trophy. An item left unset falls back to the coins
// too, so rewardAmounts needs an entry for each of the days 1 to 6.
DailyRewardCalendar::DayReward DailyRewardCalendar::RewardOfDay(int day) const {
    const UnlockableContentScriptable* item = nullptr;
    switch (day) {
        case 1: item = unlockableCharacter; break;
        case 3: item = unlockableBoard; break;
        case 4: item = unlockableBag; break;
        case 6: item = unlockableVip; break;
        case 2:
        case 5: break;
        default: return {};
    }
    // A day whose item the player owns already (the VIP items from the start, any item from the
    // second week on) pays its coins instead.
    const GameManager* manager = GameManager::Instance();
    // With no game manager, ownership can't be checked and the item counts as not owned.
    if (item && !(manager && manager->IsContentUnlocked(item))) return {item, 0};
    return {nullptr, rewardAmounts[static_cast<size_t>(day - 1)]};
}

// The division drops the time of day: 172799 gives day 1, 172800 gives day 2.
int64_t DailyRewardCalendar::Today() { return static_cast<int64_t>(ApplicationManager::utcTime()) / kSecondsPerDay; }

// The next day to claim, from 1 to kDays. With seven days, a stored 0 gives 1, 3 gives 4, and 7
// wraps round to 1. The date plays no part, so a skipped day costs no progress. The clamp keeps a
// stray stored value in range.
int DailyRewardCalendar::CurrentDay() const {
    return std::clamp(eng::PlayerPrefs::GetInt(kDaysClaimedKey, 0), 0, kDays) % kDays + 1;
}

bool DailyRewardCalendar::IsRewardAvailable() const {
    if (!eng::PlayerPrefs::HasKey(kLastClaimDayKey)) return true;
    // Strictly less, so a clock set back before the last claim offers nothing until the date
    // passes the stored one.
    return eng::PlayerPrefs::GetInt(kLastClaimDayKey) < Today();
}

bool DailyRewardCalendar::Claim() {
    if (!IsRewardAvailable()) return false;
    // Read before the preferences are written, since CurrentDay moves on once they are.
    const int day = CurrentDay();
    // Paid and saved before the day is marked taken: a kill in between leaves the day to claim again,
    // never a day taken with nothing given.
    onClaimPrize.Raise(day);
    eng::PlayerPrefs::SetInt(kDaysClaimedKey, day);
    eng::PlayerPrefs::SetInt(kLastClaimDayKey, static_cast<int>(Today()));
    eng::PlayerPrefs::Save();
    return true;
}

void DailyRewardCalendar::ShowWindow() {
    m_window->SetActive(true);
    Refresh();
    m_card->setLocalScale(eng::Vector3::one() * 0.6f);
    eng::Tweens::Scale(*m_card, 1.0f, 0.35f)->SetEase(eng::Ease::OutBack);
}

void DailyRewardCalendar::HideWindow() {
    // Ends a waiting ClaimCR; otherwise closing and reopening within its delay would let it shut
    // the new window.
    StopAllCoroutines();
    m_window->SetActive(false);
}

bool DailyRewardCalendar::windowShown() const { return m_window->activeSelf(); }

void DailyRewardCalendar::Refresh() {
    const bool available = IsRewardAvailable();
    // After day 3 of seven is claimed, today is 4 and taken is (4 + 5) % 7 + 1 = 3. After day 7,
    // today is 1 and taken is 7, so the full week stays ticked until the next date, when taken
    // drops to 0.
    const int today = CurrentDay();
    // Days before the next one are taken; with nothing to take today, the last one taken is today's.
    const int taken = available ? today - 1 : (today + kDays - 2) % kDays + 1;
    for (int i = 0; i < kDays; ++i) {
        Tile& tile = m_tiles[static_cast<size_t>(i)];
        const int day = i + 1;
        const DayReward reward = RewardOfDay(day);
        tile.icon->sprite = SpriteOf(reward.item ? reward.item->icon() : nullptr);
        tile.icon->setColor(reward.item ? Palette::kWhite : (reward.coins ? Palette::kGold : Palette::kYellow));
        tile.icon->type = reward.item ? eng::Image::Type::Simple : eng::Image::Type::Sliced;
        // A radius of 85 is half the icon's 170, which makes the coin a full disc.
        if (!reward.item) tile.icon->sprite = eng::Sprite::RoundedRect(85, CanvasFit::PaintDensity());
        tile.amount->setText(reward.item ? reward.item->name : reward.coins ? std::to_string(reward.coins) + " COINS"
                                                                            : "WEEK TROPHY");
        tile.coinRim->SetActive(!reward.item && reward.coins > 0);
        tile.star->SetActive(!reward.item && reward.coins == 0);
        tile.tick->SetActive(day <= taken);
        tile.todayRing->SetActive(available && day == today);
        tile.back->setColor(day == today && available ? Palette::kOrange
                                                      : day <= taken ? Palette::kSkyDeep : Palette::kSky);
    }
    m_claimBtn->setIsInteractable(available);
    m_claimBtn->setText(available ? "CLAIM" : "COME BACK TOMORROW");
}

eng::Routine DailyRewardCalendar::ClaimCR() {
    m_claimPS->Play();
    Refresh();
    // Claim has already moved the day on: after claiming day 3, CurrentDay is 4 and (4 + 5) % 7 =
    // 2, the index of day 3.
    const int day = (CurrentDay() + kDays - 2) % kDays;  // the tile just claimed, 0-based
    eng::Transform& tile = m_tiles[static_cast<size_t>(day)].back->transform();
    eng::Tweens::PunchScale(tile, eng::Vector3::one() * 0.2f, 0.5f, 6, 0.5f);
    co_await eng::WaitForSeconds(1.2f);
    // Comes last because it stops this component's coroutines, this one included.
    HideWindow();
}

}  // namespace Zolvar::Scene::MainScene::UI
