#pragma once
// A bean-bag board: a slanted plank with a round hole, a ring round the hole that slopes down into it
// (the hole's catch: a bag that comes to rest on it slides in), a frame under the plank's edges and two
// legs at the back. The board's origin is on the ground under the middle of its front edge; its length
// runs along +z, away from the thrower.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Zolvar {

struct BoardShape {
    float width = 4;
    float length = 8;           // along the slope
    float thickness = 0.125f;   // of the plank
    float frontHeight = 0.5f;   // top surface above the ground at the front edge
    float backHeight = 2;       // ... and at the back edge
    float holeRadius = 0.5f;
    float catchWidth = 0;       // of the sloping ring round the hole
    float catchDepth = 0;       // below the top, where the ring meets the hole
    float holeFromBack = 1.5f;  // from the back edge to the hole's centre, along the slope
    float frameDepth = 0.35f;   // of the boards under the edges
    float frameWidth = 0.25f;
    float legWidth = 0.3f;
    int holeSegments = 40;

    float slopeDegrees() const;
    float catchRadius() const { return holeRadius + catchWidth; }
    // The plank's frame: the middle of its top surface and its turn; in it the top is flat at y = 0,
    // the length along z.
    eng::Vector3 PlankOrigin() const;
    eng::Quaternion PlankTilt() const;
    // The hole's centre along the plank, in the plank's frame.
    float HoleAlong() const { return length * 0.5f - holeFromBack; }
    // Where the hole's centre is on the top surface, and the surface's up direction, board space.
    eng::Vector3 HoleCenter() const;
    eng::Vector3 SurfaceNormal() const;
};

// Sub-meshes: 0 the top surface with the catch (uv spans the whole top), 1 the plank's underside, its
// edges and the frame, 2 the legs.
eng::MeshPtr BoardMesh(const BoardShape& shape);

}  // namespace Zolvar
