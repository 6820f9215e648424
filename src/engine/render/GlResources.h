#pragma once
// What the renderer keeps on the GPU: shader programs, textures and meshes uploaded from their CPU
// copies (again whenever their version changes), and the framebuffers it draws into.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {

class GlProgramCache;
class RenderTexture;

// A clamped 2D texture with the same filter both ways, left bound.
GLuint GlNewTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type, GLint filter,
                    const void* pixels);
// Blending for a blend mode; colour alpha accumulates so render textures keep coverage.
void GlSetBlend(BlendMode mode);

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // From the cache's binary of these sources when it has one the driver takes, else compiled and
    // linked, and then kept there.
    bool Build(bool gles, const char* vertex, const char* fragment, GlProgramCache& cache, std::string& error);
    void Use() const { glUseProgram(m_id); }
    // Uniforms by name; names are string literals, so their addresses key the location cache.
    GLint Loc(const char* name);
    void Set(const char* name, int v) { glUniform1i(Loc(name), v); }
    void Set(const char* name, float v) { glUniform1f(Loc(name), v); }
    void Set(const char* name, Vector2 v) { glUniform2f(Loc(name), v.x, v.y); }
    void Set(const char* name, Vector3 v) { glUniform3f(Loc(name), v.x, v.y, v.z); }
    void Set(const char* name, Vector4 v) { glUniform4f(Loc(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, Color c) { glUniform4f(Loc(name), c.r, c.g, c.b, c.a); }
    void SetRgb(const char* name, Color c) { glUniform3f(Loc(name), c.r, c.g, c.b); }
    void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Loc(name), 1, GL_FALSE, m.m); }
    // The upper 3x3 of m's inverse transpose, for normals.
    void SetNormalMatrix(const char* name, const Matrix4x4& m);

private:
    GLuint m_id = 0;
    std::unordered_map<const char*, GLint> m_locations;
};

// A colour and depth target of a size, drawn with multisampling when samples > 0 and resolved into
// a plain colour texture that can be shown, sampled or read back. A target that is only ever copied
// out (the screen's) can go without that texture: it is resolved straight into where it goes.
class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget() { Release(); }
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    void Ensure(int width, int height, int samples, bool resolved = true);
    void BindForDrawing() const;
    // What was drawn, into the colour texture (multisampled targets that have one).
    void Resolve() const;
    // What was drawn into the framebuffer `fbo` (0: the window's) at the same size: from the colour
    // texture where there is one, else resolved straight there.
    void CopyTo(GLuint fbo) const;
    // RGBA rows, bottom row first.
    void ReadPixels(std::vector<uint8_t>& out) const;
    GLuint colorTexture() const { return m_colorTex; }
    bool resolved() const { return m_fbo != 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    void Release();
    GLuint m_msFbo = 0, m_msColor = 0, m_msDepth = 0;
    GLuint m_fbo = 0, m_colorTex = 0, m_depth = 0;
    int m_width = 0, m_height = 0, m_samples = 0;
};

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
    uint64_t lastUsedFrame = 0;
};

class GlResources final : public PixelKeeper {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    void BeginFrame(uint64_t frame) { m_frame = frame; }
    // Bound to the given unit; nullptr binds plain white.
    void BindTexture(const Texture* texture, int unit);
    const GlMesh& Mesh(const MeshPtr& mesh);
    // The target a render texture is drawn into, made on first use.
    GlTarget& TargetOf(const std::shared_ptr<RenderTexture>& rt, int samples);
    // Frees what has not been used for a while or whose CPU side is gone.
    void Collect();

    void GiveBack(const Texture& image) override;
    void Forget(const Texture& image) override { m_kept.erase(&image); }
    // Lets go of every image held here without reading it back (see Texture::LetGo).
    void LetKeptPixelsGo();

private:
    struct GlTexture {
        GLuint id = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
        int width = 0, height = 0;
    };
    struct RenderTarget {
        std::weak_ptr<const Texture> texture;
        std::unique_ptr<GlTarget> target;
    };
    GLuint Upload(const Texture& t, GlTexture& entry);
    // Brings a texture this holds the pixels of up to date: grown on the GPU, written regions sent.
    void Update(const Texture& t, GlTexture& entry);

    uint64_t m_frame = 0;
    GLuint m_white = 0;
    std::unordered_map<const Texture*, GlTexture> m_textures;
    std::unordered_map<uint64_t, GlMesh> m_meshes;
    std::unordered_map<const Texture*, RenderTarget> m_targets;
    std::unordered_set<const Texture*> m_kept;  // textures whose only copy of the pixels is here
};

}  // namespace eng
