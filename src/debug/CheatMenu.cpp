/*
 * Builds and runs a developer's overlay for the match: a card of switches, sliders and buttons,
 * plus a bot routine that works through them. BuildCheatMenu calls Create for the widget tree,
 * then hands over the environments and the match objects, all inside one construction scope, so
 * that Awake finds them in place when it wires the widgets. Widget presses and slider changes pass
 * through Used, which records the widget and a running count before the handler acts. CheatsPlay
 * compares that record with its own step to choose the bot's next tap.
 */
#include "debug/CheatMenu.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "app/ApplicationManager.h"
#include "app/GameDatas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/LevelBuilder.h"
#include "hud/PerfectBanner.h"
#include "screens/AutoPlayer.h"
#include "screens/GamePanel.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/ToggleCheck.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Debug {

using namespace Zolvar::UI;

namespace {

// Over the fade and every popup, under the rewarded-video view.
constexpr int kSortingOrder = 900;
// A developer's overlay: compact rows in the lower part of the screen, so that the match stays in
// sight above it; the gap under a row of buttons leaves room for their lips.
constexpr float kCardWidth = 1180, kRowWidth = 1110, kPad = 28, kGap = 34;
// A button row advances the layout by 64 + 34 = 98 units, a slider row by 48 + 16 = 64.
constexpr float kRowHeight = 64, kSliderRowHeight = 48, kSliderGap = 16;
constexpr int kFont = 40;
constexpr float kSliderRange = 1;  // camera offsets from -1 to +1

ButtonStyle Style(eng::Color face, eng::Color lip, int fontSize = kFont) { return {face, lip, Palette::kWhite, fontSize, 22}; }

// A label centred on `middle` below the card's top.
eng::Text& RowLabel(eng::Transform& card, const std::string& name, int fontSize, eng::Color color, float x, float middle,
                    eng::Vector2 size, eng::TextAnchor alignment) {
    eng::Text& text = Label(card, name, "", fontSize, color, {x, middle}, size, alignment, kTop);
    // The centre pivot makes (x, middle) the label's own centre, so it lines up with the buttons
    // given the same middle.
    text.rectTransform().setPivot(kCenter);
    return text;
}

const char* Shown(bool visible) { return visible ? "Visible" : "Hidden"; }

void PaintFace(PushButton& button, eng::Color face) {
    // The button's tree must hold an Image at Body/Face, because both lookups are used without a
    // check.
    button.transform().Find("Body/Face")->gameObject().GetComponent<eng::Image>()->setColor(face);
}

// Hidden by fading it out: the match screen's widgets go on running their animations unseen.
void SetShown(eng::GameObject& go, bool shown) {
    // The group is added on the first call and found again on later ones, so repeated switching
    // never stacks a second one.
    auto* group = go.GetComponent<eng::CanvasGroup>();
    if (!group) group = go.AddComponent<eng::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    // Fading alone would leave invisible widgets catching touches, so the group stops blocking
    // them while it is hidden.
    group->blocksRaycasts = shown;
}

}  // namespace

std::string CheatMenu::CamOffsetText(char axis, float value) {
    float tenths = std::nearbyint(value * 10.0f);  // the default rounding takes halves to even
    if (tenths == 0) tenths = 0;                   // no "-0.0"
    char number[32];
    std::snprintf(number, sizeof number, "%s%.1f", tenths > 0 ? "+" : "", static_cast<double>(tenths / 10.0f));
    return std::string(1, axis) + " Cam Offset : " + number;
}

