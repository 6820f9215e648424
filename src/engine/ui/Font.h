#pragma once
// A TrueType font rasterised on demand (stb_truetype) into one glyph atlas texture, at the pixel sizes
// texts are actually seen at: a glyph is measured when laid out and painted when first drawn, so the
// sizes that best-fitting texts only try cost no atlas space. Later faces fill in glyphs the first
// one lacks.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

class Font {
public:
    struct Glyph {
        float advance = 0;    // pixels to the next pen position
        float x0 = 0, y0 = 0;  // bitmap's bottom-left from the pen on the baseline, pixels, y up
        int width = 0, height = 0;
        mutable int atlasX = -1, atlasY = 0;  // where the bitmap sits in the atlas; -1 until drawn
        int pixelSize = 0;
        int face = 0;
        int index = 0;  // glyph index in its face
    };

    // nullptr when no file could be read as a font.
    static std::shared_ptr<Font> Load(const std::vector<std::string>& paths);
    // The game's font: Comfortaa Bold, with DejaVu Sans Bold for what it lacks (or alone when
    // Comfortaa is not installed), wherever the system keeps them; the machine's own bold sans-serif
    // when neither is there. nullptr when no font is found at all.
    static std::shared_ptr<Font> Default();

    ~Font();

    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    float Kerning(const Glyph& left, const Glyph& right, int pixelSize) const;
    float Ascent(int pixelSize) const;   // above the baseline, pixels
    float Descent(int pixelSize) const;  // below the baseline, negative
    float LineHeight(int pixelSize) const;

    const TexturePtr& atlas() const { return m_atlas; }
    // Paints the glyph into the atlas unless it is there. Growing the atlas moves every uv, so a
    // frame's glyphs are all painted before any is drawn.
    void Paint(const Glyph& g);
    // The glyph's bitmap in the atlas as uv fractions; empty until painted (or once the atlas is full).
    Rect Uv(const Glyph& g) const;

private:
    struct Face;
    Font() = default;
    float Scale(int face, int pixelSize) const;
    // Finds room for a w x h bitmap, growing the atlas when full; false once it cannot grow.
    bool Allocate(int w, int h, int& x, int& y);

    std::vector<std::unique_ptr<Face>> m_faces;
    TexturePtr m_atlas;
    std::unordered_map<uint64_t, Glyph> m_glyphs;  // by pixel size and code point
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

}  // namespace eng
