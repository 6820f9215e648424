#pragma once
// Tween shortcuts for UI objects, in the Tweens vocabulary. Each is tied to the component it moves,
// so it dies with it.
//
//   Tweens::AnchorPosY(panel, -400, 0.3f)->SetEase(Ease::OutBack);
//   Tweens::Fade(group, 0, 0.2f)->OnComplete([this] { gameObject().SetActive(false); });
#include "engine/tween/Tweens.h"

namespace eng {

class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tweens {

TweenPtr AnchorPos(RectTransform& rect, Vector2 end, float duration);
TweenPtr AnchorPosX(RectTransform& rect, float end, float duration);
TweenPtr AnchorPosY(RectTransform& rect, float end, float duration);
TweenPtr SizeDelta(RectTransform& rect, Vector2 end, float duration);
TweenPtr Fade(CanvasGroup& group, float alpha, float duration);
TweenPtr Fade(Graphic& graphic, float alpha, float duration);
TweenPtr Tint(Graphic& graphic, Color end, float duration);

}  // namespace Tweens
}  // namespace eng