// Puts the component on the canvas and not on the card: the card is switched off while the menu is
// closed, and Update must still hear the toggle key then. Every button and text pointer that Awake
// uses without a check is set here.
CheatMenu* CheatMenu::Create() {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::GameObject* canvas = CreateCanvas("CheatCanvas", kSortingOrder);
    auto* menu = canvas->AddComponent<CheatMenu>();
    eng::Transform& root = canvas->transform();

    // On the right edge below the middle, clear of the menu's buttons and of the match's score cards.
    menu->m_showBtn = &AddPushButton(root, "ShowCheats", "CHEATS", {1, 0.5f}, {-100, -150}, {170, 76},
                                     Style(Palette::kInk.WithAlpha(0.75f), Palette::kNight.WithAlpha(0.75f), 34));

    // The rows are laid out from the card's top down; the card is sized to them at the end.
    eng::RectTransform& card = Node(root, "CheatMenu", {0, 24}, {kCardWidth, 100}, kBottom);
    menu->m_menuGO = &card.gameObject();
    AddImage(card, Palette::kPanel, 44).raycastTarget = true;  // no touch falls through to the menu below
    // The card's height of 100 is provisional. Stretching ties the rim to the card, so it follows
    // when the final size is set below.
    Outline(card, "Rim", Palette::kSky, {}, {kCardWidth, 100}, 44, 6).rectTransform().Stretch();
    float y = kPad;
    // Returns the centre line of the next row, negative because rows run down from the card's top,
    // and moves y past the row and its gap. The title row starts at y = 28 with height 70, so its
    // middle is -63 and y becomes 132; the HUD row then gets -164. Each call uses up space, so the
    // order of calls is the order on screen.
    auto next = [&y](float height, float gap = kGap) {
        const float middle = -(y + height / 2);
        y += height + gap;
        return middle;
    };
    auto button = [&card](const char* name, const char* label, float x, float middle, float width, float height,
                          const ButtonStyle& style) {
        return &AddPushButton(card, name, label, kTop, {x, middle}, {width, height}, style);
    };
    // The x positions are measured from the card's centre line, so the rows run from -555 to +555.
    const float left = -kRowWidth / 2;

    float middle = next(70);
    RowLabel(card, "Title", 50, Palette::kGold, left + 250, middle, {500, 70}, eng::TextAnchor::MiddleLeft).setText("CHEATS");
    menu->m_quitBtn = button("Quit", "X", kRowWidth / 2 - 45, middle, 90, 70, Style(Palette::kRed, Palette::kRedLip, 46));
    menu->m_armBtn = button("Arm", "", kRowWidth / 2 - 250, middle, 280, 70, Style(Palette::kInk, Palette::kNight));

    // The four switches get no text here; RefreshLabels writes it during Awake, from the
    // visibility flags.
    const ButtonStyle toggle = Style(Palette::kSky, Palette::kSkyDeep);
    menu->m_hudBtn = button("HUD", "", 0, next(kRowHeight), kRowWidth, kRowHeight, toggle);
    menu->m_turnBannerBtn = button("TurnBanner", "", 0, next(kRowHeight), kRowWidth, kRowHeight, toggle);
    menu->m_cornHoleScoreBannerBtn = button("CornHoleScoreBanner", "", 0, next(kRowHeight), kRowWidth, kRowHeight, toggle);
    menu->m_characterNextToBoardBtn = button("CharacterNextToBoard", "", 0, next(kRowHeight), kRowWidth, kRowHeight, toggle);

    constexpr float kSliderLabelWidth = 440, kSliderWidth = kRowWidth - kSliderLabelWidth - 30;
    // Takes the two pointers by reference, so one call both lays out a row and fills in the menu's
    // fields. The label covers x from -555 to -115 and the slider from -85 to 555, which leaves
    // the 30 units subtracted in kSliderWidth between them.
    auto slider = [&](const char* name, eng::Text*& text, eng::Slider*& slider) {
        const float at = next(kSliderRowHeight, kSliderGap);
        text = &RowLabel(card, std::string(name) + "Text", kFont - 2, Palette::kWhite, left + kSliderLabelWidth / 2, at,
                         {kSliderLabelWidth, kSliderRowHeight}, eng::TextAnchor::MiddleLeft);
        slider = &AddSlider(card, name, {kRowWidth / 2 - kSliderWidth / 2, at}, {kSliderWidth, kSliderRowHeight},
                            -kSliderRange, kSliderRange, 0, Palette::kGold, kTop);
    };
    slider("CamSliderX", menu->m_camSliderXText, menu->camSliderX);
    slider("CamSliderY", menu->m_camSliderYText, menu->camSliderY);
    slider("CamSliderZ", menu->m_camSliderZText, menu->camSliderZ);

    middle = next(kRowHeight);
    const ButtonStyle arrow = Style(Palette::kPanelLight, Palette::kNight);
    // Measured from the left edge, the row is: arrow 0 to 110, name box 130 to 650, arrow 670 to
    // 780, LOAD 840 to 1110.
    menu->m_environmentLeftArrowBtn = button("EnvironmentLeft", "<", left + 55, middle, 110, kRowHeight, arrow);
    Box(card, "EnvironmentBox", Palette::kNight, {left + 390, middle}, {520, kRowHeight}, 22, kTop)
        .rectTransform()
        .setPivot(kCenter);
    menu->m_environmentToLoad = &RowLabel(card, "EnvironmentToLoad", kFont, Palette::kWhite, left + 390, middle,
                                          {480, kRowHeight}, eng::TextAnchor::MiddleCenter);
    menu->m_environmentRightArrowBtn = button("EnvironmentRight", ">", left + 725, middle, 110, kRowHeight, arrow);
    menu->m_loadEnvironmentbtn = button("LoadEnvironment", "LOAD", kRowWidth / 2 - 135, middle, 270, kRowHeight,
                                        Style(Palette::kGreen, Palette::kGreenLip));

    middle = next(kRowHeight);
    const ButtonStyle coins = Style(Palette::kOrange, Palette::kOrangeLip);
    // Three buttons and two gaps of 20 fill the row: (1110 - 40) / 3 is about 356.7 each.
    constexpr float kThird = (kRowWidth - 2 * 20) / 3;
    menu->m_smallMoneyBtn = button("SmallMoney", "+500", left + kThird / 2, middle, kThird, kRowHeight, coins);
    menu->m_BigMoneyBtn = button("BigMoney", "+100000", 0, middle, kThird, kRowHeight, coins);
    menu->m_resetMoneyBtn = button("ResetMoney", "COINS TO 0", kRowWidth / 2 - kThird / 2, middle, kThird, kRowHeight,
                                   Style(Palette::kRed, Palette::kRedLip));

    middle = next(kRowHeight);
    const ButtonStyle unlock = Style(Palette::kPurple, Palette::kInk);
    constexpr float kHalf = (kRowWidth - 20) / 2;
    menu->m_unlockAllSkinBtn = button("UnlockAllSkin", "UNLOCK ALL ITEMS", left + kHalf / 2, middle, kHalf, kRowHeight, unlock);
    menu->m_unlockTournamentBtn = button("UnlockTournament", "UNLOCK TOURNAMENT", kRowWidth / 2 - kHalf / 2, middle, kHalf,
                                         kRowHeight, unlock);

    // SetArmed fetches these components without a check and Awake calls it, so they have to be
    // added before the menu wakes. A further guarded button must be listed both here and there.
    for (PushButton* guarded : {menu->m_resetMoneyBtn, menu->m_unlockAllSkinBtn}) guarded->gameObject().AddComponent<ToggleCheck>();
    // With the present rows y ends at 1010, so the card becomes 1024 high. The last row ends at
    // 976, which leaves 48 units below it.
    card.setSizeDelta({kCardWidth, y + kPad / 2});  // the last gap holds the lips of the last row
    card.gameObject().SetActive(false);
    return menu;
}

