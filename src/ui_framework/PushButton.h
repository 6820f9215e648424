#pragma once
// The game's button: squashes when pressed and bounces when clicked, plays the click sound, reports
// the click to analytics and taps the selection haptic; it can repeat while held, bounce and shine
// while idle, fade out and in, and, as an advert button, stays disabled while no rewarded video is
// available. A black veil covers it whenever it cannot be pressed.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace eng

namespace Zolvar::UI {

class PushButton : public eng::Button {
public:
    ENG_COMPONENT(PushButton)

    // Scene values; times in seconds.
    eng::ObjectPtr<eng::RectTransform> m_animationTransform;  // scales on press, bounces
    eng::ObjectPtr<eng::CanvasGroup> m_fadeGroup;             // faded by Hide and Show
    eng::ObjectPtr<eng::GameObject> m_blackVeil;              // shown while not interactable
    std::vector<eng::ObjectPtr<eng::Text>> m_texts;
    std::vector<eng::ObjectPtr<eng::Image>> m_icons;
    bool m_isShining = false;
    eng::ObjectPtr<eng::Image> m_shineImage;  // the moving highlight, under a mask of the button's shape
    float m_shineStartDelay = 0.5f;
    float m_shinePauseDuration = 2.0f;
    float m_shineDuration = 2.0f;
    bool m_isBouncing = false;
    float m_bounceStartDelay = 0.5f;
    float m_bouncePauseDuration = 2.0f;
    float m_bounceDuration = 0.4f;
    bool m_bounceOnClick = false;
    bool m_repeatOnHold = false;
    float m_holdFrequency = 0;  // between repeated clicks
    float m_holdDelay = 0;      // of holding before repeating starts
    bool m_adButton = false;    // interactable only while a rewarded video is available

    // The button's action. It hides the engine button's own click event, which the button listens to.
    eng::Event<> onClick;

    // The owner's wish; the effective state also needs a rewarded video for an advert button.
    bool isInteractable() const { return m_isInteractable; }
    void setIsInteractable(bool value);
    void UpdateInteractableState();

    // Every text shows the same string; the first one answers.
    std::string text() const;
    void setText(const std::string& value);
    eng::Color textColor() const;
    void setTextColor(eng::Color value);
    // Every icon shows the same picture, and only while there is one.
    eng::SpritePtr icon() const;
    void setIcon(eng::SpritePtr value);
    eng::Color iconColor() const;
    void setIconColor(eng::Color value);

    // Fade out or in over fadeTime seconds, turning interaction and touch blocking off or on.
    void Hide(float fadeTime);
    void Show(float fadeTime);
    void Fade(float fadeValue, float time);

    void StartBouncing();
    void StopBouncing();
    void StartShining();
    void StopShining();

    // Runs the action without the click's sound, animation or analytics.
    void InvokeOnClick() { onClick.Raise(); }
    void ResetOnClick() { onClick.Clear(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnPointerPressed();
    void OnPointerReleased();
    void OnClick();
    void StopHolding();
    eng::Routine HoldRepeatCR();
    // Replaces the running scale animation of the animated part.
    void PlayScale(eng::TweenPtr tween);
    // Back to full size over stepSeconds with a bounce, first swelling past it when overshoot.
    eng::TweenPtr BounceBack(bool overshoot, float stepSeconds) const;
    static void KillTween(eng::TweenPtr& tween);
    // Where the shine rests, left of its parent's rectangle (it is anchored at the centre); its pass
    // ends as far to the right.
    float ShineRestX() const;

    bool m_isInteractable = true;
    bool m_isAdAvailable = false;
    bool m_clicked = false;  // the current press produced a click
    eng::CoroutineHandle m_hold;
    eng::TweenPtr m_scaleTween;
    eng::TweenPtr m_bounceLoop;
    eng::TweenPtr m_shineLoop;
    eng::TweenPtr m_fadeTween;
    eng::Subscription m_engineClick;
    eng::Subscription m_pointerDown;
    eng::Subscription m_pointerUp;
    eng::Subscription m_adAvailability;
};

}  // namespace Zolvar::UI
