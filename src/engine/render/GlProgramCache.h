#pragma once
// Linked shader programs kept between runs as the driver's own binaries, where it offers them, so that
// every start after the first skips compiling and linking. The cache is one blob that its owner reads
// and writes whole; a blob from another driver, or one that is damaged, is ignored and written anew,
// and a binary the driver refuses is linked from source again.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"
#include "engine/render/ProgramStore.h"

namespace eng {

class GlProgramCache {
public:
    // Reads the blob when the driver can hand out program binaries (a browser's WebGL cannot).
    explicit GlProgramCache(ProgramStore store);

    // A new program linked from the kept binary of these sources, or 0 when none is kept or the driver
    // refuses it.
    GLuint Link(const std::string& vertex, const std::string& fragment);
    // Keeps the binary of a program just linked from these sources, to write at Flush.
    void Keep(const std::string& vertex, const std::string& fragment, GLuint program);
    // Writes the blob when something was kept since it was read.
    void Flush();
    bool enabled() const { return m_enabled; }

    // The driver that made the binaries: vendor, renderer and version.
    static std::string DriverKey();
    // The blob's binaries when it holds them for this driver, else nothing.
    struct Binary {
        uint32_t format = 0;
        std::string bytes;
    };
    static std::optional<std::unordered_map<uint64_t, Binary>> Parse(const std::string& blob, const std::string& driver);
    static std::string Serialise(const std::unordered_map<uint64_t, Binary>& binaries, const std::string& driver);
    static uint64_t SourceHash(const std::string& vertex, const std::string& fragment);

private:
    ProgramStore m_store;
    bool m_enabled = false, m_changed = false;
    std::string m_driver;
    std::unordered_map<uint64_t, Binary> m_binaries;
};

}  // namespace eng
