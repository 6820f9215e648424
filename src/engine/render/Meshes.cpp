/*
 * Builds procedural shapes by adding vertices with their normals and then joining them into grids
 * of triangles. Round shapes describe a profile that AddLathe turns about y, boxes and planes lay
 * out their grids directly, and HoledPlate combines two holed faces, a hole wall and the sides of
 * a box. Triangles get their winding from the vertex normals in AddTriangle, so vertices have to
 * be complete before they are indexed. Finish comes last, because it computes the bounds and moves
 * the mesh into a shared pointer.
 */
#include "engine/render/Meshes.h"

#include <array>

namespace eng {

uint32_t Meshes::AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Meshes::AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // Drops triangles without area, such as those at a sphere's pole or a cap's centre, where a
    // whole row of vertices shares one point.
    if (face.sqrMagnitude() < 1e-14f) return;
    Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the winding, so callers may pass corners in either order as
    // long as the normals point outwards.
    if (Vector3::Dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners go round the outline and the quad is split from a to c. Where one edge has collapsed
// to a point, one half is dropped and a single triangle remains.
void Meshes::AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

void Meshes::AddGrid(Mesh& m, uint32_t first, int rows, int cols) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            // Vertices lie row by row: with first 10 and 5 columns, row 1, column 2 is vertex 17.
            auto at = [&](int rr, int cc) { return first + static_cast<uint32_t>(rr * cols + cc); };
            AddQuad(m, at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
        }
}

// The argument is moved from, so the caller's mesh must not be used afterwards.
MeshPtr Meshes::Finish(Mesh&& m, const char* name) {
    m.name = name;
    m.MarkChanged();
    return std::make_shared<Mesh>(std::move(m));
}

using Meshes::AddGrid;
using Meshes::AddQuad;
using Meshes::AddVertex;
using Meshes::Finish;

namespace {

// A point of a surface of revolution's profile: radius from the y axis, height, the normal in the
// (radius, height) plane, and v.
struct ProfilePoint {
    float r, y, nr, ny, v;
};

// Revolves each strip of profile points around y. Strips are separate so that hard edges (a
// cylinder's rims) get their own normals.
void AddLathe(Mesh& m, const std::vector<std::vector<ProfilePoint>>& strips, int segments) {
    for (const auto& strip : strips) {
        // Taken anew for each strip, so the grid joins rows within a strip and never across a hard
        // edge.
        auto first = static_cast<uint32_t>(m.vertices.size());
        // The last column repeats the first position with u = 1 instead of 0. Without it the
        // texture would run backwards across the final segment, which is why the grid has segments
        // + 1 columns.
        for (const ProfilePoint& p : strip)
            for (int i = 0; i <= segments; ++i) {
                float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
                float c = std::cos(a), s = std::sin(a);
                AddVertex(m, {p.r * c, p.y, p.r * s}, Vector3{p.nr * c, p.ny, p.nr * s}.normalized(),
                          {static_cast<float>(i) / static_cast<float>(segments), p.v});
            }
        AddGrid(m, first, static_cast<int>(strip.size()), segments + 1);
    }
}

// An arc of the profile around (0, cy): angles from the +y axis, in radians.
void AppendArc(std::vector<ProfilePoint>& out, float radius, float cy, float from, float to, int steps, float v0,
               float v1) {
    // Both ends are included, giving steps + 1 points; steps must be at least 1 for the division.
    // From 0 to PI in 2 steps with radius 1 and cy 0, the points are (0, 1), (1, 0) and (0, -1).
    for (int k = 0; k <= steps; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(steps);
        float a = from + (to - from) * t;
        out.push_back({radius * std::sin(a), cy + radius * std::cos(a), std::sin(a), std::cos(a), v0 + (v1 - v0) * t});
    }
}

// Coordinates along one axis of a rounded box face: dense near both ends, where the rounding bends.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    // Without rounding the two corners are enough, which gives a plain box four vertices per face.
    if (radius <= 0) return {-half, half};
    std::vector<float> out;
    float inner = half - radius;
    for (int k = 0; k <= segments; ++k) {
        // The angle falls from 45 degrees to 0, since each of two adjoining faces covers half of
        // the rounded edge. The tangent spaces the points so that they end up at equal angles on
        // the arc. With half 1, radius 0.5 and 1 segment the axis is -1, -0.5, 0.5, 1.
        float phi = (static_cast<float>(segments - k) / static_cast<float>(segments)) * Mathf::PI * 0.25f;
        out.push_back(-inner - radius * std::tan(phi));
    }
    // Mirrors the first half. When the radius equals half, the two middle values coincide and
    // AddTriangle drops the empty cells between them.
    for (int k = segments; k >= 0; --k) out.push_back(-out[static_cast<size_t>(k)]);
    return out;
}

}  // namespace

