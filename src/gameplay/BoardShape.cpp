/*
 * Derives the pose of a slanted board from a few lengths and builds its mesh. The slope gives the
 * plank's turn, and its origin, the hole's centre and the surface normal follow from that turn;
 * nothing is cached, so a changed field shows in the next call. BoardMesh models the top, catch
 * and frame flat in the plank's frame, tilts them while appending, and then adds upright legs in
 * board space.
 */
#include "gameplay/BoardShape.h"

#include <cmath>

#include "engine/render/Meshes.h"

namespace Zolvar {

using eng::Mathf::Deg2Rad;
using eng::Matrix4x4;
using eng::Quaternion;
using eng::Vector3;

// The length runs along the slope, so rise over length is a sine: the defaults give (2 - 0.5) / 8
// = 0.1875, about 10.8 degrees. The clamp keeps asin from returning NaN when the rise exceeds the
// length.
float BoardShape::slopeDegrees() const {
    return std::asin(eng::Mathf::Clamp((backHeight - frontHeight) / length, -1.0f, 1.0f)) * eng::Mathf::Rad2Deg;
}

Quaternion BoardShape::PlankTilt() const { return Quaternion::Euler(-slopeDegrees(), 0, 0); }

Vector3 BoardShape::PlankOrigin() const { return Vector3{0, frontHeight, 0} + PlankTilt() * Vector3{0, 0, length * 0.5f}; }

Vector3 BoardShape::HoleCenter() const { return PlankOrigin() + PlankTilt() * Vector3{0, 0, HoleAlong()}; }

Vector3 BoardShape::SurfaceNormal() const { return PlankTilt() * Vector3::up(); }

namespace {
// The triangles of one sub-mesh, with all the vertices.
eng::Mesh SubMeshOf(const eng::Mesh& m, size_t sub) {
    // Keeping all the vertices leaves the copied indices valid; the old ranges no longer fit the
    // shorter index list, so they are cleared.
    eng::Mesh part = m;
    const eng::SubMesh range = m.subMesh(sub);
    part.indices.assign(m.indices.begin() + range.firstIndex, m.indices.begin() + range.firstIndex + range.indexCount);
    part.subMeshes.clear();
    return part;
}

// The catch: a cone from the top's rim down to the hole, in the plank's frame.
void AddCatch(eng::Mesh& m, const BoardShape& s) {
    const Vector3 c{0, 0, s.HoleAlong()};
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (float r : {s.catchRadius(), s.holeRadius})
        for (int i = 0; i <= s.holeSegments; ++i) {
            const float a = 2.0f * eng::Mathf::PI * static_cast<float>(i) / static_cast<float>(s.holeSegments);
            const Vector3 dir{std::cos(a), 0, std::sin(a)};
            // The exact comparison works because r is a copy of one of the two radii. With no
            // catch width they would be equal and both rings would drop, so BoardMesh skips the
            // catch then.
            const Vector3 p = c + dir * r + Vector3{0, r == s.holeRadius ? -s.catchDepth : 0.0f, 0};
            const Vector3 n = (dir * -s.catchDepth + Vector3::up() * s.catchWidth).normalized();
            eng::Meshes::AddVertex(m, p, n, {p.x / s.width + 0.5f, p.z / s.length + 0.5f});
        }
    eng::Meshes::AddGrid(m, first, 2, s.holeSegments + 1);
}
}  // namespace

eng::MeshPtr BoardMesh(const BoardShape& s) {
    const Matrix4x4 tilt = Matrix4x4::TRS(s.PlankOrigin(), s.PlankTilt(), Vector3::one());
    const eng::MeshPtr plate = eng::Meshes::HoledPlate(
        {s.width, s.length, s.thickness, s.catchRadius(), {0, s.HoleAlong()}, s.holeSegments});
    eng::Mesh top = SubMeshOf(*plate, 0);
    if (s.catchWidth > 0) AddCatch(top, s);
    eng::Mesh board;
    board.Append(top, tilt, false);
    eng::Mesh sides = SubMeshOf(*plate, 1);
    const float fy = -s.thickness - s.frameDepth * 0.5f;
    const float innerLength = s.length - 2.0f * s.frameWidth;
    const eng::MeshPtr rail = eng::Meshes::Box({s.frameWidth, s.frameDepth, s.length});
    const eng::MeshPtr cross = eng::Meshes::Box({s.width - 2.0f * s.frameWidth, s.frameDepth, s.frameWidth});
    for (float side : {-1.0f, 1.0f}) {
        sides.Append(*rail, Matrix4x4::TRS({side * (s.width - s.frameWidth) * 0.5f, fy, 0}, Quaternion::identity(), Vector3::one()), false);
        sides.Append(*cross, Matrix4x4::TRS({0, fy, side * (innerLength + s.frameWidth) * 0.5f}, Quaternion::identity(), Vector3::one()), false);
    }
    board.Append(sides, tilt, true);
    // Legs stand straight on the ground under the back rail.
    const Vector3 foot = tilt.MultiplyPoint({0, -s.thickness - s.frameDepth, s.length * 0.5f - s.frameWidth - s.legWidth * 0.5f});
    // The foot's height is the leg's length, about 1.46 with the defaults. Only the first leg
    // opens a new sub-mesh, so that both share one.
    const eng::MeshPtr leg = eng::Meshes::Box({s.legWidth, foot.y, s.legWidth});
    const float legX = s.width * 0.5f - s.frameWidth - s.legWidth * 0.5f;
    for (float side : {-1.0f, 1.0f})
        board.Append(*leg, Matrix4x4::TRS({side * legX, foot.y * 0.5f, foot.z}, Quaternion::identity(), Vector3::one()), side < 0);
    return eng::Meshes::Finish(std::move(board), "Board");
}

}  // namespace Zolvar
