/*
 * Builds shader programs, manages framebuffers and mirrors images and meshes on the GPU.
 * BindTexture and Mesh compare the version they last sent with the current one and send data only
 * when it differs. Some images leave their only pixels on the GPU: Upload registers this object as
 * their keeper, Update then sends just the written regions, and GiveBack reads the picture back
 * before its texture is deleted. BeginFrame sets the frame number that each use is stamped with,
 * and Collect frees what has grown old by that number. All of this needs the GL context current,
 * destructors included, and many functions leave their texture or framebuffer bound.
 */
#include "engine/render/GlResources.h"

#include "engine/render/GlProgramCache.h"
#include "engine/render/RenderTexture.h"

namespace eng {

namespace {
constexpr uint64_t kUnusedFrames = 300;  // about five seconds

// True when the shader compiled or the program linked; else the driver's log in error.
bool Succeeded(GLuint object, bool program, std::string& error) {
    GLint ok = 0;
    if (program) glGetProgramiv(object, GL_LINK_STATUS, &ok);
    else glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    // Zeroed, so it is a valid empty string even if the driver writes nothing. A longer log is cut
    // to 2047 characters and the closing zero.
    char log[2048] = {};
    if (program) glGetProgramInfoLog(object, sizeof log, nullptr, log);
    else glGetShaderInfoLog(object, sizeof log, nullptr, log);
    error = log;
    return false;
}

// Returns a shader the caller must delete, or 0 with the driver's log in error.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    if (Succeeded(s, false, error)) return s;
    glDeleteShader(s);
    return 0;
}
}  // namespace

GLuint GlNewTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type, GLint filter,
                    const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, pixels);
    // GL's default minifying filter needs mipmaps, and this texture has only level 0, so without
    // this line it would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

void GlSetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Additive leaves the target's alpha as it is. The other mode adds coverage: 0.5 drawn over
    // 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75, where weighting the source alpha by itself would
    // give only 0.5.
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// ---------------------------------------------------------------- programs

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::Build(bool gles, const char* vertex, const char* fragment, GlProgramCache& cache, std::string& error) {
    const std::string header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                      "precision highp sampler2DShadow;\n"
                                    : "#version 330 core\n";
    // The header goes first because #version must open a shader. The cache sees the joined text,
    // so the two GL flavours get different hashes.
    const std::string vertexSource = header + vertex, fragmentSource = header + fragment;
    if ((m_id = cache.Link(vertexSource, fragmentSource))) return true;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
#ifndef __EMSCRIPTEN__
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    if (cache.enabled()) glProgramParameteri(m_id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(m_id);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    // After a failed link m_id still holds the program, and the destructor deletes it.
    if (!Succeeded(m_id, true, error)) return false;
    cache.Keep(vertexSource, fragmentSource, m_id);
    return true;
}

// Keyed by the pointer, not the text, so a name must stay at its address, unchanged, for as long
// as the program lives. A missing uniform's -1 is cached too, and glUniform calls ignore that
// location.
GLint GlProgram::Loc(const char* name) {
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    GLint loc = glGetUniformLocation(m_id, name);
    m_locations.emplace(name, loc);
    return loc;
}

void GlProgram::SetNormalMatrix(const char* name, const Matrix4x4& m) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
    // with x scaled by 2, a normal's x is multiplied by 0.5.
    Matrix4x4 inv = m.inverse();
    float n[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[c * 3 + r] = inv.at(c, r);  // transpose while copying
    glUniformMatrix3fv(Loc(name), 1, GL_FALSE, n);
}

// ---------------------------------------------------------------- targets

void GlTarget::Release() {
    if (m_msFbo) glDeleteFramebuffers(1, &m_msFbo);
    if (m_msColor) glDeleteRenderbuffers(1, &m_msColor);
    if (m_msDepth) glDeleteRenderbuffers(1, &m_msDepth);
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_colorTex) glDeleteTextures(1, &m_colorTex);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    // Zeroed names make a second Release harmless, such as the destructor's after one from Ensure.
    m_msFbo = m_msColor = m_msDepth = m_fbo = m_colorTex = m_depth = 0;
    m_width = m_height = 0;
}

