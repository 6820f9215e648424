/*
 * Plays the game unattended by injecting touches, keys and stick moves. Each frame Update measures
 * the frame and, once no gesture is running and the reaction wait is over, lets Act look at the
 * calendar, the popup and the panel in that order and make at most one move. Taps and swipes are
 * routines that hold m_busy while they run and set m_wait when they end. A match is recorded when
 * it finishes and counted when its verdict popup closes; a bonus stage is counted back on the
 * menu. Other features add their own moves through the static registries.
 */
#include "screens/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>
#include <string>

#include "app/ApplicationManager.h"
#include "engine/core/FrameWork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/CornholeMoney.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/MoneyBonusLevel.h"
#include "gameplay/OpponentThrow.h"
#include "gameplay/PlayerCornbagScript.h"
#include "hud/PlayerInfo.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/GamePanel.h"
#include "screens/ItemUnlockPopup.h"
#include "screens/LeaveGamePopup.h"
#include "screens/LosePopup.h"
#include "screens/MainPanel.h"
#include "screens/MoneyBonusPanel.h"
#include "screens/SocialButtons.h"
#include "screens/WinPopup.h"
#include "services/PublisherServices.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/ProcessingPopup.h"
#include "ui_framework/PushButton.h"

namespace Zolvar {

using namespace Scene::MainScene::UI;
using Zolvar::UI::PushButton;

namespace {
constexpr float kReactionSeconds = 0.35f;  // between two presses, as a quick player

// Looked up afresh at each use, so no pointer to a scene's UI is kept across a scene change. Null
// when the current scene manager is of another kind.
Scene::MainSceneUIManager* CurrentUI() {
    auto* scene = dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager());
    return scene ? scene->UI() : nullptr;
}

// A function-local static exists from its first use, so a feature can register before anything
// else here has run. The other registries work the same way.
std::unordered_map<Zolvar::UI::UIType, AutoPlayer::PanelPlay>& PanelPlays() {
    static std::unordered_map<Zolvar::UI::UIType, AutoPlayer::PanelPlay> plays;
    return plays;
}
// Act walks these entries and takes the first usable button. The map is ordered by feature name,
// so the order of registration does not affect the choice.
std::map<std::string, AutoPlayer::MenuPlay>& MenuPlays() {
    static std::map<std::string, AutoPlayer::MenuPlay> plays;
    return plays;
}
std::map<std::string, AutoPlayer::MatchPlay>& MatchPlays() {
    static std::map<std::string, AutoPlayer::MatchPlay> plays;
    return plays;
}

// Set in Awake and cleared in OnDestroy, for the static WantsAnotherMatch to read.
AutoPlayer* g_bot = nullptr;  // the one in play

std::unordered_map<Zolvar::UI::UIType, AutoPlayer::PopupPlay>& PopupPlays() {
    static std::unordered_map<Zolvar::UI::UIType, AutoPlayer::PopupPlay> plays;
    return plays;
}

// A throw class for a player of this skill (0..1): the better, the more perfect throws.
ThrowType DrawClass(float skill, float draw) {
    // At skill 1 the weights are 10, 20, 25 and 60, so about 52% of throws are Perfect; at skill 0
    // they are 50, 20, 25 and 10, which makes it under 10%.
    const float weights[4] = {10 + 40 * (1 - skill), 20, 25, 10 + 50 * skill};  // Bad .. Perfect
    float total = 0;
    for (float w : weights) total += w;
    float r = draw * total;
    for (int i = 0; i < 4; ++i) {
        // Walks the weights until the remainder falls inside one. With skill 1 and draw 0.5, r
        // starts at 57.5 and drops to 47.5, 27.5 and 2.5, which lies within the last weight:
        // Perfect. The cast relies on the enum running from Bad at 0 to Perfect at 3.
        if (r < weights[i]) return static_cast<ThrowType>(i);
        r -= weights[i];
    }
    // Reached when draw is exactly 1 or rounding leaves r at the end of the last weight.
    return ThrowType::Perfect;
}
}  // namespace

