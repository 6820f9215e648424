/*
 * Turns the engine button's pointer and click events into the game button's feedback and its own
 * onClick event. The owner's wish and, for advert buttons, video availability meet in
 * UpdateInteractableState, which starts or stops the idle loops and sets the veil. Press, release
 * and idle animations all scale the same transform, so each one ends its rival before it starts.
 * Tweens, the hold coroutine and event subscriptions are kept in members so that they can be
 * replaced or stopped.
 */
#include "ui_framework/PushButton.h"

#include <algorithm>
#include <functional>

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/PublisherServices.h"
#include "ui_framework/SoundPlayer.h"

namespace Zolvar::UI {

namespace {
constexpr float kPressedScale = 0.85f;
constexpr float kBounceScale = 1.1f;
constexpr float kPressSeconds = 0.1f;
// Length of one leg of the bounce. A release after a click has two legs, 0.2 s in all; the bounce
// played by the click itself takes 2 x 0.05 = 0.1 s.
constexpr float kReleaseStepSeconds = 0.1f;
constexpr float kClickStepSeconds = 0.05f;
constexpr float kIdlePunch = 0.1f;
constexpr int kIdleVibrato = 10;
constexpr float kIdleElasticity = 0.6f;

// What the first live widget of a list answers, or the fallback for a list with none.
template <class W, class Read, class R>
R FirstOf(const std::vector<eng::ObjectPtr<W>>& widgets, Read read, R fallback) {
    // Entries whose widget is gone are skipped. std::invoke lets callers pass either a member
    // function or a lambda.
    for (const auto& w : widgets)
        if (w) return std::invoke(read, *w);
    return fallback;
}

template <class W, class Write>
void ForEachOf(const std::vector<eng::ObjectPtr<W>>& widgets, Write write) {
    for (const auto& w : widgets)
        if (w) write(*w);
}
}  // namespace

// ---------------------------------------------------------------- life

void PushButton::Awake() {
    Button::Awake();
    // The qualified name is needed: plain onClick is this class's own event, which OnClick raises.
    m_engineClick = Button::onClick.Add([this] { OnClick(); });
    m_pointerDown = onPointerDown.Add([this] { OnPointerPressed(); });
    m_pointerUp = onPointerUp.Add([this] { OnPointerReleased(); });
    StopShining();  // the highlight waits out of sight until its first pass
    if (m_adButton) {
        m_adAvailability = ApplicationManager::onRewardedVideoAvailabilityChange.Add([this](bool available) {
            m_isAdAvailable = available;
            UpdateInteractableState();
        });
    }
}

void PushButton::OnEnable() {
    // Read afresh on each enabling, since the flag starts false and the event only reports
    // changes. isInitialized comes first so that nothing is asked of an application that is not
    // ready.
    if (m_adButton) m_isAdAvailable = ApplicationManager::isInitialized() && ApplicationManager::canWatchRewardedVideo();
    UpdateInteractableState();
    // Sent once per enabling, whether or not a video is available at that moment.
    if (m_adButton) PublisherServices::Get().DesignEvent("Offered Rewarded Video", 0);
}

void PushButton::OnDisable() {
    Button::OnDisable();
    // Idle loops would go on animating a hidden button; enabling starts them again. A button hidden
    // mid-bounce (its click closed the popup) comes back at rest.
    KillTween(m_bounceLoop);
    KillTween(m_shineLoop);
    KillTween(m_scaleTween);
    if (m_animationTransform) m_animationTransform->setLocalScale(eng::Vector3::one());
}

void PushButton::OnApplicationPause(bool paused) {
    // A hold does not survive a pause; repeating needs a new press.
    if (paused) StopHolding();
}

// ---------------------------------------------------------------- state

void PushButton::setIsInteractable(bool value) {
    // The wish is stored apart from the effective state, so a change in video availability cannot
    // overwrite it.
    m_isInteractable = value;
    UpdateInteractableState();
}

void PushButton::UpdateInteractableState() {
    // An advert button with the wish true and no video is shut; when a video arrives it opens
    // without the owner doing anything. With the wish false it stays shut either way.
    const bool interactable = m_isInteractable && (!m_adButton || m_isAdAvailable);
    eng::Log::Info(std::string("Hello here is the lady that stops the ads 75") + (interactable ? "True" : "False"));
    setInteractable(interactable);
    // The start methods stop a running loop first, so repeated calls never stack loops, but each
    // call begins the loop again with its start delay.
    if (interactable) {
        if (m_isShining) StartShining();
        if (m_isBouncing) StartBouncing();
    } else {
        StopShining();
        StopBouncing();
        StopHolding();
    }
    if (m_blackVeil) m_blackVeil->SetActive(!interactable);
}

std::string PushButton::text() const { return FirstOf(m_texts, &eng::Text::text, std::string()); }

void PushButton::setText(const std::string& value) {
    ForEachOf(m_texts, [&](eng::Text& t) { t.setText(value); });
}

eng::Color PushButton::textColor() const { return FirstOf(m_texts, &eng::Text::color, eng::Color::white()); }

void PushButton::setTextColor(eng::Color value) {
    ForEachOf(m_texts, [&](eng::Text& t) { t.setColor(value); });
}

eng::SpritePtr PushButton::icon() const {
    return FirstOf(m_icons, [](const eng::Image& i) { return i.sprite; }, eng::SpritePtr());
}

void PushButton::setIcon(eng::SpritePtr value) {
    ForEachOf(m_icons, [&](eng::Image& i) {
        i.sprite = value;
        i.setEnabled(value != nullptr);
    });
}

eng::Color PushButton::iconColor() const { return FirstOf(m_icons, &eng::Image::color, eng::Color::white()); }

void PushButton::setIconColor(eng::Color value) {
    ForEachOf(m_icons, [&](eng::Image& i) { i.setColor(value); });
}

// ---------------------------------------------------------------- fades

void PushButton::Hide(float fadeTime) {
    setIsInteractable(false);
    Fade(0, fadeTime);
    // Touches pass through from the start of the fade, not from its end.
    if (m_fadeGroup) m_fadeGroup->blocksRaycasts = false;
}

void PushButton::Show(float fadeTime) {
    setIsInteractable(true);
    Fade(1, fadeTime);
    if (m_fadeGroup) m_fadeGroup->blocksRaycasts = true;
}

void PushButton::Fade(float fadeValue, float time) {
    eng::CanvasGroup* group = m_fadeGroup.get();
    if (!group) return;
    // The old fade is ended so that two do not pull at the same alpha. The new one starts from the
    // current value: Show during a Hide that has reached 0.4 rises from 0.4.
    KillTween(m_fadeTween);
    m_fadeTween = eng::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, fadeValue, time);
    m_fadeTween->SetEase(eng::Ease::InSine).SetUpdate(true).SetTarget(group);
}

