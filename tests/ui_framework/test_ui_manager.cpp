// The UI manager's bookkeeping of panels, popups and top canvases, driven the way screens drive it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui_framework/AConfirmPopup.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/OptionsTopCanvas.h"
#include "ui_framework/ProcessingPopup.h"

namespace Zolvar::UI {
namespace {

// The manager finds screens and records its history by class, so the tests need a distinct type
// for each screen, even where it adds no behaviour.
struct MenuPanel : AUIPanel {
    ENG_COMPONENT(MenuPanel)
};
struct ShopPanel : AUIPanel {
    ENG_COMPONENT(ShopPanel)
};
// A panel that may keep the player in (a match in progress).
struct GamePanel : AUIPanel {
    ENG_COMPONENT(GamePanel)
    bool letsBack = true;
    // Answering false keeps the panel open on Back(false); Back(true) leaves it regardless.
    bool OnBackAction() override { return letsBack; }
};
// Not added to the fixture's scene, so that asking for it by class raises a UIError. The other
// Missing types serve the same purpose.
struct MissingPanel : AUIPanel {
    ENG_COMPONENT(MissingPanel)
};

// The base popup: not closable.
struct RewardPopup : AUIPopup {
    ENG_COMPONENT(RewardPopup)
    int closes = 0;
    // Counts real closings, so a test can tell that a refused close did not run this hook and a
    // forced one ran it once.
    void OnClose() override { ++closes; }
};
struct SettingsPopup : AClosablePopup {
    ENG_COMPONENT(SettingsPopup)
};
struct LeavePopup : AConfirmPopup {
    ENG_COMPONENT(LeavePopup)
};
struct MissingPopup : AUIPopup {
    ENG_COMPONENT(MissingPopup)
};

struct CurrencyBar : AUITopCanvas {
    ENG_COMPONENT(CurrencyBar)
};
struct MissingTopCanvas : AUITopCanvas {
    ENG_COMPONENT(MissingTopCanvas)
};

template <class T>
T* AddScreen(eng::Transform& parent, const char* name) {
    // The RectTransform is created with the object, before the screen component is added. The
    // object tree owns the result; the fixture keeps plain pointers.
    return eng::GameObject::CreateWith<eng::RectTransform>(name, &parent)->AddComponent<T>();
}

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        // The line arrives as a view, so it is copied into the log, where LogCount looks for
        // whole-line matches.
        m_sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { log.emplace_back(line); });
        engine.AddSystem<eng::InputSystem>();
        engine.Instantiate([this](eng::Transform*) {
            eng::GameObject* root = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
            // The manager is added before its screens exist. Its lists are filled further down,
            // still inside the lambda, so they are complete when Instantiate returns.
            ui = root->AddComponent<Scene::MainSceneUIManager>();
            eng::Transform& t = root->transform();
            menu = AddScreen<MenuPanel>(t, "Menu");
            shop = AddScreen<ShopPanel>(t, "Shop");
            game = AddScreen<GamePanel>(t, "Game");
            reward = AddScreen<RewardPopup>(t, "Reward");
            settings = AddScreen<SettingsPopup>(t, "Settings");
            leave = AddScreen<LeavePopup>(t, "Leave");
            bar = AddScreen<CurrencyBar>(t, "Bar");
            options = AddScreen<OptionsTopCanvas>(t, "Options");
            processing = AddScreen<ProcessingPopup>(t, "Processing");
            // The waiting overlay is in none of the three lists and is handed over through its own
            // field, so the fixture turns it off itself.
            processing->gameObject().SetActive(false);
            ui->m_panels = {menu, shop, game};
            ui->m_popups = {reward, settings, leave};
            ui->m_topCanvases = {bar, options};
            ui->m_processingPopup = processing;
            // The same popup is also in m_popups: the list lets it be found by class, this field
            // makes it the one Back opens on the root panel.
            ui->m_leaveGamePopup = leave;
            return root;
        });
    }
    // The sink writes into this fixture. Members are destroyed in reverse order, so log goes
    // before engine, and a line logged while the engine shuts down would reach a dead vector if
    // the sink were still registered.
    void TearDown() override { eng::Log::RemoveSink(m_sink); }

    static bool Shown(const eng::Component* c) { return c->gameObject().activeSelf(); }
    size_t LogCount(const std::string& line) const { return static_cast<size_t>(std::count(log.begin(), log.end(), line)); }

    eng::Engine engine;
    Scene::MainSceneUIManager* ui = nullptr;
    MenuPanel* menu = nullptr;
    ShopPanel* shop = nullptr;
    GamePanel* game = nullptr;
    RewardPopup* reward = nullptr;
    SettingsPopup* settings = nullptr;
    LeavePopup* leave = nullptr;
    CurrencyBar* bar = nullptr;
    OptionsTopCanvas* options = nullptr;
    ProcessingPopup* processing = nullptr;
    std::vector<std::string> log;
    int m_sink = 0;
};

