// A level's life headless: who throws when, how the match ends, the opponent it picks, retries and
// the cohorts that change the match.
#include "gameplay/MatchTestSupport.h"

#include "app/GameAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "gameplay/Character.h"
#include "gameplay/Cornbag.h"
#include "gameplay/CornbagTemplates.h"
#include "gameplay/EnemyCornbagScript.h"
#include "gameplay/PlayerCornbagScript.h"

namespace Zolvar {
namespace {

using eng::Vector3;

// Everything the level tells the HUD, in order, with the game time it was said.
struct HudLog {
    // One thing said. The text is built so that tests can compare it whole or by its prefix.
    struct Entry {
        std::string what;
        double time;
    };
    std::vector<Entry> entries;
    // Held as long as the log; the handlers write to entries through this, so the log must stay at
    // one address while subscribed.
    std::vector<eng::Subscription> subs;

    explicit HudLog(eng::Engine& engine) {
        // Copied into each handler and called when an event arrives, so an entry gets the time of
        // the event and not of the subscription.
        auto now = [&engine] { return engine.time().time; };
        subs.push_back(Level::SetHUDFocusAction.Add([this, now](int p, bool focus, float delay) {
            // std::to_string writes six decimals, which is why the tests expect "0.000000".
            entries.push_back({"hud " + std::to_string(p) + (focus ? " on" : " off") + " " + std::to_string(delay), now()});
        }));
        subs.push_back(Level::SetBagFocusAction.Add([this, now](int p, int bag) {
            entries.push_back({"bag " + std::to_string(p) + " " + std::to_string(bag), now()});
        }));
        subs.push_back(Level::OnMatchFinished.Add([this, now] { entries.push_back({"finished", now()}); }));
        subs.push_back(Level::HideHUDAction.Add([this, now] { entries.push_back({"hide", now()}); }));
        // The side is written as 0 for the player and 1 for the opponent, as in the focus entries.
        subs.push_back(Cornbag::OnCornbagLanded.Add([this, now](Cornbag*, bool player, float) {
            entries.push_back({std::string("landed ") + (player ? "0" : "1"), now()});
        }));
    }
    // The bags handed out, as "side bag".
    std::vector<std::string> HandOuts() const {
        // Taking the focus away sends bag -1, so "bag 1 -1" is skipped, while "bag 0 2" is kept as
        // "0 2".
        std::vector<std::string> out;
        for (const Entry& e : entries)
            if (e.what.rfind("bag ", 0) == 0 && e.what.find("-1") == std::string::npos) out.push_back(e.what.substr(4));
        return out;
    }
    // Gives the first exact match, or null. The pointer leads into the vector, so it must not be
    // kept while more entries may be added.
    const Entry* Find(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
    // Matches by prefix, so "landed" finds the latest landing of either side; null when there is
    // none.
    const Entry* Last(const std::string& prefix) const {
        const Entry* found = nullptr;
        for (const Entry& e : entries)
            if (e.what.rfind(prefix, 0) == 0) found = &e;
        return found;
    }
};

// Plays real matches on the launched engine. Tests start a level, throw for the player when asked,
// let the opponent throw by itself, and judge by the HUD log, the analytics events and the level's
// own fields.
class LevelTest : public Test::MatchTest {
protected:
    // Plays the match to its end with a short swipe for each player bag.
    bool PlayOut(int playerBags) {
        // Subscribed before the first throw so the end cannot be missed. False means that a throw
        // was never asked for or the end did not come in time.
        bool finished = false;
        auto sub = Level::OnMatchFinished.Add([&] { finished = true; });
        for (int i = 0; i < playerBags; ++i)
            if (!ThrowWhenAsked(0, 400)) return false;
        return RunUntil([&] { return finished; }, 30);
    }
    size_t StartEvents() {
        size_t n = 0;
        // Adds the comparison itself, 1 for a start and 0 for any other status.
        for (const auto& e : Events("progression")) n += e["status"] == "start";
        return n;
    }
    // The name must be that of a child of the level's Cameras object that carries a VirtualCamera,
    // as the result is used without a check.
    int PriorityOf(const char* camera) {
        const eng::Transform* t = GameManager::Instance()->CurrentLevel()->transform().Find(std::string("Cameras/") + camera);
        return t->gameObject().GetComponent<eng::VirtualCamera>()->priority;
    }
    // T chooses the side, by its bag script.
    template <class T>
    std::vector<T*> Bags() {
        return GameManager::Instance()->CurrentLevel()->gameObject().GetComponentsInChildren<T>(true);
    }
};

TEST_F(LevelTest, TurnsAlternateFromThePlayerAndTheMatchEndsWithTheFade) {
    Launch();
    // Must exist before the level starts, or the first hand-out would go unrecorded.
    HudLog hud(*m_engine);
    const double start = m_engine->time().time;
    ClassicLevel& level = StartLevel(0);
    ASSERT_TRUE(PlayOut(4));

    // The second number is the bag's place within its own side, so both sides count from 0 to 3.
    EXPECT_EQ(hud.HandOuts(), (std::vector<std::string>{"0 0", "1 0", "0 1", "1 1", "0 2", "1 2", "0 3", "1 3"}));
    // A hand-out focuses the thrower's card and bag, then unfocuses the other side's.
    ASSERT_GE(hud.entries.size(), 4u);
    EXPECT_EQ(hud.entries[0].what, "hud 0 on 0.000000");
    EXPECT_EQ(hud.entries[1].what, "bag 0 0");
    EXPECT_EQ(hud.entries[2].what, "hud 1 off 0.000000");
    EXPECT_EQ(hud.entries[3].what, "bag 1 -1");
    // The first bag comes timeBetweenThrow + fadeTransitionDuration after the start.
    EXPECT_NEAR(hud.entries[0].time - start, 0.5 + 0.5, 0.05);

    // One second after the last bag came to rest the screen fades for 0.5 s, then the end is told.
    const HudLog::Entry* lastLanding = hud.Last("landed");
    const HudLog::Entry* finished = hud.Find("finished");
    // Both are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(lastLanding && finished);
    EXPECT_EQ(lastLanding->what, "landed 1") << "with equal bags the opponent throws last";
    EXPECT_NEAR(finished->time - lastLanding->time, 1.0 + 0.5, 0.05);
    EXPECT_EQ(hud.entries.back().what, "hide");
    // At the end the players' camera holds the view and the fade camera has been let go again.
    EXPECT_EQ(PriorityOf("PlayersCamera"), Level::kHoldPriority);
    EXPECT_EQ(PriorityOf("FadeCamera"), Level::kReleasePriority);
    EXPECT_EQ(level.playerCornbagsLeft(), 0u);
    EXPECT_EQ(level.enemyCornbagsLeft(), 0u);
    EXPECT_EQ(GameManager::Instance()->nbLevel, 2);
}

TEST_F(LevelTest, ALandingOfAnyBagButTheOneInPlayIsIgnored) {
    Launch();
    ClassicLevel& level = StartLevel(0);
    // Input opens once the player has a bag in play, which is what the test needs to compare
    // against.
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->canInput; }, 5));
    Cornbag* inPlay = level.actualCornbag();
    Cornbag* other = Bags<PlayerCornbagScript>().back();
    // With the same bag in both roles the raised landing would be a real one and the test would
    // show nothing.
    ASSERT_NE(inPlay, other);
    // Raised by hand, without any throw, for a waiting bag and then for no bag at all.
    Cornbag::OnCornbagLanded.Raise(other, true, 0.5f);
    Cornbag::OnCornbagLanded.Raise(nullptr, true, 0.5f);
    EXPECT_EQ(level.actualCornbag(), inPlay);
    // Had a landing been accepted, the opponent would have been given a bag and only 3 would be
    // left.
    EXPECT_EQ(level.enemyCornbagsLeft(), 4u);
}