// The count matters as well as the pointer: two presses of the same button in a row leave the same
// pointer, and only the count tells them apart.
void CheatMenu::Used(const eng::Component& widget) {
    m_lastUsed = &widget;
    ++m_uses;
}

// Records the use before running the action, so a press counts even when its handler returns
// early, such as the bystander switch in a scene without one. The bot would otherwise wait on that
// step.
void CheatMenu::On(PushButton* button, std::function<void()> action) {
    m_subscriptions.push_back(button->onClick.Add([this, button, action = std::move(action)] {
        Used(*button);
        action();
    }));
}

void CheatMenu::Awake() {
    s_instance = this;
    On(m_hudBtn, [this] { OnClickHUD(); });
    On(m_turnBannerBtn, [this] { OnClickTurnBanner(); });
    On(m_cornHoleScoreBannerBtn, [this] { OnClickCornHoleScoreBanner(); });
    On(m_characterNextToBoardBtn, [this] { OnClickCharacterNextToBoard(); });
    On(m_unlockTournamentBtn, [this] { OnClickUnlockTournament(); });
    On(m_unlockAllSkinBtn, [this] { OnClickUnlockAllSkin(); });
    On(m_smallMoneyBtn, [this] { OnClickSmallMoney(); });
    On(m_BigMoneyBtn, [this] { OnClickBigMoney(); });
    On(m_resetMoneyBtn, [this] { OnClickResetMoney(); });
    On(m_environmentLeftArrowBtn, [this] { OnClickEnvironmentArrow(-1); });
    On(m_environmentRightArrowBtn, [this] { OnClickEnvironmentArrow(+1); });
    On(m_loadEnvironmentbtn, [this] { OnClickLoadEnvironment(); });
    On(m_showBtn, [this] { OnClickShow(); });
    On(m_quitBtn, [this] { OnClickQuit(); });
    On(m_armBtn, [this] { OnClickArm(); });
    // The handler ignores the value it is passed, since RefreshLabels reads all three sliders
    // again.
    for (eng::Slider* slider : {camSliderX, camSliderY, camSliderZ})
        m_subscriptions.push_back(slider->onValueChanged.Add([this, slider](float) {
            Used(*slider);
            RefreshLabels();
        }));
    // These three calls fill in the texts that Create left empty and bring the guarded buttons
    // into the disarmed state.
    ShowEnvironmentName();
    RefreshLabels();
    SetArmed(false);
}