// ---------------------------------------------------------------- press, release, click

void PushButton::OnPointerPressed() {
    // Cleared on each press and set by OnClick; the release reads it to choose its bounce.
    m_clicked = false;
    if (m_bounceOnClick && m_animationTransform) {
        // The idle loop drives the same scale as the squash and would fight it.
        StopBouncing();
        eng::TweenPtr squash = eng::Tweens::Scale(*m_animationTransform, kPressedScale, kPressSeconds);
        squash->SetEase(eng::Ease::OutCubic).SetUpdate(true);
        PlayScale(squash);
    }
    if (m_repeatOnHold) {
        StopHolding();
        m_hold = StartCoroutine(HoldRepeatCR());
    }
}

void PushButton::OnPointerReleased() {
    StopHolding();
    if (!m_bounceOnClick || !m_animationTransform) return;
    // The press already ended the loop, so this leaves the squashed scale alone. The new loop
    // waits for its start delay, 0.5 s by default, while the bounce back below takes at most 0.2
    // s.
    if (m_isBouncing) StartBouncing();
    PlayScale(BounceBack(m_clicked, kReleaseStepSeconds));
}

// Reached from the engine's click and from each repeat of a hold, so every repeat also bounces,
// sounds, reports and taps. The sound is skipped when there is no player.
void PushButton::OnClick() {
    m_clicked = true;
    if (m_bounceOnClick && m_animationTransform) PlayScale(BounceBack(true, kClickStepSeconds));
    if (SoundPlayer* player = SoundPlayer::Instance()) player->PlayClickSound();
    onClick.Raise();
    PublisherServices::Get().DesignEvent(gameObject().name() + " clicked", 0);
    eng::Haptics::Play(eng::HapticType::Selection);
}

eng::Routine PushButton::HoldRepeatCR() {
    float held = 0;
    float sinceRepeat = m_holdFrequency;  // the first repeat comes as soon as the delay is over
    for (;;) {
        co_await eng::NextFrame();
        const float dt = eng::Time::unscaledDeltaTime();
        held += dt;
        if (held < m_holdDelay) continue;
        sinceRepeat += dt;
        // With a frequency of 0.1 s and frames of 0.03 s, the next click comes on the fourth
        // frame, at 0.12 s; the excess is dropped, not carried over. A frequency of 0 clicks on
        // each frame that takes any time.
        if (sinceRepeat > m_holdFrequency) {
            sinceRepeat = 0;
            OnClick();
        }
    }
}