TEST_F(UIManagerTest, SetUpHidesPanelsAndPopupsAndKeepsTopCanvases) {
    // Nothing has been opened yet, so hiding these six is the manager's own set-up work. Panels,
    // popups and top canvases alike get a pointer back to it.
    for (eng::Component* c : std::vector<eng::Component*>{menu, shop, game, reward, settings, leave})
        EXPECT_FALSE(Shown(c)) << c->name();
    EXPECT_TRUE(Shown(bar));
    EXPECT_EQ(menu->UIManager.get(), ui);
    EXPECT_EQ(reward->UIManager.get(), ui);
    EXPECT_EQ(bar->UIManager.get(), ui);
    EXPECT_EQ(ui->GetPanel<ShopPanel>(), shop);
    EXPECT_EQ(ui->GetPopup<SettingsPopup>(), settings);
}

TEST_F(UIManagerTest, PanelsKeepAHistoryThatBackWalksDown) {
    EXPECT_EQ(ui->OpenPanel<MenuPanel>(), menu);
    EXPECT_EQ(ui->rootPanel(), menu);
    ui->OpenPanel<ShopPanel>();
    ui->OpenPanel(*game);
    EXPECT_FALSE(Shown(menu));
    EXPECT_FALSE(Shown(shop));
    // The history holds the panels left behind, oldest first, without the current one. After Menu,
    // Shop and Game it is {Menu, Shop}; returning to Shop leaves {Menu}, and the next step back
    // empties it.
    EXPECT_EQ(ui->previousPanels(), (std::vector<UIType>{typeid(MenuPanel), typeid(ShopPanel)}));

    ui->ReOpenPreviousPanel();
    EXPECT_EQ(ui->currentPanel(), shop);
    EXPECT_TRUE(Shown(shop));
    EXPECT_FALSE(Shown(game));

    ui->Back(false);
    EXPECT_EQ(ui->currentPanel(), menu);
    EXPECT_TRUE(ui->previousPanels().empty());
    EXPECT_EQ(ui->activePopup(), nullptr);

    // Back on the root panel asks whether to leave the game.
    ui->Back(false);
    // With the history empty, Back opens the popup over the panel instead of closing it, so Menu
    // stays visible.
    EXPECT_EQ(ui->activePopup(), leave);
    EXPECT_TRUE(Shown(menu));
}

TEST_F(UIManagerTest, SetCurrentPanelAsRootMakesBackLeaveTheGame) {
    ui->OpenPanel<MenuPanel>();
    ui->OpenPanel<GamePanel>();
    // Making Game the root drops Menu from the history. Without that the Back below would return
    // to Menu instead of asking to leave.
    ui->SetCurrentPanelAsRoot();
    EXPECT_EQ(ui->rootPanel(), game);
    EXPECT_TRUE(ui->previousPanels().empty());
    ui->Back(false);
    EXPECT_EQ(ui->currentPanel(), game);
    EXPECT_EQ(ui->activePopup(), leave);
}

TEST_F(UIManagerTest, APanelThatRefusesBackStaysUnlessForced) {
    ui->OpenPanel<MenuPanel>();
    ui->OpenPanel<GamePanel>();
    game->letsBack = false;
    ui->Back(false);
    EXPECT_EQ(ui->currentPanel(), game);
    ui->Back(true);
    EXPECT_EQ(ui->currentPanel(), menu);
}

TEST_F(UIManagerTest, ClosingTheRootPanelByHandIsRefused) {
    ui->OpenPanel<MenuPanel>();
    ui->ClosePanel<MenuPanel>();
    EXPECT_TRUE(Shown(menu));
    // The refusal is a log line, not an exception, and the panel stays open.
    EXPECT_EQ(LogCount("MainSceneUIManager - You attempting to close manually the root panel"), 1u);

    // Any other panel closes and leaves the history, the current panel staying what it was.
    ui->OpenPanel<ShopPanel>();
    // This shows Game without making it current: Shop is still the current panel at the end.
    ui->OpenPanelAllTime(typeid(GamePanel));
    EXPECT_TRUE(Shown(game));
    ui->ClosePanel<GamePanel>();
    EXPECT_FALSE(Shown(game));
    // The same call that was refused above is accepted now, because Shop is the current panel and
    // Menu merely sits in the history. Closing it takes the history from {Menu} to empty.
    ui->ClosePanel<MenuPanel>();
    EXPECT_TRUE(ui->previousPanels().empty());
    EXPECT_EQ(ui->currentPanel(), shop);
}

