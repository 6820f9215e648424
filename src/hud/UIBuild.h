#pragma once
// Building blocks for the game's UI trees (HUD widgets and screens): rectangles, rounded boxes and
// labels in the game's palette. Sizes and positions are canvas units of the 1242 x 2688 reference
// screen; anchors are fractions of the parent's rectangle.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zolvar::UIBuild {

// The game's colours: bright fills on a deep blue night.
namespace Palette {
inline constexpr eng::Color kNight{0.07f, 0.09f, 0.22f, 1};
inline constexpr eng::Color kPanel{0.13f, 0.17f, 0.38f, 0.96f};
inline constexpr eng::Color kPanelLight{0.22f, 0.28f, 0.55f, 1};
inline constexpr eng::Color kVeil{0.02f, 0.03f, 0.10f, 0.72f};
inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kInk{0.10f, 0.10f, 0.18f, 1};
inline constexpr eng::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr eng::Color kGold{1, 0.76f, 0.11f, 1};
inline constexpr eng::Color kGreen{0.24f, 0.82f, 0.35f, 1};
inline constexpr eng::Color kOrange{1, 0.55f, 0.12f, 1};
inline constexpr eng::Color kPink{0.98f, 0.30f, 0.56f, 1};
inline constexpr eng::Color kRed{0.93f, 0.24f, 0.27f, 1};
inline constexpr eng::Color kBlue{0.16f, 0.56f, 1, 1};
inline constexpr eng::Color kCyan{0.20f, 0.86f, 0.95f, 1};
inline constexpr eng::Color kPurple{0.55f, 0.33f, 0.95f, 1};
inline constexpr eng::Color kShadow{0, 0, 0, 0.35f};
}  // namespace Palette

inline constexpr eng::Vector2 kCenter{0.5f, 0.5f};
inline constexpr eng::Vector2 kTop{0.5f, 1};
inline constexpr eng::Vector2 kBottom{0.5f, 0};

// The rect transform of a UI object built here.
eng::RectTransform& RectOf(const eng::Component& c);
eng::RectTransform& RectOf(const eng::GameObject& go);

// An empty rectangle anchored at `anchor` of its parent, its pivot there too.
eng::RectTransform& Node(eng::Transform& parent, const std::string& name, eng::Vector2 pos = {},
                         eng::Vector2 size = {100, 100}, eng::Vector2 anchor = kCenter);
// A rectangle over the whole parent.
eng::RectTransform& Fill(eng::Transform& parent, const std::string& name);
// A flat or rounded box (radius in canvas units, 0: square corners). Boxes let touches through
// unless raycastTarget is turned on.
eng::Image& Box(eng::Transform& parent, const std::string& name, eng::Color color, eng::Vector2 pos,
                eng::Vector2 size, int radius = 0, eng::Vector2 anchor = kCenter);
// The outline of a rounded box, `thickness` canvas units wide.
eng::Image& Outline(eng::Transform& parent, const std::string& name, eng::Color color, eng::Vector2 pos,
                    eng::Vector2 size, int radius, int thickness, eng::Vector2 anchor = kCenter);
// A full-screen box.
eng::Image& FillBox(eng::Transform& parent, const std::string& name, eng::Color color);
// A label in the game's bold font with a soft drop shadow.
eng::Text& Label(eng::Transform& parent, const std::string& name, const std::string& text, int fontSize,
                 eng::Color color, eng::Vector2 pos, eng::Vector2 size,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter, eng::Vector2 anchor = kCenter);
// A picture from a texture (an item icon, a flag), fitted into its rectangle.
eng::Image& Picture(eng::Transform& parent, const std::string& name, const eng::TexturePtr& texture,
                    eng::Vector2 pos, eng::Vector2 size, eng::Vector2 anchor = kCenter);

// A whole texture as a sprite, made once per texture.
eng::SpritePtr SpriteOf(const eng::TexturePtr& texture);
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

}  // namespace Zolvar::UIBuild
