/*
 * Builds the main menu and decides what it offers: play, shop, stats, tournament, gifts and the
 * daily calendar. Create makes the tree, Awake connects the events, OnEnable refreshes gifts,
 * markers and animations on each showing, and Init loads the next level and resets the menu for
 * it. Play waits until SearchingCanvas reports an opponent through OnEnemyFound, and m_enemyFound
 * carries that state to the start click. A loaded bonus level starts without a click, while
 * InitTournament loads a tournament level and shows the opponent's flag. Several screens are
 * looked up by class name, so their types need not be known here.
 */
#include "screens/MainPanel.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "app/SavedDatas.h"
#include "app/StatsMissions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UITweens.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "hud/PlayerSumupDisplay.h"
#include "hud/SearchingCanvas.h"
#include "hud/UIParticles.h"
#include "screens/AUnlockTournamentPopup.h"
#include "screens/DailyItemUnlockPopup.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/GamePanel.h"
#include "screens/MoneyBonusPanel.h"
#include "screens/MoneyTopCanvas.h"
#include "screens/SocialButtons.h"
#include "services/PublisherServices.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
// The width also spaces the bottom row: with a gap of 30 the three buttons sit at x -400, 0 and
// 400.
constexpr float kMenuButtonWidth = 370, kMenuButtonHeight = 210;

GameConfig& Config() { return ApplicationManager::config(); }
GameDatas& Datas() { return ApplicationManager::datas(); }

// A red dot with "!" on a button's corner, standing out above it, clear of the label.
eng::GameObject& Marker(W::PushButton& button) {
    eng::Image& dot = Box(button.transform(), "Notification", Palette::kRed, {24, 44}, {76, 76}, 38, {1, 1});
    Outline(dot.transform(), "Rim", Palette::kWhite, {}, {76, 76}, 38, 6);
    Label(dot.transform(), "Mark", "!", 56, Palette::kWhite, {0, 2}, {70, 70});
    return dot.gameObject();
}

W::PushButton& MenuButton(eng::Transform& parent, const char* name, const char* label, eng::Vector2 position,
                          const ButtonStyle& style) {
    // Works on a copy, so the caller's colours are kept while font size and corner radius are the
    // same across the row.
    ButtonStyle s = style;
    s.fontSize = 72;
    s.cornerRadius = 60;
    return AddPushButton(parent, name, label, kBottom, position, {kMenuButtonWidth, kMenuButtonHeight}, s);
}
}  // namespace