TEST_F(LevelTest, ABagThatNothingJudgesStillHandsTheTurnOn) {
    Launch();
    HudLog hud(*m_engine);
    ClassicLevel& level = StartLevel(0);
    // Without the field's trigger a bag short of the board comes to rest where nothing judges it.
    level.transform().Find("Field")->gameObject().SetActive(false);
    // A shorter swipe than the 400 used elsewhere, so that the bag misses the board.
    ASSERT_TRUE(ThrowWhenAsked(0, 250));
    // Read once the throw has been made; the wait for the landing is measured from here.
    const double thrown = m_engine->time().time;
    ASSERT_TRUE(RunUntil([&] { return hud.Find("bag 1 0") != nullptr; }, 10)) << "the opponent's turn never came";
    // The landing has to come from the time limit, not from a collision; 0.1 allows for the moment
    // at which the throw was timed.
    EXPECT_GT(hud.Find("landed 0")->time - thrown, Cornbag::kJudgeTimeout - 0.1) << "handed on by the guard";
    EXPECT_EQ(level.totalScore[0], 0);
}

TEST_F(LevelTest, TheFirstMatchEverPitsOpponentCharacterOneWithEffectOne) {
    Launch();
    GameManager& manager = *GameManager::Instance();
    ClassicLevel& level = StartLevel(0);
    // Fixed for the first match rather than drawn, so the test needs no repeats.
    EXPECT_EQ(level.m_opponentIndex, 1);
    EXPECT_EQ(level.opponentCharacterDatas, manager.GetUnlockableContent(UnlockableContentType::CHARACTER, 1));
    for (EnemyCornbagScript* bag : Bags<EnemyCornbagScript>())
        EXPECT_EQ(bag->landingFx, manager.GetUnlockableContent(UnlockableContentType::FX, 1));
    // The player's bags follow the player's own choice, not the opponent's effect.
    for (PlayerCornbagScript* bag : Bags<PlayerCornbagScript>())
        EXPECT_EQ(bag->landingFx, manager.GetCurrentUnlockableContent(UnlockableContentType::FX));
    EXPECT_FALSE(level.opponentName.empty());
    EXPECT_GE(level.opponentFederationNationIndex, 0);
    // The index has to be valid in the federation table, whichever nation was drawn.
    EXPECT_LT(level.opponentFederationNationIndex, static_cast<int>(ApplicationManager::assets().federationInfos.size()));
    ASSERT_TRUE(level.opponentCharacter);
    EXPECT_TRUE(level.opponentCharacter->gameObject().activeSelf()) << "shown once the opponent is found";
}