void GlTarget::Ensure(int width, int height, int samples, bool resolved) {
    resolved = resolved || samples == 0;  // a plain target is its own resolved picture
    // Nothing is rebuilt while size, samples and the presence of a resolved texture all match; any
    // difference discards the old contents. The last test makes sure that a framebuffer exists at
    // all.
    if (width == m_width && height == m_height && samples == m_samples && resolved == (m_fbo != 0) &&
        (m_fbo || m_msFbo))
        return;
    Release();
    m_width = width;
    m_height = height;
    m_samples = samples;
    if (samples > 0) {
        glGenRenderbuffers(1, &m_msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &m_msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msDepth);
        // Depth needs the same sample count as colour, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &m_msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msDepth);
        // m_fbo stays 0 here, which is how Resolve, CopyTo and ReadPixels recognise a target
        // without a colour texture.
        if (!resolved) return;
    }
    m_colorTex = GlNewTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR, nullptr);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTex, 0);
    // Only a plain target is drawn into through m_fbo. A multisampled one has its depth in
    // m_msDepth, and just the colour is resolved.
    if (samples == 0) {
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    }
}

void GlTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_samples > 0 ? m_msFbo : m_fbo);
    glViewport(0, 0, m_width, m_height);
}

namespace {
void Blit(GLuint from, GLuint to, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Both rectangles are the same size, as resolving a multisampled source requires. The two
    // framebuffers stay bound afterwards.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}
}  // namespace

void GlTarget::Resolve() const {
    if (m_samples > 0 && m_fbo) Blit(m_msFbo, m_fbo, m_width, m_height);
}

// With a colour texture this copies what the last Resolve left there, so a multisampled target
// must be resolved first.
void GlTarget::CopyTo(GLuint fbo) const { Blit(m_fbo ? m_fbo : m_msFbo, fbo, m_width, m_height); }

void GlTarget::ReadPixels(std::vector<uint8_t>& out) const {
    GlTarget copy;  // only for a target resolved straight to the window: read back rarely (screenshots)
    const GlTarget* from = this;
    // glReadPixels cannot read a multisampled framebuffer, so the picture is first resolved into a
    // plain target that is freed on return.
    if (!m_fbo) {
        copy.Ensure(m_width, m_height, 0);
        CopyTo(copy.m_fbo);
        from = &copy;
    }
    // The cast comes before the multiplications, so they are done in size_t and not in int.
    out.resize(static_cast<size_t>(m_width) * m_height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

// ---------------------------------------------------------------- textures and meshes

GlResources::GlResources() {
    const uint8_t white[4] = {255, 255, 255, 255};
    m_white = GlNewTexture(GL_RGBA8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST, white);
}

// Kept images get their pixels back first, while their textures still exist. GiveBack removes the
// image from m_kept, which is what ends the loop. Render targets free themselves through
// GlTarget's destructor.
GlResources::~GlResources() {
    while (!m_kept.empty()) GiveBack(**m_kept.begin());
    glDeleteTextures(1, &m_white);
    for (auto& [key, t] : m_textures) glDeleteTextures(1, &t.id);
    for (auto& [key, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
}

namespace {
// Filtering and wrapping of the bound texture, as the image asks.
void SetSampling(const Texture& t) {
    const bool linear = t.filter == Texture::Filter::Linear;
    GLint mag = linear ? GL_LINEAR : GL_NEAREST;
    GLint min = t.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    GLint wrap = t.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (!kGlTextureSwizzle) return;
    // With the swizzle a stored red of 128 is sampled as white with an alpha of about 0.5. Other
    // images get the plain order set explicitly.
    const GLint swizzle[4] = {t.alphaOnly ? GL_ONE : GL_RED, t.alphaOnly ? GL_ONE : GL_GREEN, t.alphaOnly ? GL_ONE : GL_BLUE,
                              t.alphaOnly ? GL_RED : GL_ALPHA};
    const GLenum channels[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A};
    for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, channels[i], swizzle[i]);
}

// An alpha-only image is one channel on the GPU, read as white with that alpha through a swizzle;
// without swizzles it is white RGBA.
bool OneChannel(const Texture& t) { return t.alphaOnly && kGlTextureSwizzle; }
GLint InternalFormat(const Texture& t) { return OneChannel(t) ? GL_R8 : GL_RGBA8; }
GLenum Format(const Texture& t) { return OneChannel(t) ? GL_RED : GL_RGBA; }

// RGBA pixels as the GPU takes them, through scratch for an alpha-only image: its alpha alone, or
// its alpha on white.
const uint8_t* ForGpu(const Texture& t, const uint8_t* rgba, size_t count, std::vector<uint8_t>& scratch) {
    // The result points either at the caller's pixels or into scratch, so it is valid only while
    // both stay unchanged.
    if (!t.alphaOnly) return rgba;
    // A pixel of 10, 20, 30, 128 becomes the single byte 128 here, and 255, 255, 255, 128 in the
    // other branch.
    if (OneChannel(t)) {
        scratch.resize(count);
        for (size_t i = 0; i < count; ++i) scratch[i] = rgba[i * 4 + 3];
    } else {
        scratch.assign(count * 4, 255);
        for (size_t i = 0; i < count; ++i) scratch[i * 4 + 3] = rgba[i * 4 + 3];
    }
    return scratch.data();
}
}  // namespace

GLuint GlResources::Upload(const Texture& t, GlTexture& entry) {
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel image 5 pixels wide
    // would be read as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch;
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat(t), t.width(), t.height(), 0, Format(t), GL_UNSIGNED_BYTE,
                 ForGpu(t, t.pixels().data(), static_cast<size_t>(t.width()) * t.height(), scratch));
    SetSampling(t);
    // Must follow the upload, since the smaller levels are computed from level 0.
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    entry.version = t.version();
    entry.width = t.width();
    entry.height = t.height();
    t.DropPixels();  // the GPU holds the picture now; one that can be painted again needs no copy
    // Pixels still present after DropPixels are ones the image could not let go of by itself. If
    // it allows that and has no keeper yet, this object becomes the keeper.
    if (t.leavesPixelsOnGpu && !t.keeper() && !t.pixels().empty()) {
        t.KeepOn(this);
        m_kept.insert(&t);
    }
    return entry.id;
}

namespace {
// Reads from the texture through a framebuffer of its own, as GLES has no glGetTexImage.
template <typename Read>
void ReadFromTexture(GLuint texture, Read read) {
    // Only the read binding is changed and then put back, so a read in the middle of drawing
    // leaves the draw framebuffer alone.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    read();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
}
}  // namespace

void GlResources::Update(const Texture& t, GlTexture& entry) {
    if (t.height() != entry.height || t.width() != entry.width) {
        // Taller: a new texture takes the old one's rows on the GPU, the rest is filled.
        GLuint grown = 0;
        glGenTextures(1, &grown);
        glBindTexture(GL_TEXTURE_2D, grown);
        glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat(t), t.width(), t.height(), 0, Format(t), GL_UNSIGNED_BYTE, nullptr);
        // Only the area both sizes share can be copied; the minimum keeps the copy inside both
        // textures.
        const int keptRows = std::min(entry.height, t.height()), keptWidth = std::min(entry.width, t.width());
        // Copies from the read framebuffer, which holds the old texture, into the bound texture,
        // so grown must still be bound here.
        ReadFromTexture(entry.id, [&] { glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, keptWidth, keptRows); });
        constexpr int kStrip = 64;
        const auto fill = t.growFill();
        // One strip of 64 filled rows is sent repeatedly, which avoids a buffer for the whole new
        // area.
        std::vector<uint8_t> strip(static_cast<size_t>(t.width()) * kStrip * 4);
        for (size_t i = 0; i < strip.size(); i += 4) std::copy(fill.begin(), fill.end(), &strip[i]);
        std::vector<uint8_t> scratch;
        const uint8_t* rows = ForGpu(t, strip.data(), strip.size() / 4, scratch);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Growing from 100 to 200 rows sends strips at y = 100 and y = 164, the second cut to the
        // 36 rows that remain.
        for (int y = keptRows; y < t.height(); y += kStrip)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, t.width(), std::min(kStrip, t.height() - y), Format(t), GL_UNSIGNED_BYTE, rows);
        SetSampling(t);
        // The old texture can go only now that its rows have been copied.
        glDeleteTextures(1, &entry.id);
        entry.id = grown;
        entry.width = t.width();
        entry.height = t.height();
    }
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch;
    // Regions are sent after any growth, as they may lie in the new rows. Where two overlap, the
    // later one wins.
    for (const Texture::Region& r : t.TakeRegions())
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, Format(t), GL_UNSIGNED_BYTE,
                        ForGpu(t, r.rgba.data(), r.rgba.size() / 4, scratch));
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    entry.version = t.version();
}

