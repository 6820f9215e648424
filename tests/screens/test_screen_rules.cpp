// The rules of the screens that a match does not reach every time: ties, repeated score reports, the
// gauge of each level of a block, the decline delay, and the menu's notification markers.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/Cornbag.h"
#include "hud/PerfectBanner.h"
#include "hud/PlayerInfo.h"
#include "hud/ScoreFeedback.h"
#include "hud/SmallScore.h"
#include "screens/DailyItemUnlockPopup.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/LosePopup.h"
#include "screens/WinPopup.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

// Launches the whole game and then forces the states it wants: it raises score reports, opens
// popups with chosen scores and writes the saved data and settings directly. Tests begin on the
// main menu, and those that need a match go on to the game panel through EnterMatch. The data and
// settings belong to the running application, so a value has to be written before the screen that
// reads it is opened or asked. Checks on animated widgets wait with RunSeconds or RunUntil first.
class ScreenRulesTest : public Test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Launch(3);
        // Hidden whether or not the launch showed it, so that the tests start from the bare menu.
        main()->dailyRewardinterface->HideWindow();
    }
    // A match in progress, as the menu's start button opens it.
    void EnterMatch() {
        // OnClickStartGame is called directly, without the button that stays disabled until an
        // opponent is found, so the wait has to come first.
        ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
        main()->OnClickStartGame();
        RunSeconds(0.5f);
    }
    // Counts the bubbles alive now. They remove themselves after about two seconds, so a count is
    // meaningful only while no such time has been run since the reports.
    size_t Bubbles() const { return game()->m_scoreFeedbackParent->childCount(); }
    // This and settings() return references into the live application: a write here is what the
    // screens read next.
    GameDatas& datas() { return ApplicationManager::datas(); }
    GameSettings& settings() { return ApplicationManager::config().game; }
};

TEST_F(ScreenRulesTest, ARepeatedScoreChangesNothingAndATieIsAWin) {
    EnterMatch();
    GamePanel& hud = *game();
    // Reports as a bag makes them, heard by the level (the referee) and the HUD alike.
    auto report = [](int player, int bag, int score) { Cornbag::OnCornBagScoreAction.Raise(player, bag, score, eng::Vector3{}); };
    // The arguments are player, bag and score, with player 0 the human and 1 the opponent. No
    // frame runs between the reports, so no bubble has time to fade and the counts stay exact.
    report(0, 0, 1);
    EXPECT_EQ(Bubbles(), 1u);
    report(0, 0, 1);  // the same report again
    EXPECT_EQ(Bubbles(), 1u);
    EXPECT_EQ(hud.m_playerInfos[0]->GetTotalScore(), 1);
    // A new score for a bag replaces its old one: the total goes from 1 to 2, not to 3.
    report(0, 0, 2);  // a bag knocked nearer the hole is judged again
    EXPECT_EQ(hud.m_playerInfos[0]->GetTotalScore(), 2);
    EXPECT_EQ(Bubbles(), 2u);
    report(1, 0, 3);  // a ringer: the banner, no bubble
    EXPECT_EQ(Bubbles(), 2u);
    EXPECT_TRUE(hud.m_perfectBanner->gameObject().activeSelf());
    // The player now has 2 + 1 = 3 from two bags and the opponent 3 from a single one, which is
    // the tie wanted.
    report(0, 1, 1);
    ASSERT_EQ(hud.m_playerInfos[0]->GetTotalScore(), hud.m_playerInfos[1]->GetTotalScore());
    // The referee keeps its own count beside the HUD's, so both are checked. Bags without a report
    // stand as 0 in its four slots. The cast to a reference throws if the level in play is not a
    // ClassicLevel.
    const MatchResult result = dynamic_cast<const ClassicLevel&>(*GameManager::Instance()->CurrentLevel()).Result();
    EXPECT_EQ(result.playerScores, (std::vector<int32_t>{2, 1, 0, 0}));
    EXPECT_EQ(result.opponentTotal, 3);
    EXPECT_TRUE(result.won) << "a tie is a win";

    const uint64_t won = datas().gameWonCount();
    // Called by hand, as the match still has bags to throw. The win count is read beforehand
    // because the call itself books the win.
    hud.OnMatchFinished();
    EXPECT_NE(popup<WinPopup>(), nullptr);
    EXPECT_EQ(datas().gameWonCount(), won + 1);
    EXPECT_EQ(datas().totalScore(), 3u);
}

TEST_F(ScreenRulesTest, TheGaugeFillsAQuarterOfItsBlockPerLevelAndSkipsTheFifth) {
    // from, to and completes are looked at only when shown is true.
    struct Case {
        int levelIndex;
        bool shown;
        const char* from;
        const char* to;
        bool completes;
    };
    // A block is five levels. Index 3 is its fourth level and goes from 75% to 100%, index 4 shows
    // no gauge, and index 5 opens the next block at 0% again.
    for (Case c : {Case{0, true, "0%", "25%", false}, Case{1, true, "25%", "50%", false}, Case{3, true, "75%", "100%", true},
                   Case{4, false, "", "", false}, Case{5, true, "0%", "25%", false}}) {
        SCOPED_TRACE(c.levelIndex);
        // The level is loaded before the popup opens because the gauge follows the level in play;
        // the scores given to Init are the same in each case.
        GameManager::Instance()->LoadLevel(c.levelIndex);
        RunSeconds(0.1f);
        auto* win = ui()->OpenPopup<WinPopup>();
        win->Init({1, 1, 1, 1}, {0, 0, 0, 0});
        EXPECT_EQ(win->m_gaugeUnlockParent->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            // Read straight after Init, before a frame can move the gauge off its starting value.
            EXPECT_EQ(win->m_gaugeText->text(), c.from);
        }
        // The buttons appear once the gauge has finished filling, so the end values are checked
        // only after this wait.
        ASSERT_TRUE(RunUntil([&] { return win->m_btnContainer->gameObject().activeSelf(); }, 4));
        if (c.shown) {
            EXPECT_EQ(win->m_gaugeText->text(), c.to);
            // The width is the ratio times 100: a ratio of 0.25 gives a bar of 25 units.
            EXPECT_FLOAT_EQ(win->m_gaugeRect->sizeDelta().x, win->m_targetRatio * 100);
            EXPECT_EQ(win->m_completeInnerGaugeGO->activeSelf(), c.completes);
            EXPECT_EQ(win->m_gaugeTitleTexts[1]->activeSelf(), c.completes);
        }
        ui()->ClosePopup<WinPopup>();
        // Leaves the popup time to close before the next case opens it again.
        RunSeconds(1.5f);
    }
}

TEST_F(ScreenRulesTest, TheDeclineButtonWaitsOneAndAHalfSecondsAndTheConfiguredDelay) {
    EnterMatch();
    // The zero shows that the fixed 1.5 s stays when no extra delay is set. The checks fall 0.1 s
    // either side of the moment: at 4.4 s and 4.6 s for a delay of 3, at 1.4 s and 1.6 s for 0.
    for (float delay : {3.0f, 0.0f}) {
        SCOPED_TRACE(delay);
        settings().loseItBtnDelay = delay;
        auto* lose = ui()->OpenPopup<LosePopup>();
        lose->Init({0, 0, 0, 0}, {1, 1, 1, 1});
        RunSeconds(1.5f + delay - 0.1f);
        EXPECT_FALSE(lose->m_noThanksBtn->gameObject().activeSelf());
        RunSeconds(0.2f);
        EXPECT_TRUE(lose->m_noThanksBtn->gameObject().activeSelf());
        // The popup is switched off by hand, since declining would lead back to the menu; the next
        // pass starts from the game panel again.
        lose->gameObject().SetActive(false);
        RunSeconds(1.5f);
        ui()->OpenPanel<GamePanel>();
    }
}

// A swipe that throws nothing brings the hint back with why; the hint's finger travels as far as a
// swipe that drops the bag through the hole.
TEST_F(ScreenRulesTest, ARefusedSwipeBringsTheHintBackAndTheHintShowsARingersSwipe) {
    // With the tutorial done and the idle limit at 60 s, nothing but a refused swipe should bring
    // up the hint.
    datas().setHaveCompleteTutorial(true);
    settings().timeToTutorial = 60;  // no hint for idling in this test
    EnterMatch();
    GamePanel& hud = *game();
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->canInput; }, 5));
    RunSeconds(1.5f);
    // If the hint were already up, the checks after the refused swipes would prove nothing.
    ASSERT_FALSE(hud.m_tutoGO->activeSelf());
    const auto w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // Drags one step per frame straight up from the middle of the screen, 12% of its height from
    // the edge. The frame count therefore sets the speed: pixels divided by frames is the travel
    // per frame. The last move reaches the release point, and 0.2 s then lets the game react.
    auto swipe = [&](float pixels, int frames) {
        const eng::Vector2 from{w * 0.5f, h * 0.12f};
        eng::Input::InjectTouchDown(0, from);
        engine.RunFrame();
        for (int i = 1; i <= frames; ++i) {
            eng::Input::InjectTouchMove(0, from + eng::Vector2{0, pixels * static_cast<float>(i) / static_cast<float>(frames)});
            engine.RunFrame();
        }
        eng::Input::InjectTouchUp(0, from + eng::Vector2{0, pixels});
        engine.RunFrame();
        RunSeconds(0.2f);
    };
    // Looked up once; the text itself is read afresh after each swipe.
    const auto* words = hud.m_tutoGO->transform().Find("Text")->gameObject().GetComponent<eng::Text>();
    struct Refused {
        float pixels;
        int frames;
        const char* words;
    };
    // Each swipe breaks one rule. On a screen 1000 pixels high the first covers 50 pixels at 5 per
    // frame, too short though not the slower one, and the second covers 400 at about 3.3 per
    // frame, long enough but too slow.
    for (const Refused& r : {Refused{h * 0.05f, 10, "TOO SHORT! SWIPE FURTHER"}, Refused{h * 0.4f, 120, "TOO SLOW! SWIPE QUICKER"}}) {
        SCOPED_TRACE(r.words);
        swipe(r.pixels, r.frames);
        EXPECT_TRUE(GameManager::Instance()->canInput) << "nothing was thrown";
        EXPECT_TRUE(hud.m_tutoGO->activeSelf());
        EXPECT_EQ(words->text(), r.words);
    }
    // The hint's track, in screen pixels, swiped as quickly as its finger goes.
    const eng::Rect track = eng::AsRect(*hud.m_tutoGO->transform().Find("Track"))->WorldRect();
    // -1 means no report yet, because 0 is a real score for a bag that misses. The opponent's
    // reports are ignored.
    int score = -1;
    auto scored = Cornbag::OnCornBagScoreAction.Add([&](int player, int, int s, eng::Vector3) {
        if (player == 0) score = s;
    });
    swipe(track.height, 24);
    EXPECT_FALSE(hud.m_tutoGO->activeSelf());
    // The wait ends with the player's first report, so the throw has to be judged a ringer, 3, as
    // soon as it is scored.
    ASSERT_TRUE(RunUntil([&] { return score >= 0; }, 8));
    EXPECT_EQ(score, 3) << track.height << " px";
}

// What the result popups say follows the match: the stars of a win grow with its lead, the lose line
// says "so close" only when it was; both score cards fill left to right in the order of the bags.
TEST_F(ScreenRulesTest, TheResultPopupsAndCardsFollowTheMatch) {
    EnterMatch();
    struct Match {
        std::vector<int> player, opponent;
        const char* says;
    };
    // The leads are 0, 4 and 6 for one, two and three stars, then -2 for the close loss and -4 for
    // the clear one. For example 3+3+3+0 against 1+0+1+1 is 9 to 3, a lead of 6.
    const Match matches[] = {
        {{2, 1, 1, 1}, {2, 1, 1, 1}, "\u2605\u2606\u2606"},  // a 5-5 tie
        {{3, 3, 3, 3}, {2, 2, 2, 2}, "\u2605\u2605\u2606"},
        {{3, 3, 3, 0}, {1, 0, 1, 1}, "\u2605\u2605\u2605"},
        {{1, 1, 0, 0}, {1, 1, 1, 1}, "So close! One more try?"},
        {{0, 0, 0, 0}, {1, 1, 1, 1}, "Shake it off! One more try?"},  // 0-4
    };
    for (const Match& m : matches) {
        SCOPED_TRACE(m.says);
        const int lead = MatchResultPopup::Total(m.player) - MatchResultPopup::Total(m.opponent);
        // A lead of 0 belongs to the win popup, as a tie is a win.
        if (lead >= 0) {
            auto* win = ui()->OpenPopup<WinPopup>();
            win->Init(m.player, m.opponent);
            EXPECT_EQ(win->m_badge->text(), m.says);
            ui()->ClosePopup<WinPopup>();
        } else {
            auto* lose = ui()->OpenPopup<LosePopup>();
            lose->Init(m.player, m.opponent);
            EXPECT_EQ(lose->m_encourageText->text(), m.says);
            ui()->ClosePopup<LosePopup>();
        }
        // The popup gets a second to go away, and the game panel is brought back for the next
        // match and for the card check after the loop.
        RunSeconds(1.0f);
        ui()->OpenPanel<GamePanel>();
    }
    // Centres are compared in world space, so the offsets of the parents count too, and the test
    // is on what the player sees on both cards.
    for (PlayerInfo* card : game()->m_playerInfos)
        for (int bag = 1; bag < 4; ++bag)
            EXPECT_LT(Zolvar::UI::RectOf(*card->GetBag(bag - 1)).WorldRect().center().x, Zolvar::UI::RectOf(*card->GetBag(bag)).WorldRect().center().x);
}

TEST_F(ScreenRulesTest, TheMarkersTellWhatTheStatsTheShopAndTheTournamentHold) {
    MainPanel& menu = *main();
    // Stats: a mission whose counter reached the goal of its current step, its chain not finished.
    settings().throwCountMissionGoalArray = {10, 50};
    // One flag per goal: with neither step cleared the current goal is the first, 10. A count of 9
    // falls short and 10 is enough, as the goal itself counts as reached.
    datas().setThrowCountMissionClearArray({false, false});
    datas().setThrowCount(9);
    EXPECT_FALSE(menu.HasGiftAvailableInStats());
    datas().setThrowCount(10);
    EXPECT_TRUE(menu.HasGiftAvailableInStats());
    datas().setThrowCountMissionClearArray({true, true});  // the whole chain is done
    EXPECT_FALSE(menu.HasGiftAvailableInStats());
    settings().gameWonMissionGoalArray = {1};
    datas().setGameWonMissionClearArray({false});
    datas().setGameWonCount(1);
    EXPECT_TRUE(menu.HasGiftAvailableInStats());  // the last of the four missions counts too

    // Shop: enough coins for a random draw with items left, or for the first buy while a list is short.
    settings().firstBuyPrice = 100;
    settings().classicBuyPrice = 500;
    // One coin below the cheaper of the two prices, so neither kind of buy is possible.
    datas().setSoftCurrency(99);
    EXPECT_FALSE(menu.CanDrawInShop());
    datas().setSoftCurrency(100);
    // 100 coins pay for a first buy but not for a draw at 500. The answer then hangs on what the
    // launched player owns: it is yes if one of the four lists holds no more than one item.
    EXPECT_EQ(menu.CanDrawInShop(), datas().unlockedBags().size() <= 1 || datas().unlockedBoards().size() <= 1 ||
                                        datas().unlockedCharacters().size() <= 1 || datas().unlockedFxs().size() <= 1);
    datas().setSoftCurrency(500);
    EXPECT_TRUE(menu.CanDrawInShop());
    // With everything unlocked there is nothing left to draw, so even 100000 coins raise no
    // marker.
    GameManager::Instance()->UnlockAllContent();
    datas().setSoftCurrency(100000);
    EXPECT_FALSE(menu.CanDrawInShop());

    // Tournament: unlocked and its waiting time over, in either mode.
    const uint32_t now = ApplicationManager::utcTime();
    EXPECT_FALSE(menu.HasTournamentAvailable());
    datas().setTournamentIsUnlocked(true);
    // Despite its name the value is the UTC second at which the wait ends, not a length: now + 60
    // is still waiting, and now itself is already over.
    datas().setTournamentUSACooldownRemainingTime(now + 60);
    EXPECT_FALSE(menu.HasTournamentAvailable());
    datas().setTournamentUSACooldownRemainingTime(now);
    EXPECT_TRUE(menu.HasTournamentAvailable());
    // The first mode is locked again so that the international one alone has to raise the marker;
    // its end time of 0 lies long in the past.
    datas().setTournamentIsUnlocked(false);
    datas().setTournamentInternationalIsUnlocked(true);
    datas().setTournamentInternationalCooldownRemainingTime(0);
    EXPECT_TRUE(menu.HasTournamentAvailable());
}

TEST_F(ScreenRulesTest, TheDailyGiftIsWornOnlyWhenTickedAndClaimedOnce) {
    MainPanel& menu = *main();
    ASSERT_TRUE(RunUntil([&] { return Pressable(*menu.m_giftBtn); }, 2));
    Press(*menu.m_giftBtn);
    auto* gift = popup<DailyItemUnlockPopup>();
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(menu.m_giftBtn->gameObject().activeSelf());
    EXPECT_EQ(gift->m_claimVIPBtn->name(), "DailyItemPopUp_VIP_ClaimBtn");
    // The box starts ticked, and one press clears it, so the claim below must unlock the item
    // without putting it on.
    EXPECT_TRUE(gift->AutoEquip());
    Press(*gift->m_autoEquipBtn);
    EXPECT_FALSE(gift->AutoEquip());

    const UnlockableContentType type = gift->m_unlockItemType;
    // Indexed by the content type, so the order here must stay that of the enum.
    const char* kinds[] = {"NEW BAG", "NEW BOARD", "NEW CHARACTER", "NEW EFFECT"};
    EXPECT_EQ(gift->m_itemKind->text(), kinds[static_cast<int>(type)]) << "the popup says what it gives";
    // Noted before the claim, to compare with what is worn after it.
    const UnlockableContentScriptable* worn = GameManager::Instance()->GetCurrentUnlockableContent(type);
    Press(*gift->m_claimVIPBtn);
    const auto* item = GameManager::Instance()->GetUnlockableContent(type, gift->m_unlockableContentId);
    EXPECT_TRUE(GameManager::Instance()->IsContentUnlocked(item));
    EXPECT_EQ(GameManager::Instance()->GetCurrentUnlockableContent(type), worn);
    EXPECT_FALSE(datas().hasDailyGiftAvailable());
    EXPECT_FALSE(gift->CanClick());  // the celebration holds the popup: a second claim is no claim
    ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr; }, 3));

    // gift is used again without a new lookup: the test counts on the popup being the same object
    // when it reopens.
    ui()->OpenPopup<DailyItemUnlockPopup>();
    EXPECT_TRUE(gift->AutoEquip());  // ticked again whenever it opens
}

TEST_F(ScreenRulesTest, EachCalendarDayPaysItsOwnRewardAndTheSeventhNothing) {
    DailyRewardCalendar& calendar = *main()->dailyRewardinterface;
    GameManager& manager = *GameManager::Instance();
    uint32_t now = 1710072000;
    // The clock reads the local variable by reference, so moving now on in the loop moves the
    // game's time.
    ApplicationManager::SetUtcClock([&now] { return now; });
    // Each pass adds 86400 seconds, one full day, because a second claim on the same UTC day would
    // be refused.
    for (int day = 1; day <= 7; ++day, now += 86400) {
        SCOPED_TRACE(day);
        const DailyRewardCalendar::DayReward reward = calendar.RewardOfDay(day);
        const uint64_t coins = datas().softCurrency();
        // These are copies taken before the claim, so they keep the old lists while the claim
        // changes the player's own.
        const std::vector<int32_t> bags = datas().unlockedBags(), boards = datas().unlockedBoards(),
                                   characters = datas().unlockedCharacters();
        ASSERT_TRUE(calendar.Claim());
        // Holds for the days without coins as well, where the reward adds 0.
        EXPECT_EQ(datas().softCurrency(), coins + reward.coins);
        if (reward.item) {
            EXPECT_TRUE(manager.IsContentUnlocked(reward.item));
        }
        // The seventh day must leave the three lists of unlocked items exactly as they were.
        if (day == 7) {
            EXPECT_EQ(datas().unlockedBags(), bags);
            EXPECT_EQ(datas().unlockedBoards(), boards);
            EXPECT_EQ(datas().unlockedCharacters(), characters);
        }
    }
    EXPECT_EQ(calendar.RewardOfDay(2).coins, 150u);
    EXPECT_EQ(calendar.RewardOfDay(5).coins, 400u);
    // The clock is taken back before now goes out of scope, or it would go on reading a variable
    // that no longer exists.
    ApplicationManager::SetUtcClock(nullptr);
}

TEST_F(ScreenRulesTest, TheConsolationPaysAtOnceAndCountsDownOnItsButton) {
    EnterMatch();
    auto* lose = ui()->OpenPopup<LosePopup>();
    lose->Init({0, 0, 0, 0}, {1, 1, 1, 1});
    // The test supplies the button itself, as OnClickCollect runs its count-down on
    // m_normalCollectBtn.
    lose->m_normalCollectBtn = &Zolvar::UI::AddPushButton(lose->m_btnContainerCanvasGr->transform(), "Consolation", "30",
                                                           {0.5f, 0}, {0, 500}, {400, 150});
    const uint64_t coins = datas().softCurrency();
    lose->OnClickCollect();
    // Checked before a frame runs: the coins are added by the call, not by the count-down that
    // follows.
    EXPECT_EQ(datas().softCurrency(), coins + 30);
    RunSeconds(0.5f);
    // Half-way through a count-down of about a second, 30 has dropped to around 15; the bounds of
    // 10 and 20 leave room for the frame it falls on.
    const int shown = std::stoi(lose->m_normalCollectBtn->text());
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 20);
    // 1.05 s in total, just past the end of the count-down, with the button kept disabled until
    // the menu returns.
    RunSeconds(0.55f);
    EXPECT_EQ(lose->m_normalCollectBtn->text(), "0");
    EXPECT_FALSE(lose->m_normalCollectBtn->isInteractable());
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 3));
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
