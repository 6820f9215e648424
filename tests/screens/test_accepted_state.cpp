// What the game has accepted can neither crash it nor lock it: saves with values today's content does
// not have, the back key while a video plays or a match runs, claims that reach the disk whole, and a
// player who owns everything the gifts can give.
#include <gtest/gtest.h>

#include <fstream>

#include "GameTestSupport.h"
#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "app/SaveEnvelope.h"
#include "app/SavedDatas.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "screens/DailyItemUnlockPopup.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/LosePopup.h"
#include "screens/WinPopup.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

class AcceptedStateTest : public Test::GameTest {
protected:
    SavedDatas OnDisk() const {
        return SavedDatas::FromFileBytes(eng::DataFolder::ReadFile(m_dir + "/product.sav").value_or(""), "product.sav");
    }
    // The calendar greets a player whose day has come; he takes it and the menu is his.
    void TakeTheCalendarsDay() {
        DailyRewardCalendar* calendar = main()->dailyRewardinterface;
        if (!calendar->windowShown()) return;
        Press(*calendar->m_claimBtn);
        ASSERT_TRUE(RunUntil([&] { return !calendar->windowShown(); }, 3));
    }
    void StartMatch() {
        TakeTheCalendarsDay();  // due once the first match is played
        ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6)) << "the menu has no level to offer";
        Press(*main()->m_startBtn);
        ASSERT_EQ(ui()->currentPanel(), game());
    }
    // The last popup of a match taken to the menu.
    void BackToTheMenu() {
        if (auto* win = popup<WinPopup>()) Press(*win->m_VIPCollectBtn);
        if (auto* lose = popup<LosePopup>()) Press(*lose->m_noThanksBtn, 12);
        ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 5));
    }
    const GameAssets& assets() const { return ApplicationManager::assets(); }
    static bool OwnedIn(const SavedDatas& saved, UnlockableContentType type, int32_t index) {
        const std::vector<int32_t>& owned = type == UnlockableContentType::BAG         ? saved.unlockedBags
                                            : type == UnlockableContentType::BOARD     ? saved.unlockedBoards
                                            : type == UnlockableContentType::CHARACTER ? saved.unlockedCharacters
                                                                                       : saved.unlockedFxs;
        return std::find(owned.begin(), owned.end(), index) != owned.end();
    }
};

struct BadSave {
    const char* name;
    const char* json;
};

class BadSaveTest : public AcceptedStateTest, public ::testing::WithParamInterface<BadSave> {};

// Each of these once threw out of a frame: the game aborted, or the menu was left with no level
// behind PLAY. The repaired save plays a match and comes back to a menu that offers the next one.
TEST_P(BadSaveTest, TheRepairedSavePlaysAMatchAndComesBackToAPlayableMenu) {
    WriteSave(GetParam().json);
    Launch(5);
    TakeTheCalendarsDay();
    StartMatch();
    PlayMatch(ThrowType::Perfect);
    ASSERT_NE(ui()->activePopup(), nullptr);
    BackToTheMenu();
    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound && Pressable(*main()->m_startBtn); }, 6));
    StartMatch();
    EXPECT_EQ(game()->m_levelText->text().rfind("LEVEL ", 0), 0u);
    EXPECT_EQ(game()->m_levelText->text().find('-'), std::string::npos) << game()->m_levelText->text();
}