// A popup opened over another covers it: the one under stays as it was and is on top again, for
// touches and Back, once the one over it has closed, however that happens.
TEST_F(UIManagerTest, APopupOpenedOverAnotherCoversItUntilItCloses) {
    ui->OpenPanel<MenuPanel>();
    ui->OpenPopup<SettingsPopup>();
    EXPECT_EQ(ui->OpenPopup(*reward), reward);
    EXPECT_TRUE(Shown(settings));
    EXPECT_EQ(ui->activePopup(), reward);
    // SetUp creates Reward before Settings, so it starts with the lower sibling index. Opening it
    // has to move it behind its siblings in the list, since later siblings are drawn on top.
    EXPECT_GT(reward->transform().GetSiblingIndex(), settings->transform().GetSiblingIndex()) << "drawn over it";
    // Back stops at the top popup even though that one refuses and the Settings popup beneath it
    // could close.
    ui->Back(false);
    EXPECT_EQ(ui->activePopup(), reward) << "the popup on top is not closable";
    ui->CloseActivePopup(true);
    EXPECT_EQ(reward->closes, 1);
    EXPECT_EQ(ui->activePopup(), settings);
    ui->Back(false);
    EXPECT_EQ(ui->activePopup(), nullptr);
    EXPECT_FALSE(Shown(settings));
    EXPECT_EQ(ui->currentPanel(), menu);

    // Turning a popup's object on or off is the same as opening or closing it, covered or not.
    settings->gameObject().SetActive(true);
    leave->gameObject().SetActive(true);
    EXPECT_EQ(ui->activePopup(), leave);
    // Settings is covered by Leave when it goes, so it must be taken out from under the top. If it
    // were kept, it would wrongly become active again once Leave closes.
    settings->gameObject().SetActive(false);
    EXPECT_EQ(ui->activePopup(), leave);
    leave->gameObject().SetActive(false);
    EXPECT_EQ(ui->activePopup(), nullptr) << "the covered one went first";

    // Three deep, closed by class from the middle.
    ui->OpenPopup<SettingsPopup>();
    ui->OpenPopup<RewardPopup>();
    ui->OpenPopup<LeavePopup>();
    // The open popups are Settings, Reward, Leave from the bottom up. Removing Reward leaves
    // Settings and Leave, so the top does not change, and closing Leave uncovers Settings.
    ui->ClosePopup<RewardPopup>();
    EXPECT_EQ(ui->activePopup(), leave);
    ui->ClosePopup<LeavePopup>();
    EXPECT_EQ(ui->activePopup(), settings);
    ui->ClosePopup<SettingsPopup>();
    EXPECT_EQ(ui->activePopup(), nullptr);
    EXPECT_TRUE(Shown(menu));
}

TEST_F(UIManagerTest, APopupThatIsNotClosableOnlyGoesWhenForced) {
    ui->OpenPanel<MenuPanel>();
    ui->OpenPopup<RewardPopup>();
    ui->CloseActivePopup(false);
    ui->Back(false);
    EXPECT_EQ(ui->activePopup(), reward);
    EXPECT_TRUE(Shown(reward));
    EXPECT_EQ(ui->currentPanel(), menu);
    ui->CloseActivePopup(true);
    EXPECT_EQ(ui->activePopup(), nullptr);
    EXPECT_FALSE(Shown(reward));
    // Two unforced attempts came first, one direct and one through Back. A count of 1 shows that
    // neither ran OnClose.
    EXPECT_EQ(reward->closes, 1);
}

TEST_F(UIManagerTest, BackClosesTheWaitingOverlayThenThePopupThenActsOnThePanel) {
    ui->OpenPanel<MenuPanel>();
    ui->OpenPanel<ShopPanel>();
    ui->OpenPopup<SettingsPopup>();
    ui->OpenProcessingPopup("Loading ad");
    EXPECT_TRUE(Shown(processing));

    // One layer goes per call: the overlay first, with Settings untouched, then Settings with Shop
    // untouched, and then Shop gives way to Menu.
    ui->Back(false);
    EXPECT_FALSE(Shown(processing));
    EXPECT_EQ(ui->activePopup(), settings);
    EXPECT_EQ(LogCount("processingPopup must close !!!"), 1u);
    EXPECT_EQ(LogCount("processingPopup closed !!!"), 1u);

    ui->Back(false);
    EXPECT_EQ(ui->activePopup(), nullptr);
    EXPECT_EQ(ui->currentPanel(), shop);

    ui->Back(false);
    EXPECT_EQ(ui->currentPanel(), menu);
}

