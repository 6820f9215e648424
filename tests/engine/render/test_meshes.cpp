#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Meshes.h"

using namespace eng;

namespace {

// Signed volume by the divergence theorem: positive when every face points outwards.
float Volume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        v += Vector3::Dot(a, Vector3::Cross(b - a, c - a)) / 6.0;
    }
    return static_cast<float>(v);
}

struct Solid {
    const char* name;
    std::function<MeshPtr()> make;
    float volume;
    Vector3 size;
};

TEST(Meshes, SolidsAreClosedFaceOutwardsAndHaveTheirSize) {
    const float pi = Mathf::PI;
    auto roundedCube = [pi](float a, float r) {
        float k = a - 2 * r;
        return k * k * k + 6 * r * k * k + 3 * pi * r * r * k + 4.0f / 3.0f * pi * r * r * r;
    };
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
        EXPECT_NEAR(Volume(*m), s.volume, s.volume * 0.02f) << s.name;
        Vector3 size = m->bounds().size();
        EXPECT_NEAR(size.x, s.size.x, 1e-3) << s.name;
        EXPECT_NEAR(size.y, s.size.y, 1e-3) << s.name;
        EXPECT_NEAR(size.z, s.size.z, 1e-3) << s.name;
        ASSERT_EQ(m->normals.size(), m->vertices.size()) << s.name;
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
            ASSERT_LT(std::max({a, b, c}), m->vertices.size()) << s.name;
            Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
            ASSERT_GT(Vector3::Dot(face, m->normals[a] + m->normals[b] + m->normals[c]), 0) << s.name << " triangle " << i / 3;
        }
    }
}

TEST(Meshes, PlaneFacesUp) {
    MeshPtr m = Meshes::Plane(4, 2, 3);
    EXPECT_EQ(m->vertices.size(), 16u);
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        Vector3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]], c = m->vertices[m->indices[i + 2]];
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0);
    }
}

// Distance along the ray to the nearest triangle of the mesh, or a negative number.
float Hit(const Mesh& m, Vector3 origin, Vector3 dir) {
    float best = -1;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        Vector3 e1 = b - a, e2 = c - a, p = Vector3::Cross(dir, e2);
        float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-9f) continue;
        Vector3 s = origin - a;
        float u = Vector3::Dot(s, p) / det;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(dir, q) / det, t = Vector3::Dot(e2, q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && (best < 0 || t < best)) best = t;
    }
    return best;
}

TEST(Meshes, BoardHasAHoleThroughItsSlantedTopAndStandsOnTheGround) {
    BoardShape shape;
    MeshPtr board = Meshes::Board(shape);
    ASSERT_EQ(board->subMeshCount(), 3u);
    EXPECT_NEAR(board->bounds().min().y, 0, 1e-4);
    EXPECT_NEAR(board->bounds().max().y, shape.backHeight, 1e-3);

    Vector3 n = shape.SurfaceNormal();
    Vector3 hole = shape.HoleCenter();
    EXPECT_LT(Hit(*board, hole + n, -n), 0) << "a bag dropped along the hole's axis meets nothing";
    EXPECT_NEAR(Hit(*board, hole - n * (shape.thickness * 0.5f), Vector3::right()), shape.holeRadius, 1e-3)
        << "across the hole inside the plank is its wall";

    // The top surface meets a ray just outside the hole at its own height.
    Vector3 beside = hole + Vector3{shape.holeRadius * 1.5f, 0, 0};
    EXPECT_NEAR(Hit(*board, beside + n, -n), 1.0f, 1e-3);
    // The top rises from the front edge to the back edge.
    float front = 1.0f - Hit(*board, Vector3{0, 1.0f, 0.01f}, Vector3::down());
    EXPECT_NEAR(front, shape.frontHeight, 0.01f);
}

}  // namespace