MeshPtr Meshes::Box(Vector3 size) { return RoundedBox(size, 0.0f, 1); }

MeshPtr Meshes::RoundedBox(Vector3 size, float radius, int segments) {
    Mesh m;
    Vector3 half = size * 0.5f;
    // The rounding cannot exceed the smallest half side: a 2 x 2 x 1 box asked for radius 1 gets
    // 0.5.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    std::array<std::vector<float>, 3> axes;
    for (int a = 0; a < 3; ++a) axes[a] = RoundedAxis(half[a], radius, std::max(1, segments));
    Vector3 inner = half - Vector3::one() * radius;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // The two other axes in cyclic order. Opposite faces come out mirrored, which
            // AddTriangle corrects from the normals.
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const auto &us = axes[ua], &vs = axes[va];
            auto first = static_cast<uint32_t>(m.vertices.size());
            for (size_t j = 0; j < vs.size(); ++j)
                for (size_t i = 0; i < us.size(); ++i) {
                    Vector3 p;
                    p[axis] = sign * half[axis];
                    p[ua] = us[i];
                    p[va] = vs[j];
                    Vector3 faceNormal;
                    faceNormal[axis] = sign;
                    // The nearest point of the box shrunk by the radius; the vertex is placed one
                    // radius away from it. With half sides of 1 and radius 0.5, p = (1, 1, 0) has
                    // core (0.5, 0.5, 0) and moves to about (0.854, 0.854, 0).
                    Vector3 core = Vector3::Min(Vector3::Max(p, -inner), inner);
                    Vector3 d = p - core;
                    Vector3 n = radius > 0 && d.sqrMagnitude() > 1e-12f ? d.normalized() : faceNormal;
                    Vector3 pos = radius > 0 ? core + n * radius : p;
                    // Taken from the flat position before rounding, so each face spans 0 to 1
                    // whatever the radius.
                    Vector2 uv{(us[i] / half[ua]) * 0.5f + 0.5f, (vs[j] / half[va]) * 0.5f + 0.5f};
                    AddVertex(m, pos, n, uv);
                }
            AddGrid(m, first, static_cast<int>(vs.size()), static_cast<int>(us.size()));
        }
    return Finish(std::move(m), radius > 0 ? "RoundedBox" : "Box");
}

MeshPtr Meshes::Sphere(float radius, int segments, int rings) {
    Mesh m;
    std::vector<ProfilePoint> profile;
    // Runs from the top pole to the bottom one. At least 2 steps are needed, since a single step
    // would have only the poles and no surface.
    AppendArc(profile, radius, 0.0f, 0.0f, Mathf::PI, std::max(2, rings), 1.0f, 0.0f);
    AddLathe(m, {profile}, std::max(3, segments));
    return Finish(std::move(m), "Sphere");
}

