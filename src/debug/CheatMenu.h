#pragma once
// The developer's overlay for filming and testing: it hides parts of the match view, gives or takes
// coins, unlocks every item and the tournament, and swaps the level's environment. It exists only
// in a run started with --cheats; its small show button (or F1) opens the menu, its X closes it.
// The two presses that cannot be undone (coins to 0, every item unlocked) wait until ARM is on.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace eng {
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace eng

namespace Zolvar::UI {
class PushButton;
}

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::Debug {

class CheatMenu : public eng::Component {
public:
    ENG_COMPONENT(CheatMenu)

    // The menu while one exists.
    static CheatMenu* Instance() { return s_instance; }

    static constexpr eng::Key kToggleKey = eng::Key::F1;
    // The name of the bystander's object next to the board, where a scene has one.
    static constexpr const char* kBystanderName = "BeerGuy";
    static constexpr int32_t kTournamentRank = 10;
    static constexpr uint64_t kSmallMoney = 500, kBigMoney = 100000;

    // Scene values.
    eng::GameObject* m_menuGO = nullptr;
    UI::PushButton* m_hudBtn = nullptr;
    UI::PushButton* m_turnBannerBtn = nullptr;
    UI::PushButton* m_cornHoleScoreBannerBtn = nullptr;
    UI::PushButton* m_characterNextToBoardBtn = nullptr;
    UI::PushButton* m_unlockTournamentBtn = nullptr;
    UI::PushButton* m_unlockAllSkinBtn = nullptr;
    UI::PushButton* m_smallMoneyBtn = nullptr;
    UI::PushButton* m_BigMoneyBtn = nullptr;
    UI::PushButton* m_resetMoneyBtn = nullptr;
    UI::PushButton* m_environmentLeftArrowBtn = nullptr;
    UI::PushButton* m_environmentRightArrowBtn = nullptr;
    UI::PushButton* m_loadEnvironmentbtn = nullptr;
    UI::PushButton* m_showBtn = nullptr;
    UI::PushButton* m_quitBtn = nullptr;
    UI::PushButton* m_armBtn = nullptr;  // opens the ToggleChecks of the two presses that cannot be undone
    eng::Text* m_environmentToLoad = nullptr;
    eng::Text* m_camSliderXText = nullptr;
    eng::Text* m_camSliderYText = nullptr;
    eng::Text* m_camSliderZText = nullptr;
    eng::Slider* camSliderX = nullptr;
    eng::Slider* camSliderY = nullptr;
    eng::Slider* camSliderZ = nullptr;
    // What it hides: the match HUD (faded out, so that the match's screen plays on) and the ringer
    // banner (scaled to nothing).
    eng::ObjectPtr<eng::GameObject> hudGO;
    eng::ObjectPtr<eng::GameObject> cornHoleScoreBannerGO;
    std::vector<GameAssets::Environment> environmentsArray;

    bool isHUDVisible = true;
    bool isTurnBannerVisible = true;
    bool isCornHoleScoreBannerVisible = true;
    bool isCharacterNextToBoardVisible = true;
    eng::ObjectPtr<eng::GameObject> characterGO;  // found on first use
    int32_t environmentToLoadIndex = 0;
    bool isArmed = false;  // off again whenever the menu closes

    // The menu and its show button on a canvas of their own, over everything but the video view.
    static CheatMenu* Create();

    // "X Cam Offset : +0.2": the value to one decimal, halves to even, "+" when it shows above zero.
    static std::string CamOffsetText(char axis, float value);

    void OnClickHUD();
    void OnClickTurnBanner();
    void OnClickCornHoleScoreBanner();
    void OnClickCharacterNextToBoard();
    void OnClickUnlockTournament();
    void OnClickUnlockAllSkin();
    void OnClickSmallMoney();
    void OnClickBigMoney();
    void OnClickResetMoney();
    void OnClickEnvironmentArrow(int step);
    void OnClickLoadEnvironment();
    void OnClickShow();
    void OnClickQuit();
    void OnClickArm();
    bool isOpen() const;
    // The widget whose press or change last reached the menu, and how many have (the bot follows
    // its visit by them).
    const eng::Component* lastUsed() const { return m_lastUsed; }
    uint64_t uses() const { return m_uses; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshLabels();
    void SetArmed(bool armed);
    void ShowEnvironmentName();
    void Used(const eng::Component& widget);
    void On(UI::PushButton* button, std::function<void()> action);

    static inline CheatMenu* s_instance = nullptr;
    const eng::Component* m_lastUsed = nullptr;
    uint64_t m_uses = 0;
    std::vector<eng::Subscription> m_subscriptions;
};

// The menu over the main scene, aimed at the match screen's HUD, with the game's environments.
void BuildCheatMenu(Scene::MainSceneManager& scene, Scene::MainSceneUIManager& ui, eng::Transform& canvas);

}  // namespace Zolvar::Debug