TEST_F(LevelTest, LaterOpponentsDrawTheirCharacterAndOneEffectForAllTheirBags) {
    Launch({}, 5);
    // Any earlier match takes the level off the fixed first opponent and on to the draw.
    ApplicationManager::datas().setTotalLevelDoneCount(6);
    std::set<int> characters;
    for (int i : {0, 1, 2, 3, 5, 6}) {  // the fifth is a bonus stage, without an opponent
        ClassicLevel& level = StartLevel(i);
        characters.insert(level.m_opponentIndex);
        std::set<const UnlockableContentScriptable*> effects;
        // A set keeps each effect once, so a size of 1 means that all the bags share it.
        for (EnemyCornbagScript* bag : Bags<EnemyCornbagScript>()) effects.insert(bag->landingFx);
        EXPECT_EQ(effects.size(), 1u);
    }
    // Single draws may repeat, so the test only asks that the six matches do not all give one
    // character.
    EXPECT_GT(characters.size(), 1u);
}

TEST_F(LevelTest, TheEarlyEndIsReportedWhenTheSidesRunOutUnevenly) {
    Launch();
    HudLog hud(*m_engine);
    ClassicLevel& level = StartLevel(0);
    ASSERT_TRUE(ThrowWhenAsked(0, 400));
    // Waits until the opponent's first bag is out, so that changing the player's bags falls within
    // the opponent's turn.
    ASSERT_TRUE(RunUntil([&] { return hud.Find("bag 1 0") != nullptr; }, 10));
    level.InstantiatePlayerBags(1);  // the player is left with one bag against the opponent's three
    ASSERT_TRUE(ThrowWhenAsked(0, 400));
    ASSERT_TRUE(RunUntil([&] { return hud.Find("finished") != nullptr; }, 20));
    const auto errors = Events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["name"], "EarlyEnd");
    EXPECT_EQ(errors[0]["severity"], "warning");
    // The opponent threw its first bag and one more after the player's last, which leaves 4 - 2 =
    // 2.
    EXPECT_EQ(level.enemyCornbagsLeft(), 2u);
    // Two hand-outs for each side; the match stops when the turn comes back to a player without
    // bags.
    EXPECT_EQ(hud.HandOuts().size(), 4u);
}

