/*
 * Turns code points into positioned glyphs and keeps their pixels in one growing atlas, using
 * FreeType for outlines and bitmaps and HarfBuzz for shaping. Shape picks a face for each code
 * point through FaceFor, splits the line into runs, puts these in left-to-right screen order and
 * fetches each glyph's box from GetGlyph. Pixels come later: Paint finds a glyph a place with
 * Allocate and rasterises it, and only after that does Uv return a rectangle for it. Faces are
 * only ever appended, so the face indices held in the caches stay valid when a fallback file is
 * loaded in the middle of shaping.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/FontFiles.h"

namespace eng {

namespace {
constexpr int kPadding = 1;         // empty pixels around each glyph, so linear filtering never bleeds
constexpr int kMaxAtlasSize = 4096;
constexpr std::streamoff kMaxFontFile = 64 << 20;  // the largest CJK faces are about half of it
// What the fallback chain ends with: the faces shipped for the scripts the game reads.
const std::vector<std::string> kShippedFamilies = {"DejaVu Sans", "VL Gothic"};

// Shape asks this to decide whether a code point should first try the face of the one before it.
bool IsMark(uint32_t cp) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:  // joiners and direction marks go with their neighbours
        return true;
    default:
        return false;
    }
}

// Spaces, punctuation and most combining marks have no script of their own; Shape fills theirs in
// from the text around them.
bool IsRealScript(hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Where the code point pushes the reading direction: +1 left-to-right (letters of such scripts and
// digits), -1 right-to-left, 0 neither (spaces, punctuation, marks).
int StrongDirection(uint32_t cp, hb_script_t script) {
    // Only a script known to run right to left gives -1; one for which HarfBuzz names no single
    // direction counts as left-to-right.
    if (IsRealScript(script)) return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? -1 : 1;
    // These digits belong to the common script, so without this test they would be neutral and
    // take the direction of right-to-left text around them.
    if (cp >= '0' && cp <= '9') return 1;
    return 0;
}
}  // namespace

// If FreeType fails to start, the handle stays null; AddFace then rejects every file, and Load
// returns nullptr.
struct Font::Library {
    FT_Library ft = nullptr;
    Library() {
        if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
    }
    ~Library() {
        if (ft) FT_Done_FreeType(ft);
    }
};

// FreeType and HarfBuzz both read straight from data without copying it, so the bytes must not
// move or change while ft and hb are open. The destructor's body runs before the members go, which
// closes both handles while the bytes still exist.
struct Font::Face {
    std::vector<unsigned char> data;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;  // at the face's own units, scaled by the caller
    int ascent = 0, descent = 0, height = 0, unitsPerEm = 1;
    ~Face() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
    // Pixels per font unit: at 32 pixels a face of 1000 units per em gives 0.032, so an advance of
    // 600 units becomes 19.2 pixels.
    float Scale(int pixelSize) const { return static_cast<float>(pixelSize) / static_cast<float>(unitsPerEm); }
};

// Defined here because Library and Face are complete types only in this file.
Font::~Font() = default;

bool Font::AddFace(const std::string& path) {
    // Recorded before anything can fail, so that FaceFor does not open a bad fallback file again
    // for each new code point.
    m_files.push_back(path);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Warning("Font file not readable: " + path);
        return false;
    }
    const std::streamoff size = in.tellg();
    // The stream was opened at its end, so tellg gives the size, or -1 on failure, which this test
    // also catches.
    if (size <= 0 || size > kMaxFontFile) {
        Log::Warning("Font file " + path + ": expected 1 byte to 64 MiB, got " + std::to_string(size));
        return false;
    }
    in.seekg(0);
    auto face = std::make_unique<Face>();
    face->data.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(face->data.data()), size) || !m_library->ft ||
        FT_New_Memory_Face(m_library->ft, face->data.data(), static_cast<FT_Long>(size), 0, &face->ft) != 0 ||
        !FT_IS_SCALABLE(face->ft) || face->ft->units_per_EM == 0) {
        Log::Warning("Not a font: " + path);
        return false;
    }
    // The blob borrows the bytes of face->data. Moving the unique_ptr into m_faces later leaves
    // the Face and its buffer where they are, so the pointer stays good.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face->data.data()), static_cast<unsigned>(size),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    face->hb = hb_font_create(hbFace);
    // The font holds its own reference to the face, and the face to the blob, so destroying hb in
    // ~Face frees all three.
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    face->unitsPerEm = face->ft->units_per_EM;
    // Positions then come out in font units, which lets one HarfBuzz font serve every pixel size.
    hb_font_set_scale(face->hb, face->unitsPerEm, face->unitsPerEm);
    face->ascent = face->ft->ascender;
    face->descent = face->ft->descender;
    face->height = face->ft->height;
    m_faces.push_back(std::move(face));
    return true;
}

std::shared_ptr<Font> Font::Load(const std::vector<std::string>& paths, FallbackFinder fallback) {
    std::shared_ptr<Font> font(new Font());
    font->m_library = std::make_shared<Library>();
    for (const std::string& path : paths) font->AddFace(path);
    // A loaded Font has at least one face; the line metrics and Shape's choice for missing
    // characters index m_faces[0] without checking.
    if (font->m_faces.empty()) return nullptr;
    font->m_fallback = std::move(fallback);
    font->m_atlas = std::make_shared<Texture>(512, 512, Color::white().WithAlpha(0));
    font->m_atlas->name = "FontAtlas";
    font->m_atlas->leavesPixelsOnGpu = true;
    font->m_atlas->alphaOnly = true;
    return font;
}

// Loaded once, on the first call. A failure is remembered too, so later calls return the same
// nullptr without searching again.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        auto f = Load(FindBoldFonts({"Comfortaa", "DejaVu Sans"}),
                      [](uint32_t codepoint) { return FindFontsFor(codepoint, kShippedFamilies); });
        if (!f) Log::Error("No font found: install fonts-comfortaa or fonts-dejavu-core");
        return f;
    }();
    return font;
}

// The line metrics come from the first face alone, so a line keeps its height when fallback faces
// draw some of its characters.
float Font::Ascent(int pixelSize) const { return m_faces[0]->ascent * m_faces[0]->Scale(pixelSize); }
float Font::Descent(int pixelSize) const { return m_faces[0]->descent * m_faces[0]->Scale(pixelSize); }
float Font::LineHeight(int pixelSize) const { return m_faces[0]->height * m_faces[0]->Scale(pixelSize); }

Rect Font::Uv(const Glyph& g) const {
    if (g.atlasX < 0) return {};
    float w = static_cast<float>(m_atlas->width()), h = static_cast<float>(m_atlas->height());
    return {g.atlasX / w, g.atlasY / h, g.width / w, g.height / h};
}

// Packs glyphs left to right on shelves as high as their tallest glyph. With 500 of 512 pixels
// used, a glyph 20 wide needs 22 with its padding and opens a new shelf. x and y receive the
// corner inside the padding and are left alone on failure.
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

// Tries the loaded faces in order, then the files the fallback offers. The answer is cached even
// when it is -1, so a missing character is searched for and warned about once.
int Font::FaceFor(uint32_t codepoint) {
    if (auto it = m_faceOf.find(codepoint); it != m_faceOf.end()) return it->second;
    int found = -1;
    for (size_t i = 0; i < m_faces.size() && found < 0; ++i)
        if (FT_Get_Char_Index(m_faces[i]->ft, codepoint) != 0) found = static_cast<int>(i);
    if (found < 0 && m_fallback)
        for (const std::string& file : m_fallback(codepoint)) {
            if (std::find(m_files.begin(), m_files.end(), file) != m_files.end() || !AddFace(file)) continue;
            // A file that loads but lacks this character still stays in m_faces and may serve
            // later ones.
            if (FT_Get_Char_Index(m_faces.back()->ft, codepoint) != 0) {
                found = static_cast<int>(m_faces.size()) - 1;
                break;
            }
        }
    if (found < 0 && m_missing.insert(codepoint).second) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codepoint));
        Log::Warning(std::string("No font draws ") + name);
    }
    m_faceOf.emplace(codepoint, found);
    return found;
}

const Font::Glyph& Font::GetGlyph(int face, int index, int pixelSize) {
    // Face from bit 48, size in bits 32 to 47, glyph index below: face 1, size 32, index 5 gives
    // 0x0001002000000005.
    const uint64_t key = (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize & 0xffff) << 32) |
                         static_cast<uint32_t>(index);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    Glyph g;
    g.face = face;
    g.index = index;
    g.pixelSize = pixelSize;
    FT_Face ft = m_faces[static_cast<size_t>(face)]->ft;
    // Unhinted outlines, so that a glyph's shape and box scale with the size as its advance does.
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
        FT_Load_Glyph(ft, static_cast<FT_UInt>(index), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&ft->glyph->outline, &box);
        // Outline coordinates are in 64ths of a pixel. Rounding outwards keeps partly covered
        // pixels: xMin -20 and xMax 610 become -1 and 10, a box 11 wide.
        const int x0 = static_cast<int>(std::floor(box.xMin / 64.0)), x1 = static_cast<int>(std::ceil(box.xMax / 64.0));
        const int y0 = static_cast<int>(std::floor(box.yMin / 64.0)), y1 = static_cast<int>(std::ceil(box.yMax / 64.0));
        g.width = x1 - x0;
        g.height = y1 - y0;
        g.x0 = static_cast<float>(x0);
        g.y0 = static_cast<float>(y0);
    }
    return m_glyphs.emplace(key, g).first->second;
}

// Returns glyphs in screen order from the left, while advances stay in text order, one per code
// point counted from begin. The glyph pointers lead into m_glyphs, so removing entries there would
// break earlier results.
Font::Shaped Font::Shape(const std::vector<uint32_t>& cps, size_t begin, size_t end, int pixelSize) {
    Shaped out;
    end = std::min(end, cps.size());
    if (begin >= end) return out;
    const size_t n = end - begin;
    out.advances.assign(n, 0.0f);

    // Each code point's face, script and direction; marks and joiners keep their letter's face, and
    // characters of no script take their neighbours'.
    std::vector<int> face(n);
    std::vector<hb_script_t> script(n);
    std::vector<int> strong(n);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t cp = cps[begin + i];
        // A mark its letter's face cannot draw goes through FaceFor like any other character.
        const int own = i > 0 && IsMark(cp) && FT_Get_Char_Index(m_faces[static_cast<size_t>(face[i - 1])]->ft, cp)
                            ? face[i - 1]
                            : FaceFor(cp);
        face[i] = std::max(own, 0);  // missing: the first face's box
        script[i] = hb_unicode_script(unicode, cp);
        strong[i] = StrongDirection(cp, script[i]);
    }
    // The forward pass hands each script on to the characters after it; the backward pass then
    // reaches those before the first real script, such as an opening bracket. Text with no real
    // script at all stays common.
    hb_script_t last = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < n; ++i) {
        if (IsRealScript(script[i])) last = script[i];
        else script[i] = last;
    }
    for (size_t i = n; i-- > 0;) {
        if (IsRealScript(script[i])) last = script[i];
        else script[i] = last;
    }
    // The first strong character sets the paragraph's direction; with none it is left-to-right.
    const auto firstStrong = std::find_if(strong.begin(), strong.end(), [](int d) { return d != 0; });
    const bool rtl = firstStrong != strong.end() && *firstStrong < 0;
    // Levels as the bidirectional algorithm gives them to a paragraph of strong runs: a neutral between
    // two of one direction reads in it, any other in the paragraph's.
    std::vector<int> level(n);
    for (size_t i = 0; i < n;) {
        size_t j = i;
        while (j < n && strong[j] == 0) ++j;
        // At either end of the text the missing side counts as 0, so the neutrals there take the
        // paragraph's direction. A space between two Hebrew words in an English line turns
        // right-to-left, so the words reorder as one phrase.
        const int before = i > 0 ? strong[i - 1] : 0, after = j < n ? strong[j] : 0;
        const int neutral = before != 0 && before == after ? before : (rtl ? -1 : 1);
        for (size_t k = i; k < j; ++k) strong[k] = neutral;
        i = j == i ? i + 1 : j;
    }
    // Odd levels read right to left. In a right-to-left paragraph, left-to-right text gets 2
    // rather than 0, so that it is reversed twice and keeps its own order.
    for (size_t i = 0; i < n; ++i) level[i] = strong[i] < 0 ? 1 : (rtl ? 2 : 0);

    struct Run {
        size_t begin, end;
        int level;
    };
    // HarfBuzz shapes a buffer with one font, script and direction, so a run ends where any of
    // these changes.
    std::vector<Run> runs;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && face[j] == face[i] && script[j] == script[i] && level[j] == level[i]) ++j;
        runs.push_back({i, j, level[i]});
        i = j;
    }
    // From the highest level down to the lowest odd one, every stretch of runs at that level or above
    // reverses.
    const int top = std::max_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.level < b.level; })->level;
    // Runs A B C D at levels 1 2 2 1 become A C B D at level 2, then D B C A at level 1: the
    // paragraph is mirrored, but B still comes before C.
    for (int l = top; l >= 1; --l)
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < l) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= l) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }

    hb_buffer_t* buffer = hb_buffer_create();
    float pen = 0;
    for (const Run& run : runs) {
        const Face& f = *m_faces[static_cast<size_t>(face[run.begin])];
        const float scale = f.Scale(pixelSize);
        hb_buffer_clear_contents(buffer);
        // The whole line as context, so that letters join across the runs' edges.
        hb_buffer_add_codepoints(buffer, cps.data() + begin, static_cast<int>(n), static_cast<unsigned>(run.begin),
                                 static_cast<int>(run.end - run.begin));
        // For a right-to-left run HarfBuzz already returns the glyphs in screen order, so the pen
        // moves rightwards in both cases.
        hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, script[run.begin]);
        hb_buffer_set_language(buffer, hb_language_get_default());
        hb_shape(f.hb, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned k = 0; k < count; ++k) {
            const Glyph& g = GetGlyph(face[run.begin], static_cast<int>(info[k].codepoint), pixelSize);
            out.glyphs.push_back({&g, pen + pos[k].x_offset * scale, pos[k].y_offset * scale});
            const float advance = pos[k].x_advance * scale;
            // Clusters count from the start of the line, not of the run. A ligature's whole
            // advance goes to its first code point and the others keep 0, so the advances still
            // add up to the width.
            if (info[k].cluster < n) out.advances[info[k].cluster] += advance;
            pen += advance;
        }
    }
    hb_buffer_destroy(buffer);
    out.width = pen;
    return out;
}

void Font::Paint(const Glyph& g) {
    const int w = g.width, h = g.height;
    // Allocate comes last, so painted and empty glyphs claim no space. When the atlas is full the
    // glyph stays unpainted, and Uv returns an empty rectangle for it.
    if (g.atlasX >= 0 || w <= 0 || h <= 0 || !Allocate(w, h, g.atlasX, g.atlasY)) return;
    FT_Face ft = m_faces[static_cast<size_t>(g.face)]->ft;
    // The FreeType face is shared by all sizes, so the size must be set again here. The load flags
    // have to match GetGlyph's, or the bitmap would not fit the box measured there.
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(g.pixelSize)) != 0 ||
        FT_Load_Glyph(ft, static_cast<FT_UInt>(g.index), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    // The bitmap's rows from the top of the glyph's box; rows go into the atlas bottom-up, so that uv y
    // grows upwards like the screen.
    const int left = ft->glyph->bitmap_left - static_cast<int>(g.x0);
    // With y0 -2 and h 12 the box's top is at 10; a bitmap whose top is at 9 starts one row down.
    const int top = static_cast<int>(g.y0) + h - ft->glyph->bitmap_top;
    // White throughout; only the alpha byte of each pixel is replaced, by the glyph's coverage.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int r = row - top, c = col - left;
            const bool inside = r >= 0 && c >= 0 && r < static_cast<int>(bitmap.rows) && c < static_cast<int>(bitmap.width);
            // Row 0, the top one, goes to the buffer's last row. Source rows are pitch bytes
            // apart, which may be more than the bitmap's width.
            px[(static_cast<size_t>(h - 1 - row) * w + col) * 4 + 3] =
                inside ? bitmap.buffer[static_cast<size_t>(r) * static_cast<size_t>(std::abs(bitmap.pitch)) + c] : 0;
        }
    m_atlas->WriteRegion(g.atlasX, g.atlasY, w, h, px.data());
}

}  // namespace eng
