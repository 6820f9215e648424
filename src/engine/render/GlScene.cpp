/*
 * Draw turns the camera into a View and runs the passes in a fixed order. Collect fills m_items
 * with what the view contains and m_casters with what may shadow it. DrawShadowMap trims the
 * casters, renders their depth and leaves m_lightViewProj and m_shadowTexelWorld for DrawMeshes,
 * so it has to come first. DrawMeshes calls DrawSky between its opaque and blended surfaces, and
 * DrawParticles finishes on top. The shadow and mesh passes share the batch vectors, which
 * AddToBatch fills and DrawBatch empties. Build must have succeeded before the first Draw.
 */
#include "engine/render/GlScene.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

namespace eng {

namespace {

constexpr int kSmallShadowMap = 1024;

// A point p lies on the inner side when Dot(n, p) + d >= 0. The normal is not unit length, which
// Inside tolerates because both sides of its comparison scale by the same factor.
struct Plane {
    Vector3 n;
    float d;
};

// The six planes of a view-projection's frustum, normals pointing inwards.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
    auto row = [&](int i) { return Vector4{m.at(i, 0), m.at(i, 1), m.at(i, 2), m.at(i, 3)}; };
    Vector4 w = row(3);
    std::array<Plane, 6> out;
    for (int axis = 0; axis < 3; ++axis) {
        Vector4 r = row(axis);
        // Clip space keeps a point when -w <= x <= w, that is when w + x >= 0 and w - x >= 0. Each
        // inequality is linear in the point, so row sums and differences are the planes directly.
        out[axis * 2] = {{w.x + r.x, w.y + r.y, w.z + r.z}, w.w + r.w};
        out[axis * 2 + 1] = {{w.x - r.x, w.y - r.y, w.z - r.z}, w.w - r.w};
    }
    return out;
}

// Rejects a box only when it lies wholly behind one plane, r being its half-size along the normal.
// With n = (1, 0, 0), d = 5 and extents.x = 1, a centre at x = -7 gives -2 < -1 and is out, while
// -5.5 gives -0.5 and stays. A box just outside a frustum corner can still pass, which costs a
// draw but loses nothing.
bool Inside(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        float r = std::fabs(p.n.x) * b.extents.x + std::fabs(p.n.y) * b.extents.y + std::fabs(p.n.z) * b.extents.z;
        if (Vector3::Dot(p.n, b.center) + p.d < -r) return false;
    }
    return true;
}

// Submeshes beyond the list reuse its last entry: with two materials, submesh 5 takes index 1. An
// empty list or a null entry gives the one static fallback. DrawMeshes groups by material address,
// so renderers without a material can still share a batch.
const Material& MaterialFor(const MeshRenderer& r, size_t subMesh) {
    static const Material fallback;
    if (r.materials.empty()) return fallback;
    const MaterialPtr& m = r.materials[std::min(subMesh, r.materials.size() - 1)];
    return m ? *m : fallback;
}

bool InMask(const Camera& camera, const GameObject& go) {
    int layer = go.layer();
    // Layers outside 0 to 31 have no bit in the mask and count as visible. The range test must
    // come before the shift, which is undefined for such values.
    return layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) != 0;
}

}  // namespace

GlScene::GlScene(GlResources& resources) : m_res(resources) {}

// The GL context has to be current here. Names still at zero were never created.
GlScene::~GlScene() {
    if (m_emptyVao) glDeleteVertexArrays(1, &m_emptyVao);
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
}

bool GlScene::Build(bool gles, GlProgramCache& cache, std::string& error) {
    using namespace GlShaders;
    // The chain stops at the first program that fails, so the later ones are not attempted.
    const bool built = m_mesh.Build(gles, kMeshVertex, kMeshFragment, cache, error) &&
                       m_depth.Build(gles, kDepthVertex, kDepthFragment, cache, error) &&
                       m_sky.Build(gles, kSkyVertex, kSkyFragment, cache, error) &&
                       m_sprite.Build(gles, kSpriteVertex, kSpriteFragment, cache, error);
    // Comes before the result is checked, so that it also runs when a program failed.
    cache.Flush();
    if (!built) return false;
    // The sky is drawn without vertex attributes, but a core profile still demands a bound vertex
    // array.
    glGenVertexArrays(1, &m_emptyVao);
    // Must exist before SizeShadowMap, which attaches the texture to it.
    glGenFramebuffers(1, &m_shadowFbo);
    if (!SizeShadowMap(kSmallShadowMap)) {
        error = "shadow map framebuffer incomplete";
        return false;
    }
    m_softDot = Textures::SoftDot(64);
    return true;
}