MeshPtr Meshes::Capsule(float radius, float height, int segments, int capRings) {
    Mesh m;
    // Half the length of the straight part. A height below twice the radius leaves 0, and the
    // result is a sphere.
    float cy = std::max(0.0f, height * 0.5f - radius);
    float total = 2.0f * cy + 2.0f * radius;
    std::vector<ProfilePoint> profile;
    // The equators get v in proportion to their height: radius 0.5 and height 2 give 0.75 and
    // 0.25.
    float vTop = 1.0f, vEquator = (cy * 2.0f + radius) / total, vLow = radius / total;
    AppendArc(profile, radius, cy, 0.0f, Mathf::PI * 0.5f, std::max(1, capRings), vTop, vEquator);
    // Continues the same profile, so the grid's step from one arc to the other forms the straight
    // wall, with smooth normals at both ends.
    AppendArc(profile, radius, -cy, Mathf::PI * 0.5f, Mathf::PI, std::max(1, capRings), vLow, 0.0f);
    AddLathe(m, {profile}, std::max(3, segments));
    return Finish(std::move(m), "Capsule");
}

MeshPtr Meshes::Cylinder(float radius, float height, int segments) {
    Mesh m;
    float h = height * 0.5f;
    // Top cap, side and bottom cap. The rim positions occur twice, once with a vertical and once
    // with a radial normal, so the light breaks sharply there.
    AddLathe(m,
             {{{0, h, 0, 1, 1}, {radius, h, 0, 1, 1}},
              {{radius, h, 1, 0, 1}, {radius, -h, 1, 0, 0}},
              {{radius, -h, 0, -1, 0}, {0, -h, 0, -1, 0}}},
             std::max(3, segments));
    return Finish(std::move(m), "Cylinder");
}

MeshPtr Meshes::Plane(float width, float depth, int subdivisions) {
    Mesh m;
    int n = std::max(1, subdivisions);
    // One more vertex than cells in each direction: 1 subdivision gives 4 vertices and 2
    // triangles.
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
            AddVertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
        }
    AddGrid(m, 0, n + 1, n + 1);
    return Finish(std::move(m), "Plane");
}

MeshPtr Meshes::Torus(float majorRadius, float minorRadius, int segments, int tubeSegments) {
    Mesh m;
    std::vector<ProfilePoint> profile;
    int steps = std::max(3, tubeSegments);
    // The last point repeats the first with v = 1, closing the tube as AddLathe closes the turn.
    // The profile stays clear of the axis while majorRadius exceeds minorRadius.
    for (int k = 0; k <= steps; ++k) {
        float a = 2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(steps);
        profile.push_back({majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a), std::cos(a),
                           std::sin(a), static_cast<float>(k) / static_cast<float>(steps)});
    }
    AddLathe(m, {profile}, std::max(3, segments));
    return Finish(std::move(m), "Torus");
}

// ---------------------------------------------------------------- holed plate

