/*
 * Builds the HUD of a match and drives it from the static events of the level, the bags and the
 * throw script. ShowHUD slides the score cards and the caption in, closes input and hands the
 * first turn to player 0 through FocusCR. A turn of player 0 leads to InputDelayCR, which starts
 * the swipe hint. From then on HintCR and IdleCR start each other in turn, and m_hintRoutine holds
 * whichever runs, so that one StopCoroutine ends the chain. When a match finishes, the referee
 * books it and its callback opens the result popup.
 */
#include "screens/GamePanel.h"

#include "app/ApplicationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/WorldSpaceAnchor.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/Cornbag.h"
#include "gameplay/GameManager.h"
#include "gameplay/OpponentThrow.h"
#include "gameplay/PlayerCornbagScript.h"
#include "gameplay/Referee.h"
#include "hud/BannerAnimator.h"
#include "hud/PerfectBanner.h"
#include "hud/PlayerInfo.h"
#include "hud/ScoreFeedback.h"
#include "hud/SearchingCanvas.h"
#include "hud/SmallScore.h"
#include "screens/LosePopup.h"
#include "screens/MainPanel.h"
#include "screens/WinPopup.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
// Heights of the caption's centre, measured from its holder, which sits 20 units below the top
// edge. Shown, the centre is 20 + 40 = 60 units below the edge, so the 120-unit box just touches
// it; hidden, it is 80 - 20 = 60 above, so the box is just out of sight.
constexpr float kCaptionShownY = -40, kCaptionHiddenY = 80;

Level* CurrentLevel() { return GameManager::Instance()->CurrentLevel(); }

// Without a current level this answers BaseLevel, so UpdateScore can pick its rules with no null
// check of its own.
Level::LevelType CurrentLevelType() {
    Level* level = CurrentLevel();
    return level ? level->levelType() : Level::LevelType::BaseLevel;
}

// The swipe hint: a finger that slides up the lower screen, again and again, as far as a throw into the
// hole needs; its words say why the last swipe threw nothing.
constexpr float kFingerStartY = 150;
constexpr float kHintSwipeSeconds = 0.4f;
constexpr const char* kHintText = "SWIPE UP TO THROW";

// Built hidden, with a track of no height: ShowHint sizes it for the current screen. ShowHint also
// looks up "Text", "Track" and "Finger" by name and uses the results unchecked, so a renamed child
// must be renamed there too.
eng::GameObject& BuildSwipeHint(eng::Transform& panel) {
    eng::RectTransform& hint = Node(panel, "SwipeHint", {0, 260}, {700, 900}, kBottom);
    Label(hint, "Text", kHintText, 70, Palette::kWhite, {0, 20}, {1000, 100}, eng::TextAnchor::MiddleCenter, kBottom);
    Box(hint, "Track", Palette::kWhite.WithAlpha(0.25f), {0, kFingerStartY}, {36, 0}, 18, kBottom);
    eng::Image& finger = Box(hint, "Finger", Palette::kWhite.WithAlpha(0.92f), {0, kFingerStartY}, {150, 150}, 75, kBottom);
    Outline(finger.transform(), "Rim", Palette::kSky, {}, {150, 150}, 75, 10);
    hint.gameObject().SetActive(false);
    return hint.gameObject();
}
}  // namespace

GamePanel* GamePanel::Create(eng::Transform& canvas) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    auto* panel = Fill(canvas, "GamePanel").gameObject().AddComponent<GamePanel>();
    // Every widget under one object, so that the whole HUD can be hidden while the panel plays on.
    eng::RectTransform& root = Fill(panel->transform(), "HUD");
    panel->hudGO = &root.gameObject();

    panel->m_scoreFeedbackParent = &Fill(root, "ScoreFeedbacks");
    panel->m_scoreFeedbackPrefab = ScoreFeedback::Template();

    // The caption slides in from above the screen's top edge, its centre 80 units over the holder.
    eng::RectTransform& holder = Node(root, "CaptionHolder", {0, -20}, {520, 0}, kTop);
    eng::Image& caption = Box(holder, "LevelCaption", Palette::kInk.WithAlpha(0.8f), {0, kCaptionShownY}, {520, 120},
                              60, kTop);
    // The slide heights are those of the box's centre, so the pivot has to be in the middle.
    caption.rectTransform().setPivot({0.5f, 0.5f});
    panel->m_levelCaption = &caption.rectTransform();
    panel->m_levelText = &Label(caption.transform(), "Text", "LEVEL 1", 76, Palette::kWhite, {}, {480, 110});

    // Side 0 is the player and side 1 the opponent. The same index is the player number that the
    // focus, bag and score events carry.
    const eng::Color accents[2] = {Palette::kSky, Palette::kRed};
    for (int side = 0; side < 2; ++side) {
        PlayerInfo* info = PlayerInfo::Create(root, side == 1, accents[side]);
        panel->m_playerInfos[static_cast<size_t>(side)] = info;
        eng::RectTransform& rect = RectOf(*info);
        rect.setAnchoredPosition({0, -190});
        panel->m_playerInfoRects[static_cast<size_t>(side)] = &rect;
    }
    // The player's card waits on the left and the opponent's on the right, each 700 units from its
    // shown x of 0.
    panel->m_playerInfoHiddenXPoses = {-700, 700};

    panel->m_banner = BannerAnimator::Create(root);
    panel->m_perfectBanner = PerfectBanner::Create(root);
    panel->m_tutoGO = &BuildSwipeHint(root);
    return panel;
}