// A game may be handed a copy of tables read for an earlier one (a fuzzer reads the shipped content
// once): the copy keeps the items alive once the tables it came from are gone, and the game plays on it.
TEST_F(AcceptedStateTest, TablesCopiedFromAnEarlierReadPlayAMatchOnceTheirOriginalIsGone) {
    ContentFile::SetFolder("");
    const GameConfig config = GameConfig::FromContent(ContentFile::Open("game_config.json"));
    auto read = std::make_unique<GameAssets>(LoadGameAssets(config));
    const GameAssets copy = *read;
    const std::string firstBag = read->unlockableBagScriptableArray.front()->name;
    read.reset();
    loadAssets = [&copy](const GameConfig&) { return copy; };
    Launch(5);
    StartMatch();
    PlayMatch(ThrowType::Perfect);
    BackToTheMenu();
    EXPECT_EQ(assets().unlockableBagScriptableArray.front()->name, firstBag);
    for (const FederationInfo& nation : assets().nationInfos) EXPECT_TRUE(nation.unlockableContent->icon()) << nation.name;
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadSaveTest,
    ::testing::Values(BadSave{"FlagPastTheTable", R"({"selectedFederation":777})"},
                      BadSave{"NegativeFlag", R"({"selectedFederation":-5})"},
                      BadSave{"NegativeLevel", R"({"levelProgression":-3})"},
                      BadSave{"LevelPastTheList", R"({"levelProgression":25})"},
                      BadSave{"NegativeReplayCount", R"({"levelProgression":20,"postGameLevelDoneCount":-7})"},
                      BadSave{"ItemsPastTheTables",
                              R"({"selectedBag":99,"selectedBoard":-1,"selectedCharacter":500,"selectedFx":13,)"
                              R"("unlockedBags":[0,77],"unlockedCharacters":[-4]})"},
                      BadSave{"OpponentsPastTheTables",
                              R"({"lastRndOpponentFederationIndex":40,"lastRndOpponentNationIndex":-9,)"
                              R"("federationDefeated":[99],"weeklyVIPGiftProgression":-2})"},
                      BadSave{"LevelCountAtItsLargest", R"({"totalLevelDoneCount":2147483647,"levelProgression":20})"},
                      BadSave{"RankOfZero", R"({"playRank":0})"}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return std::string(info.param.name); });

TEST_F(AcceptedStateTest, TheVipItemsAreGivenAtStartAndSaved) {
    Launch(2);
    for (const UnlockableContentScriptable* item : assets().vipUnlockableContentScriptableArray)
        EXPECT_TRUE(GameManager::Instance()->IsContentUnlocked(item)) << item->name;
    RunSeconds(2);
    const SavedDatas saved = OnDisk();
    for (const UnlockableContentScriptable* item : assets().vipUnlockableContentScriptableArray)
        EXPECT_TRUE(OwnedIn(saved, item->contentType, GameManager::Instance()->GetContentIndex(item))) << item->name;
}

// With everything owned there is nothing to draw: the gift button stays away, and a draw says so.
TEST_F(AcceptedStateTest, WithEveryItemOwnedTheGiftButtonStaysHidden) {
    Launch(3);
    TakeTheCalendarsDay();
    GameManager::Instance()->UnlockAllContent();
    EXPECT_EQ(GameManager::Instance()->SelectRandomUnlockableContent().first, nullptr);
    ASSERT_TRUE(ApplicationManager::datas().hasDailyGiftAvailable());
    StartMatch();
    PlayMatch(ThrowType::Perfect);
    BackToTheMenu();
    EXPECT_FALSE(main()->m_giftBtn->gameObject().activeSelf());
    main()->OnClickGift();  // and were it pressed: nothing opens
    EXPECT_EQ(ui()->activePopup(), nullptr);
}

// Back while the retry's video plays is ignored; a reward that arrives after its popup was closed
// anyway grants nothing: no retry of a level that is no longer played.
TEST_F(AcceptedStateTest, TheVideoOwnsTheBackKeyAndALateRewardIsDropped) {
    Launch(4);
    TakeTheCalendarsDay();
    for (DifficultyDatas& d : ApplicationManager::config().game.DifficultyDatasArray) d.throwChance = {0, 0, 0, 100};
    ApplicationManager::datas().setTotalLevelDoneCount(5);  // past the matches the opponent lets him win
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "back during the video" : "popup closed during the video");
        StartMatch();
        PlayMatch(ThrowType::Bad);
        auto* lose = popup<LosePopup>();
        ASSERT_NE(lose, nullptr);
        const int32_t progression = ApplicationManager::datas().levelProgression();
        Press(*lose->m_RV_RetryBtn);
        ASSERT_TRUE(RunUntil([] { return PublisherServices::Get().rewardedVideoShowing(); }, 1));
        if (round == 0) {
            eng::Input::InjectKeyDown(eng::Key::Escape);
            engine.RunFrame();
            eng::Input::InjectKeyUp(eng::Key::Escape);
            EXPECT_EQ(ui()->activePopup(), lose);
            ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == game() && Idle(); }, 10));
            EXPECT_TRUE(game()->gameObject().activeSelf());  // the retry plays the level again
            PlayMatch(ThrowType::Bad);
            BackToTheMenu();
        } else {
            ui()->CloseActivePopup(true);
            ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 5));
            ASSERT_TRUE(RunUntil([] { return !PublisherServices::Get().rewardedVideoShowing(); }, 8));
            RunSeconds(2);
            EXPECT_EQ(ui()->currentPanel(), main());
            EXPECT_EQ(ApplicationManager::datas().levelProgression(), progression);
        }
    }
    int starts = 0, ends = 0;
    for (const nlohmann::json& e : Analytics()) {
        if (e["kind"] != "progression") continue;
        (e["status"] == "start" ? starts : ends) += 1;
    }
    EXPECT_EQ(starts, 3);  // the retried match too
    EXPECT_EQ(ends, starts);  // every match booked was started
}

