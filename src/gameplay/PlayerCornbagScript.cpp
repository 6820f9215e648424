/*
 * Turns the player's input into a throw of this bag. Touch, the Space key and the right stick each
 * record a start and an end, set m_timeInterval and finish in Release, which has SwipeToThrow
 * judge the swipe. Keys and stick work in reference pixels and pass through ScreenSwipe first, so
 * they meet the same limits as a finger. An accepted throw disables the component and clears the
 * manager's canInput; a refused one leaves both as they were, so the player can try again.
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
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "gameplay/GameManager.h"

namespace Zolvar {

using eng::Mathf::Clamp;
using eng::Vector2;

namespace {
// Control type 0 counts 80 % of the swipe in screen pixels; the other type 60 % of it relative to the
// screen, against the same limits expressed as shares of the reference screen.
constexpr float kPixelShare = 0.8f;
// The first three ratios below are shares of the screen's height and the last is a share of its
// width.
constexpr float kScreenShare = 0.6f;
constexpr float kShortestRatio = 0.0930059552f;
constexpr float kWeakestRatio = 0.13020833f;
constexpr float kStrongestRatio = 0.29761904f;
constexpr float kWidestRatio = 0.32206118f;
}  // namespace

// Both control types return shares, x of the width and y of the height. Only the forward part can
// be too short; the sideways part is just clamped. With the relative type on a screen 2000 high, a
// swipe of 300 gives 0.6 x 300 / 2000 = 0.09 and is refused, 400 gives 0.12 and is raised to
// 0.130, and 500 gives 0.15 and stays.
std::optional<Vector2> PlayerCornbagScript::SwipeToThrow(Vector2 start, Vector2 end, float timeInterval,
                                                         int controlType, Vector2 screenSize) {
    const float dx = end.x - start.x;
    const float dy = std::fabs(end.y - start.y);  // a swipe down throws as far forward as one up
    if (timeInterval > kSlowestSwipe) return std::nullopt;
    if (controlType == 0) {
        if (kPixelShare * dy < kShortestSwipe) return std::nullopt;
        return Vector2(Clamp(kPixelShare * dx, -kWidestThrow, kWidestThrow) / kReferenceWidth,
                       Clamp(kPixelShare * dy, kWeakestThrow, kStrongestThrow) / kReferenceHeight);
    }
    const float forward = kScreenShare * dy / screenSize.y;
    if (forward < kShortestRatio) return std::nullopt;
    return Vector2(Clamp(kScreenShare * dx / screenSize.x, -kWidestRatio, kWidestRatio),
                   Clamp(forward, kWeakestRatio, kStrongestRatio));
}

// The inverse of the scaling in SwipeToThrow, before its clamps. For type 0, 80 reference pixels
// become 100 here and 0.8 x 100 = 80 there. A change to either share or formula must keep the two
// in step.
Vector2 PlayerCornbagScript::ScreenSwipe(Vector2 reference, int controlType, Vector2 screenSize) {
    if (controlType == 0) return reference / kPixelShare;
    return {reference.x / kReferenceWidth * screenSize.x / kScreenShare,
            reference.y / kReferenceHeight * screenSize.y / kScreenShare};
}

// A mere tap gives the weakest throw, half of kKeyPowerRise the middle between weakest and
// strongest, and holding longer than kKeyPowerRise adds nothing.
Vector2 PlayerCornbagScript::KeyThrow(float held, float aim) {
    const float power = Clamp(held / kKeyPowerRise, 0.0f, 1.0f);
    return {Clamp(aim, -1.0f, 1.0f) * kWidestThrow, kWeakestThrow + power * (kStrongestThrow - kWeakestThrow)};
}

std::optional<Vector2> PlayerCornbagScript::keyThrowNow() const {
    if (!m_keyTimeStart) return std::nullopt;
    return KeyThrow(eng::Time::time() - *m_keyTimeStart, m_keyAim);
}

void PlayerCornbagScript::Awake() {
    Cornbag::Awake();
    if (GameManager* manager = GameManager::Instance()) {
        const UnlockableContentScriptable* bag = manager->GetCurrentUnlockableContent(UnlockableContentType::BAG);
        if (bag && bag->contentToLoad && m_meshParent) eng::Instantiate(bag->contentToLoad, m_meshParent);
    }
    // Looked up after the chosen bag model is instantiated, so that an Animator arriving with the
    // model can be found.
    m_animator = GetComponentInChildren<eng::Animator>(true);
}

void PlayerCornbagScript::Update() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->canInput) {
        m_keyTimeStart.reset();  // a hold or pull across the end of the turn throws nothing
        m_stickTimeStart.reset();
        m_aimMarker.Reset();
        return;
    }
    UpdateKeys();
    // UpdateKeys may just have thrown the bag, and Release disables the component on a throw.
    // Asking again before the stick and before the touch keeps one frame from throwing the same
    // bag twice.
    if (isActiveAndEnabled()) UpdateStick();
    if (!isActiveAndEnabled() || eng::Input::touchCount() == 0) return;
    const eng::Touch touch = eng::Input::GetTouch(0);
    if (touch.phase == eng::TouchPhase::Began) SetupFirstTouch(touch.position);
    if (touch.phase == eng::TouchPhase::Ended) SetupLastTouch(touch.position);
}

void PlayerCornbagScript::UpdateKeys() {
    if (eng::Input::GetKeyDown(eng::Key::Space) && !m_keyTimeStart) {
        m_keyTimeStart = eng::Time::time();
        m_keyAim = 0;
        eng::Haptics::Play(eng::HapticType::LightImpact);
        // The overlay callback captures this and lives as long as m_aimMarker holds it, so each
        // way a hold can end resets the marker. Without a renderer the hold still throws, only the
        // arrow is missing.
        if (eng::Renderer* renderer = eng::Renderer::Current())
            m_aimMarker = renderer->AddOverlaySource([this](eng::DrawList2D& list, Vector2) { DrawAim(list); }, 1);
    }
    if (!m_keyTimeStart) return;
    const float steer = (eng::Input::GetKey(eng::Key::RightArrow) ? 1.0f : 0.0f) - (eng::Input::GetKey(eng::Key::LeftArrow) ? 1.0f : 0.0f);
    // An arrow key held for kKeyAimRise seconds moves the aim from the middle to one edge. Both
    // arrows together cancel out, and the aim stays where it is once they are let go.
    m_keyAim = Clamp(m_keyAim + steer * eng::Time::deltaTime() / kKeyAimRise, -1.0f, 1.0f);
    if (!eng::Input::GetKeyUp(eng::Key::Space)) return;
    // A hold past the slowest swipe throws at full power rather than being refused as too slow.
    const float held = eng::Time::time() - *m_keyTimeStart;
    m_keyTimeStart.reset();
    m_aimMarker.Reset();
    // SwipeToThrow refuses only times above kSlowestSwipe, so a hold capped at exactly that value
    // still passes.
    m_timeInterval = std::min(held, kSlowestSwipe);
    const Vector2 screen(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
    Release(Vector2::zero(), ScreenSwipe(KeyThrow(held, m_keyAim), matchSettings().cohortControlType, screen));
}

void PlayerCornbagScript::UpdateStick() {
    const Vector2 stick = eng::Input::rightStick();
    if (!m_stickTimeStart) {
        if (stick.y > -kStickPull) return;
        m_stickTimeStart = eng::Time::time();
        m_stickLow = stick;
        eng::Haptics::Play(eng::HapticType::LightImpact);
        return;
    }
    // Keeps the whole stick position at the deepest point of the pull, so its x becomes the
    // sideways start of the swipe.
    if (stick.y < m_stickLow.y) m_stickLow = stick;
    // Letting the stick return to the middle does not end the pull: the clock runs on until the
    // stick is pushed forward past kStickPull, and a late push is refused as too slow.
    if (stick.y < kStickPull) return;
    m_timeInterval = eng::Time::time() - *m_stickTimeStart;
    m_stickTimeStart.reset();
    const Vector2 screen(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
    const int controlType = matchSettings().cohortControlType;
    Release(ScreenSwipe(m_stickLow * kStickReference, controlType, screen), ScreenSwipe(stick * kStickReference, controlType, screen));
}

// An arrow from the bag the way the throw would go, longer and warmer with the power.
void PlayerCornbagScript::DrawAim(eng::DrawList2D& list) const {
    const std::optional<Vector2> aim = keyThrowNow();
    if (!aim) return;
    const float h = static_cast<float>(eng::Screen::height());
    Vector2 base(static_cast<float>(eng::Screen::width()) * 0.5f, h * 0.15f);
    if (const eng::Camera* camera = eng::Camera::main()) {
        const eng::Vector3 p = camera->WorldToScreenPoint(transform().position());
        if (p.z > 0) base = {p.x, p.y};
    }
    // Undoes KeyThrow's scaling to get the power back as 0 to 1. The arrow then grows from 8 % to
    // 28 % of the screen's height, and its green falls from 1.0 to 0.4, from yellow to orange.
    const float power = (aim->y - kWeakestThrow) / (kStrongestThrow - kWeakestThrow);
    const float angle = aim->x / kWidestThrow * 0.6f;  // radians at the widest aim
    const Vector2 along(std::sin(angle), std::cos(angle)), across(along.y, -along.x);
    const float length = h * (0.08f + 0.2f * power), width = h * 0.008f;
    const eng::Color color{1.0f, 1.0f - 0.6f * power, 0.2f, 0.9f};
    const Vector2 tip = base + along * length;
    const Vector2 shaft[4] = {base - across * width, base + across * width, tip + across * width, tip - across * width};
    eng::AddQuad(list, shaft, color);
    // A triangle passed as a quad: the fourth corner lies on the middle of its base.
    const Vector2 head[4] = {tip - across * width * 3.0f, tip + along * width * 5.0f, tip + across * width * 3.0f, tip};
    eng::AddQuad(list, head, color);
}

void PlayerCornbagScript::SetupFirstTouch(Vector2 inputPos) {
    m_touchTimeStart = eng::Time::time();
    m_startTouchPos = inputPos;
    eng::Haptics::Play(eng::HapticType::LightImpact);
}

void PlayerCornbagScript::SetupLastTouch(Vector2 inputPos) {
    // A start of (-1, -1) is taken as no recorded touch, so the end of a touch that began unseen
    // throws nothing.
    if (m_startTouchPos == Vector2(-1, -1)) return;
    m_endTouchPos = inputPos;
    m_touchTimeFinish = eng::Time::time();
    m_timeInterval = m_touchTimeFinish - m_touchTimeStart;
    Release(m_startTouchPos, m_endTouchPos);
}

// The common end of all three inputs. It takes points in screen pixels and expects the caller to
// have set m_timeInterval for this swipe.
void PlayerCornbagScript::Release(Vector2 start, Vector2 end) {
    const Vector2 screen(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
    std::optional<Vector2> direction = SwipeToThrow(start, end, m_timeInterval, matchSettings().cohortControlType, screen);
    if (!direction) {
        // True tells listeners that the swipe was too slow, false that it was too short.
        OnSwipeRefusedAction.Raise(m_timeInterval > kSlowestSwipe);
        return;
    }
    m_swipeDirection = *direction;
    ThrowWithInput(m_swipeDirection, m_timeInterval, false);
    // Only accepted throws are counted, and only when the application's data exists; the throw
    // itself does not depend on it.
    if (ApplicationManager::isInitialized()) {
        GameDatas& datas = ApplicationManager::datas();
        datas.setThrowCount(Helpers::MathHelper::SaturatingAdd(datas.throwCount(), uint64_t{1}));
    }
    if (GameManager* manager = GameManager::Instance()) manager->canInput = false;
    setEnabled(false);
    eng::Haptics::Play(eng::HapticType::MediumImpact);
}

}  // namespace Zolvar