// Accepts null, so callers can pass optional buttons unchecked. The alpha limit holds the bot back
// while a screen is still fading in.
bool AutoPlayer::Pressable(const PushButton* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    return eng::CanvasGroup::StateAt(button->gameObject()).alpha > 0.95f;
}

// In all four setters a second registration under the same key replaces the first.
void AutoPlayer::SetPanelPlay(Zolvar::UI::UIType panel, PanelPlay play) { PanelPlays()[panel] = std::move(play); }
void AutoPlayer::SetPopupPlay(Zolvar::UI::UIType popup, PopupPlay play) { PopupPlays()[popup] = std::move(play); }
void AutoPlayer::SetMenuPlay(const std::string& feature, MenuPlay play) { MenuPlays()[feature] = std::move(play); }
void AutoPlayer::SetMatchPlay(const std::string& feature, MatchPlay play) { MatchPlays()[feature] = std::move(play); }

void InstallAutoPlayer(eng::Engine& /*engine*/, int matches) {
    eng::GameObject* go = eng::GameObject::Create("AutoPlayer");
    eng::DontDestroyOnLoad(go);
    // matchesToPlay is assigned after AddComponent returns, so Awake must not count on its value.
    go->AddComponent<AutoPlayer>()->matchesToPlay = matches;
}

bool AutoPlayer::WantsAnotherMatch() { return g_bot && g_bot->m_played < g_bot->matchesToPlay; }

void AutoPlayer::OnDestroy() {
    // The test keeps an older bot's destruction from clearing the pointer of a newer one.
    if (g_bot == this) g_bot = nullptr;
}

void AutoPlayer::Awake() {
    g_bot = this;
    // The two generators start from the game's seed with different offsets, so the same seed
    // starts both in the same state again: seed 41 gives 42 and 43.
    m_rng.seed(static_cast<std::minstd_rand::result_type>(eng::Random::seed() + 1));
    m_aim.Seed(eng::Random::seed() + 2);
    // The callbacks capture this, so the subscriptions are kept in members and must not outlive
    // the bot.
    m_matchFinished = Level::OnMatchFinished.Add([this] { OnMatchFinished(); });
    m_popupClosed = Zolvar::UI::AUIPopup::onPopupClosed.Add([this](Zolvar::UI::AUIPopup* popup) {
        // The popup that closes is the level's verdict.
        if (dynamic_cast<WinPopup*>(popup)) Report(true);
        if (dynamic_cast<LosePopup*>(popup)) Report(false);
    });
}

// Copies the level label and both totals while the game panel still holds them; Report runs later,
// when the verdict is known. Without a game panel nothing is opened, and Report then ignores the
// closing popup.
void AutoPlayer::OnMatchFinished() {
    Scene::MainSceneUIManager* ui = CurrentUI();
    GamePanel* game = ui ? ui->GetPanel<GamePanel>() : nullptr;
    if (!game) return;
    m_pending.open = true;
    m_pending.level = game->m_levelText->text();
    m_pending.playerScore = game->m_playerInfos[0]->GetTotalScore();
    m_pending.opponentScore = game->m_playerInfos[1]->GetTotalScore();
}

// Clearing open first makes a finished match count once, however many verdict popups close after
// it.
void AutoPlayer::Report(bool won) {
    if (!m_pending.open) return;
    m_pending.open = false;
    ++m_played;
    eng::Log::Notice("match " + std::to_string(m_played) + ": " + m_pending.level + ", " +
                     std::to_string(m_pending.playerScore) + " - " + std::to_string(m_pending.opponentScore) + ", " +
                     (won ? "won" : "lost") + ", coins " +
                     std::to_string(ApplicationManager::datas().softCurrency()));
}

