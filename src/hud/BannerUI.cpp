/*
 * Runs a banner of about one second entirely on tweens, without an animator. Both public calls
 * choose a text and two colours and pass them to Play, which resets the parts and queues all the
 * movement at once with delays. The last mask tween switches the object off, and that also frees
 * the banner for the next request.
 */
#include "hud/BannerUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "hud/BannerAnimator.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

using namespace Zolvar::UI;

BannerUI* BannerUI::Create(eng::Transform& parent) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& root = Node(parent, "BannerUI", {0, 200}, {1242, 260});
    auto* banner = root.gameObject().AddComponent<BannerUI>();
    // The mask starts with no height, so everything inside it is clipped until Play opens it.
    banner->m_maskRect = &Node(root, "Mask", {}, {1242, 0});
    banner->m_maskRect->gameObject().AddComponent<eng::RectMask>();
    banner->m_backImage = &Box(*banner->m_maskRect, "Back", Palette::kPurple, {}, {1242, 260});
    banner->m_backColors = {Palette::kWhite, Palette::kBlue, Palette::kRed};
    banner->m_shadowColors = {eng::Color(0.05f, 0.15f, 0.45f, 1), eng::Color(0.45f, 0.05f, 0.1f, 1)};
    banner->m_shadowText = &Label(*banner->m_maskRect, "Shadow", "", 120, banner->m_shadowColors[0], {8, -8}, {1000, 200});
    banner->m_shadowText->effect = eng::Text::Effect::None;
    banner->m_text = &Label(*banner->m_maskRect, "Text", "", 120, Palette::kWhite, {}, {1000, 200});
    banner->m_text->effect = eng::Text::Effect::None;
    root.gameObject().SetActive(false);
    return banner;
}

void BannerUI::ShowBanner(bool isPlayerTurn) {
    if (gameObject().activeSelf()) return;
    // The two indices differ by one for the same side because the back colours begin with the
    // starting colour and the shadow colours don't.
    Play(TurnBannerText(isPlayerTurn), m_shadowColors[isPlayerTurn ? 0 : 1], m_backColors[isPlayerTurn ? 1 : 2]);
}

// Borrows the colours of the player's turn.
void BannerUI::ShowBonusLevel() {
    if (gameObject().activeSelf()) return;
    Play("BONUS LEVEL", m_shadowColors[0], m_backColors[1]);
}

void BannerUI::Play(const std::string& text, eng::Color shadow, eng::Color back) {
    // Tweens left from an earlier run would otherwise go on moving the same mask and labels
    // against the new ones.
    for (eng::TweenPtr& t : m_tweens) t->Kill();
    m_tweens.clear();
    gameObject().SetActive(true);

    // The delays run from the start: the slot opens, the text crosses it and both leave together.
    eng::RectTransform& mask = *m_maskRect;
    // Only the height is animated; the width is read back and kept. Each change takes 0.2 s.
    auto maskHeight = [&mask](float h) {
        eng::TweenPtr t = eng::Tweens::To([&mask] { return mask.sizeDelta().y; },
                                          [&mask](float v) { mask.setSizeDelta({mask.sizeDelta().x, v}); }, h, 0.2f);
        t->SetTarget(&mask);
        return t;
    };
    mask.setSizeDelta({mask.sizeDelta().x, 0});
    m_tweens.push_back(maskHeight(static_cast<float>(m_maskHeight)));
    m_tweens.push_back(maskHeight(0));
    // Closing runs from 0.9 to 1.1 s, well after the opening has ended at 0.2 s, so the two never
    // drive the height together.
    m_tweens.back()->SetDelay(0.9f).OnComplete([this] { gameObject().SetActive(false); });

    m_text->setText(text);
    m_shadowText->setText(text);
    m_shadowText->setColor(shadow);
    for (eng::Text* label : {m_text, m_shadowText}) {
        eng::RectTransform& r = label->rectTransform();
        const float y = r.anchoredPosition().y;
        // The shadow keeps its 8 units to the right through every leg; its drop below the text is
        // in y, which isn't touched.
        const float offset = label == m_shadowText ? 8.0f : 0.0f;
        r.setAnchoredPosition({-900 + offset, y});
        struct Leg {
            float x, seconds, delay;
        };
        // Three legs end to end: quickly in to -50 by 0.2 s, a slow drift to 50 by 0.9 s, then out
        // to 900 by 1.1 s, just as the slot closes. Linear easing keeps the drift from stopping at
        // its ends.
        for (Leg leg : {Leg{-50, 0.2f, 0}, Leg{50, 0.7f, 0.2f}, Leg{900, 0.2f, 0.9f}}) {
            eng::TweenPtr t = eng::Tweens::AnchorPosX(r, leg.x + offset, leg.seconds);
            t->SetEase(eng::Ease::Linear).SetDelay(leg.delay);
            m_tweens.push_back(std::move(t));
        }
    }

    // Starts from white at each showing, so the side's colour comes in as a flash over half a
    // second.
    m_backImage->setColor(m_backColors[0]);
    m_tweens.push_back(eng::Tweens::Tint(*m_backImage, back, 0.5f));
    m_tweens.back()->SetEase(eng::Ease::OutBack);
}

}  // namespace Zolvar
