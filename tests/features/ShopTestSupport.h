#pragma once
// The whole game with its shops, headless: a player who has put the daily calendar away, walks into
// the shop from the menu and presses what he sees.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SavedDatas.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "features/GameScreens.h"
#include "features/ShopPanel.h"
#include "features/ShopScreens.h"
#include "features/ShopV2Panel.h"
#include "features/SkinBtn.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/GameTestSupport.h"
#include "ui_framework/AClosablePopup.h"

namespace Zolvar::Test {

class ShopTest : public GameTest {
protected:
    using ShopV2Panel = Scene::MainScene::UI::ShopV2Panel;
    using SkinBtn = Scene::MainScene::UI::SkinBtn;
    using ShopPanel = Scene::MainScene::UI::ShopPanel;
    using AShopPanel = Scene::MainScene::UI::AShopPanel;

    void TearDown() override {
        GameTest::TearDown();
        if (!contentDir.empty()) std::filesystem::remove_all(contentDir);
    }

    // The game opens on the menu, the calendar and the week's VIP gift put away for later; with
    // classic, the menu opens the classic shop (as --classic-shop does).
    void Open(bool classic = false) {
        if (classic)
            Launch(5, [](Scene::MainSceneManager& scene, Scene::MainSceneUIManager& ui, eng::Transform& canvas) {
                Scene::MainScene::UI::BuildGameScreens(scene, ui, canvas);
                Scene::MainScene::UI::UseClassicShop(scene);
            });
        else
            Launch(5, Scene::MainScene::UI::BuildGameScreens);
        if (auto* calendar = main()->dailyRewardinterface; calendar->windowShown()) Press(*calendar->m_closeBtn);
        ASSERT_TRUE(RunUntil([this] { return Idle(); }, 3));
        PutPopupsAway();
    }
    // The gifts the menu offers, closed unclaimed (they come back on the next return to the menu).
    void PutPopupsAway() {
        for (int guard = 0; guard < 3 && ui()->activePopup(); ++guard) {
            auto* closable = dynamic_cast<UI::AClosablePopup*>(ui()->activePopup());
            ASSERT_NE(closable, nullptr);
            Press(*closable->m_closeButton);
            RunSeconds(1);
        }
        ASSERT_EQ(ui()->activePopup(), nullptr);
    }
    // A copy of the game's content in which edit changes one item table (its "items" array).
    void EditContent(const std::string& table, const std::function<void(nlohmann::json& items)>& edit,
                     const std::function<void(nlohmann::json& gifts)>& editGifts = {}) {
        contentDir = m_dir + "-content";
        std::filesystem::copy(RINGER_CONTENT_DIR, contentDir, std::filesystem::copy_options::recursive);
        auto rewrite = [&](const std::string& file, auto&& change) {
            const std::string path = contentDir + "/items/" + file;
            nlohmann::json doc = nlohmann::json::parse(eng::DataFolder::ReadFile(path).value());
            change(doc);
            std::ofstream(path) << doc.dump(1);
        };
        rewrite(table + ".json", [&](nlohmann::json& doc) { edit(doc["items"]); });
        if (editGifts) rewrite("gifts.json", editGifts);
    }

    ShopV2Panel* shop() const { return ui()->GetPanel<ShopV2Panel>(); }
    ShopPanel* classic() const { return ui()->GetPanel<ShopPanel>(); }
    AShopPanel* shown() const { return dynamic_cast<AShopPanel*>(ui()->currentPanel()); }
    // From the menu into the shop, once its cards have slid in and its buttons are made.
    void EnterShop() {
        Press(*main()->m_shopBtn);
        ASSERT_NE(shown(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return shown()->CanClick() && Pressable(*shown()->tabBtns()[0]); }, 2));
        RunSeconds(0.8f);
    }
    void ShowTab(int tab) {
        Press(*shown()->tabBtns()[static_cast<size_t>(tab)]);
        ASSERT_TRUE(RunUntil([this] { return shown()->CanClick(); }, 1));
    }

    // The names of the buttons on the page shown, as the player sees them.
    std::vector<std::string> ButtonNames() const {
        std::vector<std::string> names;
        for (SkinBtn* b : shown()->skinBtns())
            if (b->gameObject().activeInHierarchy()) names.push_back(b->name());
        return names;
    }
    SkinBtn* Button(const std::string& name) const {
        for (SkinBtn* b : shown()->skinBtns())
            if (b->name() == name) return b;
        return nullptr;
    }
    SkinBtn* ButtonOf(const UnlockableContentScriptable* item) const {
        for (SkinBtn* b : shown()->skinBtns())
            if (b->CompareItem(item)) return b;
        return nullptr;
    }
    static bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
    bool RandomShown() const { return Shown(&shown()->m_randomBuyBtn->gameObject()); }
    bool FreeMoneyShown() const { return Shown(&shown()->m_freeMoneyRVBtn->gameObject()); }
    std::string RandomLabel() const { return shown()->m_randomBuyBtn->m_texts.at(0)->text(); }

    SavedDatas OnDisk() const {
        return SavedDatas::FromFileBytes(eng::DataFolder::ReadFile(m_dir + "/product.sav").value_or(""), "product.sav");
    }
    static GameDatas& Datas() { return ApplicationManager::datas(); }
    static const UnlockableContentArray& Table(UnlockableContentType type) {
        return GameManager::Instance()->GetUnlockableContentArray(type);
    }
    static int32_t IndexOf(UnlockableContentType type, const std::string& name) {
        const UnlockableContentArray& table = Table(type);
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i]->name == name) return static_cast<int32_t>(i);
        return -1;
    }
    static int CountOf(UnlockableContentType type, ClaimType claim) {
        const UnlockableContentArray& table = Table(type);
        return static_cast<int>(std::count_if(table.begin(), table.end(), [claim](auto* item) { return item->claimType == claim; }));
    }
    // Owns every item of the type with this claim (or all but the one named).
    static void OwnAll(UnlockableContentType type, ClaimType claim, const std::string& except = "") {
        std::vector<int32_t>& owned = GameManager::Instance()->GetUnlockableContentSaveArray(type);
        const UnlockableContentArray& table = Table(type);
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i]->claimType == claim && table[i]->name != except &&
                std::find(owned.begin(), owned.end(), static_cast<int32_t>(i)) == owned.end())
                owned.push_back(static_cast<int32_t>(i));
    }
};

}  // namespace Zolvar::Test