TEST_F(LevelTest, ARetryPlaysTheSameOpponentOneStepEasierUntilVeryEasy) {
    Launch();
    // Progression 13 gives Normal, which leaves room for two steps down before the floor.
    ApplicationManager::datas().setLevelProgression(13);
    ClassicLevel& level = StartLevel(13);
    ASSERT_EQ(level.m_levelDifficulty, LevelDifficulty::Normal);
    const std::string name = level.opponentName;
    const int rank = level.opponentRank;
    // Three retries: Normal to Easy, Easy to VeryEasy, then VeryEasy again because there is
    // nothing below it.
    const std::vector<LevelDifficulty> expected = {LevelDifficulty::Easy, LevelDifficulty::VeryEasy,
                                                   LevelDifficulty::VeryEasy};
    for (LevelDifficulty difficulty : expected) {
        ASSERT_TRUE(PlayOut(4));
        GameManager::Instance()->LevelFailed();
        // Gives the opponent's win animation time to begin, so that the return to Idle below is a
        // real change.
        RunFor(0.5f);
        ASSERT_TRUE(level.opponentCharacter->m_animator->IsInState("Win"));
        // A copy, because the retry works on the same level object and its live totals.
        const std::vector<int> before = level.totalScore;
        const size_t starts = StartEvents();
        // A new log for each retry; an older one would find the first bag of an earlier match.
        HudLog hud(*m_engine);
        const double retry = m_engine->time().time;
        // The level reference is used after this call, so a retry must reset the level in place
        // and not replace it.
        EXPECT_EQ(GameManager::Instance()->ReloadCurrentLevel(), 13);
        EXPECT_EQ(StartEvents(), starts + 1) << "a retried match starts for analytics too";
        for (Character* c : {level.playerCharacter.get(), level.opponentCharacter.get()})
            EXPECT_TRUE(c->m_animator->IsInState("Idle")) << "both characters stand idle again";
        EXPECT_EQ(level.m_levelDifficulty, difficulty);
        // The end of the match had left this camera holding the view.
        EXPECT_EQ(PriorityOf("PlayersCamera"), Level::kReleasePriority);
        // The bag in play is no longer counted among those left, so 3 left and 1 in play make the
        // 4.
        EXPECT_EQ(level.playerCornbagsLeft() + 1, 4u) << "the first new bag is already the one in play";
        EXPECT_EQ(level.enemyCornbagsLeft(), 4u);
        ASSERT_TRUE(RunUntil([&] { return hud.Find("bag 0 0") != nullptr; }, 2));
        // A first start takes 0.5 + 0.5; a retry keeps only the pause between throws.
        EXPECT_NEAR(hud.Find("bag 0 0")->time - retry, 0.5, 0.05) << "no fade before a retry's first bag";
        EXPECT_EQ(level.totalScore, before) << "the running totals carry on";
    }
    EXPECT_EQ(level.opponentName, name);
    EXPECT_EQ(level.opponentRank, rank);
}

TEST_F(LevelTest, TheThreeBagCohortGivesEachSideThreeBags) {
    // Given at launch, as the remote configuration would deliver it.
    Launch({{"ThreeBags", "1"}});
    HudLog hud(*m_engine);
    ClassicLevel& level = StartLevel(0);
    EXPECT_EQ(Bags<EnemyCornbagScript>().size(), 3u);
    EXPECT_EQ(Bags<PlayerCornbagScript>().size(), 3u);
    ASSERT_TRUE(PlayOut(3));
    EXPECT_EQ(hud.HandOuts(), (std::vector<std::string>{"0 0", "1 0", "0 1", "1 1", "0 2", "1 2"}));
    // Three bags each run out together, so the early end must not be reported.
    EXPECT_TRUE(Events("error").empty());
    EXPECT_EQ(level.playerCornbagsLeft() + level.enemyCornbagsLeft(), 0u);
}

// One test for both the board and the opponent's table: a perfect throw drops in whatever the value.
TEST_F(LevelTest, OnlyBoardSizeOneMovesAndEnlargesTheBoardRig) {
    Launch();
    for (int size : {0, 1, 2}) {
        // Set before the level is started, since the rig is placed for the size found then.
        ApplicationManager::config().game.cohortBoardSize = size;  // as the remote "BoardSize" sets it
        StartLevel(0);
        const eng::Transform* rig = GameManager::Instance()->CurrentLevel()->transform().Find("BoardRig");
        ASSERT_TRUE(rig);
        const bool large = size == 1;
        // Compares two truth values: z must be 9.5 for size 1 and must differ from it for sizes 0
        // and 2.
        EXPECT_EQ(rig->localPosition().z == 9.5f, large) << size;
        EXPECT_NEAR(rig->localScale().x, large ? 1.25f : 1.0f, 1e-5f) << size;
        EXPECT_EQ(rig->localPosition().y, 0.0f);

        // No throw scores -1, so a bag that is never judged fails the check.
        int score = -1;
        auto sub = Cornbag::OnCornBagScoreAction.Add([&](int, int, int s, eng::Vector3) { score = s; });
        Level* level = GameManager::Instance()->CurrentLevel();
        // Made outside the turn order, under the level's own spawn point, so the throw starts
        // where a real one would.
        auto* bag = eng::Instantiate(CornbagTemplates::Enemy(), level->spawnCornbagTFM)->GetComponent<EnemyCornbagScript>();
        m_engine->RunFrame();
        bag->ThrowCornbag(ThrowType::Perfect);
        // Four seconds at 60 frames each, enough for the bag to fly, land and be scored.
        m_engine->RunFrames(4 * 60);
        EXPECT_EQ(score, 3) << "a perfect throw at board size " << size;
    }
}

