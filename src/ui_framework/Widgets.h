#pragma once
// The one widget kit of every screen and of the match HUD, in the game's one palette: root canvases
// on the reference portrait screen, rectangles, rounded boxes and outlines, bold labels, pictures, big
// push buttons with a darker lip under them, rings and popup frames. Sizes and positions are canvas
// units of the 1242 x 2688 reference screen; anchors are fractions of the parent's rectangle.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
class Animator;
class AnimatorController;
class Slider;
}  // namespace eng

namespace Zolvar::UI {

class PushButton;

// Bright fills on a deep blue night; each button colour has a darker lip.
namespace Palette {
inline constexpr eng::Color kNight{0.07f, 0.09f, 0.22f, 1};
inline constexpr eng::Color kPanel{0.13f, 0.17f, 0.38f, 0.96f};
inline constexpr eng::Color kPanelLight{0.22f, 0.28f, 0.55f, 1};
inline constexpr eng::Color kVeil{0.02f, 0.04f, 0.12f, 0.62f};  // dims the screen behind a popup
inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kInk = eng::Color::FromBytes(0x23, 0x2B, 0x4F);
inline constexpr eng::Color kSky = eng::Color::FromBytes(0x2E, 0x9B, 0xFF);
inline constexpr eng::Color kSkyDeep = eng::Color::FromBytes(0x1B, 0x5F, 0xD9);
inline constexpr eng::Color kGreen = eng::Color::FromBytes(0x4C, 0xD9, 0x64);
inline constexpr eng::Color kGreenLip = eng::Color::FromBytes(0x2A, 0x9E, 0x3F);
inline constexpr eng::Color kOrange = eng::Color::FromBytes(0xFF, 0x9F, 0x1C);
inline constexpr eng::Color kOrangeLip = eng::Color::FromBytes(0xD0, 0x6A, 0x00);
inline constexpr eng::Color kRed = eng::Color::FromBytes(0xFF, 0x4D, 0x5E);
inline constexpr eng::Color kRedLip = eng::Color::FromBytes(0xC0, 0x23, 0x3A);
inline constexpr eng::Color kGold = eng::Color::FromBytes(0xFF, 0xD2, 0x3F);
inline constexpr eng::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr eng::Color kGrass = eng::Color::FromBytes(0x6C, 0xCF, 0x4E);
inline constexpr eng::Color kPink{0.98f, 0.30f, 0.56f, 1};
inline constexpr eng::Color kBlue{0.16f, 0.56f, 1, 1};
inline constexpr eng::Color kCyan{0.20f, 0.86f, 0.95f, 1};
inline constexpr eng::Color kPurple{0.55f, 0.33f, 0.95f, 1};
inline constexpr eng::Color kShadow{0, 0, 0, 0.35f};
}  // namespace Palette

inline constexpr eng::Vector2 kCenter{0.5f, 0.5f};
inline constexpr eng::Vector2 kTop{0.5f, 1};
inline constexpr eng::Vector2 kBottom{0.5f, 0};

struct ButtonStyle {
    eng::Color face = Palette::kGreen;
    eng::Color lip = Palette::kGreenLip;
    eng::Color label = eng::Color::white();
    int fontSize = 96;
    int cornerRadius = 70;
};

// A root canvas that fills the screen, laid out for the reference portrait screen and keeping all of
// it in view on any screen's shape.
eng::GameObject* CreateCanvas(std::string name, int sortingOrder);

// The rect transform of a UI object.
eng::RectTransform& RectOf(const eng::Component& c);
eng::RectTransform& RectOf(const eng::GameObject& go);

// An empty rectangle anchored at `anchor` of its parent, its pivot at `pivot` (by default there too).
eng::RectTransform& Node(eng::Transform& parent, const std::string& name, eng::Vector2 pos = {},
                         eng::Vector2 size = {100, 100}, eng::Vector2 anchor = kCenter);
eng::RectTransform& Node(eng::Transform& parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                         eng::Vector2 anchor, eng::Vector2 pivot);
// A rectangle over the whole parent.
eng::RectTransform& Fill(eng::Transform& parent, const std::string& name);

// A plain or, with a corner radius, rounded image filling the rectangle.
eng::Image& AddImage(eng::RectTransform& rect, eng::Color color, int cornerRadius = 0);
// A bold label filling the rectangle, centred; light text gets a soft shadow, dark text none.
eng::Text& AddText(eng::RectTransform& rect, std::string text, int fontSize, eng::Color color);

// A flat or rounded box (radius in canvas units, 0: square corners). Boxes let touches through
// unless raycastTarget is turned on.
eng::Image& Box(eng::Transform& parent, const std::string& name, eng::Color color, eng::Vector2 pos,
                eng::Vector2 size, int radius = 0, eng::Vector2 anchor = kCenter);
// The outline of a rounded box, `thickness` canvas units wide.
eng::Image& Outline(eng::Transform& parent, const std::string& name, eng::Color color, eng::Vector2 pos,
                    eng::Vector2 size, int radius, int thickness, eng::Vector2 anchor = kCenter);
// A full-screen box.
eng::Image& FillBox(eng::Transform& parent, const std::string& name, eng::Color color);
// A label on a rectangle of its own that shrinks its text to fit, down to half the font size.
eng::Text& Label(eng::Transform& parent, const std::string& name, const std::string& text, int fontSize,
                 eng::Color color, eng::Vector2 pos, eng::Vector2 size,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter, eng::Vector2 anchor = kCenter);
// A picture from a texture (an item icon, a flag), fitted into its rectangle.
eng::Image& Picture(eng::Transform& parent, const std::string& name, const eng::TexturePtr& texture,
                    eng::Vector2 pos, eng::Vector2 size, eng::Vector2 anchor = kCenter);

// A push button with a label that squashes and bounces on clicks, with its fade group and black veil,
// centred on `position` from `anchor`. Its scene values are read when it wakes up, so build it inside
// a scene builder or Instantiate and set them before that ends.
PushButton& AddPushButton(eng::Transform& parent, std::string name, std::string label, eng::Vector2 anchor,
                          eng::Vector2 position, eng::Vector2 size, const ButtonStyle& style = {});
// The same parts on a button of a class of its own already on its rectangle (sized and placed).
PushButton& DressPushButton(PushButton& button, std::string label, const ButtonStyle& style = {});

// The mark of a button that starts a rewarded video: a white screen with a play glyph (in `glyph`)
// at the left of its face, the label moved over to make room.
void AddVideoMark(PushButton& button, eng::Color glyph);

// A horizontal slider from min to max at value, centred on `position` from `anchor`: a rounded track,
// filled from the left in `fill` up to a round white handle; pressing or dragging anywhere along it
// moves the value there.
eng::Slider& AddSlider(eng::Transform& parent, const std::string& name, eng::Vector2 position, eng::Vector2 size,
                       float min, float max, float value, eng::Color fill = Palette::kSky, eng::Vector2 anchor = kCenter);

// A ring of the given diameter and thickness, drawn as a disc filled round like a clock hand (see
// Image::fillAmount) with a hole of holeColor; returns the filled disc.
eng::Image& AddRing(eng::RectTransform& rect, float thickness, eng::Color color, eng::Color holeColor);

// A popup's frame under root: a dim veil over the screen that takes every touch, and a rounded
// card of the given size in the middle; returns the card.
eng::RectTransform& AddPopupFrame(eng::Transform& root, eng::Vector2 cardSize);

// A title on a rounded ribbon across the top of a card, standing `rise` units over its edge.
struct RibbonStyle {
    eng::Color color = Palette::kBlue;
    eng::Vector2 size{820, 180};
    int fontSize = 96;
    float rise = 60;
    eng::Vector2 margin{40, 20};  // what the ribbon is larger than the title's room
};
eng::Image& AddTitleRibbon(eng::Transform& card, const std::string& title, const RibbonStyle& style = {});

// The red X that closes a popup: inside the top right corner of its card, or larger and over the
// corner.
enum class ClosePlace { Inside, OverCorner };
PushButton& AddCloseButton(eng::Transform& card, std::string name, ClosePlace place = ClosePlace::Inside);

// What frames a popup: its card and, with a title, the ribbon that bears it.
struct PopupLook {
    eng::Vector2 cardSize;
    std::string title;  // empty: no ribbon
    RibbonStyle ribbon = {};
};
// The veil, the card and, with a title, its ribbon; returns the card.
eng::RectTransform& AddPopupFrame(eng::Transform& root, const PopupLook& look);

// The making of a popup of class T: a root over the whole of parent bearing T, the veil, the card
// and the title. The tree wakes once the builder is gone, so that the content added to `card` and
// the popup's scene values are all in place by then; Hidden() hands the popup back closed.
template <class T>
class PopupBuilder {
    const eng::Engine::ConstructionScope m_scope{eng::Engine::Current()};  // first: it holds back the waking

public:
    PopupBuilder(eng::Transform& parent, const std::string& name, const PopupLook& look)
        : root(Fill(parent, name)), popup(*root.gameObject().AddComponent<T>()), card(AddPopupFrame(root, look)) {}

