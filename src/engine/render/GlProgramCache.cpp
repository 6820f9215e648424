/*
 * Saves linked shader programs as driver binaries in one blob and takes them up again at the next
 * start. The constructor decides once whether the cache works at all, then fills a map keyed by a
 * hash of both shader sources. Link and Keep work on that map alone, and Flush writes it out if
 * either of them changed it. Parse and Serialise share one byte layout, so a change to one needs
 * the same change in the other. The constructor, Link and Keep call GL and need a current context;
 * Flush does not.
 */
#include "engine/render/GlProgramCache.h"

#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {
// The blob: this tag, the driver key, the number of binaries, then each binary as its sources' hash,
// the driver's format and its bytes. Numbers are little-endian, lengths 32 bits.
constexpr char kTag[8] = {'R', 'G', 'R', 'P', 'R', 'O', 'G', '1'};
constexpr uint32_t kMostBinaries = 64;

// A cursor over the blob that refuses to read past the end. It holds a reference, so the blob must
// outlive it.
class Reader {
public:
    explicit Reader(const std::string& blob) : m_blob(blob) {}
    bool Bytes(size_t n, std::string& out) {
        // Compares with what is left instead of adding n to m_at, so a huge length from a damaged
        // blob cannot overflow. m_at never passes the size, so the subtraction cannot wrap.
        if (n > m_blob.size() - m_at) return false;
        out.assign(m_blob, m_at, n);
        m_at += n;
        return true;
    }
    template <class T>
    bool Number(T& out) {
        std::string bytes;
        if (!Bytes(sizeof(T), bytes)) return false;
        out = 0;
        // Goes from the last byte to the first, as the lowest comes first in the blob: 01 02 00 00
        // gives 0x0201, which is 513.
        for (size_t i = sizeof(T); i-- > 0;) out = static_cast<T>((out << 8) | static_cast<uint8_t>(bytes[i]));
        return true;
    }
    bool Text(std::string& out) {
        uint32_t n = 0;
        return Number(n) && Bytes(n, out);
    }
    bool done() const { return m_at == m_blob.size(); }

private:
    const std::string& m_blob;
    size_t m_at = 0;
};

template <class T>
void PutNumber(std::string& out, T v) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutText(std::string& out, const std::string& text) {
    PutNumber(out, static_cast<uint32_t>(text.size()));
    out += text;
}

const char* GlText(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const char* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

bool DriverHandsOutBinaries() {
#ifdef __EMSCRIPTEN__
    return false;  // WebGL 2 has no program binaries
#else
    if (epoxy_is_desktop_gl() && epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary"))
        return false;
    // A driver may have the calls and still offer no format, in which case nothing could be kept.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
#endif
}
}  // namespace

std::string GlProgramCache::DriverKey() {
    return std::string(GlText(GL_VENDOR)) + "\n" + GlText(GL_RENDERER) + "\n" + GlText(GL_VERSION);
}

uint64_t GlProgramCache::SourceHash(const std::string& vertex, const std::string& fragment) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    auto add = [&h](const std::string& text) {
        // The cast keeps the hash the same whether char is signed or not; the product wraps at 64
        // bits, as FNV-1a expects.
        for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
        h = (h ^ 0xffu) * 0x100000001b3ull;  // ends each source, so that moving text between them counts
    };
    add(vertex);
    add(fragment);
    return h;
}

std::optional<std::unordered_map<uint64_t, GlProgramCache::Binary>> GlProgramCache::Parse(const std::string& blob,
                                                                                         const std::string& driver) {
    Reader in(blob);
    std::string tag, key;
    uint32_t count = 0;
    // The length check must come first, as memcmp reads all eight bytes of the tag.
    if (!in.Bytes(sizeof kTag, tag) || std::memcmp(tag.data(), kTag, sizeof kTag) != 0) return std::nullopt;
    if (!in.Text(key) || key != driver || !in.Number(count) || count > kMostBinaries) return std::nullopt;
    std::unordered_map<uint64_t, Binary> binaries;
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t hash = 0;
        Binary binary;
        // Keep never stores an empty binary, so one in the blob means damage. A single bad entry
        // rejects the whole blob.
        if (!in.Number(hash) || !in.Number(binary.format) || !in.Text(binary.bytes) || binary.bytes.empty())
            return std::nullopt;
        binaries[hash] = std::move(binary);
    }
    if (!in.done()) return std::nullopt;
    return binaries;
}

std::string GlProgramCache::Serialise(const std::unordered_map<uint64_t, Binary>& binaries, const std::string& driver) {
    std::string out(kTag, sizeof kTag);
    PutText(out, driver);
    PutNumber(out, static_cast<uint32_t>(binaries.size()));
    for (const auto& [hash, binary] : binaries) {
        PutNumber(out, hash);
        PutNumber(out, binary.format);
        PutText(out, binary.bytes);
    }
    return out;
}

GlProgramCache::GlProgramCache(ProgramStore store) : m_store(std::move(store)) {
    // The driver is asked last, and only when the store can both read and write.
    m_enabled = m_store.read && m_store.write && DriverHandsOutBinaries();
    if (!m_enabled) return;
    m_driver = DriverKey();
    const std::optional<std::string> blob = m_store.read();
    if (!blob) return;
    if (auto binaries = Parse(*blob, m_driver)) m_binaries = std::move(*binaries);
    else Log::Info("Renderer: the kept shader programs are from another driver or damaged; they are linked again");
}

#ifndef __EMSCRIPTEN__
GLuint GlProgramCache::Link(const std::string& vertex, const std::string& fragment) {
    if (!m_enabled) return 0;
    auto it = m_binaries.find(SourceHash(vertex, fragment));
    if (it == m_binaries.end()) return 0;
    GLuint id = glCreateProgram();
    glProgramBinary(id, it->second.format, it->second.bytes.data(), static_cast<GLsizei>(it->second.bytes.size()));
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked) return id;
    // The refused binary is dropped, so it is not tried again and Flush writes the blob without
    // it, unless Keep stores a new one for the same sources.
    glDeleteProgram(id);
    m_binaries.erase(it);
    m_changed = true;
    return 0;
}

void GlProgramCache::Keep(const std::string& vertex, const std::string& fragment, GLuint program) {
    if (!m_enabled) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    Binary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &binary.format, binary.bytes.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced, so the unused tail is cut off.
    binary.bytes.resize(static_cast<size_t>(written));
    m_binaries[SourceHash(vertex, fragment)] = std::move(binary);
    m_changed = true;
}

#else
// WebGL 2 has none of the calls.
GLuint GlProgramCache::Link(const std::string&, const std::string&) { return 0; }
void GlProgramCache::Keep(const std::string&, const std::string&, GLuint) {}
#endif

void GlProgramCache::Flush() {
    // Link and Keep return before setting this flag when the cache is disabled, so a disabled
    // cache never writes.
    if (!m_changed) return;
    m_changed = false;
    m_store.write(Serialise(m_binaries, m_driver));
}

}  // namespace eng