void AutoPlayer::Measure() {
    const eng::FrameWork::Named work = eng::FrameWork::Take();  // every frame, so each names only its own
    // Frames before the menu first answers are left out, so loading does not count as the worst
    // frame.
    if (!m_menuAnswered) return;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - m_run.lastFrame).count();
    // Uses the wall clock, not game time. If a 40 ms frame holds 25 ms of named work, the work is
    // blamed; with 15 ms the frame is put down to "play".
    if (seconds > m_run.worstFrame) {
        m_run.worstFrame = seconds;
        m_run.worstFrameNumber = eng::Time::frameCount();
        // A build that took less than half the frame is not what made it slow.
        m_run.worstFrameWork = work.seconds * 2 >= seconds ? std::string(work.what) : "play";
    }
    m_run.lastFrame = now;
    ++m_run.frames;
    // Without a renderer the draw call figures stay at zero while frames are still counted.
    if (const eng::Renderer* renderer = eng::Renderer::Current()) {
        m_run.drawCalls += static_cast<uint64_t>(renderer->stats().drawCalls);
        m_run.mostDrawCalls = std::max(m_run.mostDrawCalls, renderer->stats().drawCalls);
    }
}

void AutoPlayer::OnApplicationQuit() {
    // Until the menu has answered, the run has no start time to measure from.
    if (m_menuAnswered) ReportRun();
}

void AutoPlayer::ReportRun() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_run.start).count();
    const double game = eng::Time::unscaledTimeAsDouble() - m_run.startGameTime;
    // At least 1, so that the average below cannot divide by zero; the speed factor has its own
    // guard. For example, 600 game seconds in 12 wall seconds print as 50x.
    const double frames = static_cast<double>(std::max<uint64_t>(m_run.frames, 1));
    std::printf("autoplay: %d matches, %.1f game s in %.3f wall s (%.0fx real time), %llu frames, worst frame %.2f ms "
                "(frame %llu: %s), draw calls per frame %.1f (most %d)\n",
                m_played, game, wall, wall > 0 ? game / wall : 0.0, static_cast<unsigned long long>(m_run.frames),
                m_run.worstFrame * 1000, static_cast<unsigned long long>(m_run.worstFrameNumber),
                m_run.worstFrameWork.c_str(), static_cast<double>(m_run.drawCalls) / frames, m_run.mostDrawCalls);
    std::fflush(stdout);
}

void AutoPlayer::Update() {
    // Comes before the early returns, so frames spent in gestures and waits are measured too.
    Measure();
    if (m_busy || m_quitting) return;
    // Unscaled, so a changed time scale does not stretch or freeze the bot's reactions.
    m_wait -= eng::Time::unscaledDeltaTime();
    if (m_wait > 0) return;
    Act();
}

// The first checks leave the frame alone while the game is not ready or something covers the
// screen: a rewarded video, a fade or the processing popup. m_wait is already used up then, so Act
// tries again on the next frame.
void AutoPlayer::Act() {
    Scene::MainSceneUIManager* ui = CurrentUI();
    if (!ui || !ApplicationManager::config().isInitialized()) return;
    if (PublisherServices::Get().rewardedVideoShowing()) return;
    if (FXManager* fx = FXManager::Instance(); fx && fx->fading()) return;
    if (ui->m_processingPopup && ui->m_processingPopup->gameObject().activeSelf()) return;

    auto* main = ui->GetPanel<MainPanel>();
    if (!m_menuAnswered && main && ui->currentPanel() == main && main->CanClick()) {
        // The start is over: the menu, or the window shown over it, takes a touch.
        m_menuAnswered = true;
        // lastFrame is set along with start, so the first measured frame does not include the time
        // before the menu answered.
        m_run.start = m_run.lastFrame = std::chrono::steady_clock::now();
        m_run.startGameTime = eng::Time::unscaledTimeAsDouble();
        std::printf("autoplay: the menu answers at frame %llu\n", static_cast<unsigned long long>(eng::Time::frameCount()));
        std::fflush(stdout);
    }
    if (DailyRewardCalendar* calendar = main ? main->dailyRewardinterface : nullptr; calendar && calendar->windowShown()) {
        // The close button serves as the way out once there is nothing to claim.
        TapWidget(Pressable(calendar->m_claimBtn) ? *calendar->m_claimBtn : *calendar->m_closeBtn);
        return;
    }

    // A popup covers the panel, so this block ends in a return even when no button could be
    // pressed.
    if (Zolvar::UI::AUIPopup* popup = ui->activePopup()) {
        if (auto* win = dynamic_cast<WinPopup*>(popup)) {
            // The unlock popup lies inside the win popup; while it is active the win popup's own
            // buttons are left alone.
            if (win->m_unlockPopUp->gameObject().activeSelf()) {
                if (win->m_unlockPopUp->CanClick() && Pressable(win->m_unlockPopUp->m_claimVIPBtn))
                    TapWidget(*win->m_unlockPopUp->m_claimVIPBtn);
                return;
            }
            if (!win->CanClick()) return;
            // The order is the priority: the first button that can be pressed is taken.
            for (PushButton* b : {win->m_VIPCollectBtn, win->m_VIPTournamentCollectBtn, win->m_nextToItemUnlockBtn})
                if (Pressable(b)) return (void)TapWidget(*b);
        } else if (auto* lose = dynamic_cast<LosePopup*>(popup)) {
            if (!lose->CanClick()) return;
            // The lost match is counted when this popup closes, so the 1 stands for it. With 3
            // matches to play and 2 counted, this was the last one and no more follow.
            const bool moreToPlay = m_played + 1 < matchesToPlay;
            if (!m_retriedThisLevel && moreToPlay && Pressable(lose->m_RV_RetryBtn)) {
                m_retriedThisLevel = true;
                return (void)TapWidget(*lose->m_RV_RetryBtn);
            }
            if (Pressable(lose->m_noThanksBtn)) TapWidget(*lose->m_noThanksBtn);
        } else if (auto* item = dynamic_cast<ItemUnlockPopup*>(popup)) {
            // A gift without an item to claim (coins) is collected with its close button.
            PushButton* take = item->m_claimVIPBtn ? item->m_claimVIPBtn : item->m_closeButton.get();
            if (item->CanClick() && Pressable(take)) TapWidget(*take);
        } else if (auto* leave = dynamic_cast<LeaveGamePopup*>(popup)) {
            if (Pressable(leave->m_declineButton.get())) TapWidget(*leave->m_declineButton);
        } else if (const auto play = PopupPlays().find(popup->GetType());
                   play == PopupPlays().end() || !PlayChoice(play->second(*popup))) {
            // Reached when the popup has no registered play or its play offers no button. No
            // routine runs for a key press, so the wait is set here.
            eng::Input::InjectKeyDown(eng::Key::Escape);
            eng::Input::InjectKeyUp(eng::Key::Escape);
            m_wait = kReactionSeconds;
        }
        return;
    }

    Zolvar::UI::AUIPanel* panel = ui->currentPanel();
    if (panel && panel == main) {
        // Done before the quit test below, so a bonus stage that completes the run ends it at
        // once.
        if (m_bonusPending.open) ReportBonus();
        if (!main->CanClick()) return;
        // A mission's reward waits: it is taken before anything else, also before quitting.
        if (main->m_statsNotificationGO->activeSelf() && main->RegisteredPanel("StatsPanel") && Pressable(main->m_statsBtn))
            return (void)TapWidget(*main->m_statsBtn);
        if (m_played >= matchesToPlay) return QuitRun();
        // A button that scales about its centre keeps that centre, so TapWidget would take it for
        // still; its scale is tested as well.
        if (Pressable(main->m_giftBtn) && main->m_giftBtn->transform().localScale().x > 0.99f) return (void)TapWidget(*main->m_giftBtn);
        // Each social link shown is followed once a run (the rewarded ones pay on the first).
        for (eng::GameObject* row : {main->m_socialButtons, main->m_socialButtonsRewarded}) {
            if (!row->activeInHierarchy()) continue;
            for (const auto& link : row->GetComponent<Scene::MainScene::UI::SocialButtons>()->m_links)
                if (!m_linksFollowed.contains(link.button) && Pressable(link.button)) {
                    // The link is marked once the tap has gone out. Until then the return lets the
                    // next frame try the same button again.
                    if (TapWidget(*link.button)) m_linksFollowed.insert(link.button);
                    return;
                }
        }
        // A new player gives a name, then picks a flag in the popup the name opens.
        if (eng::InputField* name = main->m_nameInputField; name->isFocused()) {
            // Takes two visits: the first types the name, the next finds the field filled and
            // presses Return.
            if (name->text().empty()) {
                eng::Input::InjectText("Bot");
            } else {
                eng::Input::InjectKeyDown(eng::Key::Return);
                eng::Input::InjectKeyUp(eng::Key::Return);
            }
            m_wait = kReactionSeconds;
            return;
        }
        // An index of -1 means that no flag has been chosen.
        if (ApplicationManager::datas().selectedFederationIndex() == -1 && Pressable(main->m_inputBtn))
            return (void)TapWidget(*main->m_inputBtn);
        // A tournament match whenever one is ready; every seventh match a look in while both wait.
        const bool lookIn = m_played % 7 == 6 && m_tournamentLookedAt != m_played;
        // lookIn holds after 6, 13, 20 matches and so on. Storing the count of the last visit
        // keeps it from opening the tournament again before another match is played.
        if (Pressable(main->m_tournamentBtn) && (main->HasTournamentAvailable() || lookIn)) {
            if (TapWidget(*main->m_tournamentBtn)) m_tournamentLookedAt = m_played;
            return;
        }
        for (const auto& [feature, visit] : MenuPlays())
            if (PushButton* button = visit(*main, m_played); button && Pressable(button)) return (void)TapWidget(*button);
        // Coins that buy something: a visit to the shop, once between two matches.
        if (m_shopVisitedAt != m_played && main->m_shopNotificationGO->activeSelf() && main->RegisteredPanel(main->m_shopPanelName) &&
            Pressable(main->m_shopBtn)) {
            // Stored only when the tap went out, so a button that is still moving does not use up
            // the visit.
            if (TapWidget(*main->m_shopBtn)) m_shopVisitedAt = m_played;
            return;
        }
        // The match starts once an opponent has been found. The per-match state is reset with each
        // attempt at the button, so the skill drawn with the attempt that taps is the one played.
        if (main->m_enemyFound && Pressable(main->m_startBtn)) {
            m_retriedThisLevel = false;
            m_fumbled = false;
            m_skill = Uniform(0.2f, 1.0f);
            TapWidget(*main->m_startBtn);
        }
    } else if (auto* bonus = dynamic_cast<MoneyBonusPanel*>(panel)) {
        // A bonus stage counts as a match: one that opens after the last match is left unplayed.
        if (m_played >= matchesToPlay && !m_bonusPending.open) return QuitRun();
        if (bonus->CanClick() && Pressable(bonus->m_VIPCollectBtn) && !m_bonusPending.open) {
            // The amount is noted as the tap goes out, for ReportBonus on the menu. The open flag
            // blocks a second collection until then.
            if (TapWidget(*bonus->m_VIPCollectBtn))
                m_bonusPending = {true, "LEVEL " + std::to_string(ApplicationManager::datas().totalLevelDoneCount()),
                                  static_cast<int>(bonus->m_totalMoney)};
            return;
        }
        Throw(false);
    } else if (panel && dynamic_cast<GamePanel*>(panel)) {
        // A match choice on offer holds the throw back, even while its button cannot be pressed
        // yet.
        if (!PlayMatchChoice()) Throw(true);
    } else if (panel) {
        if (const auto play = PanelPlays().find(panel->GetType()); play != PanelPlays().end() && PlayChoice(play->second(*panel)))
            return;
        // Nothing (more) to do on this feature's screen: back to the menu.
        eng::Input::InjectKeyDown(eng::Key::Escape);
        eng::Input::InjectKeyUp(eng::Key::Escape);
        m_wait = kReactionSeconds;
    }
}

