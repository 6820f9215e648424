#pragma once
// The whole game headless as `ringer --cheats` builds it, for a player past the first start's gifts.
#include "debug/CheatMenu.h"
#include "features/FeaturesTestSupport.h"

namespace Zolvar::Test {

class CheatTest : public FeaturesTest {
protected:
    using CheatMenu = Debug::CheatMenu;

    CheatTest() {
        screens = [](Scene::MainSceneManager& scene, Scene::MainSceneUIManager& ui, eng::Transform& canvas) {
            Scene::MainScene::UI::BuildGameScreens(scene, ui, canvas);
            Debug::BuildCheatMenu(scene, ui, canvas);
        };
    }
    // A player with a name, a flag and today's gifts taken, so that the menu waits for him.
    SavedDatas Player() const {
        SavedDatas save;
        save.playerName = "ACE";
        save.selectedFederation = 2;
        save.lastDailyGiftDate = save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = now;
        return save;
    }
    CheatMenu* menu() const { return CheatMenu::Instance(); }
    // The menu's start, and the player's first bag in hand.
    void StartMatch() {
        ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
        Press(*main()->m_startBtn);
        ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->canInput; }, 8));
    }
    void OpenMenu() {
        Press(*menu()->m_showBtn);
        ASSERT_TRUE(menu()->isOpen());
    }
};

}  // namespace Zolvar::Test