MainPanel* MainPanel::Create(eng::Transform& canvas, DailyRewardCalendar* calendar) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& root = Fill(canvas, "MainPanel");
    auto* panel = root.gameObject().AddComponent<MainPanel>();
    panel->dailyRewardinterface = calendar;

    // The logo, or the flag of the tournament opponent in its place; clear of the settings button.
    eng::RectTransform& logo = Node(root, "Logo", {0, -250}, {1000, 340}, kTop);
    panel->m_logoContainerCanvasGr = logo.gameObject().AddComponent<eng::CanvasGroup>();
    panel->m_logoImg = &Box(logo, "LogoImage", Palette::kOrange, {}, {780, 240}, 120);
    Outline(panel->m_logoImg->transform(), "Rim", Palette::kWhite, {}, {780, 240}, 120, 12);
    eng::Text& title = Label(panel->m_logoImg->transform(), "Title", "RINGER", 180, Palette::kWhite, {0, 6}, {740, 220});
    title.effect = eng::Text::Effect::Outline;
    title.effectColor = Palette::kOrangeLip;
    title.effectDistance = {6, 6};
    eng::RectTransform& flagHolder = Node(logo, "FlagHolder", {}, {460, 310});
    Box(flagHolder, "Frame", Palette::kWhite, {}, {460, 310}, 24);
    // Must stay a direct child of FlagHolder: Init and InitTournament show or hide the frame and
    // flag together through this image's parent.
    panel->m_flagImg = &Picture(flagHolder, "Flag", nullptr, {}, {420, 270});
    flagHolder.gameObject().SetActive(false);

    // The player's sum-up on its own canvas, with the name field over it.
    eng::RectTransform& playerArea = Node(root, "PlayerCanvas", {0, -560}, {1000, 200}, kTop);
    panel->m_playerCanvas = playerArea.gameObject().AddComponent<eng::Canvas>();
    panel->m_playerInfoDisplay = PlayerSumupDisplay::Create(playerArea, "PlayerInfo", 1000, Palette::kSky);
    eng::RectTransform& field = Fill(playerArea, "NameField");
    // An invisible box gives the name field an area that receives touches, as the field draws
    // nothing of its own.
    Box(field, "Hit", eng::Color::clear(), {}, {}).rectTransform().Stretch();
    field.GetComponentInChildren<eng::Image>()->raycastTarget = true;
    panel->m_nameInputField = field.gameObject().AddComponent<eng::InputField>();
    // Keeps typed names within the length that the saved data allows.
    panel->m_nameInputField->characterLimit = static_cast<int>(SavedDatas::kPlayerNameLength);
    panel->m_nameInputField->transition = eng::Selectable::Transition::None;
    // A second invisible button covers the same area. Its click goes to OnClickEditName, which
    // activates the field, and SetInputBtn can switch it off.
    W::PushButton& nameBtn = AddPushButton(playerArea, "EditNameBtn", "", kCenter, {}, {1000, 200},
                                              {eng::Color::clear(), eng::Color::clear()});
    nameBtn.m_blackVeil.reset();
    panel->m_inputBtn = &nameBtn;

    // Start, and the hint that the opponent is there.
    ButtonStyle play{Palette::kGreen, Palette::kGreenLip, eng::Color::white(), 140, 110};
    panel->m_startBtn = &AddPushButton(root, "StartBtn", "PLAY", kBottom, {0, 620}, {820, 270}, play);
    panel->m_startBtn->m_isShining = true;
    panel->m_tapText = &Label(root, "TapText", "OPPONENT READY - TAP PLAY!", 62, Palette::kWhite, {0, 800}, {1100, 90},
                              eng::TextAnchor::MiddleCenter, kBottom);

    ButtonStyle orange{Palette::kOrange, Palette::kOrangeLip};
    ButtonStyle purple{Palette::kPurple, eng::Color(0.36f, 0.18f, 0.7f, 1)};
    ButtonStyle sky{Palette::kSky, Palette::kSkyDeep};
    panel->m_shopBtn = &MenuButton(root, "ShopBtn", "SHOP", {-(kMenuButtonWidth + 30), 190}, orange);
    // The label is a placeholder; Init replaces it through SetTournamentLabel once the unlock rank
    // is known.
    panel->m_tournamentBtn = &MenuButton(root, "TournamentBtn", "RANK 8", {0, 190}, purple);
    panel->m_statsBtn = &MenuButton(root, "StatsBtn", "STATS", {kMenuButtonWidth + 30, 190}, sky);
    panel->m_shopNotificationGO = &Marker(*panel->m_shopBtn);
    panel->m_tournamentNotificationGO = &Marker(*panel->m_tournamentBtn);
    panel->m_statsNotificationGO = &Marker(*panel->m_statsBtn);
    panel->m_tournamentHintText = &Label(root, "TournamentHint", "", 56, Palette::kWhite, {0, 350}, {1100, 80},
                                         eng::TextAnchor::MiddleCenter, kBottom);
    panel->m_tournamentHintText->gameObject().SetActive(false);
    eng::Image& glow = Outline(panel->m_tournamentBtn->transform(), "UnlockGlow", Palette::kYellow, {}, {420, 260}, 80, 18);
    panel->m_unlockTournamentFXGO = &glow.gameObject();
    panel->m_unlockTournamentPS = Node(panel->m_tournamentBtn->transform(), "UnlockBurst").gameObject().AddComponent<UIParticles>();
    panel->m_unlockTournamentPS->burstCount = 50;
    panel->m_unlockTournamentPS->colors = {Palette::kYellow, Palette::kPurple, Palette::kWhite};

    ButtonStyle round{Palette::kSky, Palette::kSkyDeep, eng::Color::white(), 90, 80};
    panel->m_settingsBtn = &AddPushButton(root, "SettingsBtn", "\u2699", {1, 1}, {-120, -300}, {170, 170}, round);
    // Either side of the play button, clear of the characters.
    ButtonStyle pink{Palette::kPink, eng::Color(0.7f, 0.15f, 0.35f, 1), eng::Color::white(), 46, 50};
    panel->m_giftBtn = &AddPushButton(root, "GiftBtn", "GIFT", kBottom, {-515, 630}, {170, 170}, pink);
    panel->m_giftBtn->m_isBouncing = true;
    ButtonStyle gold{Palette::kGold, Palette::kOrangeLip, eng::Color::white(), 44, 50};
    W::PushButton& daily = AddPushButton(root, "DailyRewardBtn", "DAILY", kBottom, {515, 630}, {170, 170}, gold);
    panel->dailyRewardButton = &daily.gameObject();

    // The studio's pages, under the player's name; the remote cohort picks the row, or none.
    panel->m_socialButtons = &SocialButtons::Create(root, "SocialButtons", false, -790).gameObject();
    panel->m_socialButtonsRewarded = &SocialButtons::Create(root, "SocialButtonsRewarded", true, -790).gameObject();
    for (eng::GameObject* row : {panel->m_socialButtons, panel->m_socialButtonsRewarded}) row->SetActive(false);

    // A clear full-screen image that takes the touches while it is active. Its active state is the
    // click lock itself, so CanClick and SetCanClick need no separate flag. It is created last,
    // after the buttons it has to cover.
    eng::Image& blocker = FillBox(root, "BlockClick", eng::Color::clear());
    blocker.raycastTarget = true;
    panel->m_blockClickGO = &blocker.gameObject();
    panel->m_blockClickGO->SetActive(false);
    return panel;
}

bool MainPanel::CanClick() const { return !m_blockClickGO->activeSelf(); }
void MainPanel::SetCanClick(bool value) { m_blockClickGO->SetActive(!value); }

// Needs every widget that Create assigns, which is why Create holds its construction scope until
// the tree is complete. The handlers capture this, and their subscriptions are kept in
// m_subscriptions so they last as long as the panel.
void MainPanel::Awake() {
    AMainPanel::Awake();
    m_subscriptions.push_back(m_startBtn->onClick.Add([this] { OnClickStartGame(); }));
    m_subscriptions.push_back(m_shopBtn->onClick.Add([this] { OnClickShop(); }));
    m_subscriptions.push_back(m_inputBtn->onClick.Add([this] { OnClickEditName(); }));
    m_subscriptions.push_back(m_statsBtn->onClick.Add([this] { OnClickStats(); }));
    m_subscriptions.push_back(m_giftBtn->onClick.Add([this] { OnClickGift(); }));
    SetInputBtn();
    m_subscriptions.push_back(m_tournamentBtn->onClick.Add([this] { OnClickTournamentBtn(); }));
    m_subscriptions.push_back(m_settingsBtn->onClick.Add([this] { OnClickSettings(); }));
    if (auto* daily = dailyRewardButton ? dailyRewardButton->GetComponent<W::PushButton>() : nullptr)
        m_subscriptions.push_back(daily->onClick.Add([this] { dailyRewardinterface->ShowWindow(); }));

    m_subscriptions.push_back(m_nameInputField->onEndEdit.Add([this](const std::string& text) { SetName(text); }));
    m_subscriptions.push_back(m_nameInputField->onValueChanged.Add([this](const std::string& text) { EditName(text); }));
    // Set without notifying, so that filling in the saved name does not run EditName as if the
    // player had typed it.
    m_nameInputField->SetTextWithoutNotify(Datas().playerName());
    m_subscriptions.push_back(SearchingCanvas::OnEnemyFound.Add([this](SearchingCanvas* canvas) { OnEnemyFound(canvas); }));
    // The level asks for its searching canvas through this action, so gameplay code does not have
    // to know the UI class. The canvas later reports back through OnEnemyFound, subscribed just
    // above.
    m_subscriptions.push_back(
        ClassicLevel::BuildSearchingCanvasAction.Add([](ClassicLevel* level) { SearchingCanvas::Create(*level); }));
    const int32_t social = Config().game.cohortSocialButtons;
    // Cohort 1 shows the plain row, 2 the rewarded row, and any other value neither.
    m_socialButtons->SetActive(social == 1);
    m_socialButtonsRewarded->SetActive(social == 2);
}

// Resets the menu for a new regular level. The unlock ranks come first, because the tournament
// label and OfferLoadedLevelCR read them from the config: with lowerRankTournament at 0 they are 8
// and 19, otherwise 5 and 14.
void MainPanel::Init() {
    GameSettings& game = Config().game;
    game.rankToUnlockTournament = game.lowerRankTournament != 0 ? 5 : 8;
    game.rankToUnlockInternationalTournament = game.lowerRankTournament != 0 ? 14 : 19;
    game.isGamePlayState = false;
    // Cleared before the load, so that an opponent reported for the new level is not wiped out
    // afterwards.
    m_enemyFound = false;
    GameManager::Instance()->LoadNextLevel();

    m_tapText->gameObject().SetActive(false);
    // Undoes what InitTournament did to the logo area: the flag frame goes and the logo returns.
    m_flagImg->transform().parent()->gameObject().SetActive(false);
    m_logoImg->gameObject().SetActive(true);

    const bool dailyReward = Config().application.dailyReward != 0;
    dailyRewardButton->SetActive(dailyReward);
    if (christmasManager) christmasManager->SetActive(true);
    // A new player's first match comes before any calendar.
    const bool playedAMatch = Datas().gameWonCount() + Datas().gameLostCount() > 0;
    // At most one of the two opens: an available calendar reward wins, and the Christmas popup is
    // tried only when the calendar stays closed. With 0 wins and 0 losses the calendar is passed
    // over even if a reward is waiting.
    if (dailyReward && playedAMatch && dailyRewardinterface->IsRewardAvailable())
        dailyRewardinterface->ShowWindow();
    else if (game.christmasEvent != 0 && checkChristmasPopup)
        checkChristmasPopup();

    eng::Log::Info("back to main menu");
    // Comes after the config check and overrides it: with nothing left to draw, the daily button
    // is hidden even where daily rewards are switched on.
    if (!GameManager::Instance()->HasRandomUnlockableContentRemaining()) {
        eng::Log::Info("!!! no more unlockable content");
        dailyRewardButton->SetActive(false);
    }

    SetTournamentLabel();
    m_tournamentHintText->gameObject().SetActive(false);
    m_unlockTournamentFXGO->SetActive(false);
    m_unlockTournamentPS->Stop();

    // The level appears once the one before it is gone; what the menu offers depends on its type.
    m_startBtn->setIsInteractable(false);
    StartCoroutine(OfferLoadedLevelCR());

    // Back to the regular menu, so the next opponent found is not presented as an international
    // one.
    m_isInternationalTournament = false;
    m_playerInfoDisplay->SetNameRankAndFlag(Datas().playerName(), static_cast<int>(Datas().playerRank()),
                                            Datas().selectedFederationIndex(), true, false);
    PublisherServices::Get().DesignEvent("Main menu reach", 0);
}

// Waits until GameManager has a current level, then acts on its type. A classic level may lead to
// a tournament unlock, a bonus level starts at once, and other types leave the menu as Init set
// it.
eng::Routine MainPanel::OfferLoadedLevelCR() {
    co_await eng::WaitUntil([] { return GameManager::Instance()->CurrentLevel() != nullptr; });
    const GameSettings& game = Config().game;
    const uint64_t rank = Datas().playerRank();
    switch (GameManager::Instance()->CurrentLevel()->levelType()) {
        case Level::LevelType::ClassicLevel:
            // The opponent may have been found while this coroutine was still waiting, so the
            // button takes the stored state instead of simply staying off.
            m_startBtn->setIsInteractable(m_enemyFound);
            // The national unlock is tested first and only one is handled per load. A player at
            // rank 20 with neither unlocked gets the national one now; the international one can
            // follow on a later Init, when the first test fails.
            if (!Datas().tournamentIsUnlocked() && rank >= static_cast<uint64_t>(game.rankToUnlockTournament)) {
                StartCoroutine(NationalUnlockCR());
            } else if (!Datas().tournamentInternationalIsUnlocked() &&
                       rank >= static_cast<uint64_t>(game.rankToUnlockInternationalTournament)) {
                SetCanClick(false);
                OpenUnlockTournamentPopup(true);
            }
            break;
        case Level::LevelType::MoneyBonusLevel: StartCoroutine(BonusStartCR()); break;
        default: break;
    }
}

// Plays the unlock over about 1.5 seconds: glow, burst with the new label at 0.7, button punch at
// 1.0, popup at 1.25, and clicks back at 1.5. Clicks stay locked so that nothing else is opened in
// between.
eng::Routine MainPanel::NationalUnlockCR() {
    SetCanClick(false);
    co_await eng::NextFrame();
    // Saved before the animation, so an interrupted sequence does not lose the unlock.
    // SetTournamentLabel also reads this flag, and so must run after it.
    Datas().setTournamentIsUnlocked(true);
    m_unlockTournamentFXGO->SetActive(true);
    co_await eng::WaitForSeconds(0.7f);
    m_unlockTournamentPS->Play();
    SetTournamentLabel();
    co_await eng::WaitForSeconds(0.3f);
    // A punch still running would leave the button at an in-between scale for the new one to start
    // from.
    Zolvar::UI::StopTween(m_unlockPunch);
    m_unlockPunch = eng::Tweens::PunchScale(m_tournamentBtn->transform(), eng::Vector3::one() * 0.2f, 0.5f, 3, 0.3f);
    co_await eng::WaitForSeconds(0.25f);
    OpenUnlockTournamentPopup(false);
    co_await eng::WaitForSeconds(0.25f);
    m_unlockTournamentFXGO->SetActive(false);
    SetCanClick(true);
}

// Opens the popup, listens for its closing, then fills it in. Whether or not the popup is
// registered, the path ends in OnClosePopupUnlock and so at the tournament button's action.
void MainPanel::OpenUnlockTournamentPopup(bool isInternational) {
    auto* popup = dynamic_cast<AUnlockTournamentPopup*>(RegisteredPopup("UnlockTournamentPopup"));
    if (!popup) return OnClosePopupUnlock();  // a game without the tournament screens goes where it leads
    UIManager->OpenPopup(*popup);
    m_unlockPopupClosed = popup->onClosePopupAction.Add([this] { OnClosePopupUnlock(); });
    popup->Init(isInternational);
}

void MainPanel::OnClosePopupUnlock() {
    // The subscription is dropped before the popup is closed below, so that this closing does not
    // call the handler a second time.
    m_unlockPopupClosed.Reset();
    if (W::AUIPopup* popup = RegisteredPopup("UnlockTournamentPopup"); popup && popup->gameObject().activeSelf())
        UIManager->ClosePopup(popup->GetType());
    OnClickTournamentBtn();
}

// A bonus level has no opponent to wait for, so it opens its own panel and starts without a press
// on play. The wait of one frame lets the current one finish before the panels change.
eng::Routine MainPanel::BonusStartCR() {
    co_await eng::NextFrame();
    UIManager->HideTopCanvas<MoneyTopCanvas>();
    UIManager->OpenPanel<MoneyBonusPanel>(true, false);
    GameManager::Instance()->StartLoadedLevel();
}

// Unlocks play and shows the prompt. SearchingCanvas triggers it with its canvas; OnEnable calls
// it with null to replay the prompt when the menu returns with an opponent already found.
void MainPanel::OnEnemyFound(SearchingCanvas* canvas) {
    m_enemyFound = true;
    m_startBtn->setIsInteractable(true);
    m_tapText->gameObject().SetActive(true);
    Zolvar::UI::StopTween(m_tapScaleTween);
    // Back to full size first, because the punch starts from the current scale and a stopped one
    // may have left it changed.
    m_tapText->transform().setLocalScale(eng::Vector3::one());
    m_tapScaleTween = eng::Tweens::PunchScale(m_tapText->transform(), eng::Vector3::one() * 0.15f, 0.6f, 5, 0.3f);
    if (canvas) canvas->UpdateInfos(m_isInternationalTournament);
}

void MainPanel::OnClickStartGame() {
    // The flag is the real gate, whatever the button looks like. Clearing it at once means a
    // second press cannot start the level twice.
    if (!m_enemyFound) return;
    m_enemyFound = false;
    UIManager->HideTopCanvas<MoneyTopCanvas>();
    UIManager->OpenPanel<GamePanel>(true, false)->ShowHUD();
    GameManager::Instance()->StartLoadedLevel();
    // InitTournament hides these three, so they are put back for the next time the menu is shown.
    for (W::PushButton* b : {m_shopBtn, m_tournamentBtn, m_statsBtn}) b->gameObject().SetActive(true);
}

// Turns the menu into the waiting screen of a tournament match. The opponent's territory must
// already be drawn and saved, since its index is read here; without a valid one the method returns
// before anything has changed.
void MainPanel::InitTournament(Level* /*level*/, bool isInternational) {
    const GameAssets& assets = ApplicationManager::assets();
    const FederationInfo* opponent = assets.Territory(
        isInternational, isInternational ? Datas().lastRndOpponentNationIndex() : Datas().lastRndOpponentFederationIndex());
    if (!opponent) {
        eng::Log::Warning("MainPanel - no tournament opponent drawn; the menu stays as it is");
        return;
    }
    m_flagImg->transform().parent()->gameObject().SetActive(true);
    m_flagImg->sprite = AtlasSpriteOf(opponent->sprite);
    m_logoImg->gameObject().SetActive(false);
    // As in Init, the old opponent is forgotten before the new level is loaded, so play does
    // nothing until one is found for the tournament.
    m_enemyFound = false;
    m_tapText->gameObject().SetActive(false);
    // Leaves the player no way into the other screens while a tournament match is being prepared;
    // OnClickStartGame shows these buttons again.
    for (W::PushButton* b : {m_shopBtn, m_tournamentBtn, m_statsBtn}) b->gameObject().SetActive(false);
    dailyRewardButton->SetActive(false);
    GameManager::Instance()->LoadLevel(assets.tournamentLevel, isInternational);
    m_isInternationalTournament = isInternational;
    m_playerInfoDisplay->SetNameRankAndFlag(Datas().playerName(), static_cast<int>(Datas().playerRank()),
                                            Datas().selectedFederationIndex(), true, isInternational);
}

// Shows the saved name, rank and flag again after a change, and rechecks whether the name may
// still be edited.
void MainPanel::RefreshNameUI() {
    m_playerInfoDisplay->SetNameRankAndFlag(Datas().playerName(), static_cast<int>(Datas().playerRank()),
                                            Datas().selectedFederationIndex(), true, false);
    SetInputBtn();
}

void MainPanel::SetPlayerCanvasVisible(bool visible) { m_playerCanvas->gameObject().SetActive(visible); }

// The name can be edited only while no federation is chosen, which the index -1 stands for. Once
// one is picked the button stays off.
void MainPanel::SetInputBtn() { m_inputBtn->setIsInteractable(Datas().selectedFederationIndex() == -1); }

// An empty entry keeps the saved name, which matters because OnClickEditName empties the field
// before typing starts. Either way the flag choice follows, if that popup is registered.
void MainPanel::SetName(const std::string& text) {
    if (!text.empty()) Datas().setPlayerName(Upper(text));
    if (W::AUIPopup* flags = RegisteredPopup("SelectFlagPopup")) UIManager->OpenPopup(*flags);
}

// Previews the name in capitals while typing, in the form SetName will store; nothing is saved
// here.
void MainPanel::EditName(const std::string& text) { m_playerInfoDisplay->SetText(Upper(text)); }

void MainPanel::OnClickEditName() {
    m_nameInputField->Select();
    m_nameInputField->ActivateInputField();
    m_nameInputField->setText("");
}

void MainPanel::OnClickShop() {
    // Checked before anything is touched: without a shop panel, hiding the player's canvas would
    // leave the menu without its name display.
    if (!RegisteredPanel(m_shopPanelName)) return;
    OpenRegisteredPanel(m_shopPanelName);
    SetPlayerCanvasVisible(false);
}

void MainPanel::OnClickStats() { OpenRegisteredPanel("StatsPanel"); }

void MainPanel::OnClickGift() {
    // Hidden before the draw, so one press gives one gift; OnEnable decides whether it appears
    // again.
    m_giftBtn->gameObject().SetActive(false);
    const UnlockableContentScriptable* gift = GameManager::Instance()->SelectRandomUnlockableContent().first;
    if (!gift) return;  // everything is owned already
    auto* popup = UIManager->OpenPopup<DailyItemUnlockPopup>();
    popup->Init(ClaimType::VIP, gift, dynamic_cast<MainSceneUIManager*>(UIManager.get()));
}

void MainPanel::SetTournamentLabel() {
    m_tournamentBtn->setText(Datas().tournamentIsUnlocked() ? "TOURNAMENT"
                                                            : "RANK " + std::to_string(Config().game.rankToUnlockTournament));
}

// Opens the tournament panel once unlocked, otherwise shows the needed rank for a moment.
// OnClosePopupUnlock also ends here, so an unlock leads straight on to the panel.
void MainPanel::OnClickTournamentBtn() {
    if (Datas().tournamentIsUnlocked()) return OpenRegisteredPanel("TournamentPanel");
    m_tournamentHintText->setText("THE TOURNAMENT OPENS AT RANK " + std::to_string(Config().game.rankToUnlockTournament));
    m_tournamentHintText->gameObject().SetActive(true);
    StartCoroutine(TournamentHintCR());
}

eng::Routine MainPanel::TournamentHintCR() {
    // Each hint takes its own number, and only the latest may hide the text. With clicks at 0 and
    // 2 seconds, the first wakes at 2.5, finds the count at 2 and leaves the text; the second
    // hides it at 4.5.
    const int shown = ++m_hintsShown;
    co_await eng::WaitForSeconds(2.5f);
    if (shown == m_hintsShown) m_tournamentHintText->gameObject().SetActive(false);
}

void MainPanel::OnClickSettings() {
    if (W::AUIPopup* settings = RegisteredPopup("SettingsPopup")) UIManager->OpenPopup(*settings);
}

// Refreshes what may have changed while another screen was up: the click lock, VIP gifts, the
// daily gift, the logo animation, the play prompt and the markers. The markers are not updated
// while the menu stays open.
void MainPanel::OnEnable() {
    SetCanClick(true);
    UIManager->ShowTopCanvas<MoneyTopCanvas>();
    if (christmasManager) christmasManager->SetActive(true);

    GameDatas& datas = Datas();
    // The weekly gift is the list's entry at the progression: none once it has run past a changed list.
    const UnlockableContentScriptable* weeklyGift =
        datas.hasWeeklyVipGiftAvailable(GameManager::Instance()->HasWeeklyVipUnlockableContentRemaining())
            ? ApplicationManager::assets().nextVIPUnlockableContentScriptableArray(datas.weeklyVipGiftProgression())
            : nullptr;
    // The weekly gift goes before the daily money, and only one popup opens per showing. If the
    // weekly popup is not registered, the daily one gets its turn.
    auto* weekly = weeklyGift ? dynamic_cast<ItemUnlockPopup*>(RegisteredPopup("VIPWeeklyGiftPopup")) : nullptr;
    if (weekly) {
        UIManager->OpenPopup(*weekly);
        weekly->Init(ClaimType::VIP, weeklyGift, dynamic_cast<MainSceneUIManager*>(UIManager.get()));
    } else if (datas.hasDailyVipGiftAvailable()) {
        if (W::AUIPopup* money = RegisteredPopup("VIPDailyMoneyPopup")) UIManager->OpenPopup(*money);
    }

    // Stopped before the scale is set below, as an older tween would go on writing to the same
    // transform.
    Zolvar::UI::StopTween(m_giftTween);
    // With every drawable item owned there is nothing to give.
    const bool gift = datas.hasDailyGiftAvailable() && GameManager::Instance()->HasRandomUnlockableContentRemaining();
    m_giftBtn->gameObject().SetActive(gift);
    if (gift) {
        // Starts at zero so the button grows into view over 0.7 seconds.
        m_giftBtn->transform().setLocalScale(eng::Vector3::zero());
        m_giftTween = eng::Tweens::Scale(m_giftBtn->transform(), 1.0f, 0.7f);
    }

    Zolvar::UI::StopTween(m_logoFadeTween);
    Zolvar::UI::StopTween(m_logoScaleTween);
    // The logo fades in from 0 and grows from 0.7 to full size, both in half a second, each time
    // the menu is shown.
    m_logoContainerCanvasGr->alpha = 0;
    m_logoFadeTween = eng::Tweens::Fade(*m_logoContainerCanvasGr, 1, 0.5f);
    m_logoContainerCanvasGr->transform().setLocalScale(eng::Vector3::one() * 0.7f);
    m_logoScaleTween = eng::Tweens::Scale(m_logoContainerCanvasGr->transform(), 1.0f, 0.5f);
    m_logoScaleTween->SetEase(eng::Ease::OutQuad);

    if (m_enemyFound)
        OnEnemyFound(nullptr);
    else
        m_tapText->gameObject().SetActive(false);
    SetPlayerCanvasVisible(true);

    m_statsNotificationGO->SetActive(HasGiftAvailableInStats());
    m_shopNotificationGO->SetActive(CanDrawInShop());
    m_tournamentNotificationGO->SetActive(HasTournamentAvailable());
    if (Config().game.showCrossPromo) CheckCrossPromo();
}

void MainPanel::OnDisable() {
    // Paused before the scale is restored, so the tween cannot change it again and the prompt is
    // at normal size on the next showing.
    if (m_tapScaleTween) m_tapScaleTween->Pause();
    m_tapText->transform().setLocalScale(eng::Vector3::one());
    if (Config().game.showCrossPromo) CheckCrossPromo();
    if (snowParticle) {
        snowParticle->Stop();
        if (christmasManager) christmasManager->SetActive(false);
    }
}

void MainPanel::CheckCrossPromo() {
    // Starts the promotion unless its object exists and is already active; where no object is set,
    // the call is made each time.
    if (!CrosspromoGO || !CrosspromoGO->activeSelf()) PublisherServices::Get().PlayCrossPromo();
}

// One open tournament is enough: it must be unlocked and its own cooldown must have run out,
// meaning 0 or fewer seconds remain.
bool MainPanel::HasTournamentAvailable() const {
    const GameDatas& d = Datas();
    return (d.tournamentIsUnlocked() && ApplicationManager::SecondsUntil(d.tournamentUSACooldownRemainingTime()) <= 0) ||
           (d.tournamentInternationalIsUnlocked() && ApplicationManager::SecondsUntil(d.tournamentInternationalCooldownRemainingTime()) <= 0);
}

bool MainPanel::HasGiftAvailableInStats() const {
    // Every statistic's mission counts: a tournament or collection reward waits as much as any other.
    const auto missions = AllMissions(Datas(), Config(), ApplicationManager::assets());
    return std::any_of(missions.begin(), missions.end(), [](const StatsMission& m) { return m.Ready(); });
}

// Two offers can light the shop marker. The classic price needs an item left to draw among bags,
// boards or characters; the first-buy price needs some content type of which the player owns at
// most one item. Having the coins alone does not light it.
bool MainPanel::CanDrawInShop() const {
    GameDatas& d = Datas();
    const GameSettings& g = Config().game;
    const GameManager& manager = *GameManager::Instance();
    const uint64_t coins = d.softCurrency();
    bool randomLeft = false;
    for (UnlockableContentType type : {UnlockableContentType::BAG, UnlockableContentType::BOARD, UnlockableContentType::CHARACTER})
        randomLeft = randomLeft || manager.RandomUnlockableContentRemainingCount(type) > 0;
    // Counts up to one item as few, so a type with a single owned item still qualifies and one
    // with two does not.
    const bool fewOwned = std::any_of(std::begin(kAllContentTypes), std::end(kAllContentTypes),
                                      [&d](UnlockableContentType type) { return d.unlockedItems(type).size() <= 1; });
    return (coins >= static_cast<uint64_t>(g.classicBuyPrice) && randomLeft) ||
           (coins >= static_cast<uint64_t>(g.firstBuyPrice) && fewOwned);
}

// Finds a panel by the name of its class and returns null when none is registered, so callers must
// check. The pointer is borrowed; UIManager keeps the panel.
W::AUIPanel* MainPanel::RegisteredPanel(const std::string& className) const {
    for (const auto& panel : UIManager->m_panels)
        if (panel && W::ClassName(panel->GetType()) == className) return panel.get();
    return nullptr;
}

// The same lookup for popups. Callers use a null result to skip a screen that this game does not
// have.
W::AUIPopup* MainPanel::RegisteredPopup(const std::string& className) const {
    for (const auto& popup : UIManager->m_popups)
        if (popup && W::ClassName(popup->GetType()) == className) return popup.get();
    return nullptr;
}

// An unregistered name does nothing, so the current screen stays as it is.
void MainPanel::OpenRegisteredPanel(const std::string& className) {
    if (W::AUIPanel* panel = RegisteredPanel(className)) UIManager->OpenPanel(*panel, true, false);
}

}  // namespace Zolvar::Scene::MainScene::UI
