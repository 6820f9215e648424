/*
 * Builds UI objects in code: the helpers make child nodes, put images, texts or controls on them
 * and return the part a caller goes on to adjust. Layout goes through Node, or through Fill for a
 * node stretched over its parent, and pictures through AddImage; Box, Label and Outline combine
 * these, and buttons, sliders and popup frames are assembled from them. Siblings are drawn in the
 * order they are made, so the order of calls decides what covers what. Sprites and the popup
 * animator controller are kept in function-local statics and shared; the sprite maps take no lock,
 * so they expect calls from one thread.
 */
#include "ui_framework/Widgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "ui_framework/CanvasFit.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::UI {

namespace {
constexpr float kLipDepth = 22;  // canvas units the lip shows under a button's face
constexpr eng::Color kDisabledVeil{0, 0, 0, 0.45f};
}  // namespace

// The scaler goes on before CanvasFit, which steers the scaler's match and applies it as early as
// its own Awake.
eng::GameObject* CreateCanvas(std::string name, int sortingOrder) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(std::move(name));
    go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<eng::CanvasScaler>();
    go->AddComponent<CanvasFit>();  // every overlay, not just the menu, fits a landscape window
    return go;
}

eng::Image& AddImage(eng::RectTransform& rect, eng::Color color, int cornerRadius) {
    eng::Image* image = rect.gameObject().AddComponent<eng::Image>();
    image->setColor(color);
    // Radius 0 leaves the image without a sprite, a plain rectangle. A rounded one is sliced, so
    // its corners keep their shape at whatever size the rectangle has.
    if (cornerRadius > 0) {
        image->sprite = eng::Sprite::RoundedRect(cornerRadius, CanvasFit::PaintDensity());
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
    // Presses pass through the text to the image behind it, so a caption does not take them from
    // its button.
    label->raycastTarget = false;
    // Weighted brightness picks out light text, which gets a drop shadow: white gives 1.0 and has
    // one, black gives 0 and has none. The shadow falls by a fourteenth of the font size, 5 units
    // for size 70.
    const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    if (luminance > 0.5f) {
        label->effect = eng::Text::Effect::Shadow;
        label->effectColor = Palette::kShadow;
        label->effectDistance = {0, -static_cast<float>(fontSize) / 14.0f};
    }
    return *label;
}

PushButton& AddPushButton(eng::Transform& parent, std::string name, std::string label, eng::Vector2 anchor,
                          eng::Vector2 position, eng::Vector2 size, const ButtonStyle& style) {
    // The pivot is the centre whatever the anchor, so position is where the button's middle lies
    // relative to the anchor point.
    eng::RectTransform& root = Node(parent, std::move(name), position, size, anchor, kCenter);
    return DressPushButton(*root.gameObject().AddComponent<PushButton>(), std::move(label), style);
}

PushButton& DressPushButton(PushButton& button, std::string label, const ButtonStyle& style) {
    // The root keeps its size while the body squashes, so a press never slips off a shrinking target.
    eng::RectTransform& root = RectOf(button);
    // The root must have its size before this call, because the shine is measured from it; a root
    // stretched by its anchors would report only its difference from the parent.
    const eng::Vector2 size = root.sizeDelta();
    // This invisible image is what takes the presses; the lip, face, shine, label and veil all
    // have raycastTarget off.
    AddImage(root, eng::Color::clear());
    auto* group = root.gameObject().AddComponent<eng::CanvasGroup>();
    button.transition = eng::Selectable::Transition::None;  // the veil shows the disabled state

    eng::RectTransform& body = Fill(root, "Body");
    eng::RectTransform& lip = Fill(body, "Lip");
    // Moving both offsets by the same amount shifts the lip down without resizing it, so it shows
    // as a strip under the face.
    lip.setOffsetMin({0, -kLipDepth});
    lip.setOffsetMax({0, -kLipDepth});
    AddImage(lip, style.lip, style.cornerRadius).raycastTarget = false;
    eng::RectTransform& face = Fill(body, "Face");
    AddImage(face, style.face, style.cornerRadius).raycastTarget = false;
    // The shine passes under a mask of the face's rectangle.
    face.gameObject().AddComponent<eng::RectMask>();
    // For a button 200 high the shine is 90 wide and 320 tall: the extra height keeps its tilted
    // ends beyond the face, where the mask cuts them off.
    eng::RectTransform& shine = Node(face, "Shine", {0, 0}, {size.y * 0.45f, size.y * 1.6f});
    shine.setLocalEulerAngles({0, 0, -20});
    AddImage(shine, eng::Color::white().WithAlpha(0.35f)).raycastTarget = false;
    eng::RectTransform& text = Fill(face, "Label");
    text.setOffsetMin({24, 0});
    text.setOffsetMax({-24, 0});
    eng::Text& caption = AddText(text, std::move(label), style.fontSize, style.label);
    FitOnOneLine(caption);
    eng::RectTransform& veil = Fill(body, "Veil");
    // Only the lower edge moves, so the veil covers the face and the lip together. It is made
    // after both to lie over them, and starts inactive because a new button is interactable.
    veil.setOffsetMin({0, -kLipDepth});
    AddImage(veil, kDisabledVeil, style.cornerRadius).raycastTarget = false;
    veil.gameObject().SetActive(false);

    // PushButton animates and fades only the parts named here. The scaled part is the body, which
    // holds all the visible pieces, and the fade group sits on the root.
    button.m_animationTransform = &body;
    button.m_fadeGroup = group;
    button.m_blackVeil = &veil.gameObject();
    button.m_texts = {&caption};
    button.m_shineImage = shine.gameObject().GetComponent<eng::Image>();
    button.m_bounceOnClick = true;
    return button;
}

eng::Slider& AddSlider(eng::Transform& parent, const std::string& name, eng::Vector2 position, eng::Vector2 size,
                       float min, float max, float value, eng::Color fill, eng::Vector2 anchor) {
    eng::RectTransform& root = Node(parent, name, position, size, anchor, kCenter);
    AddImage(root, eng::Color::clear());  // the whole height takes the finger, not only the thin track
    auto* slider = root.gameObject().AddComponent<eng::Slider>();
    slider->transition = eng::Selectable::Transition::None;
    // At a height of 60 the knob is 60 across and the track 21.6 thick, with a corner radius of 10
    // after truncation.
    const float knob = size.y, track = size.y * 0.36f;
    const int trackRadius = static_cast<int>(track / 2);
    Box(root, "Track", Palette::kInk.WithAlpha(0.85f), {}, {size.x, track}, trackRadius);
    // The handle runs between half a handle in from either end, so that it never overhangs; the fill
    // reaches from the track's left end to the handle's middle.
    eng::RectTransform& run = Fill(root, "Run");
    run.setOffsetMin({knob / 2, 0});
    run.setOffsetMax({-knob / 2, 0});
    // The pivot is on the right edge, so the fill's own width of half a knob hangs to the left of
    // the run. At the lowest value it therefore still covers the stretch from the track's left end
    // to the handle's middle.
    eng::RectTransform& fillRect = Node(run, "Fill", {}, {knob / 2, track}, {0, 0.5f}, {1, 0.5f});
    AddImage(fillRect, fill, trackRadius).raycastTarget = false;
    eng::RectTransform& handle = Node(run, "Handle", {}, {knob, knob}, {0, 0.5f}, kCenter);
    AddImage(handle, Palette::kWhite, static_cast<int>(knob / 2)).raycastTarget = false;
    Outline(handle, "Rim", fill, {}, {knob, knob}, static_cast<int>(knob / 2), std::max(2, static_cast<int>(knob / 10)));
    slider->fillRect = &fillRect;
    slider->handleRect = &handle;
    slider->minValue = min;
    slider->maxValue = max;
    // The value is set last, once the range and both rectangles are in place, and without
    // notifying, so building a slider does not look like the player moving it.
    slider->SetValueWithoutNotify(value);
    return *slider;
}

eng::Image& AddRing(eng::RectTransform& rect, float thickness, eng::Color color, eng::Color holeColor) {
    // The rect needs its size beforehand and is taken as square, since only the width is read.
    const float diameter = rect.sizeDelta().x;
    eng::Image& disc = AddImage(rect, color, static_cast<int>(diameter / 2));
    // This replaces the sliced type that AddImage chose, so that the caller can empty the returned
    // disc like a clock face, starting from the top.
    disc.type = eng::Image::Type::Filled;
    disc.fillMethod = eng::Image::FillMethod::Radial360;
    disc.fillOrigin = eng::Image::FillOrigin::Top;
    disc.raycastTarget = false;
    // A ring 200 across and 20 thick gets a hole of 160. The hole is a second disc painted over
    // the first, not a gap, so holeColor has to match what lies behind the ring. The thickness
    // must stay below half the diameter.
    const float hole = diameter - 2 * thickness;
    AddImage(Node(rect, "Hole", {0, 0}, {hole, hole}), holeColor, static_cast<int>(hole / 2)).raycastTarget = false;
    return disc;
}

void FitOnOneLine(eng::Text& text) {
    text.wrap = false;
    text.bestFit = true;
    // The bounds come from the font size at the time of the call, 30 to 60 for size 60, so set
    // fontSize first; a later change does not move them.
    text.bestFitMinSize = text.fontSize / 2;
    text.bestFitMaxSize = text.fontSize;
}

void AddVideoMark(PushButton& button, eng::Color glyph) {
    // The parts are found by the names DressPushButton gives them and used without a check, so the
    // button must already be dressed and those names must stay in step.
    eng::Transform& face = *button.transform().Find("Body/Face");
    eng::AsRect(*face.Find("Label"))->setOffsetMin({110, 0});
    eng::Image& screen = Box(face, "VideoIcon", Palette::kWhite, {80, 0}, {130, 100}, 24, {0, 0.5f});
    // Label would give a light glyph a shadow through AddText; the play sign goes without one
    // whatever its colour.
    Label(screen.transform(), "Play", "\u25B6", 60, glyph, {4, 0}, {100, 90}).effect = eng::Text::Effect::None;
}

PushButton& AddCloseButton(eng::Transform& card, std::string name, ClosePlace place) {
    if (place == ClosePlace::OverCorner) {
        const ButtonStyle red{Palette::kRed, Palette::kRedLip, eng::Color::white(), 80, 60};
        // The centre lies 20 in from the corner and half the button is 75, so it sticks out 55
        // past the card's top and right edges.
        return AddPushButton(card, std::move(name), "X", {1, 1}, {-20, -20}, {150, 150}, red);
    }
    // Inside the card's corner, clear of its rounded edge.
    const ButtonStyle red{Palette::kRed, Palette::kRedLip, eng::Color::white(), 72, 50};
    // With the centre 85 in and half the size 65, a margin of 20 remains to both edges.
    return AddPushButton(card, std::move(name), "X", {1, 1}, {-85, -85}, {130, 130}, red);
}

eng::Image& AddTitleRibbon(eng::Transform& card, const std::string& title, const RibbonStyle& style) {
    // A radius of half the height makes the ends semicircles: 75 for a ribbon 150 high.
    const int radius = static_cast<int>(style.size.y / 2);
    eng::Image& ribbon = Box(card, "Ribbon", style.color, {0, style.rise}, style.size, radius, kTop);
    Label(ribbon.transform(), "Title", title, style.fontSize, Palette::kWhite, {}, style.size - style.margin);
    return ribbon;
}

eng::RectTransform& AddPopupFrame(eng::Transform& root, const PopupLook& look) {
    eng::RectTransform& card = AddPopupFrame(root, look.cardSize);
    // An empty title means a card without a ribbon.
    if (!look.title.empty()) AddTitleRibbon(card, look.title, look.ribbon);
    return card;
}

// Prepares a popup's root for PopupAnimatorController: the CanvasGroup gives its alpha tracks
// something to fade, and its scale tracks expect a child named "Card", as AddPopupFrame makes.
PopupAnimation AnimatePopup(eng::RectTransform& root) {
    eng::GameObject& go = root.gameObject();
    go.AddComponent<eng::CanvasGroup>();
    eng::Image& blocker = FillBox(root, "BlockClick", eng::Color::clear());
    // FillBox turns raycasts off, so they are turned back on here. The blocker starts active,
    // covering the children root already has; it is returned for the caller to switch.
    blocker.raycastTarget = true;
    auto* animator = go.AddComponent<eng::Animator>();
    animator->setController(PopupAnimatorController());
    return {animator, &blocker.gameObject()};
}

// The backdrop is a sibling of the card, so scaling the card leaves it in place. Within the card
// the shadow comes before the face to lie under it, and whatever the caller adds to the returned
// card is drawn over both.
eng::RectTransform& AddPopupFrame(eng::Transform& root, eng::Vector2 cardSize) {
    AddImage(Fill(root, "Backdrop"), Palette::kVeil);
    eng::RectTransform& card = Node(root, "Card", {0, 0}, cardSize);
    eng::RectTransform& shadow = Fill(card, "Shadow");
    shadow.setOffsetMin({0, -30});
    shadow.setOffsetMax({0, -30});
    AddImage(shadow, eng::Color{0, 0, 0, 0.25f}, 80).raycastTarget = false;
    AddImage(Fill(card, "Face"), Palette::kWhite, 80);
    return card;
}

// The object must have a RectTransform; the result of the cast is dereferenced unchecked.
eng::RectTransform& RectOf(const eng::Component& c) { return *eng::AsRect(c.transform()); }
eng::RectTransform& RectOf(const eng::GameObject& go) { return *eng::AsRect(go.transform()); }

eng::RectTransform& Node(eng::Transform& parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                         eng::Vector2 anchor) {
    // The anchor serves as the pivot too, so pos is the gap between matching points: with anchor
    // {1, 1} and pos {-20, -20}, the node's own top right corner lies 20 in from its parent's.
    // Pass a pivot to place the node by another point.
    return Node(parent, name, pos, size, anchor, anchor);
}

eng::RectTransform& Node(eng::Transform& parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                         eng::Vector2 anchor, eng::Vector2 pivot) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, &parent);
    eng::RectTransform& rect = RectOf(*go);
    // Both anchors are the same point, so the size delta is the node's actual size and does not
    // follow the parent's.
    rect.setAnchors(anchor, anchor);
    rect.setPivot(pivot);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(pos);
    return rect;
}