// Asking for the current size returns at once, so repeated calls cost nothing. A change discards
// the old map's contents and leaves the shadow framebuffer bound.
bool GlScene::SizeShadowMap(int size) {
    if (size == m_shadowSize) return true;
    if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
    m_shadowSize = size;
    // Linear filtering of a compared depth texture adds a 2x2 blend to every PCF tap. Sixteen bits
    // over the light's short orthographic range are finer than the offsets that keep acne away,
    // at half the memory of 24.
    m_shadowTex = GlNewTexture(GL_DEPTH_COMPONENT16, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, GL_LINEAR, nullptr);
    // With comparison on, a shadow sampler returns the outcome of the depth test instead of the
    // stored depth: 1 where the reference is no farther than the stored value.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTex, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are switched off. Desktop GL
    // 3.3 may otherwise report the framebuffer as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The longer side decides: 1920 by 1080 takes 2048 texels, while 1280 by 720 and a side of exactly
// 1536 keep 1024.
void GlScene::FitShadowMap(int screenWidth, int screenHeight) {
    // A phone-sized screen (up to about 1500 pixels) gains nothing visible from more than 1024 texels;
    // a large window keeps sharper shadows at 2048, four times the memory.
    SizeShadowMap(std::max(screenWidth, screenHeight) > 1536 ? 2 * kSmallShadowMap : kSmallShadowMap);
}

// Rebuilds both lists for one camera. DrawMeshes keeps pointers into m_items, so the list must not
// change again until that pass is over.
void GlScene::Collect(const Camera& camera, const View& view) {
    m_items.clear();
    m_casters.clear();
    auto planes = FrustumPlanes(view.viewProj);
    for (MeshRenderer* r : MeshRenderer::enabledInstances()) {
        if (!InMask(camera, r->gameObject())) continue;
        const MeshPtr& mesh = r->mesh();
        // Everything that reaches the lists has a mesh with indices, which is why later passes
        // dereference item.mesh without a check.
        if (!mesh || mesh->indices.empty()) continue;
        Item item{r, mesh, r->transform().localToWorldMatrix(), {}};
        item.bounds = TransformBounds(mesh->bounds(), item.model);
        if (Inside(planes, item.bounds)) m_items.push_back(item);
        // Independent of the frustum test above, since an object out of view can throw its shadow
        // into it. DrawShadowMap drops those that cannot.
        if (r->castShadows) m_casters.push_back(item);
    }
}

// Returns false when there is no sun, its shadows are off or no caster reaches the view.
// DrawMeshes then sets uShadows to 0, so the old map and matrix have no effect.
bool GlScene::DrawShadowMap(const View& view, RenderStats& stats) {
    Light* sun = Light::sun();
    if (!sun || sun->shadows == LightShadows::None || m_casters.empty()) return false;
    // Built from the light's rotation alone, around the world origin. The texel grid below
    // therefore stays put when the camera moves.
    Matrix4x4 lightView = RenderMath::View(Vector3::zero(), sun->transform().rotation());
    // The part of the view within the shadow distance, in light space.
    Vector3 sliceLo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}, sliceHi = -sliceLo;
    float reach = std::min(view.farClip, sun->shadowDistance);
    for (float z : {view.nearClip, reach})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                // At depth z the view is z * tanHalfFov high on either side of its axis. For a 90
                // degree field of view, z = 10 and aspect 1.6, the corner is at x = 16, y = 10.
                Vector3 local{sx * z * view.tanHalfFov * view.aspect, sy * z * view.tanHalfFov, z};
                Vector3 p = lightView.MultiplyPoint(view.position + view.rotation * local);
                sliceLo = Vector3::Min(sliceLo, p);
                sliceHi = Vector3::Max(sliceHi, p);
            }
    // Casters that can throw a shadow into it; only they are drawn.
    Vector3 lo = sliceHi, hi = sliceLo;
    // Light-space z grows away from the light. A caster wholly beyond the slice is dropped, but
    // one in front of it is kept, as its shadow falls into the slice. The predicate also gathers
    // the kept boxes into lo and hi, which start inverted so that the first kept box sets their x
    // and y.
    std::erase_if(m_casters, [&](const Item& c) {
        Bounds b = TransformBounds(c.bounds, lightView);
        Vector3 bl = b.min(), bh = b.max();
        if (bh.x < sliceLo.x || bl.x > sliceHi.x || bh.y < sliceLo.y || bl.y > sliceHi.y || bl.z > sliceHi.z) return true;
        lo = Vector3::Min(lo, bl);
        hi = Vector3::Max(hi, bh);
        return false;
    });
    if (m_casters.empty()) return false;
    // Cutting the area back to the slice stops one huge caster from thinning out the texels: a
    // floor from -100 to 100 over a slice from -20 to 20 needs only 40 units.
    lo.x = std::max(lo.x, sliceLo.x);
    lo.y = std::max(lo.y, sliceLo.y);
    hi.x = std::min(hi.x, sliceHi.x);
    hi.y = std::min(hi.y, sliceHi.y);
    // A square whose size moves in steps and whose centre moves in whole texels keeps shadow edges
    // from crawling while the camera moves.
    float size = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) * 2.0f + 0.5f) * 0.5f;
    // The size is a multiple of 0.5 with at least 0.25 to spare: an extent of 10.3 gives
    // ceil(21.1) * 0.5 = 11. Even a zero extent yields 0.5, so texel is not zero in the divisions
    // below.
    float texel = size / static_cast<float>(m_shadowSize);
    float cx = std::round((lo.x + hi.x) * 0.5f / texel) * texel, cy = std::round((lo.y + hi.y) * 0.5f / texel) * texel;
    // The near plane moves towards the light to take in the foremost caster. The far plane can
    // stop at the slice, because nothing behind it receives a visible shadow.
    float nearZ = std::min(lo.z, sliceLo.z) - 0.5f, farZ = sliceHi.z + 0.5f;
    m_lightViewProj = RenderMath::Orthographic(cx - size * 0.5f, cx + size * 0.5f, cy - size * 0.5f, cy + size * 0.5f,
                                               nearZ, farZ) * lightView;
    m_shadowTexelWorld = texel;

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, m_shadowSize, m_shadowSize);
    // glClear obeys the depth mask, so writing has to be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin planks have no back to hide behind
    // Pushes the stored depth slightly away from the light, so that a lit surface does not shadow
    // itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    m_depth.Use();
    m_depth.Set("uLightViewProj", m_lightViewProj);
    for (const Item& c : m_casters) {
        // Small casters are only gathered here and drawn after the loop. Depth needs no material,
        // so their submeshes are ignored and the whole index list goes in.
        if (Batchable(c)) {
            AddToBatch(c, {0, static_cast<uint32_t>(c.mesh->indices.size())});
            continue;
        }
        const GlMesh& gm = m_res.Mesh(c.mesh);
        m_depth.Set("uModel", c.model);
        glBindVertexArray(gm.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    // Batched vertices are already in world space, hence the identity. DrawBatch also leaves the
    // vectors empty for DrawMeshes.
    if (!m_batchIndices.empty()) {
        m_depth.Set("uModel", Matrix4x4::identity());
        DrawBatch(stats);
    }
    // Left on, the offset would shift the depth of the camera's own meshes too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

// The limit bounds the work of AddToBatch, which transforms all the vertices of a mesh on the CPU
// whenever it is drawn this way.
bool GlScene::Batchable(const Item& item) { return item.mesh->vertices.size() <= 1024; }

// Appends all the mesh's vertices but only the indices of the range, shifted by the vertices
// already there. With 288 floats stored, base is 288 / 12 = 24 and index 3 becomes 27. Two
// submeshes of one item therefore store its vertices twice.
void GlScene::AddToBatch(const Item& item, SubMesh range) {
    const Mesh& mesh = *item.mesh;
    const auto base = static_cast<uint32_t>(m_batchVerts.size() / 12);
    const Matrix4x4& m = item.model;
    const Matrix4x4 inv = m.inverse();  // normals go through the inverse transpose
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 p = m.MultiplyPoint(mesh.vertices[i]);
        const Vector3 n0 = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        // Reading the inverse by columns applies its transpose. Under a scale of (2, 1, 1), the
        // normal (1, 1, 0) becomes (0.5, 1, 0) before normalising and stays perpendicular to the
        // stretched surface.
        const Vector3 n = Vector3{inv.at(0, 0) * n0.x + inv.at(1, 0) * n0.y + inv.at(2, 0) * n0.z,
                                  inv.at(0, 1) * n0.x + inv.at(1, 1) * n0.y + inv.at(2, 1) * n0.z,
                                  inv.at(0, 2) * n0.x + inv.at(1, 2) * n0.y + inv.at(2, 2) * n0.z}
                              .normalized();
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        // Twelve floats in this order, which must agree with the {3, 3, 2, 4} in DrawBatch and the
        // division by 12 above.
        m_batchVerts.insert(m_batchVerts.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    for (uint32_t k = range.firstIndex; k < range.firstIndex + range.indexCount; ++k)
        m_batchIndices.push_back(base + mesh.indices[k]);
}

// Draws with whatever program and uniforms are current, so callers set the material and an
// identity uModel first and skip empty batches. Clearing keeps the vectors' capacity for the next
// batch.
void GlScene::DrawBatch(RenderStats& stats) {
    m_batchStream.Upload(m_batchVerts.data(), m_batchVerts.size() * sizeof(float), {3, 3, 2, 4}, m_batchIndices.data(),
                         m_batchIndices.size());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_batchIndices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(m_batchIndices.size() / 3);
    m_batchVerts.clear();
    m_batchIndices.clear();
}

// Must follow the opaque meshes, so that pixels they cover fail the depth test. It leaves its own
// program bound and depth writes off, and DrawMeshes puts both right afterwards.
void GlScene::DrawSky(const View& view, RenderStats& stats) {
    const Environment& env = RenderSettings::current();
    Light* sun = Light::sun();
    m_sky.Use();
    m_sky.Set("uInvViewProj", view.viewProj.inverse());
    m_sky.Set("uCameraPos", view.position);
    m_sky.SetRgb("uTop", env.skyTopColor);
    m_sky.SetRgb("uHorizon", env.skyHorizonColor);
    m_sky.SetRgb("uGround", env.skyGroundColor);
    // The floor keeps zero or negative settings from reaching the shader.
    m_sky.Set("uSharpness", std::max(0.01f, env.skyHorizonSharpness));
    // A light's forward is the way its rays travel, so the direction towards the sun is its
    // negative.
    m_sky.Set("uSunDir", sun ? -sun->transform().forward() : Vector3::up());
    m_sky.SetRgb("uSunColor", sun ? sun->color * sun->intensity : Color::white());
    m_sky.Set("uSunSize", env.sky == SkyMode::Procedural ? env.sunSize : 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    GlSetBlend(BlendMode::Opaque);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Draws large opaque parts at once, then the small ones in buckets, then the sky if asked for,
// then the blended parts. The shadows flag tells whether the map was rendered for this view.
void GlScene::DrawMeshes(const View& view, bool shadows, bool sky, RenderStats& stats) {
    const Environment& env = RenderSettings::current();
    Light* sun = Light::sun();
    m_mesh.Use();
    m_mesh.Set("uViewProj", view.viewProj);
    m_mesh.Set("uLightViewProj", m_lightViewProj);
    m_mesh.Set("uMainTex", 0);
    m_mesh.Set("uShadowMap", 1);
    m_mesh.Set("uLightDir", sun ? sun->transform().forward() : Vector3::down());
    // Without a sun the light is black, which leaves lit surfaces with ambient light and emission.
    m_mesh.SetRgb("uLightColor", sun ? sun->color * sun->intensity : Color::black());
    m_mesh.SetRgb("uAmbient", env.ambientLight);
    m_mesh.Set("uShadowStrength", sun ? sun->shadowStrength : 0.0f);
    m_mesh.Set("uShadowTexel", 1.0f / static_cast<float>(m_shadowSize));
    // One and a half shadow texels in world units: a 20.5 unit map of 1024 texels gives about
    // 0.03.
    m_mesh.Set("uShadowNormalOffset", m_shadowTexelWorld * 1.5f);
    m_mesh.Set("uCameraPos", view.position);
    m_mesh.Set("uFog", Vector3{env.fogStartDistance, env.fogEndDistance, env.fog ? 1.0f : 0.0f});
    m_mesh.SetRgb("uFogColor", env.fogColor);
    // Unit 1 is kept for the shadow map throughout the pass, while useMaterial binds its textures
    // to unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowTex);

    // The item points into m_items. The distance is squared, which orders the same as the true one
    // and saves a root.
    struct Draw {
        const Item* item;
        size_t subMesh;
        float distance;
    };
    std::vector<Draw> blended;
    // Sets every uniform that depends on the material, so none carries over from the previous
    // draw. The blend mode is left to the caller.
    auto useMaterial = [&](const Material& mat, bool receiveShadows) {
        if (mat.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        m_mesh.Set("uUvScaleOffset", Vector4{mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y});
        m_mesh.Set("uColor", mat.color);
        m_mesh.SetRgb("uEmission", mat.emission);
        m_mesh.Set("uSmoothness", mat.smoothness);
        m_mesh.Set("uLit", mat.lit ? 1 : 0);
        m_mesh.Set("uShadows", shadows && receiveShadows ? 1 : 0);
        m_res.BindTexture(mat.mainTexture().get(), 0);
    };
    auto draw = [&](const Item& item, size_t s, const Material& mat) {
        const MeshPtr& mesh = item.mesh;
        SubMesh sm = mesh->subMesh(s);
        if (sm.indexCount == 0) return;
        glBindVertexArray(m_res.Mesh(mesh).vao);
        useMaterial(mat, item.renderer->receiveShadows);
        m_mesh.Set("uModel", item.model);
        m_mesh.SetNormalMatrix("uNormalMatrix", item.model);
        // The last argument is a byte offset into the bound index buffer: a first index of 36
        // means 144 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(sm.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(sm.indexCount / 3);
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    GlSetBlend(BlendMode::Opaque);
    // Opaque surfaces near to far, so that hidden pixels fail the depth test before shading; small
    // ones of one material go together after them.
    std::vector<const Item*> order;
    for (const Item& item : m_items) order.push_back(&item);
    auto distance = [&](const Item* i) { return (i->bounds.center - view.position).sqrMagnitude(); };
    // A stable sort keeps items at equal distance in their collected order, so ties do not swap
    // between frames.
    std::stable_sort(order.begin(), order.end(), [&](const Item* a, const Item* b) { return distance(a) < distance(b); });
    // One draw call has one set of uniforms, so parts can merge only if both the material and the
    // shadow flag match.
    struct Bucket {
        const Material* material;
        bool receiveShadows;
        std::vector<std::pair<const Item*, size_t>> parts;
    };
    std::vector<Bucket> buckets;
    for (const Item* item : order)
        for (size_t s = 0; s < item->mesh->subMeshCount(); ++s) {
            const Material& mat = MaterialFor(*item->renderer, s);
            // Blended parts wait in their own list, because they need the finished opaque image
            // behind them. Blending is decided per submesh, so one item can have parts in both
            // groups.
            if (mat.blend != BlendMode::Opaque) {
                blended.push_back({item, s, distance(item)});
                continue;
            }
            if (!Batchable(*item)) {
                draw(*item, s, mat);
                continue;
            }
            const bool receive = item->renderer->receiveShadows;
            auto it = std::find_if(buckets.begin(), buckets.end(),
                                   [&](const Bucket& b) { return b.material == &mat && b.receiveShadows == receive; });
            // Buckets appear in the order of their nearest part, which roughly keeps near to far.
            // The iterator is taken from insert because growing the vector invalidates older ones.
            if (it == buckets.end()) it = buckets.insert(buckets.end(), Bucket{&mat, receive, {}});
            it->parts.emplace_back(item, s);
        }
    for (const Bucket& b : buckets) {
        // A lone part gains nothing from merging, so it uses the mesh's own buffers and skips the
        // CPU transform.
        if (b.parts.size() == 1) {
            draw(*b.parts[0].first, b.parts[0].second, *b.material);
            continue;
        }
        for (const auto& [item, s] : b.parts) AddToBatch(*item, item->mesh->subMesh(s));
        if (m_batchIndices.empty()) continue;
        useMaterial(*b.material, b.receiveShadows);
        m_mesh.Set("uModel", Matrix4x4::identity());
        m_mesh.SetNormalMatrix("uNormalMatrix", Matrix4x4::identity());
        DrawBatch(stats);
    }
    if (sky) {
        DrawSky(view, stats);
        // DrawSky switched programs, and the uniforms set for the blended parts must go to this
        // one.
        m_mesh.Use();
    }
    // Blended surfaces far to near, over what is opaque, without hiding each other.
    std::stable_sort(blended.begin(), blended.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    for (const Draw& d : blended) {
        const Material& mat = MaterialFor(*d.item->renderer, d.subMesh);
        GlSetBlend(mat.blend);
        draw(*d.item, d.subMesh, mat);
    }
    // Depth writes go back on, as a later depth clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
    GlSetBlend(BlendMode::Opaque);
}

// Builds a camera-facing quad for each particle from the view's right and up axes, with one upload
// and one draw per system because texture and blending vary between systems. Particles are drawn
// in stored order, without depth sorting.
void GlScene::DrawParticles(const Camera& camera, const View& view, RenderStats& stats) {
    const Vector3 right = view.rotation * Vector3::right(), up = view.rotation * Vector3::up();
    bool first = true;
    for (ParticleSystem* ps : ParticleSystem::enabledInstances()) {
        if (ps->particleCount() == 0 || !InMask(camera, ps->gameObject())) continue;
        // State is set up at the first system that has something to draw, so a view without
        // particles changes none of it here.
        if (first) {
            m_sprite.Use();
            m_sprite.Set("uViewProj", view.viewProj);
            m_sprite.Set("uMainTex", 0);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            first = false;
        }
        const bool local = ps->simulationSpace == ParticleSimulationSpace::Local;
        // Only the particle's centre goes through this matrix. The corners are added in world
        // units, so the transform's scale does not change the sprite size.
        const Matrix4x4 toWorld = local ? ps->transform().localToWorldMatrix() : Matrix4x4::identity();
        m_particleVerts.clear();
        m_particleIndices.clear();
        static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Particle& p : ps->particles()) {
            Vector3 c = local ? toWorld.MultiplyPoint(p.position) : p.position;
            float h = ps->SizeOf(p) * 0.5f;
            Color col = ps->ColorOf(p);
            // Nine floats make a vertex. The third particle finds 72 floats, so its base is 8 and
            // its triangles are 8, 9, 10 and 8, 10, 11.
            auto base = static_cast<uint32_t>(m_particleVerts.size() / 9);
            for (const auto& k : kCorners) {
                Vector3 v = c + right * (k[0] * h) + up * (k[1] * h);
                // Corner signs of -1 and 1 become texture coordinates 0 and 1.
                m_particleVerts.insert(m_particleVerts.end(),
                                       {v.x, v.y, v.z, (k[0] + 1) * 0.5f, (k[1] + 1) * 0.5f, col.r, col.g, col.b, col.a});
            }
            m_particleIndices.insert(m_particleIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        m_stream.Upload(m_particleVerts.data(), m_particleVerts.size() * sizeof(float), {3, 2, 4}, m_particleIndices.data(),
                        m_particleIndices.size());
        // Opaque is BlendMode's first value, but drawn that way a sprite would show as a full
        // square, so it is treated as Transparent.
        GlSetBlend(ps->blend == BlendMode::Opaque ? BlendMode::Transparent : ps->blend);
        m_res.BindTexture(ps->texture ? ps->texture.get() : m_softDot.get(), 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_particleIndices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.particles += ps->particleCount();
    }
    glDepthMask(GL_TRUE);
    GlSetBlend(BlendMode::Opaque);
}

void GlScene::Draw(const Camera& camera, const GlTarget& target, RenderStats& stats) {
    View view;
    view.position = camera.transform().position();
    view.rotation = camera.transform().rotation();
    // The lower bound of 1 avoids a division by zero for a target without height.
    view.aspect = static_cast<float>(target.width()) / static_cast<float>(std::max(1, target.height()));
    view.tanHalfFov = std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    view.nearClip = camera.nearClipPlane;
    view.farClip = camera.farClipPlane;
    view.viewProj = RenderMath::Perspective(camera.fieldOfView, view.aspect, view.nearClip, view.farClip) *
                    RenderMath::View(view.position, view.rotation);

    Collect(camera, view);
    bool shadows = DrawShadowMap(view, stats);
    // Comes after the shadow pass, which binds its own framebuffer and viewport.
    target.BindForDrawing();
    // Front faces wind clockwise here, the reverse of GL's default.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    // A scissor rectangle left on would confine the clears below to its area.
    glDisable(GL_SCISSOR_TEST);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky follows the opaque meshes
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, camera.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours already in the target, so this camera draws over them with fresh
        // depth.
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    DrawMeshes(view, shadows, camera.clearFlags == CameraClearFlags::Skybox, stats);
    DrawParticles(camera, view, stats);
}

}  // namespace eng
