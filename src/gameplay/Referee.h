#pragma once
// The referee books the end of every match and bonus stage, whichever way it was played (the menu's
// screens, --play-level, a tournament, a bonus stage): the won and lost counts, the total score, the
// tournament count, the progression, rank and analytics (through GameManager::LevelWon / LevelFailed
// and the level's own hooks), the drawn tournament opponent, and the prize with the coins its collect
// pays. The screens show what it booked and say when a press collects; a route only says when a
// match ended. It lives beside the level manager, so every route that plays a level has it.
//
// It also keeps each match's record in the log (game.log): where every bag came to rest, how many
// frames the match took from its first throw, and a digest of the saved state once booked, which a
// run with the same seed plays again line for line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/MySingleton.h"
#include "engine/core/Event.h"
#include "gameplay/ClassicLevel.h"

namespace Zolvar {

class Cornbag;

class Referee : public MySingleton::Singleton<Referee> {
public:
    ENG_COMPONENT(Referee)

    // What the player takes from the last booked result.
    struct Prize {
        uint64_t baseCoins = 0;  // the reward before the collect's x3, as a tournament's button shows it
        uint64_t coins = 0;      // what the collect press pays
        // A tournament opponent's item the player does not own yet: claimed instead of the coins.
        const UnlockableContentScriptable* item = nullptr;
    };

    // The end fade of a classic or tournament match has covered the screen. show runs where the game
    // panel opens its result popup: after the win or loss is booked, before the tournament count.
    MatchResult BookMatch(ClassicLevel& level, const std::function<void(const MatchResult&)>& show = {});
    // The bonus stage's last bag has come to rest a second ago: a won level, whose prize is three
    // times the money collected.
    void BookBonusStage();

    // The money collected in the bonus stage in play.
    float purse() const { return m_purse; }
    const Prize& prize() const { return m_prize; }
    // A collect press: pays the booked prize's coins at once, and only once; returns what it paid.
    uint64_t CollectPrize();
    // The lose popup's consolation collect: a fixed amount, at each press.
    uint64_t CollectConsolation();
    // The lose popup's decline: the drawn national opponent is drawn again next time.
    void DeclineRetry();

    // The saved state as a short digest (64-bit FNV-1a of the save's JSON text, in hexadecimal).
    static std::string SavedStateDigest();

protected:
    void Awake() override;

private:
    void OnBagThrown();
    void OnBagAtRest(const Cornbag& bag);
    void OnMoneyEarned(float value);
    void LogBooking(const std::string& what);

    float m_purse = 0;
    eng::ObjectPtr<Level> m_purseLevel;  // the level the purse was collected in
    Prize m_prize;
    uint64_t m_matchStartFrame = 0;
    bool m_matchStarted = false;
    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar
