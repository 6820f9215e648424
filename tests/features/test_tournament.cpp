// The tournament through the real game: the flag choice, both unlock moments, the panel's draws,
// waits, videos and counter, and a tournament match from Play to its prize.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <algorithm>
#include <map>

#include "FeaturesTestSupport.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/FederationTerritory.h"
#include "features/SelectFlagPopup.h"
#include "features/TerritorySelector.h"
#include "features/TerritorySelector.h"
#include "features/TournamentPanel.h"
#include "features/UnlockTournamentPopup.h"
#include "gameplay/DistanceScoreLevel.h"
#include "gameplay/TournamentLevel.h"
#include "hud/PlayerSumupDisplay.h"
#include "screens/ItemUnlockPopup.h"
#include "screens/LosePopup.h"
#include "screens/WinPopup.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

using LevelDifficulty = ClassicLevel::LevelDifficulty;

TEST(TournamentRules, TheCounterTheCountdownTheRerollAndTheDifficulty) {
    // Zero is written bare, while counts from 1 to 9 are padded to two digits.
    EXPECT_EQ(TournamentPanel::CupCounterText(0, 15), "0/15");
    EXPECT_EQ(TournamentPanel::CupCounterText(3, 15), "03/15");
    EXPECT_EQ(TournamentPanel::CupCounterText(9, 15), "09/15");
    EXPECT_EQ(TournamentPanel::CupCounterText(12, 15), "12/15");
    // 28800 - 57 is 28743 seconds, which is 7 hours, 59 minutes and 3 seconds.
    EXPECT_EQ(TournamentPanel::CountdownText(8 * 3600 - 57), "07:59:03");
    EXPECT_EQ(TournamentPanel::CountdownText(10 * 86400 + 3723), "01:02:03");  // the hours wrap at 24

    // Three opponents, 0 drawn and 1 beaten: an unbeaten one weighs twice, the drawn one never comes out.
    const std::vector<int> candidates = TournamentPanel::RerollCandidates(3, {1});
    // The list holds each index once per unit of weight, so a weighted draw is a plain pick from
    // it. Index 0 is still in here twice; it is the draw below that leaves it out.
    EXPECT_EQ(candidates, (std::vector<int>{0, 0, 1, 2, 2}));
    // A fixed seed gives the same 6000 draws on each run, so the share checks cannot fail by
    // chance from one run to the next.
    eng::Random::InitState(11);
    std::map<int, int> drawn;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) ++drawn[TournamentPanel::DrawOtherThan(candidates, 0)];
    EXPECT_EQ(drawn.count(0), 0u);
    // Without the two zeros the list is {1, 2, 2}, hence two thirds for 2 and one third for 1.
    // Over 6000 draws the standard deviation of a share is about 0.006, so the margin of 0.025 is
    // roughly four of them.
    EXPECT_NEAR(drawn[2] / double{kDraws}, 2.0 / 3, 0.025);
    EXPECT_NEAR(drawn[1] / double{kDraws}, 1.0 / 3, 0.025);

    // The counts sit on both sides of each step: 0 and 1, 5 and 6, 10 and 11. Moving a threshold
    // by one breaks a row.
    const std::pair<size_t, LevelDifficulty> difficulty[] = {
        {0, LevelDifficulty::Hard}, {1, LevelDifficulty::VeryHard}, {5, LevelDifficulty::VeryHard},
        {6, LevelDifficulty::Pro},  {10, LevelDifficulty::Pro},     {11, LevelDifficulty::Champion}};
    for (auto [beaten, expected] : difficulty) EXPECT_EQ(TournamentLevel::DifficultyForDefeated(beaten), expected) << beaten;

    // Each limit is exclusive: a distance of exactly 0.5 already scores 5 instead of 10, and
    // exactly 2 scores nothing. The two lists pair up by index.
    const std::vector<float> limits{0.5f, 1, 2};
    const std::vector<int32_t> scores{10, 5, 2};
    const std::pair<float, int> distances[] = {{0.2f, 10}, {0.5f, 5}, {1.99f, 2}, {2, 0}, {7, 0}};
    for (auto [d, expected] : distances) EXPECT_EQ(DistanceScoreLevel::ScoreForDistance(d, limits, scores), expected) << d;
}

// Fixture for the tests that run the whole game. A test builds a save from Player, changes the
// fields it cares about and passes it to Open, then drives the screens with presses and reads the
// result from the panel and from Datas.
class TournamentTest : public Test::FeaturesTest {
protected:
    // A player at this rank with the national tournament open, no gift waiting.
    SavedDatas Player(uint64_t rank) const {
        // Fields not set here keep their defaults, so the world tournament stays locked and no
        // opponent is drawn unless a test says so. A chosen federation matters too: the flag test
        // sets it to -1 to reach the flag popup.
        SavedDatas save;
        save.playRank = rank;
        save.tournamentIsUnlocked = true;
        save.selectedFederation = 1;
        save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = now;
        return save;
    }
    TournamentPanel* panel() const { return ui()->GetPanel<TournamentPanel>(); }
    GameDatas& Datas() const { return ApplicationManager::datas(); }
    const GameSettings& Game() const { return ApplicationManager::config().game; }
    // A fatal assertion in a helper ends the helper, not the test that called it, so later
    // failures in the same test may only follow from this one.
    void EnterTournament() {
        Press(*main()->m_tournamentBtn);
        ASSERT_EQ(ui()->currentPanel(), panel());
    }
    // Until the panel takes touches again (the territories' pass, a roulette).
    void Settle(float within = 4) { ASSERT_TRUE(RunUntil([this] { return panel()->CanClick(); }, within)); }
    std::string Counter() const { return panel()->m_cupCounterTxt->text(); }
    bool Shown(const Zolvar::UI::PushButton* b) const { return b->gameObject().activeInHierarchy(); }
    // Waits for the video to start and then for it to end. Without the first wait the second would
    // succeed at once, because no video is showing yet right after the press.
    void WatchVideo(const Zolvar::UI::PushButton& button) {
        Press(button);
        ASSERT_TRUE(RunUntil([] { return PublisherServices::Get().rewardedVideoShowing(); }, 2));
        ASSERT_TRUE(RunUntil([] { return !PublisherServices::Get().rewardedVideoShowing(); }, 10));
    }
};

// Starts with no wait and no drawn opponent, the state in which entering the panel starts a
// roulette. Rank 9 is below the 14 shown on the world's veil, so only the national side is
// playable.
TEST_F(TournamentTest, AFirstVisitRunsTheRouletteAndPlayStartsTheWaitOfThatModeOnly) {
    const SavedDatas save = Player(9);
    Open(&save);
    EXPECT_TRUE(main()->m_tournamentNotificationGO->activeSelf());
    EXPECT_EQ(main()->m_tournamentBtn->text(), "TOURNAMENT") << "open, the button names it";
    EnterTournament();
    for (const Zolvar::UI::PushButton* video : {panel()->m_RV_ChangeFederationBtn, panel()->m_RV_skipCooldownBtn})
        EXPECT_NE(video->transform().Find("Body/Face/VideoIcon"), nullptr) << video->name() << " says it plays a video";
    EXPECT_EQ(Counter(), "0/" + std::to_string(ApplicationManager::assets().federationInfos.size()));
    EXPECT_FALSE(panel()->m_isInternational);
    EXPECT_TRUE(panel()->m_lockWorldTournamentBlackVeilGO->activeSelf());
    EXPECT_EQ(panel()->m_lockWorldTournamentBlackVeilText->text(), "RANK 14");
    // The roulette steps over the map, ever slower, and stops on its own after about 2.5 s.
    RunSeconds(1.5f);
    // -1 stands for no opponent. The result is stored when the roulette stops, so it must still be
    // -1 while the roulette turns, with Play hidden.
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1);
    EXPECT_FALSE(Shown(panel()->m_playBtn));
    ASSERT_TRUE(RunUntil([this] { return Shown(panel()->m_playBtn); }, 1.5f));
    // Kept so that the draw paid for with a video can be compared with it.
    const int32_t drawn = Datas().lastRndOpponentFederationIndex();
    ASSERT_GE(drawn, 0);
    EXPECT_TRUE(Shown(panel()->m_playBtn));
    EXPECT_TRUE(Shown(panel()->m_RV_ChangeFederationBtn));
    EXPECT_FALSE(Shown(panel()->m_RV_skipCooldownBtn));
    RunSeconds(1.2f);  // the opponent's box and the prize slide in beside each other
    EXPECT_FLOAT_EQ(panel()->m_opponentFedCanvasGr->alpha, 1);
    EXPECT_FLOAT_EQ(panel()->m_opponentFedRect->anchoredPosition().x, -175);
    EXPECT_FLOAT_EQ(panel()->m_rewardRect->anchoredPosition().x, 305);

    // Another draw for a video only punches the box.
    WatchVideo(*panel()->m_RV_ChangeFederationBtn);
    // This holds for any seed only because the current opponent is left out of the new draw; a
    // plain draw could return the same one.
    EXPECT_NE(Datas().lastRndOpponentFederationIndex(), drawn);
    EXPECT_NE(Datas().lastRndOpponentFederationIndex(), -1);
    // Read straight after the video with no time given to slide in, so a replayed entrance would
    // show here as a partial alpha or a different x.
    EXPECT_FLOAT_EQ(panel()->m_opponentFedCanvasGr->alpha, 1);
    EXPECT_FLOAT_EQ(panel()->m_opponentFedRect->anchoredPosition().x, -175);

    Press(*panel()->m_playBtn);
    EXPECT_EQ(ui()->currentPanel(), main());
    // Despite its name the value is the moment the wait ends, not a duration: the clock at Play
    // plus the cooldown. 0 means that no wait was started, as for the world on the next line.
    EXPECT_EQ(Datas().tournamentUSACooldownRemainingTime(), now + Game().tournamentCoolDown);
    EXPECT_EQ(Datas().tournamentInternationalCooldownRemainingTime(), 0u);
    EXPECT_TRUE(main()->m_flagImg->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(main()->m_tournamentBtn->gameObject().activeSelf());
}

// Six sides are already beaten and the opponent is one of them. This covers the Pro step at six
// wins, and a repeated win that must leave the list of beaten sides as it was.
TEST_F(TournamentTest, AMatchAgainstABeatenSideIsHarderRaisesTheRankAndListsTheSideOnce) {
    SavedDatas save = Player(9);
    save.federationDefeated = {0, 1, 2, 3, 4, 5};
    save.lastRndOpponentFederationIndex = 3;  // drawn, and played before: Play is offered again
    Open(&save);
    EnterTournament();
    Settle();
    EXPECT_EQ(Counter(), "06/" + std::to_string(ApplicationManager::assets().federationInfos.size()));
    // A beaten territory shows its tick in place of its flag. Index 6 is the first one not in the
    // list and still shows its flag.
    EXPECT_FALSE(panel()->m_territories[3]->m_flagGO->activeSelf());
    EXPECT_TRUE(panel()->m_territories[3]->m_tickGO->activeSelf());
    EXPECT_TRUE(panel()->m_territories[6]->m_flagGO->activeSelf());
    Press(*panel()->m_playBtn);
    // Play leads back to the main panel, where an opponent is searched for first. The level is
    // read and the start button pressed only after that search has ended.
    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
    auto* level = dynamic_cast<TournamentLevel*>(GameManager::Instance()->CurrentLevel());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->opponentFederationNationIndex, 3);
    // Six beaten sides give Pro. The difficulty follows the number of sides beaten, not which one
    // is being played.
    EXPECT_EQ(level->GetDifficulty(), LevelDifficulty::Pro);
    EXPECT_EQ(level->m_federationNationColor, ApplicationManager::assets().federationInfos[3].color);
    Press(*main()->m_startBtn);
    PlayMatch(ThrowType::Perfect);
    auto* win = popup<WinPopup>();
    ASSERT_NE(win, nullptr) << "a perfect player beats any opponent";
    EXPECT_TRUE(win->m_topTournamentContainer->activeSelf());
    EXPECT_EQ(Datas().playerRank(), 9u + static_cast<uint64_t>(Game().tournamentRankGain));
    // The whole list is compared, so both a second 3 and a changed order would fail.
    EXPECT_EQ(Datas().federationDefeated(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // Winning clears the drawn opponent, which returns the save to the state where a new one has
    // to be drawn.
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1);
    // The prize: the side's item, claimed through the item popup.
    Press(*win->m_nextToItemUnlockBtn);
    // The item popup needs time before it takes input, so both the popup and its claim button must
    // be ready before the press.
    ASSERT_TRUE(RunUntil([&] { return win->m_unlockPopUp->CanClick() && Pressable(*win->m_unlockPopUp->m_claimVIPBtn); }, 4));
    Press(*win->m_unlockPopUp->m_claimVIPBtn);
    EXPECT_TRUE(GameManager::Instance()->IsContentUnlocked(ApplicationManager::assets().federationInfos[3].unlockableContent));
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 8));
    EXPECT_FALSE(main()->m_tournamentNotificationGO->activeSelf());  // the national wait runs
    // The events are searched in full because others are recorded between these two. Both carry
    // the opponent's index, 3, as their value.
    bool started = false, won = false;
    for (const nlohmann::json& e : Analytics()) {
        started = started || (e["name"] == "StartTournament-National" && e["value"] == 3.0);
        won = won || (e["name"] == "TournamentWon" && e["value"] == 3.0);
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(won);
}

// Runs both modes in one session: the national wait ends by the clock while the panel is open, and
// the world wait is ended by a video.
TEST_F(TournamentTest, ACountdownReachingZeroOnScreenDrawsAtOnceAndAWaitFarAheadCanBeSkipped) {
    SavedDatas save = Player(9);
    save.tournamentUSACooldownRemainingTime = now + 5;
    save.tournamentInternationalIsUnlocked = true;
    save.tournamentInternationalCooldownRemainingTime = now + 10 * 86400 + 3723;  // the clock moved back
    // The twelve entries must cover the whole nation table, which the assertion after Open checks.
    // A longer table would leave the counter short of full and its colour white.
    for (int32_t i = 0; i < 12; ++i) save.nationsDefeated.push_back(i);  // every nation beaten
    Open(&save);
    ASSERT_EQ(ApplicationManager::assets().nationInfos.size(), 12u);
    EnterTournament();
    Settle();
    EXPECT_EQ(panel()->m_cupCounterTxt->color(), Zolvar::UI::Palette::kWhite);
    EXPECT_TRUE(Shown(panel()->m_RV_skipCooldownBtn));
    EXPECT_FALSE(Shown(panel()->m_playBtn));
    EXPECT_EQ(panel()->m_RV_skipCooldownBtn->text(), "00:00:05");
    // The clock is moved by hand to the exact end of the wait, and a single frame is enough for
    // the panel to notice it and start drawing.
    now += 5;
    engine.RunFrame();
    EXPECT_FALSE(panel()->CanClick());  // the roulette runs
    ASSERT_TRUE(RunUntil([this] { return Shown(panel()->m_playBtn); }, 3));
    EXPECT_GE(Datas().lastRndOpponentFederationIndex(), 0);
    // A wait that runs out keeps its end time in the save, now simply in the past. Skipping by
    // video, further down, writes 0 instead.
    EXPECT_EQ(Datas().tournamentUSACooldownRemainingTime(), save.tournamentUSACooldownRemainingTime);

    Press(*panel()->m_worldTabBtn);
    // The mode is saved as soon as the tab is pressed, before the map has settled.
    EXPECT_TRUE(Datas().tournamentModeIsInternational());
    Settle();
    // The five seconds added to the clock above are gone from the 3723 over the whole days, which
    // leaves 3718.
    EXPECT_EQ(panel()->m_RV_skipCooldownBtn->text(), "01:01:58");  // 10 days, 1 h 1 min 58 s: the hours wrap
    EXPECT_EQ(Counter(), "12/12");
    EXPECT_EQ(panel()->m_cupCounterTxt->color(), Zolvar::UI::Palette::kYellow);
    // Nothing is drawn while a wait runs, so the nation found after the video must come from a
    // draw made by the skip.
    EXPECT_EQ(Datas().lastRndOpponentNationIndex(), -1);
    WatchVideo(*panel()->m_RV_skipCooldownBtn);
    EXPECT_EQ(Datas().tournamentInternationalCooldownRemainingTime(), 0u);
    // A nation is still drawn although all twelve are beaten: beaten ones keep a weight of one, so
    // the list of candidates is not empty.
    const int32_t nation = Datas().lastRndOpponentNationIndex();
    ASSERT_GE(nation, 0);  // drawn at once on the world map
    EXPECT_TRUE(Shown(panel()->m_playBtn));
    RunSeconds(2);  // the world map zooms on the nation
    // Zoom and offset are looked up with the drawn index, so the checks hold whichever nation came
    // out. The tables need an entry for each nation.
    EXPECT_NEAR(panel()->m_worldMapRect->localScale().x, Game().nationsZoomLvls[static_cast<size_t>(nation)], 0.01f);
    const eng::Vector2 offset = Game().nationsZoomOffsets[static_cast<size_t>(nation)];
    EXPECT_NEAR(panel()->m_worldMapRect->anchoredPosition().x, offset.x, 1);
    EXPECT_NEAR(panel()->m_worldMapRect->anchoredPosition().y, offset.y, 1);
}

// Rank 14 with the world still locked makes the unlock popup open by itself. The national wait is
// set so that only the world has something to draw.
TEST_F(TournamentTest, TheWorldOpeningInNationalModeEndsOnTheWorldMapWithANationDrawn) {
    SavedDatas save = Player(14);
    save.tournamentUSACooldownRemainingTime = now + 3600;
    // An index beyond the nation table would be used to look up names, zooms and offsets, so
    // loading has to turn it into -1.
    save.lastRndOpponentNationIndex = 99;  // a table that has since shrunk
    Open(&save);
    EXPECT_EQ(Datas().lastRndOpponentNationIndex(), -1) << "repaired as the save was read";
    ASSERT_TRUE(RunUntil([this] { return popup<UnlockTournamentPopup>() != nullptr; }, 3)) << "once the level is loaded";
    auto* unlock = popup<UnlockTournamentPopup>();
    // The popup serves both unlock moments: content 0 stays hidden and content 1 is the one for
    // the world.
    EXPECT_FALSE(unlock->m_contentGOs[0]->activeSelf());
    EXPECT_TRUE(unlock->m_contentGOs[1]->activeSelf());
    Press(*unlock->m_okBtn);
    Tap(*unlock->m_okBtn);  // a second press meets the blocker
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == panel() && !ui()->activePopup(); }, 3));
    int oks = 0;
    // Each comparison adds 0 or 1, so the sum counts the clicks that got through. It must be 1
    // although the button was hit twice.
    for (const nlohmann::json& e : Analytics()) oks += e["name"] == "UnlockTournamentPopup_OkBtn clicked";
    EXPECT_EQ(oks, 1);
    // The panel first opens in national mode and switches to the world on its own, with no tab
    // pressed. Both states are checked in that order.
    EXPECT_FALSE(panel()->m_isInternational);
    ASSERT_TRUE(RunUntil([this] { return panel()->m_isInternational && panel()->CanClick(); }, 4));
    EXPECT_TRUE(Datas().tournamentInternationalIsUnlocked());
    EXPECT_TRUE(Datas().tournamentModeIsInternational());
    EXPECT_FALSE(panel()->m_lockWorldTournamentBlackVeilGO->activeSelf());
    EXPECT_TRUE(panel()->m_mapContainers[1]->activeSelf());
    const int32_t nation = Datas().lastRndOpponentNationIndex();
    ASSERT_GE(nation, 0);
    EXPECT_LT(nation, static_cast<int32_t>(ApplicationManager::assets().nationInfos.size()));
    RunSeconds(2);
    EXPECT_NEAR(panel()->m_worldMapRect->localScale().x, Game().nationsZoomLvls[static_cast<size_t>(nation)], 0.01f);
    EXPECT_FALSE(panel()->m_usNotification->activeSelf());  // the national wait still runs
}

// A save showing the world while it is still locked shows the national tournament, which it then keeps.
TEST_F(TournamentTest, ASaveShowingTheLockedWorldShowsTheNationalTournament) {
    SavedDatas save = Player(9);
    save.tournamentModeIsInternational = true;
    Open(&save);
    EnterTournament();
    EXPECT_FALSE(panel()->m_isInternational);
    EXPECT_TRUE(panel()->m_mapContainers[0]->activeSelf()) << "the national map";
    EXPECT_FALSE(panel()->m_mapContainers[1]->activeSelf());
    EXPECT_TRUE(panel()->m_lockWorldTournamentBlackVeilGO->activeSelf());
    // The correction reaches the save too, not just the view, so the next visit starts in national
    // mode.
    EXPECT_FALSE(Datas().tournamentModeIsInternational());
}

TEST_F(TournamentTest, TheFlagIsChosenAfterTheNameSavedAtTheClickAndShownOnConfirm) {
    SavedDatas save = Player(1);
    // A new player: tournament locked and -1 for no flag chosen, so confirming the name leads on
    // to the flag popup.
    save.tournamentIsUnlocked = false;
    save.selectedFederation = -1;
    Open(&save);
    ASSERT_TRUE(Pressable(*main()->m_inputBtn));
    Press(*main()->m_inputBtn);
    // Each injected input gets its own frame, so the field has the text before Return arrives, and
    // the key's press and release are seen separately. The name is stored in capitals.
    eng::Input::InjectText("Ann");
    engine.RunFrame();
    eng::Input::InjectKeyDown(eng::Key::Return);
    engine.RunFrame();
    eng::Input::InjectKeyUp(eng::Key::Return);
    engine.RunFrame();
    auto* flags = popup<SelectFlagPopup>();
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(Datas().playerName(), "ANN");
    RunSeconds(0.5f);
    // With no flag chosen there is nothing to describe or confirm, so both parts stay hidden until
    // the first click.
    EXPECT_FLOAT_EQ(flags->m_federationInfoCanvasGr->alpha, 0);
    EXPECT_FALSE(flags->m_confirmBtn->gameObject().activeSelf());

    Press(*flags->m_btns[4]->m_pushButton);
    EXPECT_EQ(Datas().selectedFederationIndex(), 4);
    EXPECT_FLOAT_EQ(flags->m_federationInfoCanvasGr->alpha, 1);
    EXPECT_TRUE(flags->m_confirmBtn->gameObject().activeSelf());
    Press(*flags->m_btns[2]->m_pushButton);
    EXPECT_EQ(Datas().selectedFederationIndex(), 2);
    // A tap on a territory's land beyond its flag's button chooses it, whoever's box reaches there.
    size_t tapped = 0;
    // For each territory, looks for the point of its land farthest from the flag, outside the
    // button's rectangle, and taps it on screen. The farthest point is the hardest case, since a
    // neighbour's box is most likely to lie over it.
    for (const TerritorySelector* territory : flags->m_btns) {
        const auto& button = *eng::AsRect(territory->m_pushButton->transform());
        const auto* shape = button.Find("Shape")->gameObject().GetComponent<TerritoryHit>();
        // The same rectangle in two spaces: local is where the shape is sampled, screen is where
        // the tap has to land.
        const eng::Rect local = eng::AsRect(shape->transform())->rect(), screen = eng::AsRect(shape->transform())->WorldRect();
        const eng::Vector2 half = button.rect().size() * 0.5f;
        std::optional<eng::Vector2> farthest;  // territory-centred, as the shape's own units
        auto away = [&](eng::Vector2 p) { return p - button.anchoredPosition(); };
        // Samples the middle of each cell of a 25 by 25 grid, from 0.02 to 0.98 on both axes, so
        // no point lies on the rectangle's edge.
        for (float u = 0.02f; u < 1; u += 0.04f)
            for (float v = 0.02f; v < 1; v += 0.04f) {
                const eng::Vector2 p{local.xMin() + u * local.width, local.yMin() + v * local.height};
                // Exceeding half the button's size on one axis is enough to be outside it.
                const bool beyond = std::fabs(away(p).x) > half.x || std::fabs(away(p).y) > half.y;
                if (shape->HitTest(p) && beyond && (!farthest || away(p).sqrMagnitude() > away(*farthest).sqrMagnitude()))
                    farthest = p;
            }
        if (!farthest) continue;  // a territory no larger than its flag
        ++tapped;
        // Carries the point over by proportion: a point a quarter of the way across the local
        // width lands a quarter of the way across the screen width, and likewise for the height.
        const eng::Vector2 at = eng::Vector2{screen.xMin(), screen.yMin()} +
                                eng::Vector2{(farthest->x - local.xMin()) * screen.width / local.width,
                                             (farthest->y - local.yMin()) * screen.height / local.height};
        UITest::Press(at, 1, at);
        RunSeconds(0.3f);
        EXPECT_EQ(Datas().selectedFederationIndex(), territory->index);
    }
    // Keeps the loop from passing with nothing tested: more than half of the territories must have
    // had land beyond their flag.
    EXPECT_GT(tapped, flags->m_btns.size() / 2);
    // The loop leaves the last tapped territory selected, so a known one is chosen again before
    // confirming.
    Press(*flags->m_btns[2]->m_pushButton);
    // The choice is already in the save at this point, but the player's display takes it up only
    // on confirm.
    EXPECT_FALSE(main()->m_playerInfoDisplay->m_flagIcon->gameObject().activeSelf()) << "shown once confirmed";
    Press(*flags->m_confirmBtn);
    ASSERT_TRUE(RunUntil([this] { return !ui()->activePopup(); }, 2));
    EXPECT_TRUE(main()->m_playerInfoDisplay->m_flagIcon->gameObject().activeSelf());
    EXPECT_FALSE(main()->m_inputBtn->IsInteractable()) << "the name is changed in the settings from now on";

    // Opened again, it shows the choice; leaving by its close button keeps a new one.
    ui()->OpenPopup(*flags);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(flags->m_federationInfoCanvasGr->alpha, 1);
    // Index 7 differs from the confirmed 2, so finding it after the close shows that the click
    // alone saves the choice.
    Press(*flags->m_btns[7]->m_pushButton);
    Press(*flags->m_closeButton);
    ASSERT_TRUE(RunUntil([this] { return !ui()->activePopup(); }, 2));
    EXPECT_EQ(Datas().selectedFederationIndex(), 7);
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