namespace {
// The plate's face at height y with the hole cut out: quads between the hole's rim and the outline,
// at the same angles (the four corners' angles included, so the outline keeps its corners).
void AddHoledFace(Mesh& m, const HoledPlateShape& s, float y, Vector3 normal) {
    const Vector3 c{s.holeCenter.x, 0, s.holeCenter.y};
    float hw = s.width * 0.5f, hl = s.length * 0.5f;
    std::vector<float> angles;
    for (int i = 0; i < s.holeSegments; ++i) angles.push_back(2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(s.holeSegments));
    for (float cx : {-hw, hw})
        for (float cz : {-hl, hl}) {
            float a = std::atan2(cz - c.z, cx - c.x);
            // Brings atan2's negative results into 0 to 2 PI, so that -90 degrees sorts as 270
            // among the evenly spaced angles.
            angles.push_back(a < 0 ? a + 2.0f * Mathf::PI : a);
        }
    // Neighbours in the list must be neighbours around the hole for the quads below. Two equal
    // angles give an empty quad, which is dropped.
    std::sort(angles.begin(), angles.end());
    auto uvOf = [&](Vector3 p) { return Vector2{p.x / s.width + 0.5f, p.z / s.length + 0.5f}; };
    std::vector<uint32_t> rim, outline;
    for (float a : angles) {
        Vector3 dir{std::cos(a), 0, std::sin(a)};
        // Distance along dir from the hole's centre to the plate's outline.
        float tx = std::fabs(dir.x) > 1e-6f ? ((dir.x > 0 ? hw : -hw) - c.x) / dir.x : 1e9f;
        float tz = std::fabs(dir.z) > 1e-6f ? ((dir.z > 0 ? hl : -hl) - c.z) / dir.z : 1e9f;
        // The nearer side is the one the ray meets first; 1e9 stands for a side it runs parallel
        // to. For a centred hole in a 2 x 4 plate at 45 degrees, tx is 1.41 and tz 2.83, so the
        // point lies on the x side. The hole has to lie within the outline.
        Vector3 inner = c + dir * s.holeRadius, outer = c + dir * std::min(tx, tz);
        inner.y = outer.y = y;
        rim.push_back(Meshes::AddVertex(m, inner, normal, uvOf(inner)));
        outline.push_back(Meshes::AddVertex(m, outer, normal, uvOf(outer)));
    }
    for (size_t i = 0; i < angles.size(); ++i) {
        // Wraps round to the first angle. No seam vertex is needed, because uv follows position
        // and not angle.
        size_t j = (i + 1) % angles.size();
        Meshes::AddQuad(m, rim[i], outline[i], outline[j], rim[j]);
    }
}
}  // namespace

MeshPtr Meshes::HoledPlate(const HoledPlateShape& s) {
    Mesh m;
    AddHoledFace(m, s, 0.0f, Vector3::up());
    // The top face has to be added first, since this count becomes the border between the two
    // sub-meshes.
    const auto topEnd = static_cast<uint32_t>(m.indices.size());
    AddHoledFace(m, s, -s.thickness, Vector3::down());
    // The hole's wall faces its axis.
    const Vector3 c{s.holeCenter.x, 0, s.holeCenter.y};
    auto first = static_cast<uint32_t>(m.vertices.size());
    for (float y : {0.0f, -s.thickness})
        for (int i = 0; i <= s.holeSegments; ++i) {
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(s.holeSegments);
            Vector3 dir{std::cos(a), 0, std::sin(a)};
            // The normal points back to the axis, which makes AddTriangle turn the wall inwards.
            AddVertex(m, c + dir * s.holeRadius + Vector3{0, y, 0}, -dir, {static_cast<float>(i) / static_cast<float>(s.holeSegments), y});
        }
    AddGrid(m, first, 2, s.holeSegments + 1);
    // The plate's edges: its box without top and bottom.
    Mesh edges = *Meshes::Box({s.width, s.thickness, s.length});
    std::vector<uint32_t> sideways;
    // A plain box has normals along the axes, so |y| is 0 on the sides and 1 on top and bottom.
    // Looking at the first corner is enough, as faces share no vertices.
    for (size_t i = 0; i + 2 < edges.indices.size(); i += 3)
        if (std::fabs(edges.normals[edges.indices[i]].y) < 0.5f)
            sideways.insert(sideways.end(), edges.indices.begin() + static_cast<long>(i),
                            edges.indices.begin() + static_cast<long>(i) + 3);
    edges.indices = std::move(sideways);
    // The box is centred while the plate's top is at 0, hence the shift by half the thickness. The
    // unused top and bottom vertices come along but lie within the plate's bounds.
    m.Append(edges, Matrix4x4::TRS({0, -s.thickness * 0.5f, 0}, Quaternion::identity(), Vector3::one()), false);
    // Replaces the single range that Append made.
    m.subMeshes = {{0, topEnd}, {topEnd, static_cast<uint32_t>(m.indices.size()) - topEnd}};
    return Finish(std::move(m), "HoledPlate");
}

}  // namespace eng
