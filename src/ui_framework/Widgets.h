#pragma once
// The game's look, for screens built in code: root canvases on the reference portrait screen,
// rounded cards, bold labels and big push buttons with a darker lip under them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zolvar::UI {

class PushButton;

namespace Palette {
inline constexpr eng::Color kSky = eng::Color::FromBytes(0x2E, 0x9B, 0xFF);
inline constexpr eng::Color kSkyDeep = eng::Color::FromBytes(0x1B, 0x5F, 0xD9);
inline constexpr eng::Color kCard = eng::Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr eng::Color kInk = eng::Color::FromBytes(0x23, 0x2B, 0x4F);
inline constexpr eng::Color kGreen = eng::Color::FromBytes(0x4C, 0xD9, 0x64);
inline constexpr eng::Color kGreenLip = eng::Color::FromBytes(0x2A, 0x9E, 0x3F);
inline constexpr eng::Color kOrange = eng::Color::FromBytes(0xFF, 0x9F, 0x1C);
inline constexpr eng::Color kOrangeLip = eng::Color::FromBytes(0xD0, 0x6A, 0x00);
inline constexpr eng::Color kRed = eng::Color::FromBytes(0xFF, 0x4D, 0x5E);
inline constexpr eng::Color kRedLip = eng::Color::FromBytes(0xC0, 0x23, 0x3A);
inline constexpr eng::Color kGold = eng::Color::FromBytes(0xFF, 0xD2, 0x3F);
inline constexpr eng::Color kGrass = eng::Color::FromBytes(0x6C, 0xCF, 0x4E);
inline constexpr eng::Color kBackdrop{0.02f, 0.04f, 0.12f, 0.62f};
}  // namespace Palette

struct ButtonStyle {
    eng::Color face = Palette::kGreen;
    eng::Color lip = Palette::kGreenLip;
    eng::Color label = eng::Color::white();
    int fontSize = 96;
    int cornerRadius = 70;
};

// A root canvas that fills the screen, laid out for the reference portrait screen.
eng::GameObject* CreateCanvas(std::string name, int sortingOrder);

// A child rectangle anchored at a point of its parent (fractions), at an offset and of a size in
// canvas units.
eng::RectTransform& AddRect(eng::Transform& parent, std::string name, eng::Vector2 anchor, eng::Vector2 position,
                            eng::Vector2 size);
// A child rectangle over the whole parent.
eng::RectTransform& AddStretched(eng::Transform& parent, std::string name);

// A plain or, with a corner radius, rounded image filling the rectangle.
eng::Image& AddImage(eng::RectTransform& rect, eng::Color color, int cornerRadius = 0);
// A bold label centred in the rectangle; light text gets a soft shadow, dark text none.
eng::Text& AddText(eng::RectTransform& rect, std::string text, int fontSize, eng::Color color);

// A push button with a label that squashes and bounces on clicks, with its fade group and black veil.
// Its scene values are read when it wakes up, so build it inside a scene builder or Instantiate and
// set them before that ends.
PushButton& AddPushButton(eng::Transform& parent, std::string name, std::string label, eng::Vector2 anchor,
                          eng::Vector2 position, eng::Vector2 size, const ButtonStyle& style = {});

// A ring of the given diameter and thickness, drawn as a disc filled round like a clock hand (see
// Image::fillAmount) with a hole of holeColor; returns the filled disc.
eng::Image& AddRing(eng::RectTransform& rect, float thickness, eng::Color color, eng::Color holeColor);

// A popup's frame under root: a dim backdrop over the screen that takes every touch, and a rounded
// card of the given size in the middle; returns the card.
eng::RectTransform& AddPopupFrame(eng::Transform& root, eng::Vector2 cardSize);

}  // namespace Zolvar::UI
