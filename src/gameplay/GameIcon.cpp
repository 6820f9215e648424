/*
 * Paints a square picture pixel by pixel from signed-distance shapes. The shape functions say how
 * far a pixel's centre lies from an edge, and Over turns that distance into coverage and blends
 * the colour onto what is already there. The order of the Over calls is therefore the stacking
 * order, from the sky up to the bag's seam.
 */
#include "gameplay/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Patterns.h"

namespace Zolvar {

namespace {

using eng::Color;
using eng::Vector2;

// Signed distances in icon units (0..1 across, y up): negative inside.
float RoundedBox(Vector2 p, Vector2 center, Vector2 half, float radius) {
    // The half size includes the rounded corners: the box shrinks by the radius here and gets it
    // back at the end, so 0.48 around 0.5 still ends at 0.02 and 0.98.
    const float qx = std::fabs(p.x - center.x) - half.x + radius, qy = std::fabs(p.y - center.y) - half.y + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The board seen from the thrower: a trapezoid narrowing away, grown by pad on every side.
float Board(Vector2 p, float pad) {
    const float bottom = 0.14f, top = 0.70f, nearHalf = 0.34f, farHalf = 0.20f;
    const float slope = (nearHalf - farHalf) / (top - bottom);
    // The half width falls from 0.34 to 0.20 at a slope of 0.25; dividing by hypot(1, slope) turns
    // the sideways gap into the distance square to the slanted edge.
    const float side = (std::fabs(p.x - 0.5f) - (nearHalf - (p.y - bottom) * slope)) / std::hypot(1.0f, slope);
    return std::max({bottom - p.y, p.y - top, side}) - pad;
}

float Ellipse(Vector2 p, Vector2 center, Vector2 radius) {
    const float dx = (p.x - center.x) / radius.x, dy = (p.y - center.y) / radius.y;
    return (std::hypot(dx, dy) - 1.0f) * std::min(radius.x, radius.y);
}

Vector2 Rotated(Vector2 p, Vector2 around, float radians) {
    const float c = std::cos(radians), s = std::sin(radians), x = p.x - around.x, y = p.y - around.y;
    return {around.x + c * x + s * y, around.y - s * x + c * y};
}

// Lays colour over what is there, by the share of the pixel the shape covers.
void Over(Color& under, Color color, float distance, float pixel) {
    // A centre on the edge gives 0.5, half a pixel inside full cover and half a pixel outside
    // none, so edges are smoothed over one pixel.
    const float cover = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f) * color.a;
    under = Color::LerpUnclamped(under, color.WithAlpha(1.0f), cover);
    under.a = std::max(under.a, cover);
}

}  // namespace

eng::TexturePtr PaintGameIcon(int size) {
    const Color skyTop = Color::FromBytes(0x9A, 0xD8, 0xFF), skyLow = Color::FromBytes(0x3B, 0x8F, 0xE0);
    const Color grass = Color::FromBytes(0x5D, 0xBB, 0x63), frame = Color::FromBytes(0x7A, 0x52, 0x30);
    const Color ring = Color::FromBytes(0x5A, 0x3A, 0x1E), hole = Color::FromBytes(0x1E, 0x14, 0x0C);
    const Color bag = Color::FromBytes(0x1E, 0x63, 0xC6), seam = Color::FromBytes(0xF2, 0xE8, 0xD5);
    const eng::TexturePtr wood = Patterns::Paint("wood", {Color::FromBytes(0xD9, 0xB3, 0x82), Color::FromBytes(0xB8, 0x8A, 0x55)}, 128, 128);

    auto icon = std::make_shared<eng::Texture>(size, size, Color::clear());
    const float pixel = 1.0f / static_cast<float>(size);
    const Vector2 bagCenter{0.63f, 0.33f};
    const float bagTurn = 0.35f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
            Color c = Color::clear();
            const float tile = RoundedBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.18f);
            Over(c, Color::LerpUnclamped(skyLow, skyTop, p.y), tile, pixel);
            // The larger of two distances is the overlap of both shapes, which keeps the grass
            // inside the rounded tile.
            Over(c, grass, std::max(tile, p.y - 0.30f), pixel);
            Over(c, frame, Board(p, 0.025f), pixel);
            const int wx = std::clamp(static_cast<int>(p.x * 128.0f), 0, 127), wy = std::clamp(static_cast<int>(p.y * 128.0f), 0, 127);
            Over(c, wood->GetPixel(wx, wy), Board(p, 0.0f), pixel);
            Over(c, ring, Ellipse(p, {0.5f, 0.55f}, {0.105f, 0.062f}), pixel);
            Over(c, hole, Ellipse(p, {0.5f, 0.55f}, {0.08f, 0.045f}), pixel);
            Over(c, Color(0, 0, 0, 0.25f), Ellipse(p, {bagCenter.x + 0.02f, bagCenter.y - 0.07f}, {0.13f, 0.045f}), pixel);
            // Turning the sample point clockwise makes the shapes measured with it appear turned
            // counterclockwise by the same angle.
            const Vector2 q = Rotated(p, bagCenter, bagTurn);
            Over(c, bag, RoundedBox(q, bagCenter, {0.115f, 0.095f}, 0.04f), pixel);
            // The absolute value less 0.006 leaves a band around the outline, 0.012 wide.
            Over(c, seam, std::fabs(RoundedBox(q, bagCenter, {0.085f, 0.065f}, 0.025f)) - 0.006f, pixel);
            icon->SetPixel(x, y, c);
        }
    icon->MarkChanged();
    return icon;
}

}  // namespace Zolvar