    eng::RectTransform& root;
    T& popup;
    eng::RectTransform& card;

    T* Hidden() {
        root.gameObject().SetActive(false);
        return &popup;
    }
};

// What plays a popup's looks (see PopupAnimatorController) and the clear cover that takes every touch
// while it is on: the popup takes no click then.
struct PopupAnimation {
    eng::Animator* animator = nullptr;
    eng::GameObject* clickBlocker = nullptr;
};
// Makes the popup's root fade as one and play its opening and closing; added after the content, so
// that the cover lies over all of it.
PopupAnimation AnimatePopup(eng::RectTransform& root);
// Shrinks the text (to half its size at most) rather than let it pass its rectangle.
void FitOnOneLine(eng::Text& text);

// A popup's looks, for an animator on its root with a child "Card": "Open" grows the card out of the
// middle as the popup fades in; the trigger "Close" shrinks it away and ends on the animation event
// kPopupCloseEvent, which the popup closes itself on.
inline constexpr const char* kPopupCloseEvent = "OnCloseAE";
std::shared_ptr<const eng::AnimatorController> PopupAnimatorController();

// A whole texture as a sprite, made once per texture.
eng::SpritePtr SpriteOf(const eng::TexturePtr& texture);
// The same for a small picture shown many at a time (flags, maps), packed into the shared atlas when
// first drawn, so that a screen of them batches.
eng::SpritePtr AtlasSpriteOf(const eng::TexturePtr& texture);
// The outline of a rounded rectangle, `thickness` canvas units wide, ready for slicing; square and
// sliced at twice the radius it is a ring. One texture per shape, shared.
eng::SpritePtr OutlineSprite(int radius, int thickness);

// The text in capitals (ASCII letters), as names are shown.
std::string Upper(std::string text);

// Kills the running tween of a slot (it stays where it is) so that a new one of the same kind can
// take its place.
inline void StopTween(eng::TweenPtr& slot) {
    if (slot) slot->Kill();
    slot.reset();
}

}  // namespace Zolvar::UI
