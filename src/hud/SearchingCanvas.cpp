/*
 * Runs the wait for an opponent and the display that goes with it. Create builds two panels in one
 * area, of which one shows at a time. Enabling the object starts SearchCR, which pulses the first
 * panel for a random delay, swaps in the second and then tells the event's listeners and the
 * level. UpdateInfos fills the opponent's card and is not called by the coroutine. A focus event
 * from the level later fades out the whole area, and enabling again brings it back.
 */
#include "hud/SearchingCanvas.h"

#include "app/ApplicationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/GameManager.h"
#include "ui_framework/CanvasFit.h"
#include "hud/PlayerSumupDisplay.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

using namespace Zolvar::UI;

SearchingCanvas* SearchingCanvas::Create(ClassicLevel& level) {
    // OnEnable and SearchCR use the display group, both panels and m_level, which are set only
    // further down; waking at AddComponent would meet null pointers.
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::GameObject* root = eng::GameObject::CreateWith<eng::RectTransform>("SearchingCanvas", &level.transform());
    level.searchingCanvas = root;
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = -10;  // under every menu
    root->AddComponent<eng::CanvasScaler>();
    root->AddComponent<CanvasFit>();
    auto* search = root->AddComponent<SearchingCanvas>();
    search->m_level = &level;

    eng::RectTransform& area = Node(root->transform(), "Area", {0, -980}, {900, 260}, kTop);
    search->m_displayGroup = area.gameObject().AddComponent<eng::CanvasGroup>();
    search->m_displayGroup->blocksRaycasts = false;
    eng::Image& searching = Box(area, "Searching", Palette::kNight.WithAlpha(0.8f), {}, {760, 150}, 75);
    search->m_searchingParentGO = &searching.gameObject();
    search->m_searchingCanvasGr = searching.gameObject().AddComponent<eng::CanvasGroup>();
    Outline(searching.transform(), "Rim", Palette::kCyan, {}, {760, 150}, 75, 7);
    Label(searching.transform(), "Text", "SEARCHING...", 74, Palette::kWhite, {40, 0}, {560, 110});
    Box(searching.transform(), "Dot", Palette::kCyan, {80, 0}, {56, 56}, 28, {0, 0.5f});

    eng::RectTransform& found = Node(area, "Opponent", {}, {900, 260});
    search->m_nameParentGO = &found.gameObject();
    Label(found, "Caption", "OPPONENT FOUND!", 52, Palette::kYellow, {0, 20}, {800, 70}, eng::TextAnchor::MiddleCenter,
          kTop);
    search->m_oppInfoDisplay = PlayerSumupDisplay::Create(found, "OpponentInfo", 820, Palette::kRed);
    RectOf(*search->m_oppInfoDisplay).setAnchoredPosition({0, -40});
    found.gameObject().SetActive(false);
    return search;
}

// Each enabling starts afresh: a search still under way is stopped so that two never run side by
// side, and the alpha is put back to 1 after the fade of an earlier match.
void SearchingCanvas::OnEnable() {
    StopAllCoroutines();
    StartCoroutine(SearchCR());
    StopTween(m_displayTween);
    m_displayGroup->alpha = 1;
    // The opponent's card of the match shows the same name: the display leaves the view to the board.
    m_matchStarted = Level::SetHUDFocusAction.Add([this](int, bool, float) {
        // The focus event can come many times in a match. The first one starts the fade; later
        // ones find the tween set, or the group already at 0, and do nothing.
        if (m_displayTween || m_displayGroup->alpha <= 0) return;
        m_displayTween = eng::Tweens::Fade(*m_displayGroup, 0, 0.3f);
    });
}

// The pulse loops without end, so it has to be stopped here. The subscription goes too, as its
// callback holds this.
void SearchingCanvas::OnDisable() {
    StopTween(alphaTween);
    StopTween(m_displayTween);
    m_matchStarted.Reset();
}

eng::Routine SearchingCanvas::SearchCR() {
    m_searchingParentGO->SetActive(true);
    m_nameParentGO->SetActive(false);
    StopTween(alphaTween);
    m_searchingCanvasGr->alpha = 1;
    alphaTween = eng::Tweens::Fade(*m_searchingCanvasGr, 0.5f, 0.4f);
    // Linear and yoyo: alpha goes from 1 to 0.5 in 0.4 s and back in the next 0.4 s, until it is
    // paused or stopped.
    alphaTween->SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Yoyo);

    const eng::Vector2 range = ApplicationManager::config().game.searchDelayRnd;
    float delay = eng::Random::Range(range.x, range.y);
    // Counts down by frame time, so the wait ends on the first frame that brings it to 0 or below:
    // 0.05 s left and a frame of 0.016 s take four more frames. A delay of 0 skips the loop.
    while (delay > 0) {
        delay -= eng::Time::deltaTime();
        co_await eng::NextFrame();
    }

    alphaTween->Pause();
    m_searchingParentGO->SetActive(false);
    m_nameParentGO->SetActive(true);
    // The opponent's panel is already active when the listeners run, and they hear before the
    // level does.
    OnEnemyFound.Raise(this);
    m_level->OnEnemyFound();
}

// Reads the game's current level, not m_level. If that is null or of another kind the cast gives
// null and the card keeps what it showed. Passing false for isPlayer keeps the opponent's own flag
// index in international play.
void SearchingCanvas::UpdateInfos(bool isInternational) {
    const auto* level = dynamic_cast<const ClassicLevel*>(GameManager::Instance()->CurrentLevel());
    if (!level) return;
    m_oppInfoDisplay->SetNameRankAndFlag(level->opponentName, level->opponentRank, level->opponentFederationNationIndex,
                                         false, isInternational);
}

}  // namespace Zolvar