TEST_F(UIManagerTest, TheBackKeyGoesBack) {
    ui->OpenPanel<MenuPanel>();
    ui->OpenPopup<SettingsPopup>();
    engine.RunFrame();
    eng::Input::InjectKeyDown(eng::Key::Escape);
    // The key is picked up while a frame runs; the test does not call Back itself.
    engine.RunFrame();
    EXPECT_EQ(ui->activePopup(), nullptr);
}

TEST_F(UIManagerTest, ScreensTheSceneDoesNotRegisterAreErrors) {
    struct Case {
        std::function<void()> ask;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] { ui->OpenPanel<MissingPanel>(); }, "MainSceneUIManager - Do not have panel [MissingPanel]."},
        {[&] { ui->ClosePanel<MissingPanel>(); }, "MainSceneUIManager - Do not have panel [MissingPanel]."},
        {[&] { ui->OpenPopup<MissingPopup>(); }, "MainSceneUIManager - Do not have popup [MissingPopup]."},
        {[&] { ui->ClosePopup<MissingPopup>(); }, "MainSceneUIManager - Do not have popup [MissingPopup]."},
        {[&] { ui->ShowTopCanvas<MissingTopCanvas>(); }, "MainSceneUIManager - Do not have topCanvas [MissingTopCanvas]."},
        {[&] { ui->HideTopCanvas<MissingTopCanvas>(); }, "MainSceneUIManager - Do not have topCanvas [MissingTopCanvas]."},
    };
    // A call that returns normally reaches ADD_FAILURE, which is not fatal, so the remaining cases
    // still run. The message is a std::string, so the comparison is by content.
    for (const Case& c : cases) {
        try {
            c.ask();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const UIError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(UIManagerTest, ConfirmPopupCallbacks) {
    ui->OpenPanel<MenuPanel>();
    std::vector<std::string> calls;
    // The callbacks are set after the popup opens, and again for each new round, because
    // deactivating the popup forgets the confirm and decline ones.
    auto arm = [&] {
        ui->OpenPopup<LeavePopup>();
        leave->onConfirm = [&] { calls.push_back("confirm"); };
        leave->onDecline = [&] { calls.push_back("decline"); };
        leave->onClosed = [&] { calls.push_back("closed"); };
    };

    arm();
    leave->OnAcceptButtonPressed();
    EXPECT_TRUE(Shown(leave));  // the callback decides what happens next
    // Decline, unlike accept, closes the popup: it calls onDecline first and onClosed after it.
    leave->OnDeclineButtonPressed();
    EXPECT_FALSE(Shown(leave));
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "decline", "closed"}));

    // Closing takes the decline path; deactivating forgets both callbacks.
    calls.clear();
    arm();
    ui->Back(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"decline", "closed"}));
    arm();
    // The popup comes back on without its confirm and decline callbacks. The accept adds nothing
    // to the list, and this round contributes a single "closed" after the first round's "decline"
    // and "closed".
    leave->gameObject().SetActive(false);
    leave->gameObject().SetActive(true);
    leave->OnAcceptButtonPressed();
    leave->Close();
    EXPECT_EQ(calls, (std::vector<std::string>{"decline", "closed", "closed"}));
}

TEST_F(UIManagerTest, TopCanvasesShowAndHide) {
    EXPECT_EQ(ui->ShowTopCanvas<CurrencyBar>(), bar);
    EXPECT_TRUE(bar->Visible());
    ui->HideTopCanvas<CurrencyBar>();
    EXPECT_FALSE(bar->Visible());

    // The settings overlay slides to its second position when shown, back to the first when hidden.
    auto& rect = static_cast<eng::RectTransform&>(options->transform());
    // The fixture gives the overlay no positions, so the test sets both, then puts it on the first
    // by hand as the starting point.
    options->m_positions = {eng::Vector2(0, -1500), eng::Vector2(0, 0)};
    rect.setAnchoredPosition({0, -1500});
    ui->ShowTopCanvas(*options);
    engine.RunFrame();
    const float firstStep = rect.anchoredPosition().y;
    EXPECT_GT(firstStep, -1500.0f);
    // After one frame it has moved but is still more than 100 short of its goal, so it slides and
    // does not jump.
    EXPECT_LT(firstStep, -100.0f);
    engine.RunFrames(120);
    // Two seconds of frames bring it to within one unit, which is as close as the test asks.
    EXPECT_NEAR(rect.anchoredPosition().y, 0.0f, 1.0f);
    ui->HideTopCanvas<OptionsTopCanvas>();
    engine.RunFrames(120);
    EXPECT_NEAR(rect.anchoredPosition().y, -1500.0f, 1.0f);
}

}  // namespace
}  // namespace Zolvar::UI
