#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/FontFiles.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace eng {

namespace {
constexpr int kPadding = 1;         // empty pixels around each glyph, so linear filtering never bleeds
constexpr int kMaxAtlasSize = 4096;
}  // namespace

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::vector<std::string>& paths) {
    std::shared_ptr<Font> font(new Font());
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        auto face = std::make_unique<Face>();
        face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            Log::Warning("Not a font: " + path);
            continue;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        font->m_faces.push_back(std::move(face));
    }
    if (font->m_faces.empty()) return nullptr;
    font->m_atlas = std::make_shared<Texture>(512, 512, Color::white().WithAlpha(0));
    font->m_atlas->name = "FontAtlas";
    font->m_atlas->leavesPixelsOnGpu = true;
    font->m_atlas->alphaOnly = true;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        auto f = Load(FindBoldFonts({"Comfortaa", "DejaVu Sans"}));
        if (!f) Log::Error("No font found: install fonts-comfortaa or fonts-dejavu-core");
        return f;
    }();
    return font;
}

float Font::Scale(int face, int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&m_faces[static_cast<size_t>(face)]->info, static_cast<float>(pixelSize));
}

float Font::Ascent(int pixelSize) const { return m_faces[0]->ascent * Scale(0, pixelSize); }
float Font::Descent(int pixelSize) const { return m_faces[0]->descent * Scale(0, pixelSize); }
float Font::LineHeight(int pixelSize) const {
    const Face& f = *m_faces[0];
    return (f.ascent - f.descent + f.lineGap) * Scale(0, pixelSize);
}

Rect Font::Uv(const Glyph& g) const {
    if (g.atlasX < 0) return {};
    float w = static_cast<float>(m_atlas->width()), h = static_cast<float>(m_atlas->height());
    return {g.atlasX / w, g.atlasY / h, g.width / w, g.height / h};
}

float Font::Kerning(const Glyph& left, const Glyph& right, int pixelSize) const {
    if (left.face != right.face) return 0;
    const Face& f = *m_faces[static_cast<size_t>(left.face)];
    return stbtt_GetGlyphKernAdvance(&f.info, left.index, right.index) * Scale(left.face, pixelSize);
}

bool Font::Allocate(int w, int h, int& x, int& y) {
    w += 2 * kPadding;
    h += 2 * kPadding;
    for (;;) {
        if (m_shelfX + w > m_atlas->width()) {  // next shelf
            m_shelfY += m_shelfHeight;
            m_shelfX = 0;
            m_shelfHeight = 0;
        }
        if (w <= m_atlas->width() && m_shelfY + h <= m_atlas->height()) break;
        if (m_atlas->height() >= kMaxAtlasSize) return false;
        // Twice as tall; the glyphs already placed keep their pixels (their uvs change with the size).
        m_atlas->Grow(m_atlas->height() * 2, Color::white().WithAlpha(0));
    }
    x = m_shelfX + kPadding;
    y = m_shelfY + kPadding;
    m_shelfX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;

    Glyph g;
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (int index = stbtt_FindGlyphIndex(&m_faces[i]->info, static_cast<int>(codepoint))) {
            g.face = static_cast<int>(i);
            g.index = index;
            break;
        }
    const stbtt_fontinfo& info = m_faces[static_cast<size_t>(g.face)]->info;
    const float scale = Scale(g.face, pixelSize);
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, g.index, &advance, &lsb);
    g.advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, g.index, scale, scale, &x0, &y0, &x1, &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.x0 = static_cast<float>(x0);
    g.y0 = static_cast<float>(-y1);
    g.pixelSize = pixelSize;
    return m_glyphs.emplace(key, g).first->second;
}

void Font::Paint(const Glyph& g) {
    const int w = g.width, h = g.height;
    if (g.atlasX >= 0 || w <= 0 || h <= 0 || !Allocate(w, h, g.atlasX, g.atlasY)) return;
    const stbtt_fontinfo& info = m_faces[static_cast<size_t>(g.face)]->info;
    const float scale = Scale(g.face, g.pixelSize);
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, g.index);
    // Rows go in bottom-up, so that uv y grows upwards like the screen.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            px[(static_cast<size_t>(h - 1 - row) * w + col) * 4 + 3] = bitmap[static_cast<size_t>(row) * w + col];
    m_atlas->WriteRegion(g.atlasX, g.atlasY, w, h, px.data());
}

}  // namespace eng