void CheatMenu::OnDestroy() {
    // Clears the pointer only if it is still this menu's, so that a newer menu which has already
    // woken stays registered.
    if (s_instance == this) s_instance = nullptr;
}

void CheatMenu::Update() {
    // The key calls the handlers directly and not through Used, so it leaves the bot's count
    // alone. Closing this way still disarms, because that happens in OnClickQuit.
    if (eng::Input::GetKeyDown(kToggleKey)) isOpen() ? OnClickQuit() : OnClickShow();
}

bool CheatMenu::isOpen() const { return m_menuGO->activeSelf(); }

// Redraws all four switches and all three offsets from the current flags and slider values, so a
// handler must change its flag before calling this.
void CheatMenu::RefreshLabels() {
    // A switch that hides something is drawn dimmer, so that what is hidden shows at a glance.
    auto show = [](PushButton* button, const char* what, bool visible) {
        button->setText(std::string(what) + " : " + Shown(visible));
        PaintFace(*button, visible ? Palette::kSky : Palette::kPanelLight);
    };
    show(m_hudBtn, "HUD", isHUDVisible);
    show(m_turnBannerBtn, "TURN BANNER", isTurnBannerVisible);
    show(m_cornHoleScoreBannerBtn, "CORNHOLE SCORE BANNER", isCornHoleScoreBannerVisible);
    show(m_characterNextToBoardBtn, "CHARACTER NEXT TO BOARD", isCharacterNextToBoardVisible);
    m_camSliderXText->setText(CamOffsetText('X', camSliderX->value()));
    m_camSliderYText->setText(CamOffsetText('Y', camSliderY->value()));
    m_camSliderZText->setText(CamOffsetText('Z', camSliderZ->value()));
}

void CheatMenu::ShowEnvironmentName() {
    // An empty list or an index outside it shows a blank name.
    const bool known = environmentToLoadIndex >= 0 && environmentToLoadIndex < static_cast<int32_t>(environmentsArray.size());
    m_environmentToLoad->setText(known ? environmentsArray[static_cast<size_t>(environmentToLoadIndex)].name : "");
}

void CheatMenu::OnClickHUD() {
    isHUDVisible = !isHUDVisible;
    RefreshLabels();
    // The flag and label flip even when no HUD was handed over; only the fade is skipped.
    if (hudGO) SetShown(*hudGO, isHUDVisible);
}

void CheatMenu::OnClickTurnBanner() {
    isTurnBannerVisible = !isTurnBannerVisible;
    RefreshLabels();
}

void CheatMenu::OnClickCornHoleScoreBanner() {
    isCornHoleScoreBannerVisible = !isCornHoleScoreBannerVisible;
    RefreshLabels();
    if (cornHoleScoreBannerGO)
        cornHoleScoreBannerGO->transform().setLocalScale(eng::Vector3::one() * (isCornHoleScoreBannerVisible ? 1.0f : 0.0f));
}