// The callbacks capture this, so their subscriptions are kept in the panel. Nothing here drops
// them when the panel is disabled, which is why the handlers that begin with a coroutine check
// isActiveAndEnabled first.
void GamePanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions.push_back(Level::OnMatchFinished.Add([this] { OnMatchFinished(); }));
    m_subscriptions.push_back(Level::HideHUDAction.Add([this] { HideHUD(); }));
    m_subscriptions.push_back(Cornbag::OnCornBagScoreAction.Add(
        [this](int player, int bag, int score, eng::Vector3 position) { UpdateScore(player, bag, score, position); }));
    m_subscriptions.push_back(
        Level::SetHUDFocusAction.Add([this](int player, bool focus, float delay) { UpdateFocus(player, focus, delay); }));
    m_subscriptions.push_back(Level::SetBagFocusAction.Add([this](int player, int index) { UpdateBagIndexFocus(player, index); }));
    m_subscriptions.push_back(PlayerCornbagScript::OnSwipeRefusedAction.Add([this](bool tooSlow) { OnSwipeRefused(tooSlow); }));
}

// While the panel runs, IdleCR is what hides the hint. Hiding it here as well keeps an old hint
// from showing when the panel comes back.
void GamePanel::OnDisable() { m_tutoGO->SetActive(false); }

