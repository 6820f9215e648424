#pragma once
// Text shaped by HarfBuzz and rasterised by FreeType on demand into one glyph atlas texture, at the pixel
// sizes texts are actually seen at: a glyph is measured when laid out and painted when first drawn, so
// the sizes that best-fitting texts only try cost no atlas space. Each character is drawn by the first
// face that has it: the faces loaded, then (when a fallback finder is given) a face found for it, so that
// any name a player types shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

class Font {
public:
    struct Glyph {
        float x0 = 0, y0 = 0;  // bitmap's bottom-left from the pen on the baseline, pixels, y up
        int width = 0, height = 0;
        mutable int atlasX = -1, atlasY = 0;  // where the bitmap sits in the atlas; -1 until drawn
        int pixelSize = 0;
        int face = 0;
        int index = 0;  // glyph index in its face
    };
    struct Placed {
        const Glyph* glyph;
        float x, y;  // pen position from the line's start on the baseline, pixels, y up
    };
    // A line shaped: its glyphs left to right as seen, and each code point's share of the width in the
    // order written (a cluster's whole advance on its first code point, 0 on the others).
    struct Shaped {
        std::vector<Placed> glyphs;
        std::vector<float> advances;
        float width = 0;
    };
    // Files to try, in turn, for a face that draws the code point.
    using FallbackFinder = std::function<std::vector<std::string>(uint32_t codepoint)>;

    // nullptr when no file could be read as a font.
    static std::shared_ptr<Font> Load(const std::vector<std::string>& paths, FallbackFinder fallback = {});
    // The game's font: Comfortaa Bold, with DejaVu Sans Bold for what it lacks (or alone when
    // Comfortaa is not installed), wherever the system keeps them; the machine's own bold sans-serif
    // when neither is there; then the machine's fonts for the characters they lack, and last the fonts
    // shipped for the scripts the game reads. nullptr when no font is found at all.
    static std::shared_ptr<Font> Default();

    ~Font();

    // Shapes code points [begin, end) of one line: split into runs of one face, script and direction,
    // the runs put in the order they are read (right-to-left runs reversed), each shaped on its own.
    Shaped Shape(const std::vector<uint32_t>& cps, size_t begin, size_t end, int pixelSize);
    float Ascent(int pixelSize) const;   // above the baseline, pixels
    float Descent(int pixelSize) const;  // below the baseline, negative
    float LineHeight(int pixelSize) const;
    // Code points no face could draw so far (each is drawn as the first face's missing-glyph box).
    size_t missingGlyphs() const { return m_missing.size(); }

    const TexturePtr& atlas() const { return m_atlas; }
    // Paints the glyph into the atlas unless it is there. Growing the atlas moves every uv, so a
    // frame's glyphs are all painted before any is drawn.
    void Paint(const Glyph& g);
    // The glyph's bitmap in the atlas as uv fractions; empty until painted (or once the atlas is full).
    Rect Uv(const Glyph& g) const;

private:
    struct Face;
    struct Library;
    Font() = default;
    bool AddFace(const std::string& path);
    // The face that draws the code point, fetching a fallback for it when none does; -1 when none can.
    int FaceFor(uint32_t codepoint);
    const Glyph& GetGlyph(int face, int index, int pixelSize);
    // Finds room for a w x h bitmap, growing the atlas when full; false once it cannot grow.
    bool Allocate(int w, int h, int& x, int& y);

    std::shared_ptr<Library> m_library;
    std::vector<std::unique_ptr<Face>> m_faces;
    std::vector<std::string> m_files;  // of the faces, so that no fallback is loaded twice
    FallbackFinder m_fallback;
    std::unordered_map<uint32_t, int> m_faceOf;  // by code point, once looked for
    std::unordered_set<uint32_t> m_missing;
    TexturePtr m_atlas;
    std::unordered_map<uint64_t, Glyph> m_glyphs;  // by face, pixel size and glyph index
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

}  // namespace eng