void AutoPlayer::QuitRun() {
    // Stops Update from acting in frames that still run after the request to quit.
    m_quitting = true;
    ApplicationManager::singleton()->Quit();
}

void AutoPlayer::Throw(bool mayFumble) {
    if (!GameManager::Instance()->canInput) {
        // A negative value means no delay has been drawn, so each new turn gets its own.
        m_turnWait = -1;
        return;
    }
    if (m_turnWait < 0) m_turnWait = Uniform(0.3f, 1.2f);
    m_turnWait -= eng::Time::unscaledDeltaTime();
    if (m_turnWait > 0) return;
    m_turnWait = -1;
    // Now and then a first swipe too short to throw, as a new player's, which the hint answers.
    const bool fumble = mayFumble && !m_fumbled && m_played % 5 == 2;
    // Remembered until the next start button, so one match has at most one short swipe. The rule
    // picks the matches begun with 2, 7, 12 and so on already counted.
    m_fumbled = m_fumbled || fumble;
    StartCoroutine(SwipeCR(fumble));
}

void AutoPlayer::ReportBonus() {
    // Cleared first, so the next visit to the menu does not count the same bonus again.
    m_bonusPending.open = false;
    ++m_played;
    eng::Log::Notice("match " + std::to_string(m_played) + ": " + m_bonusPending.level + ", bonus " +
                     std::to_string(m_bonusPending.collected) + " x 3, coins " +
                     std::to_string(ApplicationManager::datas().softCurrency()));
}