// Turns the perfect forward throw back into the swipe that makes it, for the board size, control
// type and screen in use, and stretches the track and the finger's path to that length. For
// example, 900 pixels at a canvas scale of 1.5 are 600 units: the track is put at 150 + 300 = 450
// with a height of 600, and the finger runs from 150 to 750.
void GamePanel::ShowHint(const char* words) {
    m_banner->OnAnimationFinishedAE();  // near its end anyway; the finger's path crosses it
    eng::Transform& hint = m_tutoGO->transform();
    hint.Find("Text")->gameObject().GetComponent<eng::Text>()->setText(words);
    const GameSettings& game = ApplicationManager::config().game;
    const eng::Vector2 screen{static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    const float pixels = PlayerCornbagScript::ScreenSwipe({0, OpponentThrow::PerfectForward(game.largeBoard())},
                                                          game.cohortControlType, screen).y;
    const auto* canvas = GetComponentInParent<eng::Canvas>();
    // The swipe is in screen pixels but the widgets are laid out in canvas units. A missing canvas
    // or a scale of zero counts as 1, which keeps the division below valid.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const float travel = pixels / scale;  // canvas units
    auto* track = eng::AsRect(*hint.Find("Track"));
    track->setAnchoredPosition({0, kFingerStartY + travel * 0.5f});
    track->setSizeDelta({36, travel});
    auto* finger = hint.Find("Finger")->gameObject().GetComponent<eng::Image>();
    finger->rectTransform().setAnchoredPosition({0, kFingerStartY});
    // As quick as a swipe that throws at full strength, then a rest.
    if (m_hintLoop) m_hintLoop->Kill();
    m_hintLoop = eng::Tweens::Sequence();
    auto move = eng::Tweens::AnchorPosY(finger->rectTransform(), kFingerStartY + travel, kHintSwipeSeconds);
    move->SetEase(eng::Ease::InOutQuad);
    auto fade = eng::Tweens::Fade(*finger, 0.15f, kHintSwipeSeconds);
    fade->SetEase(eng::Ease::InQuad);
    // Inserted at time 0, the fade runs beside the slide instead of after it. With the rest below,
    // one round takes 0.4 + 0.6 = 1 second.
    m_hintLoop->Append(move).Insert(0, fade);
    m_hintLoop->AppendInterval(0.6f);
    m_hintLoop->SetLoops(-1).SetTarget(finger);
    m_tutoGO->SetActive(true);
}

// A refused swipe matters only while the player may throw. The running hint or idle routine is
// stopped first, so that it cannot hide or replace the new words.
void GamePanel::OnSwipeRefused(bool tooSlow) {
    if (!isActiveAndEnabled() || !CanInput()) return;
    StopCoroutine(m_hintRoutine);
    m_hintRoutine = StartCoroutine(HintCR(tooSlow ? "TOO SLOW! SWIPE QUICKER" : "TOO SHORT! SWIPE FURTHER"));
}

// Cards arrive after 0.1 + 0.6 = 0.7 s and the caption after 0.6 s. The first turn's focus and
// banner follow at 1.2 s, and InputDelayCR begins the hint chain 1.1 s later, at about 2.3 s.
void GamePanel::ShowHUD() {
    for (eng::TweenPtr& t : m_hudTweens) t->Kill();
    m_hudTweens.clear();
    for (size_t i = 0; i < 2; ++i) {
        eng::RectTransform& rect = *m_playerInfoRects[i];
        // Each entrance starts from the hidden place, even when an earlier slide was killed
        // halfway. Only x is set; the card keeps its height.
        rect.setAnchoredPosition({m_playerInfoHiddenXPoses[i], rect.anchoredPosition().y});
        m_hudTweens.push_back(eng::Tweens::AnchorPosX(rect, 0, 0.6f));
        m_hudTweens.back()->SetDelay(0.1f).SetEase(eng::Ease::OutQuad);
    }
    m_levelCaption->setAnchoredPosition({m_levelCaption->anchoredPosition().x, kCaptionHiddenY});
    m_hudTweens.push_back(eng::Tweens::AnchorPosY(*m_levelCaption, kCaptionShownY, 0.5f));
    m_hudTweens.back()->SetDelay(0.1f).SetEase(eng::Ease::OutQuad);

    // Input is closed while the HUD comes in. This panel never opens it again itself; its hint
    // routines only read the flag.
    GameManager::Instance()->canInput = false;
    GameDatas& datas = ApplicationManager::datas();
    // The caption names the level being played, so 4 levels done give "LEVEL 5". The count is
    // widened to 64 bits before the addition, so a full 32-bit count cannot overflow.
    m_levelText->setText("LEVEL " + std::to_string(int64_t{datas.totalLevelDoneCount()} + 1));
    m_playerInfos[0]->Init(datas.playerName());
    // Only a classic level has an opponent's name; with another level, or none, the second card
    // gets an empty one.
    const auto* classic = dynamic_cast<const ClassicLevel*>(CurrentLevel());
    m_playerInfos[1]->Init(Upper(classic ? classic->opponentName : std::string()));
    StartCoroutine(FocusCR(0, true, 1.2f));
}

void GamePanel::HideHUD() {
    if (auto* classic = dynamic_cast<ClassicLevel*>(CurrentLevel()); classic && classic->searchingCanvas)
        classic->searchingCanvas->SetActive(false);
    if (MainPanel* main = UIManager->GetPanel<MainPanel>()) main->SetPlayerCanvasVisible(false);

    // Stops an entrance that is still running, which would otherwise pull the same cards the other
    // way. The exit then starts from wherever they are, with no delay.
    for (eng::TweenPtr& t : m_hudTweens) t->Kill();
    m_hudTweens.clear();
    for (size_t i = 0; i < 2; ++i)
        m_hudTweens.push_back(eng::Tweens::AnchorPosX(*m_playerInfoRects[i], m_playerInfoHiddenXPoses[i], 0.5f));
    m_hudTweens.push_back(eng::Tweens::AnchorPosY(*m_levelCaption, kCaptionHiddenY, 0.5f));
}

void GamePanel::UpdateFocus(int player, bool focus, float delay) {
    if (isActiveAndEnabled()) StartCoroutine(FocusCR(player, focus, delay));
}

// Losing the focus only changes the card. Gaining it also shows the turn banner, and on the
// player's own turn starts the wait before the swipe hint.
eng::Routine GamePanel::FocusCR(int player, bool focus, float delay) {
    co_await eng::WaitForSeconds(delay);
    m_playerInfos[static_cast<size_t>(player)]->SetFocus(focus);
    if (!focus) co_return;
    m_banner->ShowBanner(player == 0);
    if (player == 0) StartCoroutine(InputDelayCR());
}

void GamePanel::UpdateBagIndexFocus(int player, int index) { m_playerInfos[static_cast<size_t>(player)]->SetCurrentBag(index); }

void GamePanel::UpdateScore(int playerIndex, int bagIndex, int score, eng::Vector3 position) {
    PlayerInfo& card = *m_playerInfos[static_cast<size_t>(playerIndex)];
    SmallScore* slot = card.GetBag(bagIndex);
    // Drops an unknown bag and a repeat of a score already shown, while a changed score passes. A
    // bag that goes from 1 to 3 is shown twice, but a second report of 3 does nothing.
    if (!slot || (slot->isScored && slot->score == score)) return;
    card.SetScore(bagIndex, score);

    const Level::LevelType type = CurrentLevelType();
    // On a money bonus level the card alone shows the score, with neither banner nor bubble.
    if (type == Level::LevelType::MoneyBonusLevel) return;
    // Scores above this limit get the banner instead of a bubble: 10 and up on a distance level, 3
    // and up elsewhere. A 3 is thus a ringer on a classic level but an ordinary bubble on a
    // distance level.
    const int ringerAbove = type == Level::LevelType::DistanceScoreLevel ? 9 : 2;
    if (score > ringerAbove) {
        m_perfectBanner->Show(score);
        return;
    }
    eng::GameObject* copy = eng::Instantiate(m_scoreFeedbackPrefab, m_scoreFeedbackParent);
    copy->GetComponent<eng::WorldSpaceAnchor>()->worldPosition = position;
    copy->GetComponent<ScoreFeedback>()->ShowScoreFeedback(score, playerIndex);
}

void GamePanel::OnMatchFinished() {
    auto* level = dynamic_cast<ClassicLevel*>(CurrentLevel());
    if (!level) {
        eng::Log::Error("GamePanel - a match finished without a classic level");
        return;
    }
    // The popup opens from the callback, so it shows the scores and the winner as the referee
    // booked them, not as the panel counted them.
    Referee::Instance()->BookMatch(*level, [this](const MatchResult& result) {
        if (result.won)
            UIManager->OpenPopup<WinPopup>()->Init(result.playerScores, result.opponentScores);
        else
            UIManager->OpenPopup<LosePopup>()->Init(result.playerScores, result.opponentScores);
    });
}

bool GamePanel::IsTouchingInput() { return eng::Input::touchCount() > 0; }

bool GamePanel::CanInput() { return GameManager::Instance()->canInput; }

// Lets the turn banner play before the hint chain starts. A player who has not completed the
// tutorial sees the hint at once; others get it only after a spell of idling.
eng::Routine GamePanel::InputDelayCR() {
    co_await eng::WaitForSeconds(1.1f);
    StopCoroutine(m_hintRoutine);
    m_hintRoutine = StartCoroutine(ApplicationManager::datas().haveCompleteTutorial() ? IdleCR() : HintCR(kHintText));
}

// Shows the hint until a new touch begins or input closes, then lets IdleCR hide it. The first
// loop waits for a finger already down to lift; without it, the touch of a refused swipe would end
// its own hint at once. The words are a bare pointer that must still be valid when the routine
// runs; callers pass literals.
eng::Routine GamePanel::HintCR(const char* words) {
    ShowHint(words);
    while (IsTouchingInput()) co_await eng::NextFrame();  // the finger of a refused swipe lifting
    while (!IsTouchingInput() && CanInput()) co_await eng::NextFrame();
    // The handle passes to the successor as this routine ends, so OnSwipeRefused and InputDelayCR
    // stop the one that is really running.
    m_hintRoutine = StartCoroutine(IdleCR());
}

// Hides the hint, waits for the finger to lift, then counts the time until the hint is due again.
eng::Routine GamePanel::IdleCR() {
    m_timeWithoutInput = 0;
    m_tutoGO->SetActive(false);
    while (IsTouchingInput()) co_await eng::NextFrame();
    // With timeToTutorial at 5, the hint returns after about 5 seconds. Until the tutorial is
    // complete the condition fails at once, so the hint comes back without that wait.
    while (m_timeWithoutInput < ApplicationManager::config().game.timeToTutorial && CanInput() &&
           ApplicationManager::datas().haveCompleteTutorial()) {
        m_timeWithoutInput += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    // If input has closed, the chain ends here. The player's next focus starts it again through
    // InputDelayCR.
    if (CanInput()) m_hintRoutine = StartCoroutine(HintCR(kHintText));
}

}  // namespace Zolvar::Scene::MainScene::UI
