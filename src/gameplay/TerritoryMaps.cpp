/*
 * Cuts territories out of land polygons and prepares the pictures that show them. NearestRegion
 * starts from the whole land and clips it once for each other site, so what is left is one cell of
 * a nearest-site division. Both Paint functions go through Fit, which settles scale, pixel size
 * and map bounds together. The bounds are stored at once, while the drawing itself sits in a
 * callback that owns copies of what it needs.
 */
#include "gameplay/TerritoryMaps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Textures.h"

namespace Zolvar::TerritoryMaps {

using eng::Vector2;

namespace {
// Keeps the part of a polygon on the side of the line through `on` that `normal` points away from.
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& poly, Vector2 on, Vector2 normal) {
    // Walks the edges in order, with the last point joined back to the first. The result keeps the
    // winding of the input and is empty when the whole polygon lies on the far side.
    std::vector<Vector2> out;
    auto side = [&](Vector2 p) { return Vector2::Dot(p - on, normal); };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float da = side(a), db = side(b);
        // A point exactly on the line is kept here, and the strict comparisons below then add no
        // crossing for it, so it appears once. With da = -1 and db = 3 the crossing lies at -1 /
        // -4 = 0.25 of the way from a to b.
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

eng::Rect BoundsOf(const std::vector<std::vector<Vector2>>& polygons) {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& poly : polygons)
        for (Vector2 p : poly) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

constexpr float kPad = 2;  // pixels of clear edge round a picture, for its soft rim

// Where a picture of the outlines lies: at no more than maxSide pixels a side and `most` per unit,
// its clear edge included.
struct Canvas {
    eng::Rect bounds;
    float density;
    int width, height;
};

Canvas Fit(const std::vector<std::vector<Vector2>>& outlines, float maxSide, float most) {
    const eng::Rect b = BoundsOf(outlines);
    // The floor of 1 keeps a tiny outline from dividing by zero. For 100 by 50 units with most = 2
    // and maxSide = 512, density is min(2, 5.12) = 2 and the picture is 205 by 105 pixels.
    const float density = std::min(most, maxSide / std::max({b.width, b.height, 1.0f}));
    const int w = static_cast<int>(b.width * density + 2 * kPad) + 1;
    const int h = static_cast<int>(b.height * density + 2 * kPad) + 1;
    // The bounds are worked back from the whole pixel size, so a picture stretched over them keeps
    // exactly `density` pixels per unit. In the same example they start 1 unit before the outline
    // and are 102.5 units wide.
    return {{b.x - kPad / density, b.y - kPad / density, static_cast<float>(w) / density, static_cast<float>(h) / density},
            density, w, h};
}

std::vector<Vector2> ToPixels(const std::vector<Vector2>& poly, const eng::Rect& bounds, float density) {
    std::vector<Vector2> out;
    out.reserve(poly.size());
    for (Vector2 p : poly) out.push_back(Vector2{p.x - bounds.x, p.y - bounds.y} * density);
    return out;
}
}  // namespace

// Counts the edges crossed by a ray towards greater x; an odd count means inside. The one-sided
// comparison of y counts a shared corner once and skips level edges, whose height would be a zero
// divisor.
bool Contains(const std::vector<Vector2>& outline, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector2 a = outline[j], b = outline[i];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside;
}

// Sums the signed cross products, which come to twice the area, hence the divisor 3 * area instead
// of 6 * area. The winding doesn't matter because both sums change sign together. The unit square
// gives area 2 and sum (3, 3), so (0.5, 0.5). A flat outline falls back to its first point, an
// empty one to zero.
Vector2 Centroid(const std::vector<Vector2>& outline) {
    float area = 0;
    Vector2 sum;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const float cross = outline[j].x * outline[i].y - outline[i].x * outline[j].y;
        area += cross;
        sum += (outline[j] + outline[i]) * cross;
    }
    return std::abs(area) > 1e-6f ? sum / (3 * area) : (outline.empty() ? Vector2{} : outline.front());
}

// Each cut runs along the perpendicular bisector between the own site and another. A site at the
// same place as the own one is skipped, since it gives no direction to cut in, so both get the
// same region. An index out of range throws from at().
std::vector<Vector2> NearestRegion(const std::vector<Vector2>& land, const std::vector<Vector2>& sites, size_t index) {
    std::vector<Vector2> region = land;
    const Vector2 own = sites.at(index);
    for (size_t i = 0; i < sites.size() && !region.empty(); ++i)
        if (i != index && sites[i] != own) region = ClipHalfPlane(region, (own + sites[i]) * 0.5f, sites[i] - own);
    return region;
}

void Paint(TerritoryMap& map, float density) {
    const Canvas c = Fit(map.land, 2048, density);
    map.bounds = c.bounds;
    // The callback holds its own copies of the land and the canvas, so it doesn't depend on the
    // map still existing when it runs.
    map.picture = std::make_shared<eng::Texture>(c.width, c.height, [land = map.land, c](eng::Texture& picture) {
        for (const auto& poly : land)
            eng::Textures::DrawPolygon(picture, ToPixels(poly, c.bounds, c.density), eng::Color(0.78f, 0.72f, 0.56f, 1));
        // A second pass, so that the dark shape of a later polygon can't cover the light one of
        // its neighbour. The shore width follows the scale, 5 pixels at density 2, but doesn't
        // drop below 1.5.
        for (const auto& poly : land)
            eng::Textures::DrawPolygon(picture, ToPixels(poly, c.bounds, c.density), eng::Color(0.96f, 0.92f, 0.78f, 1),
                                       std::max(1.5f, 2.5f * c.density));
    });
}

void Paint(TerritoryShape& shape, float density) {
    const Canvas c = Fit({shape.outline}, 512, density);
    shape.bounds = c.bounds;
    shape.picture = std::make_shared<eng::Texture>(c.width, c.height, [pixels = ToPixels(shape.outline, c.bounds, c.density)](
                                                                          eng::Texture& picture) {
        eng::Textures::DrawPolygon(picture, pixels, eng::Color(0.45f, 0.45f, 0.45f, 1));
        eng::Textures::DrawPolygon(picture, pixels, eng::Color::white(), 1.5f);
    });
}

}  // namespace Zolvar::TerritoryMaps
