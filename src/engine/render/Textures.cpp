/*
 * Builds textures on the CPU in two ways. Patterns hand Generate a function that turns a pixel
 * centre into a colour, while shapes are blended onto an existing texture with coverage taken from
 * the signed distance to their outline. Discs and stars go through Paint, polygons do their own
 * scan, and both end in Blend. Randomness comes from Hash, a pure function of position and seed,
 * so equal arguments give equal pictures and no state is kept between calls.
 */
#include "engine/render/Textures.h"

#include <functional>
#include <limits>

namespace eng::Textures {

namespace {

// Unsigned arithmetic makes overflow and negative coordinates wrap in a defined way. The low 24
// bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float ValueNoise(float x, float y, uint32_t seed) {
    int ix = Mathf::FloorToInt(x), iy = Mathf::FloorToInt(y);
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Smoothstep weights have zero slope at both ends, so neighbouring cells meet without a
    // crease: 0.25 becomes 0.0625 * 2.5 = 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Mathf::LerpUnclamped(Hash(ix, iy, seed), Hash(ix + 1, iy, seed), fx);
    float b = Mathf::LerpUnclamped(Hash(ix, iy + 1, seed), Hash(ix + 1, iy + 1, seed), fx);
    return Mathf::LerpUnclamped(a, b, fy);
}

// Four octaves of value noise, 0..1.
float Fractal(float x, float y, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < 4; ++o) {
        // Each octave gets its own seed; otherwise the octaves would share lattice values and line
        // up around the origin.
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 101u) * amp;
        norm += amp;
        x *= 2.0f;
        y *= 2.0f;
        amp *= 0.5f;
    }
    // The amplitudes 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so dividing by their sum brings
    // the range back to 0..1.
    return sum / norm;
}

// Fills every pixel from its centre's coordinates.
TexturePtr Generate(int width, int height, const std::function<Color(float x, float y)>& shade) {
    auto tex = std::make_shared<Texture>(width, height);
    auto& px = tex->mutablePixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            const float ch[4] = {c.r, c.g, c.b, c.a};
            // Clamping comes first because converting an out-of-range float to a byte is
            // undefined. Adding 0.5 rounds to nearest: 0.5 gives 128.
            for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(Mathf::Clamp01(ch[k]) * 255.0f + 0.5f);
        }
    return tex;
}

// Lays color over one pixel, covering the given fraction of it.
void Blend(Texture& t, int x, int y, Color color, float cover) {
    if (cover <= 0) return;
    Color under = t.GetPixel(x, y);
    float a = color.a * cover;
    Color out = Color::LerpUnclamped(under, color, a);
    // The lerp also mixed the alphas, so alpha is set again with the "over" rule: half cover on an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, and the pixel stays opaque.
    out.a = a + under.a * (1 - a);
    t.SetPixel(x, y, out);
}

// Paints color over the pixels where a signed distance (pixels, negative inside) says the shape is.
void Paint(Texture& t, Vector2 lo, Vector2 hi, Color color, const std::function<float(Vector2)>& distance) {
    int x0 = std::max(0, Mathf::FloorToInt(lo.x)), y0 = std::max(0, Mathf::FloorToInt(lo.y));
    int x1 = std::min(t.width() - 1, Mathf::CeilToInt(hi.x)), y1 = std::min(t.height() - 1, Mathf::CeilToInt(hi.y));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            Blend(t, x, y, color, Mathf::Clamp01(0.5f - distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})));
}

