/*
 * Each shortcut hands Bound a getter and a setter for one property, and Bound wraps them into a
 * tween towards the end value with the component as its target. Values are read and written
 * through the component's own accessors or field, so nothing is cached here.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::Tweens {

namespace {
template <class T, class Owner, class Get, class Set>
TweenPtr Bound(Owner& owner, T end, float duration, Get get, Set set) {
    // The closures hold a bare pointer to the owner, so the tween must not run on after the
    // component is gone; setting the target ties the two together.
    Owner* o = &owner;
    TweenPtr t = To([o, get] { return get(*o); }, [o, set](T v) { set(*o, v); }, end, duration);
    t->SetTarget(o);
    return t;
}
}  // namespace

TweenPtr AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return Bound<Vector2>(rect, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
                          [](RectTransform& r, Vector2 v) { r.setAnchoredPosition(v); });
}

TweenPtr AnchorPosX(RectTransform& rect, float end, float duration) {
    // The setter reads the current y at every step instead of keeping the starting one, so an X
    // and a Y tween can run on one rectangle together.
    return Bound<float>(rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
                        [](RectTransform& r, float x) { r.setAnchoredPosition({x, r.anchoredPosition().y}); });
}

TweenPtr AnchorPosY(RectTransform& rect, float end, float duration) {
    return Bound<float>(rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
                        [](RectTransform& r, float y) { r.setAnchoredPosition({r.anchoredPosition().x, y}); });
}

TweenPtr SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    return Bound<Vector2>(rect, end, duration, [](RectTransform& r) { return r.sizeDelta(); },
                          [](RectTransform& r, Vector2 v) { r.setSizeDelta(v); });
}

TweenPtr Fade(CanvasGroup& group, float alpha, float duration) {
    return Bound<float>(group, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
                        [](CanvasGroup& g, float a) { g.alpha = a; });
}

TweenPtr Fade(Graphic& graphic, float alpha, float duration) {
    // Red, green and blue are taken from the current colour at each step. Tint writes alpha as
    // well, so running both on one graphic makes them compete for it.
    return Bound<float>(graphic, alpha, duration, [](Graphic& g) { return g.color().a; },
                        [](Graphic& g, float a) { g.setColor(g.color().WithAlpha(a)); });
}

TweenPtr Tint(Graphic& graphic, Color end, float duration) {
    return Bound<Color>(graphic, end, duration, [](Graphic& g) { return g.color(); },
                        [](Graphic& g, Color c) { g.setColor(c); });
}

}  // namespace eng::Tweens