void CheatMenu::OnClickCharacterNextToBoard() {
    // Searches only while the pointer is empty; later presses reuse the object found. With no
    // bystander the method returns before the flag flips, so the label does not claim a change
    // that never happened.
    if (!characterGO) characterGO = eng::GameObject::Find(kBystanderName);
    if (!characterGO) return;
    isCharacterNextToBoardVisible = !isCharacterNextToBoardVisible;
    RefreshLabels();
    characterGO->SetActive(isCharacterNextToBoardVisible);
}

void CheatMenu::OnClickUnlockTournament() {
    GameDatas& datas = ApplicationManager::datas();
    // Unlocks; a player already above the rank keeps his own.
    if (datas.playerRank() < kTournamentRank) datas.setPlayerRank(kTournamentRank);
    ApplicationManager::singleton()->SaveGameDatasAtOnce();
}

void CheatMenu::OnClickUnlockAllSkin() {
    // Without a game manager nothing is unlocked, though the save still runs.
    if (GameManager* manager = GameManager::Instance()) manager->UnlockAllContent();
    ApplicationManager::singleton()->SaveGameDatasAtOnce();
}

void CheatMenu::OnClickSmallMoney() { ApplicationManager::singleton()->AddSoftCurrency(kSmallMoney); }
void CheatMenu::OnClickBigMoney() { ApplicationManager::singleton()->AddSoftCurrency(kBigMoney); }
void CheatMenu::OnClickResetMoney() {
    // Removes exactly the balance held at the moment of the press, which brings the coins to 0.
    ApplicationManager::singleton()->RemoveSoftCurrency(ApplicationManager::datas().softCurrency());
}

void CheatMenu::OnClickEnvironmentArrow(int step) {
    const auto count = static_cast<int32_t>(environmentsArray.size());
    if (count == 0) return;
    // In C++ the remainder of a negative number is negative or zero, so count is added before the
    // second remainder. With 5 environments, stepping left from 0 gives -1, then 4; stepping right
    // from 4 gives 5, then 0. The early return above keeps the division from being by zero.
    environmentToLoadIndex = ((environmentToLoadIndex + step) % count + count) % count;
    ShowEnvironmentName();
}

void CheatMenu::OnClickLoadEnvironment() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    // A press with no current level or an empty list changes nothing.
    if (!level || environmentsArray.empty()) return;
    // The current level's own environment goes; a level still loading behind it keeps its own.
    for (eng::Transform* child : level->transform().children())
        if (child->gameObject().CompareTag(LevelBuilder::kEnvironmentTag)) eng::Destroy(&child->gameObject());
    // The index starts at 0 and the arrows wrap it within the list, so once the list is known not
    // to be empty it is in range.
    const GameAssets::Environment& chosen = environmentsArray[static_cast<size_t>(environmentToLoadIndex)];
    eng::GameObject* environment = chosen.build(&level->transform());
    // The fog distances belong to the level, so they are copied onto the new environment's
    // settings; an environment without RenderSettings is left as built.
    if (auto* settings = environment->GetComponent<eng::RenderSettings>()) {
        settings->fogStartDistance = level->m_fogRange.x;
        settings->fogEndDistance = level->m_fogRange.y;
    }
    eng::Log::Info("cheat: environment " + chosen.name + " loaded");
}

void CheatMenu::OnClickShow() { m_menuGO->SetActive(true); }
void CheatMenu::OnClickQuit() {
    SetArmed(false);
    m_menuGO->SetActive(false);
}
void CheatMenu::OnClickArm() { SetArmed(!isArmed); }

// The one place where the armed state changes: the flag, both ToggleChecks and the ARM button's
// text and colour are set together so that they cannot disagree.
void CheatMenu::SetArmed(bool armed) {
    isArmed = armed;
    for (PushButton* guarded : {m_resetMoneyBtn, m_unlockAllSkinBtn}) guarded->GetComponent<ToggleCheck>()->OnSwitch(armed);
    m_armBtn->setText(armed ? "ARMED" : "ARM");
    PaintFace(*m_armBtn, armed ? Palette::kRed : Palette::kInk);
}

