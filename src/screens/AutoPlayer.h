#pragma once
// A bot that plays the game through its real screens, as a player would: it touches buttons where
// they are drawn and throws with swipes of varying skill, collects rewards, retries a lost match when
// a video is offered and declines otherwise. After the given number of matches it goes back to the
// menu and quits. It prints one line per match (level, scores, result, coins) to standard output, a
// line when the menu first answers, and one on the run when the game quits (game seconds against wall
// seconds, the worst frame and what it built, draw calls per frame): the game's benchmarks read those two.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "ui_framework/UIType.h"

namespace Zolvar::UI {
class AUIPanel;
class AUIPopup;
class PushButton;
}  // namespace Zolvar::UI

namespace Zolvar::Scene::MainScene::UI {
class MainPanel;
}

namespace Zolvar {

class AutoPlayer : public eng::Component {
public:
    ENG_COMPONENT(AutoPlayer)

    int matchesToPlay = 1;
    int matchesPlayed() const { return m_played; }

    // The swipe on this screen, in screen pixels, that the throw input reads as this swipe in reference
    // pixels (x across, y forward).
    static eng::Vector2 ScreenSwipe(eng::Vector2 reference);

    // How the bot plays a feature's panel: the button a keen player presses there now (one that cannot
    // be pressed yet is waited for), or none to leave it with Back. A feature sets its own as it builds
    // its screens.
    using PanelPlay = std::function<Zolvar::UI::PushButton*(Zolvar::UI::AUIPanel&)>;
    static void SetPanelPlay(Zolvar::UI::UIType panel, PanelPlay play);
    // The same for a feature's popup; none closes it with Back.
    using PopupPlay = std::function<Zolvar::UI::PushButton*(Zolvar::UI::AUIPopup&)>;
    static void SetPopupPlay(Zolvar::UI::UIType popup, PopupPlay play);
    // A visit a feature makes from the menu: the menu's button to press now, or none. Asked by the
    // feature's name when nothing more pressing waits on the menu, with the matches played so far.
    using MenuPlay = std::function<Zolvar::UI::PushButton*(Scene::MainScene::UI::MainPanel&, int played)>;
    static void SetMenuPlay(const std::string& feature, MenuPlay play);
    // A visit a feature makes during a match, before the next throw: the widget to tap now and where
    // on it (fractions of its size from its middle, -0.5..0.5), or no widget to go on playing. Asked
    // by the feature's name with the matches played so far.
    struct MatchTap {
        const eng::Component* widget = nullptr;
        eng::Vector2 at{};
    };
    using MatchPlay = std::function<MatchTap(int played)>;
    static void SetMatchPlay(const std::string& feature, MatchPlay play);
    // Whether the bot in play means to play another match (a feature's play leaves a match it would
    // not finish for the menu); false with no bot.
    static bool WantsAnotherMatch();
    // Shown, interactable and not faded out: a player could press it now.
    static bool Pressable(const Zolvar::UI::PushButton* button);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;  // the run's line, also when --frames ends it early

private:
    struct Pending {
        bool open = false;
        std::string level;
        int playerScore = 0, opponentScore = 0;
    };

    void Act();
    // The last match is played: the game quits.
    void QuitRun();
    // Throws the bag in play after a moment's aim, once the level hands it over.
    void Throw(bool mayFumble);
    // Prints the bonus stage's line once its payout has led back to the menu.
    void ReportBonus();
    void Tap(eng::Vector2 screen);
    // Taps the widget (at a point given in fractions of its size from its middle) once it stands
    // still; false while it still moves.
    bool TapWidget(const eng::Component& widget, eng::Vector2 at = {});
    // Taps what a feature's match play chose; false when it chose nothing.
    bool PlayMatchChoice();
    // Taps what a feature's play chose once it can be pressed; false when it chose nothing.
    bool PlayChoice(Zolvar::UI::PushButton* choice);
    eng::Routine TapCR(eng::Vector2 screen);
    // A throw of the bag in play; a fumble is a flick too short to throw.
    eng::Routine SwipeCR(bool fumble);
    // Now and then a match is played with the keyboard or a controller: the same throws, by their means.
    enum class Hands { Finger, Keys, Stick };
    static Hands HandsFor(int match);
    // The swipe (screen pixels) that aims a bag at a money hole of the bonus field in play, if any.
    std::optional<eng::Vector2> BonusAim();
    void OnMatchFinished();
    // Prints the pending match's line once its result popup closes.
    void Report(bool won);
    void Measure();
    void ReportRun() const;
    float Uniform(float min, float max) { return std::uniform_real_distribution<float>(min, max)(m_rng); }

    std::minstd_rand m_rng;
    eng::RandomStream m_aim;   // the throw table's draws for the bot's own swipes, apart from the match's
    bool m_busy = false;
    float m_wait = 0;          // seconds before the next action
    float m_turnWait = -1;     // seconds left before throwing the bag in play; -1: not yet decided
    float m_skill = 0.7f;      // 0..1, drawn per match
    eng::Vector2 m_lastTarget{-1, -1};  // where the button to press was seen last frame
    bool m_retriedThisLevel = false;
    int m_shopVisitedAt = -1;  // matches played when the bot last went shopping
    int m_tournamentLookedAt = -1;  // matches played when the bot last looked in on the tournament
    std::set<const Zolvar::UI::PushButton*> m_linksFollowed;  // the menu's social links pressed this run
    bool m_fumbled = false;  // this match's too short swipe made
    size_t m_bonusThrows = 0;  // bags aimed on bonus fields
    int m_played = 0;
    bool m_quitting = false;
    Pending m_pending;
    struct BonusPending {
        bool open = false;
        std::string level;
        int collected = 0;
    } m_bonusPending;
    // The run's figures, from the frame in which the menu first answered.
    struct RunFigures {
        std::chrono::steady_clock::time_point start, lastFrame;
        double startGameTime = 0;
        double worstFrame = 0;  // wall seconds
        uint64_t worstFrameNumber = 0;
        std::string worstFrameWork;  // the longest work it named
        uint64_t frames = 0, drawCalls = 0;
        int mostDrawCalls = 0;
    };
    bool m_menuAnswered = false;
    RunFigures m_run;
    eng::Subscription m_matchFinished;
    eng::Subscription m_popupClosed;
};

// Adds the bot to the engine for the game's scenes to come; it survives scene loads.
void InstallAutoPlayer(eng::Engine& engine, int matches);

}  // namespace Zolvar