// Back during a match leaves the match where it is, with no menu over it.
TEST_F(AcceptedStateTest, BackDuringAMatchKeepsTheMatch) {
    Launch(6);
    TakeTheCalendarsDay();
    StartMatch();
    RunSeconds(2);
    eng::Input::InjectKeyDown(eng::Key::Escape);
    engine.RunFrame();
    eng::Input::InjectKeyUp(eng::Key::Escape);
    RunSeconds(0.5f);
    EXPECT_EQ(ui()->currentPanel(), game());
    EXPECT_FALSE(main()->gameObject().activeSelf());
    PlayMatch(ThrowType::Perfect);
    EXPECT_NE(popup<WinPopup>(), nullptr);
}

// A claim is on disk the moment it is made: the gift taken together with the item it gave, and the
// calendar's item before its day is marked.
TEST_F(AcceptedStateTest, ClaimsReachTheDiskAtOnceAndWhole) {
    PlayedBefore();
    Launch(8);
    DailyRewardCalendar* calendar = main()->dailyRewardinterface;
    ASSERT_TRUE(calendar->windowShown());
    const UnlockableContentScriptable* character = calendar->RewardOfDay(1).item;
    ASSERT_NE(character, nullptr);
    int daysWhenPaid = -1;
    auto paid = calendar->onClaimPrize.Add([&](int) { daysWhenPaid = eng::PlayerPrefs::GetInt(DailyRewardCalendar::kDaysClaimedKey, 0); });
    Press(*calendar->m_claimBtn);
    EXPECT_EQ(daysWhenPaid, 0);  // paid before the day was marked
    EXPECT_TRUE(OwnedIn(OnDisk(), UnlockableContentType::CHARACTER, GameManager::Instance()->GetContentIndex(character)));
    ASSERT_TRUE(RunUntil([&] { return !calendar->windowShown(); }, 3));

    ASSERT_TRUE(RunUntil([this] { return Pressable(*main()->m_giftBtn); }, 2));
    Press(*main()->m_giftBtn);
    auto* gift = popup<DailyItemUnlockPopup>();
    ASSERT_NE(gift, nullptr);
    const UnlockableContentType type = gift->m_unlockItemType;
    const int32_t index = gift->m_unlockableContentId;
    Press(*gift->m_claimVIPBtn);
    const SavedDatas saved = OnDisk();
    EXPECT_EQ(saved.lastDailyGiftDate, ApplicationManager::utcTime());
    EXPECT_TRUE(OwnedIn(saved, type, index));
}

// The calendar's sixth day names a VIP item, owned from the start: it pays its coins instead.
TEST_F(AcceptedStateTest, ACalendarDayWhoseItemIsOwnedPaysCoins) {
    eng::PlayerPrefs::SetInt(DailyRewardCalendar::kDaysClaimedKey, 5);
    eng::PlayerPrefs::SetInt(DailyRewardCalendar::kLastClaimDayKey, 0);
    eng::PlayerPrefs::Save();
    PlayedBefore();
    Launch(9);
    DailyRewardCalendar* calendar = main()->dailyRewardinterface;
    ASSERT_TRUE(calendar->windowShown());
    EXPECT_EQ(calendar->CurrentDay(), 6);
    EXPECT_TRUE(GameManager::Instance()->IsContentUnlocked(calendar->unlockableVip));
    EXPECT_EQ(calendar->RewardOfDay(6).item, nullptr);
    EXPECT_EQ(calendar->m_tiles[5].amount->text(), std::to_string(calendar->rewardAmounts[5]) + " COINS");
    const uint64_t coins = ApplicationManager::datas().softCurrency();
    Press(*calendar->m_claimBtn);
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), coins + calendar->rewardAmounts[5]);
    EXPECT_GT(calendar->rewardAmounts[5], 0u);
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