void GlResources::GiveBack(const Texture& image) {
    m_kept.erase(&image);
    auto it = m_textures.find(&image);
    // Without a GPU copy there is nothing to read, so the image is restored with no rows.
    if (it == m_textures.end() || !it->second.id) {
        image.Restore({}, 0);
        return;
    }
    const GlTexture& entry = it->second;
    std::vector<uint8_t> pixels(static_cast<size_t>(entry.width) * entry.height * 4);
    ReadFromTexture(entry.id, [&] {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    });
    if (OneChannel(image))  // the alpha comes back as red
        for (size_t i = 0; i < pixels.size(); i += 4) {
            // The alpha must be saved before red is overwritten: 128, 0, 0, 255 as read back
            // becomes 255, 255, 255, 128.
            pixels[i + 3] = pixels[i];
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        }
    // Rows past the GPU's, and every region not yet sent, come in on the CPU side; the version
    // stays, so what is on the GPU goes on being drawn until the image changes again.
    const int keptHeight = entry.width == image.width() ? entry.height : 0;
    // Rows of another width would not line up with the image's, so none are handed back.
    if (keptHeight == 0) pixels.clear();
    image.Restore(std::move(pixels), keptHeight);
}

void GlResources::LetKeptPixelsGo() {
    // Only the hold on the pixels ends here. The textures stay in m_textures until Collect or the
    // destructor deletes them.
    for (const Texture* image : m_kept) image->LetGo();
    m_kept.clear();
}

