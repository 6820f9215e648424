/*
 * Checks generated meshes by geometry and not by comparing vertex lists. The solids are measured
 * by enclosed volume, bounding size, and agreement between winding and normals. The holed plate is
 * probed with rays that must pass through the hole, meet its wall, or land on the top. Two helpers
 * do the measuring, and both walk the index list three entries at a time, so they work on plain
 * triangle lists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Meshes.h"

using namespace eng;

namespace {

// Signed volume by the divergence theorem: positive when every face points outwards.
float Volume(const Mesh& m) {
    // Summed in double because many small terms of either sign are added.
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        // Each triangle forms a tetrahedron with the origin, and this is its signed volume. For a
        // 1 by 2 by 3 box centred on the origin each of the six faces adds 1, which gives 6. An
        // inward-facing triangle subtracts its share.
        v += Vector3::Dot(a, Vector3::Cross(b - a, c - a)) / 6.0;
    }
    return static_cast<float>(v);
}

// The volume is that of the ideal curved shape, and size is the extent of its bounding box.
struct Solid {
    const char* name;
    std::function<MeshPtr()> make;
    float volume;
    Vector3 size;
};

TEST(Meshes, SolidsAreClosedFaceOutwardsAndHaveTheirSize) {
    const float pi = Mathf::PI;
    // Adds up the parts of a rounded cube: the core, six slabs on its faces, twelve quarter
    // cylinders along the edges (three whole ones) and eight corner pieces (one sphere). For a = 1
    // and r = 0.2 the core side k is 0.6 and the sum about 0.908.
    auto roundedCube = [pi](float a, float r) {
        float k = a - 2 * r;
        return k * k * k + 6 * r * k * k + 3 * pi * r * r * k + 4.0f / 3.0f * pi * r * r * r;
    };
    // The capsule's height of 2 includes its caps: a cylinder of length 1 plus one sphere of
    // radius 0.5. The torus is 2 * 1.25 wide, ring radius plus tube radius.
    const Solid solids[] = {
        {"box", [] { return Meshes::Box({1, 2, 3}); }, 6.0f, {1, 2, 3}},
        {"rounded box", [] { return Meshes::RoundedBox({1, 1, 1}, 0.2f, 8); }, roundedCube(1, 0.2f), {1, 1, 1}},
        {"sphere", [] { return Meshes::Sphere(1, 48, 24); }, 4.0f / 3.0f * pi, {2, 2, 2}},
        {"capsule", [] { return Meshes::Capsule(0.5f, 2, 48, 12); }, pi * 0.25f + 4.0f / 3.0f * pi * 0.125f, {1, 2, 1}},
        {"cylinder", [] { return Meshes::Cylinder(0.5f, 2, 64); }, pi * 0.25f * 2, {1, 2, 1}},
        {"torus", [] { return Meshes::Torus(1, 0.25f, 64, 32); }, 2 * pi * pi * 0.0625f, {2.5f, 0.5f, 2.5f}},
    };
    for (const Solid& s : solids) {
        MeshPtr m = s.make();
        // Flat facets only approximate a curved surface, hence the 2 percent.
        EXPECT_NEAR(Volume(*m), s.volume, s.volume * 0.02f) << s.name;
        Vector3 size = m->bounds().size();
        EXPECT_NEAR(size.x, s.size.x, 1e-3) << s.name;
        EXPECT_NEAR(size.y, s.size.y, 1e-3) << s.name;
        EXPECT_NEAR(size.z, s.size.z, 1e-3) << s.name;
        ASSERT_EQ(m->normals.size(), m->vertices.size()) << s.name;
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
            // Has to stop the test here, since the next lines use these indices to reach into the
            // vertices.
            ASSERT_LT(std::max({a, b, c}), m->vertices.size()) << s.name;
            Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
            // The winding must agree with the stored normals. Being strict, the check also rejects
            // triangles of no area.
            ASSERT_GT(Vector3::Dot(face, m->normals[a] + m->normals[b] + m->normals[c]), 0) << s.name << " triangle " << i / 3;
        }
    }
}

TEST(Meshes, PlaneFacesUp) {
    MeshPtr m = Meshes::Plane(4, 2, 3);
    // Three divisions a side make 4 * 4 shared vertices.
    EXPECT_EQ(m->vertices.size(), 16u);
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        Vector3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]], c = m->vertices[m->indices[i + 2]];
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0);
    }
}

// Distance along the ray to the nearest triangle of the mesh, or a negative number.
float Hit(const Mesh& m, Vector3 origin, Vector3 dir) {
    // Minus one means nothing has been hit yet, which is also what a complete miss returns.
    float best = -1;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        Vector3 e1 = b - a, e2 = c - a, p = Vector3::Cross(dir, e2);
        float det = Vector3::Dot(e1, p);
        // The ray runs parallel to the triangle, or the triangle has no area; dividing by det
        // would give meaningless numbers.
        if (std::fabs(det) < 1e-9f) continue;
        Vector3 s = origin - a;
        float u = Vector3::Dot(s, p) / det;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(dir, q) / det, t = Vector3::Dot(e2, q) / det;
        // u and v place the hit inside the triangle, and t > 0 drops what lies behind the origin.
        // Either side of a triangle counts, as det may have either sign. t is a distance only for
        // a dir of unit length.
        if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && (best < 0 || t < best)) best = t;
    }
    return best;
}

TEST(Meshes, AHoledPlateHasItsHoleThroughItAndATopAroundIt) {
    HoledPlateShape shape{.width = 0.6f, .length = 1.2f, .thickness = 0.02f, .holeRadius = 0.08f, .holeCenter = {0.1f, 0.35f}};
    MeshPtr plate = Meshes::HoledPlate(shape);
    ASSERT_EQ(plate->subMeshCount(), 2u);
    EXPECT_NEAR(plate->bounds().max().y, 0, 1e-5);
    EXPECT_NEAR(plate->bounds().min().y, -shape.thickness, 1e-5);
    EXPECT_NEAR(plate->bounds().max().z, shape.length * 0.5f, 1e-5);

    // The hole's centre is given in the plane of the plate, so its y becomes the z of the mesh.
    const Vector3 hole{shape.holeCenter.x, 0, shape.holeCenter.y};
    EXPECT_LT(Hit(*plate, hole + Vector3::up(), Vector3::down()), 0) << "down the hole's axis meets nothing";
    EXPECT_NEAR(Hit(*plate, hole + Vector3{0, -shape.thickness * 0.5f, 0}, Vector3::right()), shape.holeRadius, 1e-3)
        << "across the hole inside the plate is its wall";
    // The top meets a ray just outside the hole, and the top's sub-mesh faces up.
    EXPECT_NEAR(Hit(*plate, hole + Vector3{shape.holeRadius * 1.5f, 1, 0}, Vector3::down()), 1.0f, 1e-4);
    // Sub-mesh 0 is a range of the shared index list, so the loop starts at its firstIndex and not
    // at zero.
    const SubMesh top = plate->subMesh(0);
    for (uint32_t i = top.firstIndex; i < top.firstIndex + top.indexCount; ++i)
        EXPECT_GT(plate->normals[plate->indices[i]].y, 0.99f);
}

}  // namespace
