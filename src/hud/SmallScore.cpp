/*
 * Builds and drives one round score slot. The score and the focus ring have a tween each, so a new
 * score and a change of focus can run at the same time. ResetInfo and SetScore deal with the text
 * and the isScored flag, while SetFocus only scales the ring.
 */
#include "hud/SmallScore.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

using namespace Zolvar::UI;

SmallScore* SmallScore::Create(eng::Transform& parent, float size) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::Image& back = Box(parent, "BagScore", Palette::kNight.WithAlpha(0.85f), {}, {size, size},
                           static_cast<int>(size / 2));
    auto* slot = back.gameObject().AddComponent<SmallScore>();
    // The ring grows out of the slot when the bag loses the focus; the mask hides it there.
    eng::RectTransform& mask = Fill(back.transform(), "RingMask");
    mask.gameObject().AddComponent<eng::RectMask>();
    slot->m_innerStrokeImg = &Outline(mask, "InnerStroke", Palette::kYellow, {}, {size, size}, static_cast<int>(size / 2),
                                      static_cast<int>(size / 11));
    // Scale 2 is the resting state without focus. For a size of 110 the ring is then 220 across,
    // outside its 110 mask; SetFocus brings it to 1, where it fits the slot.
    slot->m_innerStrokeImg->transform().setLocalScale(eng::Vector3::one() * 2.0f);
    slot->m_scoreTxt = &Label(back.transform(), "Score", "-", static_cast<int>(size * 0.6f), Palette::kWhite, {},
                              {size, size});
    return slot;
}

// isScored tells a slot still waiting from one that scored 0, since score is 0 in both. The ring's
// scale and its tween are left alone, so focus has to be changed through SetFocus.
void SmallScore::ResetInfo() {
    score = 0;
    isScored = false;
    m_scoreTxt->setText("-");
    m_scoreTxt->transform().setLocalScale(eng::Vector3::one());
    m_innerStrokeImg->setColor(eng::Color(1, 0.92156863f, 0.015686275f, 1));
    StopTween(m_scoreTween);
}

void SmallScore::SetScore(int s) {
    score = s;
    isScored = true;
    m_scoreTxt->setText(std::to_string(s));
    StopTween(m_scoreTween);
    // A punch stopped half way could leave the label enlarged; going back to 1 keeps quick
    // repeated scores from adding up.
    m_scoreTxt->transform().setLocalScale(eng::Vector3::one());
    m_scoreTween = eng::Tweens::PunchScale(m_scoreTxt->transform(), eng::Vector3::one() * 0.1f, 0.3f, 0, 0);
}

void SmallScore::SetFocus(bool hasFocus) {
    StopTween(m_focusTween);
    m_focusTween = eng::Tweens::Scale(m_innerStrokeImg->transform(), hasFocus ? 1.0f : 2.0f, 0.5f);
    m_focusTween->SetEase(eng::Ease::Linear);
}

}  // namespace Zolvar
