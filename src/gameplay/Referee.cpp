/*
 * Turns the end of a match or bonus stage into saved counts, a prize and log lines, fed by the
 * events that Awake subscribes to. Booking only fills m_prize; CollectPrize pays it later, so a
 * booking has to come first, and the next booking overwrites a prize nobody collected. Money
 * events add to m_purse, which belongs to the level it was earned in and becomes the prize in
 * BookBonusStage. The first throw after a booking starts the frame count that LogBooking reports
 * and ends.
 */
#include "gameplay/Referee.h"

#include <algorithm>
#include <cstdio>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "app/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "gameplay/CollectibleMoney.h"
#include "gameplay/Cornbag.h"
#include "gameplay/CornholeMoney.h"
#include "gameplay/GameManager.h"
#include "services/PublisherServices.h"

namespace Zolvar {

using Helpers::MathHelper;

namespace {
// A negative amount becomes 0 first: cast directly, -1 would wrap to the largest 64-bit value.
uint64_t Coins(int32_t configured) { return static_cast<uint64_t>(std::max(configured, 0)); }

Level* CurrentLevel() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentLevel() : nullptr;
}
}  // namespace

void Referee::Awake() {
    // An instance that fails to claim the singleton must not subscribe, or every resting bag would
    // be logged twice.
    if (!ClaimInstance()) return;
    m_subscriptions.push_back(Cornbag::OnCornbagThrowed.Add([this] { OnBagThrown(); }));
    m_subscriptions.push_back(Cornbag::OnCornbagLanded.Add([this](Cornbag* bag, bool, float) {
        if (bag) OnBagAtRest(*bag);
    }));
    m_subscriptions.push_back(CornholeMoney::OnMoneyEarned.Add([this](float value, eng::Vector3) { OnMoneyEarned(value); }));
    m_subscriptions.push_back(CollectibleMoney::OnMoneyEarned.Add([this](float value, eng::Vector3) { OnMoneyEarned(value); }));
    // The player's first turn is behind him once the opponent has the bag.
    m_subscriptions.push_back(Level::SetHUDFocusAction.Add([](int player, bool focus, float) {
        if (player == 1 && focus) ApplicationManager::datas().setHaveCompleteTutorial(true);
    }));
}

// Needs a live GameManager. The result is read once at the start, so the counts, show, the log and
// the caller all get the same one.
MatchResult Referee::BookMatch(ClassicLevel& level, const std::function<void(const MatchResult&)>& show) {
    const MatchResult result = level.Result();
    GameDatas& datas = ApplicationManager::datas();
    GameManager& manager = *GameManager::Instance();
    const bool tournament = level.levelType() == Level::LevelType::TournamentLevel;
    const GameSettings& game = ApplicationManager::config().game;
    datas.setTotalScore(MathHelper::SaturatingAdd(datas.totalScore(), static_cast<uint64_t>(std::max(result.playerTotal, 0))));
    // Cleared before the outcome is known, so a lost match leaves no earlier win's prize to
    // collect.
    m_prize = {};
    if (!result.won) {
        datas.setGameLostCount(MathHelper::SaturatingAdd(datas.gameLostCount(), uint64_t{1}));
        manager.LevelFailed();
    } else {
        datas.setGameWonCount(MathHelper::SaturatingAdd(datas.gameWonCount(), uint64_t{1}));
        manager.LevelWon();
        if (tournament) {
            // The next tournament match of this mode draws a new opponent.
            const bool international = datas.tournamentModeIsInternational();
            if (international)
                datas.setLastRndOpponentNationIndex(-1);
            else
                datas.setLastRndOpponentFederationIndex(-1);
            // Looked up by the level's own index, because the saved draw has just been set to -1.
            const FederationInfo* opponent =
                ApplicationManager::assets().Territory(international, level.opponentFederationNationIndex);
            m_prize.baseCoins = Coins(game.softCurrencyGainOnTournament);
            // An opponent the table lacks has no item to hand: it pays the coins, as an owned one does.
            const UnlockableContentScriptable* item = opponent ? opponent->unlockableContent : nullptr;
            if (item && !manager.IsContentUnlocked(item)) m_prize.item = item;
        } else {
            m_prize.baseCoins = Coins(game.softCurrencyGain);
        }
        // A configured gain of 100 gives baseCoins 100 and coins 300; with an item to claim,
        // baseCoins stays 100 and coins stays 0.
        if (!m_prize.item) m_prize.coins = m_prize.baseCoins * 3;
    }
    // The prize is complete by now, so show can read it through prize().
    if (show) show(result);
    if (tournament) datas.setTournamentDoneCount(MathHelper::SaturatingAdd(datas.tournamentDoneCount(), uint64_t{1}));
    PublisherServices::Get().StopAudioAd();
    ApplicationManager::config().game.isGamePlayState = false;
    // Logged after the last count is set, so that the digest covers the whole booking.
    LogBooking("Match booked: " + std::string(result.won ? "won " : "lost ") + std::to_string(result.playerTotal) +
               " - " + std::to_string(result.opponentTotal));
    return result;
}

