#include "ui_framework/Widgets.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::UI {

namespace {
constexpr float kLipDepth = 22;  // canvas units the lip shows under a button's face
constexpr eng::Color kLabelShadow{0, 0, 0, 0.28f};
constexpr eng::Color kVeil{0, 0, 0, 0.45f};
}  // namespace

eng::GameObject* CreateCanvas(std::string name, int sortingOrder) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(std::move(name));
    go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    // Portrait phones differ mostly in height: the width decides the scale.
    go->AddComponent<eng::CanvasScaler>();
    return go;
}

eng::RectTransform& AddRect(eng::Transform& parent, std::string name, eng::Vector2 anchor, eng::Vector2 position,
                            eng::Vector2 size) {
    auto& rect = static_cast<eng::RectTransform&>(eng::GameObject::CreateWith<eng::RectTransform>(std::move(name), &parent)->transform());
    rect.setAnchors(anchor, anchor);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

eng::RectTransform& AddStretched(eng::Transform& parent, std::string name) {
    auto& rect = static_cast<eng::RectTransform&>(eng::GameObject::CreateWith<eng::RectTransform>(std::move(name), &parent)->transform());
    rect.Stretch();
    return rect;
}

eng::Image& AddImage(eng::RectTransform& rect, eng::Color color, int cornerRadius) {
    eng::Image* image = rect.gameObject().AddComponent<eng::Image>();
    image->setColor(color);
    if (cornerRadius > 0) {
        image->sprite = eng::Sprite::RoundedRect(cornerRadius);
        image->type = eng::Image::Type::Sliced;
    }
    return *image;
}

eng::Text& AddText(eng::RectTransform& rect, std::string text, int fontSize, eng::Color color) {
    eng::Text* label = rect.gameObject().AddComponent<eng::Text>();
    label->setText(std::move(text));
    label->fontSize = fontSize;
    label->setColor(color);
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    if (luminance > 0.5f) {
        label->effect = eng::Text::Effect::Shadow;
        label->effectColor = kLabelShadow;
        label->effectDistance = {0, -6};
    }
    return *label;
}

PushButton& AddPushButton(eng::Transform& parent, std::string name, std::string label, eng::Vector2 anchor,
                          eng::Vector2 position, eng::Vector2 size, const ButtonStyle& style) {
    // The root keeps its size while the body squashes, so a press never slips off a shrinking target.
    eng::RectTransform& root = AddRect(parent, std::move(name), anchor, position, size);
    AddImage(root, eng::Color::clear());
    auto* group = root.gameObject().AddComponent<eng::CanvasGroup>();
    auto* button = root.gameObject().AddComponent<PushButton>();
    button->transition = eng::Selectable::Transition::None;  // the veil shows the disabled state

    eng::RectTransform& body = AddStretched(root, "Body");
    eng::RectTransform& lip = AddStretched(body, "Lip");
    lip.setOffsetMin({0, -kLipDepth});
    lip.setOffsetMax({0, -kLipDepth});
    AddImage(lip, style.lip, style.cornerRadius).raycastTarget = false;
    eng::RectTransform& face = AddStretched(body, "Face");
    AddImage(face, style.face, style.cornerRadius).raycastTarget = false;
    // The shine passes under a mask of the face's rectangle.
    face.gameObject().AddComponent<eng::RectMask>();
    eng::RectTransform& shine = AddRect(face, "Shine", {0.5f, 0.5f}, {0, 0}, {size.y * 0.45f, size.y * 1.6f});
    shine.setLocalEulerAngles({0, 0, -20});
    AddImage(shine, eng::Color::white().WithAlpha(0.35f)).raycastTarget = false;
    eng::RectTransform& text = AddStretched(face, "Label");
    eng::Text& caption = AddText(text, std::move(label), style.fontSize, style.label);
    eng::RectTransform& veil = AddStretched(body, "Veil");
    veil.setOffsetMin({0, -kLipDepth});
    AddImage(veil, kVeil, style.cornerRadius).raycastTarget = false;
    veil.gameObject().SetActive(false);

    button->m_animationTransform = &body;
    button->m_fadeGroup = group;
    button->m_blackVeil = &veil.gameObject();
    button->m_texts = {&caption};
    button->m_shineImage = shine.gameObject().GetComponent<eng::Image>();
    button->m_bounceOnClick = true;
    return *button;
}

eng::Image& AddRing(eng::RectTransform& rect, float thickness, eng::Color color, eng::Color holeColor) {
    const float diameter = rect.sizeDelta().x;
    eng::Image& disc = AddImage(rect, color, static_cast<int>(diameter / 2));
    disc.type = eng::Image::Type::Filled;
    disc.fillMethod = eng::Image::FillMethod::Radial360;
    disc.fillOrigin = eng::Image::FillOrigin::Top;
    disc.raycastTarget = false;
    const float hole = diameter - 2 * thickness;
    AddImage(AddRect(rect, "Hole", {0.5f, 0.5f}, {0, 0}, {hole, hole}), holeColor, static_cast<int>(hole / 2)).raycastTarget = false;
    return disc;
}

eng::RectTransform& AddPopupFrame(eng::Transform& root, eng::Vector2 cardSize) {
    AddImage(AddStretched(root, "Backdrop"), Palette::kBackdrop);
    eng::RectTransform& card = AddRect(root, "Card", {0.5f, 0.5f}, {0, 0}, cardSize);
    eng::RectTransform& shadow = AddStretched(card, "Shadow");
    shadow.setOffsetMin({0, -30});
    shadow.setOffsetMax({0, -30});
    AddImage(shadow, eng::Color{0, 0, 0, 0.25f}, 80).raycastTarget = false;
    AddImage(AddStretched(card, "Face"), Palette::kCard, 80);
    return card;
}

}  // namespace Zolvar::UI