eng::RectTransform& Fill(eng::Transform& parent, const std::string& name) {
    eng::RectTransform& rect = Node(parent, name);
    // Once stretched, the node follows its parent's size, and its offsets act as insets from the
    // parent's edges.
    rect.Stretch();
    return rect;
}

eng::Image& Box(eng::Transform& parent, const std::string& name, eng::Color color, eng::Vector2 pos,
                eng::Vector2 size, int radius, eng::Vector2 anchor) {
    eng::Image& image = AddImage(Node(parent, name, pos, size, anchor), color, radius);
    // Boxes are decoration and let presses through; a caller that wants them caught turns this
    // back on, as AnimatePopup does.
    image.raycastTarget = false;
    return image;
}

eng::Image& Outline(eng::Transform& parent, const std::string& name, eng::Color color, eng::Vector2 pos,
                    eng::Vector2 size, int radius, int thickness, eng::Vector2 anchor) {
    // Radius 0 keeps AddImage from making a filled sprite, since the ring takes its place. The
    // ring is painted white, so color tints it.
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
    eng::Text& label = AddText(Node(parent, name, pos, size, anchor), text, fontSize, color);
    // AddText centres every text, so the requested alignment has to be set after it.
    label.alignment = alignment;
    FitOnOneLine(label);
    return label;
}