void Referee::BookBonusStage() {
    // Otherwise only the first money of a new level resets the purse, so a stage without any would
    // pay the previous one's sum.
    if (m_purseLevel.get() != CurrentLevel()) m_purse = 0;  // nothing collected in this stage
    GameManager::Instance()->LevelWon();
    const float purse = m_purse;
    m_prize = {};
    m_prize.baseCoins = MathHelper::SaturatingCast<uint64_t>(purse);
    // Tripled before the cast, so fractions count: a purse of 12.5 is cast from 37.5, not taken as
    // three times baseCoins.
    m_prize.coins = MathHelper::SaturatingCast<uint64_t>(purse * 3);
    LogBooking("Bonus stage booked: " + std::to_string(m_prize.baseCoins) + " collected");
}

uint64_t Referee::CollectPrize() {
    const uint64_t coins = m_prize.coins;
    // Cleared before paying, so a second call finds 0 and pays nothing; baseCoins and item stay
    // readable.
    m_prize.coins = 0;
    // Paid before any count-down: leaving the game during it keeps the coins.
    if (coins > 0) ApplicationManager::singleton()->AddSoftCurrency(coins);
    return coins;
}

uint64_t Referee::CollectConsolation() {
    const uint64_t coins = Coins(ApplicationManager::config().game.softCurrencyGainOnLose);
    ApplicationManager::singleton()->AddSoftCurrency(coins);
    return coins;
}

void Referee::DeclineRetry() { ApplicationManager::datas().setLastRndOpponentFederationIndex(-1); }

void Referee::OnBagThrown() {
    // Later throws, from either side, leave the start frame alone until LogBooking clears the
    // flag.
    if (m_matchStarted) return;
    m_matchStarted = true;
    m_matchStartFrame = eng::Time::frameCount();
}

void Referee::OnBagAtRest(const Cornbag& bag) {
    const eng::Vector3 p = bag.transform().position();
    const eng::Quaternion q = bag.transform().rotation();
    // A tenth of a millimetre and a ten-thousandth of a quaternion: a replay that plays the same
    // lands on the same line.
    char line[160];
    // Bag numbers are stored from 0 and logged from 1. A text longer than the buffer is cut short,
    // not written past its end.
    std::snprintf(line, sizeof line, "%s bag %d at rest at (%.4f, %.4f, %.4f) turned (%.4f, %.4f, %.4f, %.4f)",
                  bag.isPlayer() ? "Player" : "Opponent", bag.idCornbag + 1, static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(q.x), static_cast<double>(q.y),
                  static_cast<double>(q.z), static_cast<double>(q.w));
    eng::Log::Info(line);
}

void Referee::OnMoneyEarned(float value) {
    // The level is compared before adding: with 40 left from an earlier level, a first coin of 5
    // makes the purse 5, not 45.
    if (Level* level = CurrentLevel(); m_purseLevel.get() != level) {
        m_purse = 0;
        m_purseLevel = level;
    }
    m_purse += value;
}

void Referee::LogBooking(const std::string& what) {
    // A booking without any throw reports 0 frames instead of counting from a stale start frame.
    const uint64_t frames = m_matchStarted ? eng::Time::frameCount() - m_matchStartFrame : 0;
    m_matchStarted = false;
    eng::Log::Info(what + " in " + std::to_string(frames) + " frames, saved state " + SavedStateDigest());
}

std::string Referee::SavedStateDigest() {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : ApplicationManager::datas().savedDatas().ToJson()) {
        // Without the unsigned cast, a byte above 127 would be sign-extended where char is signed,
        // and the digest would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen digits, padded with zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace Zolvar
