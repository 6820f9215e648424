#pragma once
// Textures generated in code, so the game ships no image files. Patterns that look random take a
// seed of their own and never draw from the game's random source.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng::Textures {

// Equal bands of the colours in turn, repeated `repeats` times; horizontal bands run along x.
TexturePtr Stripes(int width, int height, const std::vector<Color>& colors, int repeats = 1, bool vertical = false);
TexturePtr Checks(int width, int height, Color a, Color b, int cellsAcross);
// Five-pointed stars scattered over a background.
TexturePtr Stars(int width, int height, Color background, Color star, int count, uint32_t seed);
// A flag: bands of colours (one band per colour, vertical bands side by side), with an optional disc
// or star emblem in the middle (emblem alpha 0: none).
enum class FlagEmblem { None, Disc, Star };
TexturePtr Flag(int width, int height, const std::vector<Color>& bands, bool vertical, FlagEmblem emblem = FlagEmblem::None,
                Color emblemColor = Color::white());
// Planks seen from above: grain lines along y, with growth rings warped by noise.
TexturePtr WoodGrain(int width, int height, Color light, Color dark, uint32_t seed);
// Smooth value noise between two colours; scale is the number of noise cells across.
TexturePtr Noise(int width, int height, Color a, Color b, float scale, uint32_t seed);
// White with alpha falling off from the centre: the default particle.
TexturePtr SoftDot(int size);
// A white rounded rectangle on transparent, for 2D panels.
TexturePtr RoundedRect(int width, int height, float radius);

// Drawing onto an existing texture, with soft edges one pixel wide. Centre and radius in pixels.
void DrawDisc(Texture& target, Vector2 center, float radius, Color color);
void DrawStar(Texture& target, Vector2 center, float radius, Color color);
// A closed polygon (any winding, may be concave), in pixels; inset > 0 draws it that many pixels
// inside its outline, so a smaller copy over a larger one leaves a border.
void DrawPolygon(Texture& target, const std::vector<Vector2>& points, Color color, float inset = 0);

}  // namespace eng::Textures