TEST_F(LevelTest, TheAudioAdvertRuleCountsMatchStartsAboveRankThree) {
    struct Case {
        int rule;
        uint64_t rank;
        std::vector<bool> requests;  // at each of five match starts
    };
    // At rank 3 rule 1 asks at every start. Above it, rule 1 asks at every second start and rule 2
    // at every third. Rule 3 does not go on to the fourth: it asks at none of the five.
    const std::vector<Case> cases = {
        {0, 3, {false, false, false, false, false}},
        {1, 2, {false, false, false, false, false}},
        {1, 3, {true, true, true, true, true}},
        {1, 4, {false, true, false, true, false}},
        {2, 4, {false, false, true, false, false}},
        {3, 4, {false, false, false, false, false}},
    };
    Launch({{"AudioAdLaunchRule", "1"}});
    EXPECT_EQ(ApplicationManager::config().ads.audioAdLaunchRules, 1) << "read from the remote configuration";
    for (const Case& c : cases) {
        ApplicationManager::config().ads.audioAdLaunchRules = c.rule;
        // The counter belongs to the manager and outlives a level, so without this a case would
        // begin partway through the last one's count.
        GameManager::Instance()->audioAdCounter = 0;  // a new run
        for (size_t i = 0; i < c.requests.size(); ++i) {
            // Set again before each start, so that the rank is the case's own at every one.
            ApplicationManager::datas().setPlayerRank(c.rank);
            const size_t before = LogCountStartingWith("AudioAds - PlaySkippable");
            StartLevel(0);
            EXPECT_EQ(LogCountStartingWith("AudioAds - PlaySkippable") - before, c.requests[i] ? 1u : 0u)
                << "rule " << c.rule << ", rank " << c.rank << ", start " << i + 1;
        }
    }
    // Five requests from rule 1 at rank 3, two at rank 4 and one from rule 2.
    EXPECT_EQ(LogCount("AudioAds - PlaySkippable image image, skip after 5 s"), 8u);
}

TEST_F(LevelTest, EquippingABagOrACharacterRedressesThePlayer) {
    Launch();
    ClassicLevel& level = StartLevel(0);
    GameManager& manager = *GameManager::Instance();
    ASSERT_TRUE(level.playerCharacter);
    // Compared by address: a new bag must be in the character's hand right after the equip call.
    eng::GameObject* heldBefore = level.playerCharacter->cornBag();
    manager.SetCurrentUnlockableContent(UnlockableContentType::BAG, 3);
    EXPECT_NE(level.playerCharacter->cornBag(), heldBefore);
    EXPECT_EQ(ApplicationManager::datas().selectedBag(), 3);

    // Tracks the old character without keeping it alive, so it can show the destruction later.
    const eng::ObjectPtr<Character> before = level.playerCharacter;
    manager.SetCurrentUnlockableContent(UnlockableContentType::CHARACTER, 2);
    EXPECT_NE(level.playerCharacter.get(), before.get());
    manager.SetCurrentUnlockableContent(UnlockableContentType::FX, 2);
    manager.SetCurrentUnlockableContent(UnlockableContentType::BOARD, 2);
    // The replacement is seen at once, but the old character's removal is only checked after a
    // frame has run.
    m_engine->RunFrame();
    EXPECT_FALSE(before) << "the old character is gone";
    // The new character must stand exactly at its parent's origin, not at an offset of its own.
    EXPECT_EQ(level.playerCharacter->transform().localPosition(), Vector3::zero());
}

}  // namespace
}  // namespace Zolvar
