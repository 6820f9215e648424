#pragma once
// Procedural meshes, centred on the origin with y up, in world units. Every item, board and piece of
// scenery of the game is built from these.
#include "engine/render/Mesh.h"

namespace eng {

// A bean-bag board: a slanted plank with a round hole, a frame under its edges and two legs at the
// back. The board's origin is on the ground under the middle of its front edge; its length runs
// along +z, away from the thrower.
struct BoardShape {
    float width = 0.61f;        // across, x
    float length = 1.22f;       // along the slope
    float thickness = 0.02f;    // of the plank
    float frontHeight = 0.1f;   // top surface above the ground at the front edge
    float backHeight = 0.3f;    // ... and at the back edge
    float holeRadius = 0.076f;
    float holeFromBack = 0.23f; // from the back edge to the hole's centre, along the slope
    float frameDepth = 0.07f;   // of the boards under the edges
    float frameWidth = 0.03f;
    float legWidth = 0.05f;
    int holeSegments = 40;

    float slopeDegrees() const;
    // Where the hole's centre is on the top surface, and the surface's up direction, board space.
    Vector3 HoleCenter() const;
    Vector3 SurfaceNormal() const;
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
// Sub-meshes: 0 the top surface (uv spans the whole top), 1 the plank's sides, the hole's wall and
// the frame, 2 the legs.
MeshPtr Board(const BoardShape& shape = {});

}  // namespace Meshes
}  // namespace eng