eng::Image& Picture(eng::Transform& parent, const std::string& name, const eng::TexturePtr& texture, eng::Vector2 pos,
                    eng::Vector2 size, eng::Vector2 anchor) {
    // A white tint leaves the texture's own colours unchanged.
    eng::Image& image = Box(parent, name, Palette::kWhite, pos, size, 0, anchor);
    image.sprite = SpriteOf(texture);
    image.preserveAspect = true;
    return image;
}

namespace {
eng::SpritePtr CachedSprite(const eng::TexturePtr& texture, bool inAtlas) {
    if (!texture) return nullptr;
    // Textures live for the whole run (item icons, flags), so the cache never outgrows the tables.
    static std::map<std::pair<const eng::Texture*, bool>, eng::SpritePtr> made;
    // The flag is part of the key, so one texture can have a plain sprite and an atlas sprite side
    // by side. The reference points into the map, so assigning to it below fills the cache.
    eng::SpritePtr& sprite = made[{texture.get(), inAtlas}];
    if (sprite) return sprite;
    if (inAtlas) {
        sprite = eng::SpriteAtlas::Shared().AddWhenDrawn(texture, 1);
    } else {
        auto s = std::make_shared<eng::Sprite>();
        s->texture = texture;
        sprite = std::move(s);
    }
    return sprite;
}
}  // namespace

