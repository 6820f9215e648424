#pragma once
// Procedural meshes, centred on the origin with y up, in world units, and the pieces to build others from.
#include "engine/render/Mesh.h"

namespace eng {

// A flat plate in the xz plane, its top at y = 0 and its thickness below, with a round hole through it.
struct HoledPlateShape {
    float width = 1;         // across, x
    float length = 1;        // along z
    float thickness = 0.05f;
    float holeRadius = 0.1f;
    Vector2 holeCenter;      // (x, z)
    int holeSegments = 40;
};

namespace Meshes {

MeshPtr Box(Vector3 size);
MeshPtr RoundedBox(Vector3 size, float radius, int segments = 6);
MeshPtr Sphere(float radius, int segments = 32, int rings = 16);
// Along y; height is the total, caps included.
MeshPtr Capsule(float radius, float height, int segments = 24, int capRings = 8);
MeshPtr Cylinder(float radius, float height, int segments = 32);
// In the xz plane, facing +y.
MeshPtr Plane(float width, float depth, int subdivisions = 1);
// Around y; the tube's radius is minorRadius.
MeshPtr Torus(float majorRadius, float minorRadius, int segments = 40, int tubeSegments = 16);
// Sub-meshes: 0 the top surface (uv spans the whole top), 1 the bottom, the edges and the hole's wall.
MeshPtr HoledPlate(const HoledPlateShape& shape);

// Building blocks for meshes of one's own: a vertex; a triangle, wound so that its face agrees with
// its vertices' normals (degenerate ones are dropped); a quad; a grid of rows x cols vertices from
// first; the finished mesh with its name.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv);
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c);
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void AddGrid(Mesh& m, uint32_t first, int rows, int cols);
MeshPtr Finish(Mesh&& m, const char* name);

}  // namespace Meshes
}  // namespace eng