void PushButton::StopHolding() {
    if (m_hold) StopCoroutine(m_hold);
    // Emptying the handle makes a second call do nothing.
    m_hold = {};
}

void PushButton::PlayScale(eng::TweenPtr tween) {
    // Ending the old tween leaves the scale where it was, and the new animation goes on from
    // there.
    KillTween(m_scaleTween);
    m_scaleTween = std::move(tween);
}

eng::TweenPtr PushButton::BounceBack(bool overshoot, float stepSeconds) const {
    eng::RectTransform& t = *m_animationTransform;
    eng::SequencePtr sequence = eng::Tweens::Sequence();
    // After a click the scale runs from 0.85 up to 1.1 and down to 1; a press that made no click
    // goes straight from 0.85 to 1.
    if (overshoot) {
        eng::TweenPtr up = eng::Tweens::Scale(t, kBounceScale, stepSeconds);
        up->SetEase(eng::Ease::OutCubic);
        sequence->Append(up);
    }
    eng::TweenPtr settle = eng::Tweens::Scale(t, 1.0f, stepSeconds);
    settle->SetEase(eng::Ease::OutBounce);
    sequence->Append(settle);
    sequence->SetUpdate(true).SetTarget(&t);
    return sequence;
}

// ---------------------------------------------------------------- idle loops

void PushButton::KillTween(eng::TweenPtr& tween) {
    if (tween) tween->Kill();
    // StopBouncing takes an empty pointer to mean that no loop is running.
    tween.reset();
}

void PushButton::StartBouncing() {
    // A hidden button starts no loop; OnEnable gets here again through UpdateInteractableState.
    if (!m_animationTransform || !isActiveAndEnabled()) return;
    StopBouncing();
    eng::RectTransform& t = *m_animationTransform;
    eng::SequencePtr loop = eng::Tweens::Sequence();
    loop->Append(eng::Tweens::PunchScale(t, eng::Vector3::one() * kIdlePunch, m_bounceDuration, kIdleVibrato, kIdleElasticity));
    // The pause is part of the loop, so with the defaults a punch comes every 0.4 + 2 = 2.4 s.
    loop->AppendInterval(m_bouncePauseDuration);
    loop->SetLoops(-1).SetDelay(m_bounceStartDelay).SetUpdate(true).SetTarget(&t);
    m_bounceLoop = loop;
}

void PushButton::StopBouncing() {
    // With no loop running the scale must stay untouched, because a press or release animation may
    // own it.
    if (!m_bounceLoop) return;
    KillTween(m_bounceLoop);
    // A punch cut short would leave the button swollen.
    if (m_animationTransform) m_animationTransform->setLocalScale(eng::Vector3::one());
}

float PushButton::ShineRestX() const {
    // Needs a live m_shineImage; both callers check it first.
    const eng::RectTransform& shine = m_shineImage->rectTransform();
    const eng::RectTransform* area = eng::AsRect(*shine.parent());
    const float areaWidth = area ? area->rect().width : 0.0f;
    // Clear of the button however the highlight is turned.
    const eng::Vector2 size = shine.rect().size();
    // For a 920-wide area and a 100 by 300 highlight this gives -(460 + 300) = -760, and the pass
    // ends at 760.
    return -(areaWidth / 2 + std::max(size.x, size.y));
}

void PushButton::StartShining() {
    if (!m_shineImage || !isActiveAndEnabled()) return;
    // Also puts the highlight back at its left rest position, from which the pass starts.
    StopShining();
    eng::RectTransform* shine = &m_shineImage->rectTransform();
    eng::TweenPtr pass = eng::Tweens::To([shine] { return shine->anchoredPosition().x; },
                                         [shine](float x) { shine->setAnchoredPosition({x, shine->anchoredPosition().y}); },
                                         -ShineRestX(), m_shineDuration);
    pass->SetEase(eng::Ease::InOutQuad).SetTarget(shine);
    eng::SequencePtr loop = eng::Tweens::Sequence();
    loop->Append(pass);
    loop->AppendInterval(m_shinePauseDuration);
    loop->SetLoops(-1).SetDelay(m_shineStartDelay).SetUpdate(true).SetTarget(shine);
    m_shineLoop = loop;
}

void PushButton::StopShining() {
    // Comes before the image check, so the loop ends even when the image is gone.
    KillTween(m_shineLoop);
    if (!m_shineImage) return;
    eng::RectTransform& shine = m_shineImage->rectTransform();
    shine.setAnchoredPosition({ShineRestX(), shine.anchoredPosition().y});
}

}  // namespace Zolvar::UI
