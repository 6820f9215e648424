#pragma once
// Objects of the scenery and screens that keep moving on their own: turned to the camera, sliding
// back and forth, cycling a colour, scrolling a texture.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class Graphic;
class RawImage;
}  // namespace eng

namespace Zolvar {

// Faces the main camera every frame.
class LookAt : public eng::Component {
public:
    ENG_COMPONENT(LookAt)
    eng::ObjectPtr<eng::Transform> m_target;

protected:
    void Start() override;
    void Update() override;
};

// Slides its target from the first local position to the second, over and over, while enabled.
class AutoMoveObject : public eng::Component {
public:
    ENG_COMPONENT(AutoMoveObject)
    float m_delay = 0;     // seconds, before the first slide
    float m_duration = 1;  // seconds of one slide
    eng::Ease m_ease = eng::Ease::OutQuad;
    eng::Transform* m_target = nullptr;  // none: this object
    eng::Vector3 m_localPoses[2];

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::TweenPtr m_tween;
};

// Colours an image between two colours along a curve of game time.
class AutoAnimateColor : public eng::Component {
public:
    ENG_COMPONENT(AutoAnimateColor)
    eng::Graphic* img = nullptr;
    eng::Color colors[2];
    eng::AnimationCurve curve;
    float speed = 1;

protected:
    void Update() override;
};

// Scrolls the texture of a raw image endlessly, in texture widths per second of real time.
class RawImgScroll : public eng::Component {
public:
    ENG_COMPONENT(RawImgScroll)
    eng::RawImage* image = nullptr;  // none: the raw image on this object
    float scroolSpeedX = 0, scroolSpeedY = 0;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Zolvar
