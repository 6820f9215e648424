#pragma once
// Draws what one camera sees into a target: the sun's shadow map, the sky, opaque then transparent
// meshes, then particles.
#include <string>
#include <vector>

#include "engine/render/GlResources.h"
#include "engine/render/GlStream.h"

namespace eng {

class Camera;
class MeshRenderer;
class ParticleSystem;
struct RenderStats;

class GlScene {
public:
    explicit GlScene(GlResources& resources);
    ~GlScene();
    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;

    bool Build(bool gles, GlProgramCache& cache, std::string& error);
    // The sun's shadow map as fine as a screen of this size needs: its texels about as many across
    // as the screen's pixels along its longer side.
    void FitShadowMap(int screenWidth, int screenHeight);
    void Draw(const Camera& camera, const GlTarget& target, RenderStats& stats);
    // Textured, vertex-coloured triangles: the particles', and the 2D overlay's too, so that the
    // driver compiles and keeps one program for both.
    GlProgram& spriteProgram() { return m_sprite; }

private:
    struct Item {
        MeshRenderer* renderer;
        MeshPtr mesh;  // looked up once per frame
        Matrix4x4 model;
        Bounds bounds;
    };
    struct View {
        Vector3 position;
        Quaternion rotation;
        Matrix4x4 viewProj;
        float tanHalfFov, aspect, nearClip, farClip;
    };
    void Collect(const Camera& camera, const View& view);
    // False when the framebuffer cannot take a depth texture of that size.
    bool SizeShadowMap(int size);
    bool DrawShadowMap(const View& view, RenderStats& stats);
    void DrawSky(const View& view, RenderStats& stats);
    void DrawMeshes(const View& view, bool shadows, bool sky, RenderStats& stats);
    void DrawParticles(const Camera& camera, const View& view, RenderStats& stats);
    // Small meshes are moved into world space on the CPU and drawn together, one call per material
    // (one for all shadow casters), instead of one call each.
    static bool Batchable(const Item& item);
    void AddToBatch(const Item& item, SubMesh range);
    void DrawBatch(RenderStats& stats);

    GlResources& m_res;
    GlProgram m_mesh, m_depth, m_sky, m_sprite;
    GlStream m_stream;
    GLuint m_emptyVao = 0;
    GLuint m_shadowFbo = 0, m_shadowTex = 0;
    int m_shadowSize = 0;
    Matrix4x4 m_lightViewProj;
    float m_shadowTexelWorld = 0;
    TexturePtr m_softDot;
    std::vector<Item> m_items;    // drawn by this camera
    std::vector<Item> m_casters;  // may shadow what it sees
    GlStream m_batchStream;
    std::vector<float> m_batchVerts;  // the mesh layout: position, normal, uv, colour
    std::vector<uint32_t> m_batchIndices;
    std::vector<float> m_particleVerts;
    std::vector<uint32_t> m_particleIndices;
};

}  // namespace eng
