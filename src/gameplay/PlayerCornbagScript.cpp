/*
 * Turns the press and release of the first touch into one throw. While GameManager allows input,
 * Update passes the two touch phases to SetupFirstTouch and SetupLastTouch, and SwipeToThrow
 * judges the swipe from its arguments alone. An accepted swipe is thrown, after which both the
 * shared input and this component are switched off; a refused one raises an event and leaves the
 * bag waiting for another try. ScreenSwipe does the reverse calculation.
 */
#include "gameplay/PlayerCornbagScript.h"

#include <cmath>

#include "app/ApplicationManager.h"
#include "app/MathHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Haptics.h"
#include "gameplay/GameManager.h"

namespace Zolvar {

using eng::Mathf::Clamp;
using eng::Vector2;

namespace {
// Control type 0 counts 80 % of the swipe in screen pixels; the other type 60 % of it relative to the
// screen, against the same limits expressed as shares of the reference screen.
constexpr float kPixelShare = 0.8f;
constexpr float kScreenShare = 0.6f;
// The header's pixel limits divided by a reference screen of 1242 x 2688: 250 / 2688, 350 / 2688
// and 800 / 2688 forward, 400 / 1242 across. A change to one set needs the same change in the
// other.
constexpr float kShortestRatio = 0.0930059552f;
constexpr float kWeakestRatio = 0.13020833f;
constexpr float kStrongestRatio = 0.29761904f;
constexpr float kWidestRatio = 0.32206118f;
}  // namespace

std::optional<Vector2> PlayerCornbagScript::SwipeToThrow(Vector2 start, Vector2 end, float timeInterval,
                                                         int controlType, Vector2 screenSize) {
    const float dx = end.x - start.x;
    const float dy = std::fabs(end.y - start.y);  // a swipe down throws as far forward as one up
    if (timeInterval > kSlowestSwipe) return std::nullopt;
    if (controlType == 0) {
        // The finger must travel 312.5 pixels forward to count as 250. Counts from 250 to 350 are
        // raised to the weakest throw, and from 1000 pixels of travel on the throw stays at the
        // strongest. Sideways travel never makes up for a short forward one.
        if (kPixelShare * dy < kShortestSwipe) return std::nullopt;
        return Vector2(Clamp(kPixelShare * dx, -kWidestThrow, kWidestThrow) / kReferenceWidth,
                       Clamp(kPixelShare * dy, kWeakestThrow, kStrongestThrow) / kReferenceHeight);
    }
    // On a screen 2000 pixels high a swipe of 500 gives 0.6 * 500 / 2000 = 0.15, inside the
    // limits; below about 310 pixels it is refused.
    const float forward = kScreenShare * dy / screenSize.y;
    if (forward < kShortestRatio) return std::nullopt;
    return Vector2(Clamp(kScreenShare * dx / screenSize.x, -kWidestRatio, kWidestRatio),
                   Clamp(forward, kWeakestRatio, kStrongestRatio));
}

Vector2 PlayerCornbagScript::ScreenSwipe(Vector2 reference, int controlType, Vector2 screenSize) {
    // Nothing is clamped here, so the round trip holds only within the throw limits: 400 forward
    // becomes 500 pixels, which SwipeToThrow counts as 400 again.
    if (controlType == 0) return reference / kPixelShare;
    return {reference.x / kReferenceWidth * screenSize.x / kScreenShare,
            reference.y / kReferenceHeight * screenSize.y / kScreenShare};
}

void PlayerCornbagScript::Awake() {
    Cornbag::Awake();
    if (GameManager* manager = GameManager::Instance()) {
        const UnlockableContentScriptable* bag = manager->GetCurrentUnlockableContent(UnlockableContentType::BAG);
        // The chosen bag's content is attached before the animator is looked up, so an animator
        // that comes with it can be found.
        if (bag && bag->contentToLoad && m_meshParent) eng::Instantiate(bag->contentToLoad, m_meshParent);
    }
    m_animator = GetComponentInChildren<eng::Animator>(true);
}

void PlayerCornbagScript::Update() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->canInput || eng::Input::touchCount() == 0) return;
    const eng::Touch touch = eng::Input::GetTouch(0);
    if (touch.phase == eng::TouchPhase::Began) SetupFirstTouch(touch.position);
    if (touch.phase == eng::TouchPhase::Ended) SetupLastTouch(touch.position);
}

void PlayerCornbagScript::SetupFirstTouch(Vector2 inputPos) {
    m_touchTimeStart = eng::Time::time();
    m_startTouchPos = inputPos;
    eng::Haptics::Play(eng::HapticType::LightImpact);
}

void PlayerCornbagScript::SetupLastTouch(Vector2 inputPos) {
    // Still at its initial value, so no press was recorded, for instance because the finger went
    // down while input was off.
    if (m_startTouchPos == Vector2(-1, -1)) return;
    m_endTouchPos = inputPos;
    m_touchTimeFinish = eng::Time::time();
    m_timeInterval = m_touchTimeFinish - m_touchTimeStart;
    const Vector2 screen(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
    std::optional<Vector2> direction =
        SwipeToThrow(m_startTouchPos, m_endTouchPos, m_timeInterval, matchSettings().cohortControlType, screen);
    if (!direction) {
        // Repeats SwipeToThrow's first test, so a swipe both slow and short is reported as slow.
        OnSwipeRefusedAction.Raise(m_timeInterval > kSlowestSwipe);
        return;
    }
    m_swipeDirection = *direction;
    ThrowWithInput(m_swipeDirection, m_timeInterval, false);
    if (ApplicationManager::isInitialized()) {
        GameDatas& datas = ApplicationManager::datas();
        datas.setThrowCount(Helpers::MathHelper::SaturatingAdd(datas.throwCount(), uint64_t{1}));
    }
    // Closes input for the other bags as well; disabling the component then stops this bag's
    // Update, so it cannot be thrown twice.
    if (GameManager* manager = GameManager::Instance()) manager->canInput = false;
    setEnabled(false);
    eng::Haptics::Play(eng::HapticType::MediumImpact);
}

}  // namespace Zolvar