eng::SpritePtr SpriteOf(const eng::TexturePtr& texture) { return CachedSprite(texture, false); }
eng::SpritePtr AtlasSpriteOf(const eng::TexturePtr& texture) { return CachedSprite(texture, true); }

std::string Upper(std::string text) {
    // The character is taken as unsigned because toupper is undefined for negative values other
    // than EOF. It works byte by byte, so letters of several bytes are not converted as letters.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

namespace {
// A white rounded ring of `radius` texels and `thickness` texels of band, sliced at its corners.
eng::SpritePtr PaintOutline(int radius, int thickness) {
    // The two texels beyond both radii give each side a short straight piece, which slicing can
    // stretch.
    const int side = 2 * radius + 2;
    eng::Texture image(side, side, eng::Color::clear());
    const float half = static_cast<float>(side) * 0.5f, r = static_cast<float>(radius);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Signed distance to the rounded outline; the band inside it of `thickness` is drawn.
            float qx = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - r);
            float qy = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - r);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // Negative inside the shape, zero on its edge. With radius 10 the side is 22, and the
            // leftmost texel of a middle row has d = -0.5.
            float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
            float outer = eng::Mathf::Clamp01(0.5f - d);
            // Fades out over one texel where the band ends. With radius 10 and thickness 3, a
            // middle row is opaque in columns 0 to 2 (d down to -2.5) and clear at column 3 (d =
            // -3.5).
            float inner = eng::Mathf::Clamp01(0.5f - (-d - static_cast<float>(thickness)));
            image.SetPixel(x, y, eng::Color::white().WithAlpha(std::min(outer, inner)));
        }
    // Each border reaches the picture's middle, 11 of 22 texels for radius 10, so the seam lies in
    // the straight piece and the curves are not stretched.
    const float border = r + 1;
    return eng::SpriteAtlas::Shared().Add(image, {border, border, border, border}, 1,
                                          "Outline" + std::to_string(radius) + "_" + std::to_string(thickness));
}
}  // namespace

