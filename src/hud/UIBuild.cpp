/*
 * Creates UI objects under a parent and sets up their rectangle, graphic and colour in one call.
 * Node is the base: Fill, Box and Label build on it, and Outline, FillBox and Picture go through
 * Box. Sprites for pictures and outlines come from two static caches that are filled on first use
 * and keep their entries until the program ends, so widgets of the same shape or texture share one
 * sprite and must not alter it.
 */
#include "hud/UIBuild.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"

namespace Zolvar::UIBuild {

// The object has to carry a RectTransform, as those made by Node do.
eng::RectTransform& RectOf(const eng::Component& c) { return *eng::AsRect(c.transform()); }
eng::RectTransform& RectOf(const eng::GameObject& go) { return *eng::AsRect(go.transform()); }

eng::RectTransform& Node(eng::Transform& parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                         eng::Vector2 anchor) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, &parent);
    eng::RectTransform& rect = RectOf(*go);
    rect.setAnchors(anchor, anchor);
    // With the pivot on the anchor, pos measures from the matching edge: anchor {1, 0.5} and x =
    // -40 put the right edge 40 units inside the parent's right edge. Both anchors are one point,
    // so the size delta is the real size.
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(pos);
    return rect;
}

eng::RectTransform& Fill(eng::Transform& parent, const std::string& name) {
    eng::RectTransform& rect = Node(parent, name);
    rect.Stretch();
    return rect;
}

eng::Image& Box(eng::Transform& parent, const std::string& name, eng::Color color, eng::Vector2 pos,
                eng::Vector2 size, int radius, eng::Vector2 anchor) {
    eng::Image* image = Node(parent, name, pos, size, anchor).gameObject().AddComponent<eng::Image>();
    image->setColor(color);
    image->raycastTarget = false;
    if (radius > 0) {
        // Slicing keeps the corners in shape while the middle stretches, so one sprite per radius
        // serves boxes of many sizes. A radius of half the side gives a circle, such as 75 on a
        // 150 box.
        image->sprite = eng::Sprite::RoundedRect(radius);
        image->type = eng::Image::Type::Sliced;
    }
    return *image;
}

eng::Image& Outline(eng::Transform& parent, const std::string& name, eng::Color color, eng::Vector2 pos,
                    eng::Vector2 size, int radius, int thickness, eng::Vector2 anchor) {
    // Radius 0 keeps Box from fetching a filled sprite that the outline would replace at once.
    eng::Image& image = Box(parent, name, color, pos, size, 0, anchor);
    image.sprite = OutlineSprite(radius, thickness);
    image.type = eng::Image::Type::Sliced;
    return image;
}

eng::Image& FillBox(eng::Transform& parent, const std::string& name, eng::Color color) {
    eng::Image& image = Box(parent, name, color, {}, {});
    image.rectTransform().Stretch();
    return image;
}

eng::Text& Label(eng::Transform& parent, const std::string& name, const std::string& text, int fontSize,
                 eng::Color color, eng::Vector2 pos, eng::Vector2 size, eng::TextAnchor alignment,
                 eng::Vector2 anchor) {
    eng::Text* label = Node(parent, name, pos, size, anchor).gameObject().AddComponent<eng::Text>();
    label->setText(text);
    label->fontSize = fontSize;
    label->setColor(color);
    label->alignment = alignment;
    label->raycastTarget = false;
    label->wrap = false;
    // With wrapping off, a long text shrinks to stay on one line, down to half its size: 72 may go
    // to 36.
    label->bestFit = true;
    label->bestFitMinSize = fontSize / 2;
    label->bestFitMaxSize = fontSize;
    label->effect = eng::Text::Effect::Shadow;
    label->effectColor = Palette::kShadow;
    // The shadow's drop grows with the font: 5 units at size 70.
    label->effectDistance = {0, -static_cast<float>(fontSize) / 14.0f};
    return *label;
}

eng::Image& Picture(eng::Transform& parent, const std::string& name, const eng::TexturePtr& texture, eng::Vector2 pos,
                    eng::Vector2 size, eng::Vector2 anchor) {
    eng::Image& image = Box(parent, name, Palette::kWhite, pos, size, 0, anchor);
    // A null texture leaves the picture without a sprite, to be given one later.
    image.sprite = SpriteOf(texture);
    image.preserveAspect = true;
    return image;
}

eng::SpritePtr SpriteOf(const eng::TexturePtr& texture) {
    if (!texture) return nullptr;
    // Textures live for the whole run (item icons, flags), so the cache never outgrows the tables.
    static std::map<const eng::Texture*, eng::SpritePtr> made;
    // The raw address is a sound key because the cached sprite holds the texture: it stays alive,
    // and no other texture can take its address. The reference points into the map, so assigning
    // to it fills the cache.
    eng::SpritePtr& sprite = made[texture.get()];
    if (!sprite) {
        auto s = std::make_shared<eng::Sprite>();
        s->texture = texture;
        sprite = std::move(s);
    }
    return sprite;
}

std::string Upper(std::string text) {
    // The parameter is unsigned because toupper is undefined for negative values, which bytes
    // above 127 give where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

eng::SpritePtr OutlineSprite(int radius, int thickness) {
    static std::map<std::pair<int, int>, eng::SpritePtr> made;
    radius = std::max(1, radius);
    // The radius is raised to at least 1 first, so the upper bound here is never below the lower
    // one. Clamping before the lookup also lets equal shapes share an entry: (0, 5) and (1, 1)
    // both become (1, 1).
    thickness = std::clamp(thickness, 1, radius);
    eng::SpritePtr& sprite = made[{radius, thickness}];
    if (sprite) return sprite;

    const int side = 2 * radius + 2;
    auto texture = std::make_shared<eng::Texture>(side, side, eng::Color::clear());
    texture->name = "Outline" + std::to_string(radius) + "_" + std::to_string(thickness);
    const float half = static_cast<float>(side) * 0.5f, r = static_cast<float>(radius);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Signed distance to the rounded outline; the band inside it of `thickness` is drawn.
            float qx = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - r);
            float qy = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - r);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // Negative inside the shape, 0 on its edge. For radius 60 and thickness 8 the side is
            // 122; in a middle row pixel 0 has d = -0.5, pixel 7 has -7.5 and pixel 8 has -8.5.
            // The first two come out at alpha 1 and the last at 0, so the band is 8 pixels wide.
            // On the curves the clamps give part values, which smooth the edge.
            float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
            float outer = eng::Mathf::Clamp01(0.5f - d);
            float inner = eng::Mathf::Clamp01(0.5f - (-d - static_cast<float>(thickness)));
            texture->SetPixel(x, y, eng::Color::white().WithAlpha(std::min(outer, inner)));
        }
    auto s = std::make_shared<eng::Sprite>();
    s->texture = std::move(texture);
    // The borders meet in the middle: 61 + 61 = 122 for radius 60. The two centre rows and columns
    // hold only straight edge, so the sprite can be stretched there without bending a corner.
    const float border = r + 1;
    s->border = {border, border, border, border};
    sprite = std::move(s);
    return sprite;
}

}  // namespace Zolvar::UIBuild