// Distance to a five-pointed star pointing up (after Inigo Quilez's star formula); inner points at
// 0.4 of the radius.
float StarDistance(Vector2 p, float r) {
    const Vector2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
    const float rf = 0.4f;
    // Mirroring on x and then across the lines with normals k1 and k2 folds the star onto a single
    // edge, so one segment test serves the whole outline.
    p.x = std::fabs(p.x);
    p -= k1 * (2.0f * std::max(Vector2::Dot(k1, p), 0.0f));
    p -= k2 * (2.0f * std::max(Vector2::Dot(k2, p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= r;
    // With the outer tip moved to the origin, ba points from the tip to the neighbouring inner
    // point for a radius of 1. That is why h is clamped to r and not to 1.
    Vector2 ba = Vector2{-k1.y, k1.x} * rf - Vector2{0, 1};
    float h = Mathf::Clamp(Vector2::Dot(p, ba) / Vector2::Dot(ba, ba), 0.0f, r);
    return (p - ba * h).magnitude() * Mathf::Sign(p.y * ba.x - p.x * ba.y);
}

int BandIndex(float coord, float size, size_t count) {
    // The min keeps a coordinate whose quotient rounds up to count inside the last band. With size
    // 90 and 3 bands, 30.5 falls in band 1.
    return std::min(static_cast<int>(count) - 1, static_cast<int>(coord / size * static_cast<float>(count)));
}

}  // namespace

void DrawDisc(Texture& target, Vector2 center, float radius, Color color) {
    // One pixel beyond the radius leaves room for the soft edge.
    Vector2 pad{radius + 1, radius + 1};
    Paint(target, center - pad, center + pad, color, [&](Vector2 p) { return Vector2::Distance(p, center) - radius; });
}

void DrawStar(Texture& target, Vector2 center, float radius, Color color) {
    Vector2 pad{radius + 1, radius + 1};
    Paint(target, center - pad, center + pad, color, [&](Vector2 p) { return StarDistance(p - center, radius); });
}

void DrawPolygon(Texture& target, const std::vector<Vector2>& points, Color color, float inset) {
    if (points.size() < 3) return;
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const int x0 = std::max(0, Mathf::FloorToInt(lo.x - 1)), y0 = std::max(0, Mathf::FloorToInt(lo.y - 1));
    const int x1 = std::min(target.width() - 1, Mathf::CeilToInt(hi.x + 1));
    const int y1 = std::min(target.height() - 1, Mathf::CeilToInt(hi.y + 1));
    // Each row finds where the outline crosses it, which tells every pixel's side. For the distance,
    // pixels go in cells: an edge farther from a cell's centre than its half diagonal plus `reach`
    // cannot bring any pixel of it within `reach` of the outline, where coverage stops changing, so a
    // pixel measures only the edges near its cell.
    constexpr int kCell = 8;
    // Half the diagonal of an 8-pixel cell is about 5.66. With an inset of 2, reach is 3, so edges
    // up to about 8.66 from the cell's centre are kept.
    const float half = kCell * 0.70710678f, reach = std::fabs(inset) + 1;
    const size_t n = points.size();
    std::vector<std::vector<size_t>> near;
    std::vector<float> crossings;
    for (int cy = y0; cy <= y1; cy += kCell) {
        near.assign(static_cast<size_t>((x1 - x0) / kCell + 1), {});
        for (size_t c = 0; c < near.size(); ++c) {
            const Vector2 centre{static_cast<float>(x0 + static_cast<int>(c) * kCell) + kCell * 0.5f,
                                 static_cast<float>(cy) + kCell * 0.5f};
            for (size_t j = 0; j < n; ++j) {
                const Vector2 a = points[j], ab = points[(j + 1) % n] - a;
                const float len2 = Vector2::Dot(ab, ab);
                // Repeated points make an edge of length zero; t = 0 then measures to the point
                // itself and avoids dividing by zero.
                const float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(centre - a, ab) / len2) : 0.0f;
                if ((centre - (a + ab * t)).magnitude() <= half + reach) near[c].push_back(j);
            }
        }
        for (int y = cy; y <= std::min(y1, cy + kCell - 1); ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            crossings.clear();
            // j trails i and starts at the last point, so the closing edge is included.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vector2 a = points[j], b = points[i];
                // The strict comparison on both ends counts a vertex lying exactly on the row once
                // for an outline passing through it. It also skips horizontal edges, so b.y - a.y
                // is never zero here.
                if ((a.y > py) != (b.y > py)) crossings.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            // Crossings are found in outline order, but the sweep below only moves right and needs
            // them ascending.
            std::sort(crossings.begin(), crossings.end());
            size_t passed = 0;  // crossings left of the pixel; those right of it say its side
            for (int x = x0; x <= x1; ++x) {
                const Vector2 p{static_cast<float>(x) + 0.5f, py};
                while (passed < crossings.size() && !(p.x < crossings[passed])) ++passed;
                // Even-odd rule, independent of winding: with crossings at 2 and 6, a pixel at 4.5
                // has one to its right and is inside, while one at 7.5 has none.
                const bool inside = (crossings.size() - passed) % 2 == 1;
                // Starting past reach gives pixels with no near edge a settled result: with inset
                // 0 best stays 2, so coverage clamps to 1 inside and 0 outside.
                float best = reach + 1;
                for (size_t j : near[static_cast<size_t>((x - x0) / kCell)]) {
                    const Vector2 a = points[j], ab = points[(j + 1) % n] - a;
                    const float len2 = Vector2::Dot(ab, ab);
                    const float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
                    best = std::min(best, (p - (a + ab * t)).magnitude());
                }
                // Adding inset moves the zero line inwards: with an inset of 2, a pixel 2 inside
                // the outline gets half coverage.
                Blend(target, x, y, color, Mathf::Clamp01(0.5f - ((inside ? -best : best) + inset)));
            }
        }
    }
}

TexturePtr Stripes(int width, int height, const std::vector<Color>& colors, int repeats, bool vertical) {
    if (colors.empty()) return std::make_shared<Texture>(width, height);
    // Repeats below 1 count as 1. Two colours repeated 3 times make 6 bands, and band 3 wraps to
    // colour 1.
    const size_t bands = colors.size() * static_cast<size_t>(std::max(1, repeats));
    return Generate(width, height, [&](float x, float y) {
        int i = vertical ? BandIndex(x, static_cast<float>(width), bands) : BandIndex(y, static_cast<float>(height), bands);
        return colors[static_cast<size_t>(i) % colors.size()];
    });
}

TexturePtr Checks(int width, int height, Color a, Color b, int cellsAcross) {
    // The cell size comes from the width alone, so cells are square and the last row may be cut
    // off by the height.
    float cell = static_cast<float>(width) / static_cast<float>(std::max(1, cellsAcross));
    return Generate(width, height, [&](float x, float y) {
        return ((Mathf::FloorToInt(x / cell) + Mathf::FloorToInt(y / cell)) & 1) ? b : a;
    });
}

TexturePtr Stars(int width, int height, Color background, Color star, int count, uint32_t seed) {
    auto tex = std::make_shared<Texture>(width, height, background);
    float base = static_cast<float>(std::min(width, height)) * 0.06f;
    for (int i = 0; i < count; ++i) {
        // The second Hash argument (1, 2, 3) acts as a channel, giving star i unrelated x, y and
        // size values. Sizes run from 0.5 to 1.5 times base, so 3 to 9 pixels when the shorter
        // side is 100.
        Vector2 c{Hash(i, 1, seed) * static_cast<float>(width), Hash(i, 2, seed) * static_cast<float>(height)};
        DrawStar(*tex, c, base * (0.5f + Hash(i, 3, seed)), star);
    }
    return tex;
}

TexturePtr Flag(int width, int height, const std::vector<Color>& bands, bool vertical, FlagEmblem emblem,
                Color emblemColor) {
    // Bands listed top first for horizontal flags, as flags are described.
    std::vector<Color> order = bands;
    // Stripes puts its first band at y = 0, the bottom row, so the list is turned over to bring
    // the first colour to the top.
    if (!vertical) std::reverse(order.begin(), order.end());
    TexturePtr tex = Stripes(width, height, order, 1, vertical);
    Vector2 mid{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    float r = static_cast<float>(std::min(width, height)) * 0.28f;
    if (emblem == FlagEmblem::Disc) DrawDisc(*tex, mid, r, emblemColor);
    if (emblem == FlagEmblem::Star) DrawStar(*tex, mid, r, emblemColor);
    return tex;
}

TexturePtr WoodGrain(int width, int height, Color light, Color dark, uint32_t seed) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    return Generate(width, height, [&](float x, float y) {
        float u = x / w, v = y / h;
        float warp = Fractal(u * 3.0f, v * 1.5f, seed) * 2.5f;
        float rings = std::sin((u * 18.0f + warp) * Mathf::PI);
        // Sixty cells across but only four along y stretch the noise into long thin streaks. The
        // shifted seed keeps them unrelated to the warp.
        float grain = Fractal(u * 60.0f, v * 4.0f, seed + 7u);
        float t = Mathf::Clamp01(0.5f + 0.35f * rings + 0.3f * (grain - 0.5f));
        // Squaring t favours the light colour: a middle value of 0.5 mixes in only a quarter of
        // the dark one.
        return Color::LerpUnclamped(light, dark, t * t);
    });
}

TexturePtr Noise(int width, int height, Color a, Color b, float scale, uint32_t seed) {
    // Both axes divide by the width, so noise cells stay square: 256 pixels at scale 8 gives
    // 32-pixel cells in the first octave.
    float sx = scale / static_cast<float>(width), sy = scale / static_cast<float>(width);
    return Generate(width, height, [&](float x, float y) { return Color::LerpUnclamped(a, b, Fractal(x * sx, y * sy, seed)); });
}

TexturePtr SoftDot(int size) {
    float half = static_cast<float>(size) * 0.5f;
    return Generate(size, size, [&](float x, float y) {
        float d = Vector2::Distance({x, y}, {half, half}) / half;
        // Distance is measured in radii, so the corners, beyond 1, clamp to fully transparent.
        float a = Mathf::Clamp01(1.0f - d);
        return Color(1, 1, 1, a * a * (3 - 2 * a));
    });
}

TexturePtr RoundedRect(int width, int height, float radius) {
    Vector2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    return Generate(width, height, [&](float x, float y) {
        // Folds the pixel into one quadrant and measures from the centre of the corner arc. For
        // 100 x 40 with radius 10, the middle of the right edge gives q = (10, -10) and d = 10 + 0
        // - 10 = 0, on the outline.
        Vector2 q{std::fabs(x - half.x) - (half.x - radius), std::fabs(y - half.y) - (half.y - radius)};
        float d = Vector2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
        return Color(1, 1, 1, Mathf::Clamp01(0.5f - d));
    });
}

}  // namespace eng::Textures