eng::SpritePtr OutlineSprite(int radius, int thickness) {
    // The radius is limited first because it is the upper bound for the thickness, and clamp needs
    // a range that is not reversed.
    radius = std::max(1, radius);
    thickness = std::clamp(thickness, 1, radius);
    // Painted as fine as this screen shows it; rings painted alike are one region of the atlas.
    const int texels = eng::Sprite::PaintedSize(radius, CanvasFit::PaintDensity(), 2 * radius);
    // Radius 40 and thickness 8 painted with 20 texels give a scale of 0.5 and a band of 4. A ring
    // of radius 20 and thickness 4 painted with 20 texels has the same key {20, 4}, so both share
    // one picture.
    const float scale = static_cast<float>(texels) / static_cast<float>(radius);
    const int band = std::clamp(static_cast<int>(std::lround(static_cast<float>(thickness) * scale)), 1, texels);
    static std::map<std::pair<int, int>, eng::SpritePtr> painted;
    static std::map<std::tuple<int, int, int>, eng::SpritePtr> drawn;
    // The texel count is in the key because the paint density follows the screen: after a resize,
    // the same ring may need a finer or coarser picture.
    eng::SpritePtr& sprite = drawn[{radius, thickness, texels}];
    if (sprite) return sprite;
    eng::SpritePtr& picture = painted[{texels, band}];
    if (!picture) picture = PaintOutline(texels, band);
    // A picture painted at another resolution is aliased with its scale, so it is still drawn with
    // the requested radius.
    sprite = texels == radius ? picture : eng::SpriteAtlas::Shared().Alias(picture, scale);
    return sprite;
}

// Built on the first call and shared by every popup after it, hence const.
std::shared_ptr<const eng::AnimatorController> PopupAnimatorController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto open = std::make_shared<eng::AnimationClip>("Open");
        open->AddTrack("", eng::AnimatedProperty::Alpha).Key(0.0f, 0.0f).Key(0.2f, 1.0f);
        // The card swells from half size to slightly past full size before settling, a little
        // after the fade-in has ended.
        open->AddTrack("Card", eng::AnimatedProperty::Scale)
            .Key(0.0f, eng::Vector3::one() * 0.5f)
            .Key(0.25f, eng::Vector3::one() * 1.06f)
            .Key(0.35f, eng::Vector3::one());
        auto close = std::make_shared<eng::AnimationClip>("Close");
        close->AddTrack("", eng::AnimatedProperty::Alpha).Key(0.0f, 1.0f).Key(0.3f, 0.0f);
        close->AddTrack("Card", eng::AnimatedProperty::Scale).Key(0.0f, eng::Vector3::one()).Key(0.3f, eng::Vector3::one() * 0.6f);
        // The event falls on the last key of both closing tracks, when the popup is fully
        // transparent. Change the three times together, or the popup is reported closed too early
        // or too late.
        close->AddEvent(0.3f, kPopupCloseEvent);
        auto c = std::make_shared<eng::AnimatorController>();
        c->AddParameter("Close", eng::AnimatorParameterType::Trigger);
        c->AddState("Open", open);
        c->AddState("Close", close);
        // Leaving from any state lets a popup close while its opening is still playing.
        c->AddAnyStateTransition("Close").If("Close");
        return c;
    }();
    return controller;
}

}  // namespace Zolvar::UI
