/*
 * Paints named patterns into textures. A table lists each name with its number of colours and
 * answers the questions about names, while Paint chooses the painter by comparing the name itself,
 * so a new pattern needs both a table row and a branch in Paint. Some patterns are handed to the
 * engine's texture builders, some are computed pixel by pixel through Shade, and others stamp
 * discs on a finished ground. PaintWhenRead wraps Paint in a texture that runs it later.
 */
#include "gameplay/Patterns.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Textures.h"
#include "gameplay/NamedTable.h"

namespace Zolvar::Patterns {

using eng::Color;
using eng::TexturePtr;
using eng::Vector2;
namespace Textures = eng::Textures;

namespace {

struct Entry {
    const char* name;
    // Must agree with the colours Paint reads for the name, since ColorCount reports this number
    // to callers.
    size_t colors;
};
constexpr Entry kPatterns[] = {
    {"plain", 1},     {"stripes", 2},  {"checks", 2},    {"dots", 2},      {"stars", 2},   {"wood", 2},
    {"camo", 3},      {"chevron", 2},  {"grass", 2},     {"sand", 2},      {"snow", 2},    {"asphalt", 2},
    {"turf", 2},      {"bicolorH", 2}, {"bicolorV", 2},  {"tricolorH", 3}, {"tricolorV", 3}, {"disc", 2},
    {"star", 2},      {"nordic", 2},   {"saltire", 2},
};

// Colour reads in Paint and Cross go through here, so a short or even empty list never indexes
// past its end.
Color At(const std::vector<Color>& colors, size_t i) { return i < colors.size() ? colors[i] : Color::white(); }

// A small generator of its own, so that patterns never draw from the game's random source.
struct PatternRandom {
    uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps at 2^32 by definition, so the sequence for a given seed is the
        // same on every platform.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; the largest result is
        // 16777215 / 16777216, so Next never reaches 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// Every pixel from its coordinates normalised to 0..1.
TexturePtr Shade(int width, int height, const std::function<Color(float u, float v)>& shade) {
    auto tex = std::make_shared<eng::Texture>(width, height);
    // The added 0.5 samples the middle of each pixel: a width of 4 gives u = 0.125, 0.375, 0.625
    // and 0.875, never 0 or 1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            tex->SetPixel(x, y, shade((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                      (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
    tex->MarkChanged();
    return tex;
}

// Soft blobs of a colour scattered over a texture.
void Scatter(eng::Texture& tex, Color color, int count, float minRadius, float maxRadius, uint32_t seed) {
    PatternRandom rnd{seed};
    const auto w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
    // Each blob draws three numbers in a fixed order, x, y and radius (a braced list is evaluated
    // left to right), so one seed always gives one layout.
    for (int i = 0; i < count; ++i) {
        Vector2 at{rnd.Next() * w, rnd.Next() * h};
        Textures::DrawDisc(tex, at, minRadius + (maxRadius - minRadius) * rnd.Next(), color);
    }
}

// A cross of the second colour on the first: offset towards the hoist (nordic) or along the diagonals.
TexturePtr Cross(const std::vector<Color>& c, int width, int height, bool diagonal) {
    const Color field = At(c, 0), cross = At(c, 1);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return Shade(width, height, [&](float u, float v) {
        if (diagonal) {
            // x is measured in texture heights, and d1 and d2 are horizontal distances to the two
            // diagonals. On a 2:1 texture at v = 0.25 the first diagonal lies at x = 0.5, so its
            // arm covers x from 0.38 to 0.62, which is u from 0.19 to 0.31.
            const float x = u * aspect, y = v, d1 = std::fabs(x - y * aspect), d2 = std::fabs(x - (1 - y) * aspect);
            return std::min(d1, d2) < 0.12f ? cross : field;
        }
        // The upright arm covers u from 0.28 to 0.44 and the level arm v from 0.4 to 0.6.
        return (std::fabs(u - 0.36f) < 0.08f || std::fabs(v - 0.5f) < 0.1f) ? cross : field;
    });
}

}  // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = NamesOf(kPatterns);
    return names;
}

bool IsKnown(std::string_view pattern) { return FindByName(kPatterns, pattern) != nullptr; }

size_t ColorCount(std::string_view pattern) {
    const Entry* e = FindByName(kPatterns, pattern);
    // An unknown name counts one colour, which matches Paint's fallback to the plain first colour.
    return e ? e->colors : 1;
}

TexturePtr Paint(std::string_view pattern, const std::vector<Color>& c, int width, int height, uint32_t seed) {
    const Color a = At(c, 0), b = At(c, 1);
    if (pattern == "stripes") return Textures::Stripes(width, height, {a, b}, 4, true);
    if (pattern == "checks") return Textures::Checks(width, height, a, b, 8);
    if (pattern == "stars") return Textures::Stars(width, height, a, b, 14, seed);
    if (pattern == "wood") return Textures::WoodGrain(width, height, a, b, seed);
    if (pattern == "bicolorH" || pattern == "bicolorV")
        return Textures::Flag(width, height, {a, b}, pattern == "bicolorV");
    if (pattern == "tricolorH" || pattern == "tricolorV")
        return Textures::Flag(width, height, {a, b, At(c, 2)}, pattern == "tricolorV");
    if (pattern == "disc") return Textures::Flag(width, height, {a}, false, Textures::FlagEmblem::Disc, b);
    if (pattern == "star") return Textures::Flag(width, height, {a}, false, Textures::FlagEmblem::Star, b);
    if (pattern == "nordic" || pattern == "saltire") return Cross(c, width, height, pattern == "saltire");
    if (pattern == "chevron")
        return Shade(width, height, [&](float u, float v) {
            // The middle column crosses four bands, and the bands shift by one whole step towards
            // either edge, which bends them into a V. At v = 0.3 the middle has t = 1.2, an odd
            // band in b, while the left edge has t = 2.2, an even one in a.
            const float t = v * 4.0f + std::fabs(u - 0.5f) * 2.0f;
            return static_cast<int>(std::floor(t)) % 2 == 0 ? a : b;
        });
    if (pattern == "dots") {
        TexturePtr tex = Textures::Stripes(width, height, {a});
        // Six dots fit across the width, and the row distance is scaled by height / width so that
        // six rows also fill the height. At 60 x 120 the step is 10: rows lie at y = 10, 30 up to
        // 110, even rows start at x = 2.5 and odd ones at 7.5.
        const float step = static_cast<float>(width) / 6.0f;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col) {
                const float shift = row % 2 == 0 ? 0.25f : 0.75f;
                Textures::DrawDisc(*tex, {(static_cast<float>(col) + shift) * step, (static_cast<float>(row) + 0.5f) * step *
                                              static_cast<float>(height) / static_cast<float>(width)},
                                   step * 0.22f, b);
            }
        return tex;
    }
    if (pattern == "camo") {
        TexturePtr tex = Textures::Noise(width, height, a, b, 5.0f, seed);
        // The blobs get a seed derived from the noise's seed but different from it, such as 10 for
        // seed 1.
        Scatter(*tex, At(c, 2), 26, static_cast<float>(width) * 0.04f, static_cast<float>(width) * 0.1f, seed * 7u + 3u);
        return tex;
    }
    if (pattern == "grass" || pattern == "turf") {
        TexturePtr tex = Textures::Noise(width, height, a, b, pattern == "grass" ? 24.0f : 6.0f, seed);
        if (pattern == "turf") {  // mowing bands
            // y * 8 / height numbers eight bands from 0 to 7, and the even ones are darkened by a
            // tenth. The factor scales alpha too, so the added 0.1 brings an opaque pixel back
            // from 0.9 to 1.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if ((y * 8 / height) % 2 == 0) tex->SetPixel(x, y, tex->GetPixel(x, y) * 0.9f + Color(0, 0, 0, 0.1f));
            tex->MarkChanged();
        }
        return tex;
    }
    if (pattern == "sand" || pattern == "snow" || pattern == "asphalt")
        return Textures::Noise(width, height, a, b, pattern == "asphalt" ? 40.0f : 14.0f, seed);
    // Both "plain" and names that no branch above knows end here.
    return Textures::Stripes(width, height, {a});
}

TexturePtr PaintWhenRead(std::string_view pattern, const std::vector<Color>& colors, int width, int height, uint32_t seed) {
    // The painter may run long after this call returns, so it owns a string made from the view and
    // its own copy of the colours.
    return std::make_shared<eng::Texture>(width, height, [pattern = std::string(pattern), colors, width, height, seed](eng::Texture& t) {
        t.mutablePixels() = Paint(pattern, colors, width, height, seed)->pixels();
    });
}

}  // namespace Zolvar::Patterns
