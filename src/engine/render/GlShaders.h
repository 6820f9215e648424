#pragma once
// GLSL sources of the renderer, written once for both OpenGL 3.3 core and OpenGL ES 3: the version
// line and precision statements are put in front at run time.
namespace eng::GlShaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Pre-transformed coloured and textured triangles: particles (world space) and 2D lists (pixels).
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace eng::GlShaders