namespace {

// The bot's visit, once a run: the step it is at and the menu's count of uses it has seen.
struct CheatsVisit {
    // Index into the visit table of the tap still awaited; it equals the table's length once the
    // visit is over.
    size_t step = 0;
    uint64_t usesSeen = 0;
} g_visit;

// During its first match the bot opens the menu, flips every switch (and back), moves each slider,
// chooses an environment both ways and loads it, arms the menu, resets and gives coins, unlocks every
// item and the tournament, and closes the menu. A step is done when the menu has heard that widget.
AutoPlayer::MatchTap CheatsPlay() {
    CheatMenu* menu = CheatMenu::Instance();
    GameManager* manager = GameManager::Instance();
    // An empty tap is returned while the menu or manager is absent or the match is not taking
    // input; the step is kept, so the visit resumes where it stopped.
    if (!menu || !manager || !manager->canInput) return {};
    // The order matters. The menu must be open before its widgets can be pressed, ARM must come
    // before the two guarded buttons, and the X comes last because it disarms and closes. The
    // arrows go left, right, right, so with 5 environments index 0 becomes 4, 0, then 1, and LOAD
    // takes a different one from the start. The second field is set only for the sliders.
    const AutoPlayer::MatchTap visit[] = {
        {menu->m_showBtn, {}},
        {menu->m_hudBtn, {}},
        {menu->m_hudBtn, {}},
        {menu->m_turnBannerBtn, {}},
        {menu->m_turnBannerBtn, {}},
        {menu->m_cornHoleScoreBannerBtn, {}},
        {menu->m_cornHoleScoreBannerBtn, {}},
        {menu->m_characterNextToBoardBtn, {}},
        {menu->camSliderX, {0.3f, 0}},
        {menu->camSliderY, {-0.3f, 0}},
        {menu->camSliderZ, {0.1f, 0}},
        {menu->m_environmentLeftArrowBtn, {}},
        {menu->m_environmentRightArrowBtn, {}},
        {menu->m_environmentRightArrowBtn, {}},
        {menu->m_loadEnvironmentbtn, {}},
        {menu->m_armBtn, {}},
        {menu->m_resetMoneyBtn, {}},
        {menu->m_smallMoneyBtn, {}},
        {menu->m_BigMoneyBtn, {}},
        {menu->m_unlockAllSkinBtn, {}},
        {menu->m_unlockTournamentBtn, {}},
        {menu->m_quitBtn, {}},
    };
    constexpr size_t kSteps = std::size(visit);
    // The step advances only on a new use of the expected widget. After the show button the count
    // is 1 and the step 1; the two HUD presses raise the count to 2 and 3 and the step to 2 and 3.
    // A use of another widget is marked as seen without advancing, so the same tap is offered
    // again. Further change events from one slider do not skip the next, since its pointer
    // differs.
    if (menu->uses() != g_visit.usesSeen) {
        g_visit.usesSeen = menu->uses();
        if (g_visit.step < kSteps && menu->lastUsed() == visit[g_visit.step].widget) ++g_visit.step;
    }
    return g_visit.step < kSteps ? visit[g_visit.step] : AutoPlayer::MatchTap{};
}

}  // namespace

void BuildCheatMenu(Scene::MainSceneManager& /*scene*/, Scene::MainSceneUIManager& ui, eng::Transform& /*canvas*/) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wakes with its values set
    CheatMenu* menu = CheatMenu::Create();
    // Must be set before the scope ends, because Awake shows the name of the first environment.
    menu->environmentsArray = ApplicationManager::assets().environments;
    // The manager registers its panels when it wakes; they are listed already.
    for (const eng::ObjectPtr<AUIPanel>& panel : ui.m_panels)
        if (auto* game = dynamic_cast<Scene::MainScene::UI::GamePanel*>(panel.get())) {
            // If no GamePanel is listed, both pointers stay empty and the handlers skip the
            // objects they stand for.
            menu->hudGO = game->hudGO;
            menu->cornHoleScoreBannerGO = &game->m_perfectBanner->gameObject();
        }
    // A new menu counts its uses from 0, so the step and count of an earlier visit have to be
    // cleared with it.
    g_visit = {};
    // The callback holds no menu pointer; CheatsPlay looks up the current instance on each call
    // and copes with there being none.
    AutoPlayer::SetMatchPlay("Cheats", [](int) { return CheatsPlay(); });
}

}  // namespace Zolvar::Debug