void GlResources::BindTexture(const Texture* texture, int unit) {
    // Selects the unit first, so that the binds below, and those in Update and Upload, land on it.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!texture || texture->width() == 0 || texture->height() == 0) {
        glBindTexture(GL_TEXTURE_2D, m_white);
        return;
    }
    // The map is keyed by address, which a new image may reuse. The expired check keeps such an
    // image from showing a dead render texture's picture.
    if (auto rt = m_targets.find(texture); rt != m_targets.end() && !rt->second.texture.expired()) {
        glBindTexture(GL_TEXTURE_2D, rt->second.target->colorTexture());
        return;
    }
    GlTexture& entry = m_textures[texture];
    entry.lastUsedFrame = m_frame;
    // An unchanged version needs only a bind. A changed image kept here gets its regions through
    // Update; others, and those seen for the first time, are sent whole.
    if (entry.id && entry.version == texture->version()) glBindTexture(GL_TEXTURE_2D, entry.id);
    else if (entry.id && texture->keeper() == this) Update(*texture, entry);
    else Upload(*texture, entry);
}

// The reference stays valid while other meshes are added, but not after a Collect that drops this
// one.
const GlMesh& GlResources::Mesh(const MeshPtr& mesh) {
    GlMesh& m = m_meshes[mesh->id()];
    m.lastUsedFrame = m_frame;
    if (m.vao && m.version == mesh->version()) return m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
    }
    // A weak reference, so the GPU copy does not keep the mesh alive and Collect can tell when it
    // is gone.
    m.owner = mesh;
    m.version = mesh->version();
    std::vector<float> data;
    data.reserve(mesh->vertices.size() * 12);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vector3 p = mesh->vertices[i];
        // Missing attributes get defaults: a normal pointing up, zero texture coordinates and
        // white. The layout is therefore the same 12 floats for every mesh.
        Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
        Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
        Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be made while m.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    // Attributes 0 to 3 are position, normal, texture coordinates and colour, at bytes 0, 12, 24
    // and 32 of a 48-byte vertex.
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
    // Unbinding keeps later index buffer binds from changing this mesh's vertex array.
    glBindVertexArray(0);
    return m;
}

GlTarget& GlResources::TargetOf(const std::shared_ptr<RenderTexture>& rt, int samples) {
    RenderTarget& entry = m_targets[rt->texture().get()];
    // An expired entry belongs to a dead texture whose address has been reused, so it gets a fresh
    // target.
    if (!entry.target || entry.texture.expired()) {
        entry.texture = rt->texture();
        entry.target = std::make_unique<GlTarget>();
    }
    // Leaves resolved at its default of true, so BindTexture finds a colour texture to show.
    entry.target->Ensure(rt->width(), rt->height(), samples);
    return *entry.target;
}

void GlResources::Collect() {
    // Adds on the right instead of subtracting, which could wrap for unsigned numbers. Something
    // last used in frame 100 becomes stale in frame 401.
    auto stale = [&](uint64_t lastUsed) { return m_frame > lastUsed + kUnusedFrames; };
    std::erase_if(m_textures, [&](const auto& kv) {
        if (!stale(kv.second.lastUsedFrame)) return false;
        // Must come before the delete, as the pixels are read from this texture. GiveBack changes
        // m_kept but not m_textures, so the erase in progress is undisturbed.
        if (m_kept.contains(kv.first)) GiveBack(*kv.first);
        glDeleteTextures(1, &kv.second.id);
        return true;
    });
    std::erase_if(m_meshes, [&](const auto& kv) {
        const GlMesh& m = kv.second;
        // A mesh goes when either its owner is gone or it has been unused too long; one that is
        // still alive is uploaded again at its next use.
        if (!m.owner.expired() && !stale(m.lastUsedFrame)) return false;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        return true;
    });
    // Age plays no part for render targets; they last as long as their texture.
    std::erase_if(m_targets, [](auto& kv) { return kv.second.texture.expired(); });
}

}  // namespace eng
