#pragma once
// The money bonus stage: no opponent and no score cards. The player's bags go out one after another,
// each handed out a little later than in a match; every pickup a bag touches and every money hole it
// drops into pays (CornholeMoney, CollectibleMoney). When the last bag has come to rest the level says
// so through OnBonusStageFinished; the bonus screen books and pays the stage.
#include "engine/core/Event.h"
#include "gameplay/Level.h"

namespace Zolvar {

class MoneyBonusLevel : public Level {
public:
    ENG_COMPONENT(MoneyBonusLevel)

    // The last bag of the stage has come to rest, a second ago.
    static inline eng::Event<> OnBonusStageFinished;

    void StartGame() override;
    void NextTurn(Cornbag* cornBag, bool playerThrowed, float delay) override;

protected:
    void OnLevelStartFadeInFinished() override;
    eng::Routine CheckWinLoseConditionCR(float timeToWait) override;
    eng::Routine ActivateCornBagCR(float timeToWaitBeforeStart);
};

// A bonus field of money holes only: the standard board goes when the stage starts.
class MoneyBonusLevel3Holes : public MoneyBonusLevel {
public:
    ENG_COMPONENT(MoneyBonusLevel3Holes)

    void StartGame() override;
};

}  // namespace Zolvar