eng::Vector2 AutoPlayer::ScreenSwipe(eng::Vector2 reference) {
    const eng::Vector2 screen{static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    return PlayerCornbagScript::ScreenSwipe(reference, ApplicationManager::config().game.cohortControlType, screen);
}

// The offset is a fraction of the widget's size from its centre: for a widget 200 wide centred at
// x 400, 0.25 gives 450. A tap needs the same target in two calls running, so the first call for a
// new target just records it and returns false. Callers use the result to note what was really
// tapped.
bool AutoPlayer::TapWidget(const eng::Component& widget, eng::Vector2 offset) {
    // A button still sliding or growing in is pressed once it stands still, as a player's eye would wait.
    const eng::Rect rect = eng::AsRect(widget.transform())->WorldRect();
    const eng::Vector2 at = rect.center() + eng::Vector2{rect.width * offset.x, rect.height * offset.y};
    const bool still = at == m_lastTarget;
    m_lastTarget = at;
    if (still) Tap(at);
    return still;
}

bool AutoPlayer::PlayMatchChoice() {
    for (const auto& [feature, play] : MatchPlays()) {
        const MatchTap tap = play(m_played);
        if (!tap.widget) continue;
        const auto* button = dynamic_cast<const PushButton*>(tap.widget);
        // A push button has to be pressable, while another kind of widget is tapped without that
        // test. The return below is true in either case, so the first feature with a widget owns
        // the frame.
        if (!button || Pressable(button)) TapWidget(*tap.widget, tap.at);
        return true;
    }
    return false;
}

// The result tells whether there is a choice, not whether it was pressed. A button that is not
// ready thus makes the caller wait instead of pressing Escape.
bool AutoPlayer::PlayChoice(PushButton* choice) {
    if (!choice) return false;
    if (Pressable(choice)) TapWidget(*choice);
    return true;
}

void AutoPlayer::Tap(eng::Vector2 screen) { StartCoroutine(TapCR(screen)); }

eng::Routine AutoPlayer::TapCR(eng::Vector2 screen) {
    // Keeps Update from starting another gesture until the release has had a frame to be handled.
    m_busy = true;
    eng::Input::InjectTouchDown(0, screen);
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    eng::Input::InjectTouchUp(0, screen);
    co_await eng::NextFrame();
    m_busy = false;
    m_wait = kReactionSeconds;
}

// How far beyond the spawn point a straight swipe of a player's (screen pixels up) brings a bag down on
// a bonus field, and how far sideways a pixel across carries it: measured on the fields.
namespace {
// Pairs of swipe length and distance. BonusAim interpolates between neighbours, so both columns
// have to keep rising.
constexpr std::pair<float, float> kBonusReach[] = {{300, 14.35f}, {340, 16.05f}, {380, 17.87f}, {420, 19.67f},
                                                   {460, 21.43f}, {500, 24.0f}, {540, 26.14f}};
constexpr float kBonusSidewaysPerPixel = 0.0112f;
}  // namespace

// On a bonus field the bot aims at its money holes, the most valuable first and the next one with
// every other bag: the coins lie along the flights to them. Nothing to aim at elsewhere.
std::optional<eng::Vector2> AutoPlayer::BonusAim() {
    GameManager* manager = GameManager::Instance();
    auto* level = manager ? dynamic_cast<MoneyBonusLevel*>(manager->CurrentLevel()) : nullptr;
    if (!level) return std::nullopt;
    std::vector<const CornholeMoney*> holes;
    for (const CornholeMoney* hole : level->gameObject().GetComponentsInChildren<CornholeMoney>()) holes.push_back(hole);
    if (holes.empty()) return std::nullopt;
    // Stable, so holes of equal value keep the order in which they were found.
    std::stable_sort(holes.begin(), holes.end(), [](const CornholeMoney* a, const CornholeMoney* b) { return a->m_value > b->m_value; });
    // The counter alternates between the two most valuable holes; with a single hole the remainder
    // is 0 each time.
    const CornholeMoney& hole = *holes[m_bonusThrows++ % std::min<size_t>(2, holes.size())];
    const eng::Vector3 at = hole.transform().position();
    const eng::Vector3 from = level->spawnCornbagTFM ? level->spawnCornbagTFM->position() : eng::Vector3::zero();
    float up = kBonusReach[0].first;
    // The last segment whose start is reached decides. A distance of 20.55 is halfway from 19.67
    // to 21.43, so the swipe is 440. Distances below the table keep 300 and those beyond it are
    // clamped to 540.
    for (size_t i = 1; i < std::size(kBonusReach); ++i) {
        const auto [y0, z0] = kBonusReach[i - 1];
        const auto [y1, z1] = kBonusReach[i];
        if (at.z - from.z >= z0) up = y0 + (y1 - y0) * eng::Mathf::Clamp01((at.z - from.z - z0) / (z1 - z0));
    }
    // A hole 1.12 units to the side asks for a swipe of 100 pixels across.
    const float across = (at.x - from.x) / kBonusSidewaysPerPixel;
    // A player's hand: a few pixels either way.
    return eng::Vector2{across + Uniform(-8, 8), up + Uniform(-6, 6)};
}

// Goes by the number of matches already counted: with 4 the keys play, with 8 the stick, and the
// cycle repeats every ten.
AutoPlayer::Hands AutoPlayer::HandsFor(int match) {
    if (match % 10 == 4) return Hands::Keys;
    if (match % 10 == 8) return Hands::Stick;
    return Hands::Finger;
}

eng::Routine AutoPlayer::SwipeCR(bool fumble) {
    m_busy = true;
    const GameSettings& game = ApplicationManager::config().game;
    const auto w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // These starting values are the short swipe itself: 3% of the screen height in a tenth of a
    // second. A real throw overwrites them below.
    eng::Vector2 move{0, h * 0.03f}, start{w * 0.5f, h * 0.12f}, reference;
    float seconds = 0.1f;
    std::optional<eng::Vector2> aim;
    if (!fumble) {
        aim = BonusAim();
        const ThrowType type = DrawClass(m_skill, Uniform(0, 1));
        // Lives to the end of this block, before the first co_await, so the replaced random source
        // is not held across frames.
        const eng::Random::StandIn ownDraws(m_aim);
        reference = OpponentThrow::DrawSwipe(type, game.largeBoard());
        move = aim ? *aim : ScreenSwipe(reference);
        // Starting half the sideways move back centres the swipe: on a screen 1242 wide, a move of
        // 200 runs from about 521 to 721.
        start = {w * 0.5f - move.x * 0.5f + Uniform(-20, 20), h * 0.12f};
        seconds = Uniform(0.18f, 0.4f);
    }
    // A fumble and a bonus aim exist only as pixels, while keys and stick work from the reference
    // swipe, so those two go by finger.
    const Hands hands = fumble || aim ? Hands::Finger : HandsFor(m_played);
    using P = PlayerCornbagScript;
    if (hands == Hands::Keys) {
        // Space held for the throw's power, the arrow towards its side held for its aim meanwhile.
        const float hold = std::max(eng::Mathf::Clamp01((reference.y - P::kWeakestThrow) / (P::kStrongestThrow - P::kWeakestThrow)) *
                                        P::kKeyPowerRise, 0.02f);
        // Limited to hold, so the arrow is released no later than Space, which ends the throw.
        float steer = std::min(std::fabs(reference.x) / P::kWidestThrow * P::kKeyAimRise, hold);
        const eng::Key arrow = reference.x < 0 ? eng::Key::LeftArrow : eng::Key::RightArrow;
        eng::Input::InjectKeyDown(eng::Key::Space);
        co_await eng::NextFrame();
        if (steer > 0) eng::Input::InjectKeyDown(arrow);
        for (float t = 0; t < hold;) {
            t += eng::Time::unscaledDeltaTime();
            if (steer > 0 && t >= steer) {
                eng::Input::InjectKeyUp(arrow);
                // Zero marks the arrow as released, so its release is not sent twice.
                steer = 0;
            }
            co_await eng::NextFrame();
        }
        if (steer > 0) eng::Input::InjectKeyUp(arrow);
        eng::Input::InjectKeyUp(eng::Key::Space);
    } else if (hands == Hands::Stick) {
        // Pulled down and flicked up as far as the throw's strength, across as far as its aim.
        const float travel = eng::Mathf::Clamp(reference.y / P::kStickReference, 2.1f * P::kStickPull, 2.0f);
        // Half of the travel goes down and half up. The upper limit of 2 keeps each half within 1,
        // and the lower one makes the pull at least 1.05 times kStickPull.
        eng::Input::InjectRightStick({0, -travel * 0.5f});
        for (float t = 0; t < seconds; t += eng::Time::unscaledDeltaTime()) co_await eng::NextFrame();
        eng::Input::InjectRightStick({eng::Mathf::Clamp(reference.x / P::kStickReference, -1.0f, 1.0f), travel * 0.5f});
        co_await eng::NextFrame();
        eng::Input::InjectRightStick({});
    }
    // Keys and stick end here with the same closing steps as the finger, since the touch below
    // would be a second throw.
    if (hands != Hands::Finger) {
        co_await eng::NextFrame();
        m_busy = false;
        m_wait = kReactionSeconds;
        co_return;
    }
    eng::Input::InjectTouchDown(0, start);
    co_await eng::NextFrame();
    for (float t = 0; t < seconds;) {
        t += eng::Time::unscaledDeltaTime();
        const float k = eng::Mathf::Clamp01(t / seconds);
        // Halfway through the time, k * (2 - k) is 0.75, so three quarters of the way are done. At
        // k = 1 it is exactly 1, so the last move lands where the finger lifts.
        eng::Input::InjectTouchMove(0, start + move * (k * (2 - k)));  // fast, then easing off
        co_await eng::NextFrame();
    }
    eng::Input::InjectTouchUp(0, start + move);
    co_await eng::NextFrame();
    m_busy = false;
    m_wait = kReactionSeconds;
}

}  // namespace Zolvar
