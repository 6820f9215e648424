// The tournament drawn offscreen by the real renderer on a phone's screen, where the player looks: both
// unlock popups, the national map while its roulette runs, the world map zoomed on the drawn nation,
// the flag choice and a match in the stadium. With RINGER_SCREENSHOT_DIR set, the frames are kept
// there as PNGs.
#include <gtest/gtest.h>

#include "FeaturesTestSupport.h"
#include "engine/ui/Image.h"
#include "features/FederationTerritory.h"
#include "features/SelectFlagPopup.h"
#include "features/TerritorySelector.h"
#include "features/TournamentPanel.h"
#include "features/UnlockTournamentPopup.h"
#include "screens/RenderTestSupport.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

namespace W = Zolvar::UI;
using Test::Diff;

class TournamentRender : public Test::RenderTest<Test::FeaturesTest> {
protected:
    SavedDatas Player(uint64_t rank) const {
        SavedDatas save;
        save.playRank = rank;
        save.selectedFederation = 2;
        save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = now;
        return save;
    }
    TournamentPanel* panel() const { return ui()->GetPanel<TournamentPanel>(); }
    // A button's face beside its label, on one side or the other of the shine that sweeps it.
    static float Face(const eng::Texture& frame, const eng::Component& button, eng::Color color) {
        return std::min(Diff(At(frame, button, {-200, 40}), color), Diff(At(frame, button, {200, 40}), color));
    }
};

TEST_F(TournamentRender, TheNationalOpeningItsRouletteAndAMatchInTheStadium) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    const SavedDatas save = Player(5);  // the rank reached: the national tournament opens
    Open(&save);
    ASSERT_TRUE(RunUntil([this] { return popup<UnlockTournamentPopup>() != nullptr; }, 4));
    auto* unlock = popup<UnlockTournamentPopup>();
    RunSeconds(0.6f);
    eng::Texture frame = Shot("tournament_unlock_national");
    EXPECT_LT(Face(frame, *unlock->m_okBtn, W::Palette::kGreen), 0.12f) << "the OK button";
    EXPECT_LT(Diff(At(frame, *unlock->m_contentGOs[0]->transform().Find("Ribbon"), {-380, 0}), W::Palette::kPurple), 0.1f)
        << "the national announcement's ribbon";

    Press(*unlock->m_okBtn);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == panel() && !ui()->activePopup(); }, 3));
    RunSeconds(1.3f);  // mid-roulette
    frame = Shot("tournament_national_roulette");
    EXPECT_LE(renderer->stats().drawCalls, 60) << "the national map batches";
    EXPECT_EQ(ApplicationManager::datas().lastRndOpponentFederationIndex(), -1);
    // Just under most territories' flags their own colour (the small ones end there), but where the
    // roulette's glow passes.
    size_t inColour = 0;
    const auto& territories = panel()->m_territories;
    for (size_t i = 0; i < territories.size(); ++i) {
        const eng::Component& flag = *territories[i]->m_flagGO->GetComponent<eng::Image>();
        inColour += Diff(At(frame, flag, {0, -40}), ApplicationManager::assets().federationInfos[i].color) < 0.1f;
    }
    EXPECT_GE(inColour + 4, territories.size());
    EXPECT_LT(inColour, territories.size()) << "the roulette's glow on one of them";

    ASSERT_TRUE(RunUntil([this] { return Pressable(*panel()->m_playBtn); }, 3));
    RunSeconds(1.2f);
    Press(*panel()->m_playBtn);
    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
    Press(*main()->m_startBtn);
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->canInput; }, 8));
    Swipe(OpponentThrow::DrawSwipe(ThrowType::Perfect, false));
    RunSeconds(1.5f);
    Shot("tournament_match_stadium");
}

TEST_F(TournamentRender, TheWorldOpeningTheZoomedWorldMapAndTheFlagChoice) {
    if (!OpenScreen({540, 1170, "540x1170"})) GTEST_SKIP() << "no OpenGL context offscreen, or no font";
    SavedDatas save = Player(14);
    save.tournamentIsUnlocked = true;
    save.tournamentUSACooldownRemainingTime = now + 3600;
    Open(&save);
    ASSERT_TRUE(RunUntil([this] { return popup<UnlockTournamentPopup>() != nullptr; }, 3));
    auto* unlock = popup<UnlockTournamentPopup>();
    RunSeconds(0.6f);
    eng::Texture frame = Shot("tournament_unlock_world");
    EXPECT_LT(Diff(At(frame, *unlock->m_contentGOs[1]->transform().Find("Ribbon"), {-380, 0}), W::Palette::kOrange), 0.1f)
        << "the world announcement's ribbon";

    Press(*unlock->m_okBtn);
    ASSERT_TRUE(RunUntil([this] { return panel()->m_isInternational && panel()->CanClick(); }, 6));
    RunSeconds(2.5f);  // zoomed on the drawn nation, its box and prize in place
    frame = Shot("tournament_world_zoomed");
    EXPECT_LT(Diff(At(frame, *panel()->m_opponentFedRect->transform().Find("Back"), {-220, 0}), W::Palette::kWhite), 0.1f)
        << "the opponent's box";
    EXPECT_LT(Face(frame, *panel()->m_playBtn, W::Palette::kGreen), 0.12f) << "Play";

    // The flag choice, a territory picked.
    Press(*panel()->m_homeBtn);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 3));
    auto* flags = ui()->OpenPopup<SelectFlagPopup>();
    RunSeconds(0.4f);
    Press(*flags->m_btns[9]->m_pushButton);
    RunSeconds(0.6f);
    frame = Shot("tournament_flag_choice");
    // The busiest screen: a map of territories, each with its flag, over the menu and its 3D scene.
    EXPECT_LE(renderer->stats().drawCalls, 60) << "the flag choice's territories and flags batch";
    EXPECT_LT(Face(frame, *flags->m_confirmBtn, W::Palette::kGreen), 0.12f) << "the OK button";
    EXPECT_LT(Diff(At(frame, *flags->m_federationImg, {-100, 60}), ApplicationManager::assets().federationInfos[9].flag.colors[0]),
              0.2f)
        << "the chosen flag";
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
