#pragma once
// The whole game with the menu's features, headless, on a UTC clock the test moves, starting from a
// save the test writes (or none: a new player).
#include <fstream>
#include <string>

#include "app/SavedDatas.h"
#include "engine/platform/DataFolder.h"
#include "features/GameScreens.h"
#include "features/StatsPanel.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/GameTestSupport.h"

namespace Zolvar::Test {

class FeaturesTest : public GameTest {
protected:
    using StatsPanel = Scene::MainScene::UI::StatsPanel;

    void TearDown() override {
        GameTest::TearDown();
        ApplicationManager::SetUtcClock(nullptr);
    }

    // The game opens at now on this save, the daily calendar put away.
    void Open(const SavedDatas* save = nullptr) {
        if (save) std::ofstream(m_dir + "/product.sav", std::ios::binary) << save->ToFileBytes();
        Launch(5, screens, remoteValues);
        ApplicationManager::SetUtcClock([this] { return now; });
        if (auto* calendar = main()->dailyRewardinterface; calendar->windowShown()) Press(*calendar->m_closeBtn);
        ASSERT_TRUE(RunUntil([this] { return Idle(); }, 3));
    }
    StatsPanel* stats() const { return ui()->GetPanel<StatsPanel>(); }
    // To the stats and back: the menu is shown again and offers what is due.
    void VisitStats() {
        Press(*main()->m_statsBtn);
        ASSERT_EQ(ui()->currentPanel(), stats());
        Press(*stats()->m_backButton);
        ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 3));
    }
    SavedDatas OnDisk() const {
        return SavedDatas::FromFileBytes(eng::DataFolder::ReadFile(m_dir + "/product.sav").value_or(""), "product.sav");
    }

    Scene::MainSceneScreens screens = Scene::MainScene::UI::BuildGameScreens;  // what the main scene is built with
    std::vector<std::pair<std::string, std::string>> remoteValues;  // as --remote KEY=VALUE
    uint32_t now = 1710072000;  // 2024-03-10 12:00:00 UTC, as the game starts
};

}  // namespace Zolvar::Test
