/*
 * Lays text out into glyph quads and hands them to the UI mesh. Arrange gathers what the layout
 * depends on and recomputes only when that differs from the cached copy; ComputeFitting picks the
 * font size, and Compute breaks the lines and places the glyphs. Shaping and breaking work in
 * whole-pixel font sizes, and the results are divided by pixels per unit to give canvas units.
 * Prepare and Populate share the bounded layout, while preferredWidth uses a separate one without
 * wrapping.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
struct Line {
    size_t begin = 0, end = 0;  // code point range
    float width = 0;            // pixels
};

// Rounds to the nearest whole pixel, at least 1: size 15 at 1.5 pixels per unit is 22.5 and gives
// 23.
int PixelSize(int size, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
}

// Lines at the newlines and, when maxWidth > 0, where a line would grow past it: at its last space
// (which goes), or before the character that does not fit when it has no space. Each paragraph is
// shaped once; a line is as wide as its code points' shares of the paragraph's width.
std::vector<Line> BreakLines(Font& font, const std::vector<uint32_t>& cps, int px, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    // The <= yields a line even for empty text, and an empty last line after a trailing newline;
    // Compute relies on getting at least one.
    while (start <= cps.size()) {
        const size_t stop = std::find(cps.begin() + static_cast<std::ptrdiff_t>(start), cps.end(), '\n') - cps.begin();
        const std::vector<float> advances = font.Shape(cps, start, stop, px).advances;
        auto width = [&](size_t from, size_t to) {
            float w = 0;
            for (size_t i = from; i < to; ++i) w += advances[i - start];
            return w;
        };
        Line cur{start, start, 0};
        size_t lastSpace = stop;
        for (size_t i = start; i < stop; ++i) {
            float w = cur.width + advances[i - start];
            // A space does not trigger a break and may hang past the edge, and a line takes at
            // least one character however narrow the box. For "ab cd" at 10 a character and a
            // limit of 40, d reaches 50: the line ends before the space with width 20, and the
            // next starts at c.
            if (maxWidth > 0 && w > maxWidth && i > cur.begin && cps[i] != ' ') {
                const size_t next = lastSpace < stop ? lastSpace + 1 : i;
                cur.end = lastSpace < stop ? lastSpace : i;
                cur.width = width(cur.begin, cur.end);
                lines.push_back(cur);
                cur = {next, next, 0};
                lastSpace = stop;
                // The characters after the break were already passed, so their width is summed
                // again up to and including this one.
                w = width(cur.begin, i + 1);
            }
            if (cps[i] == ' ') lastSpace = i;
            cur.width = w;
        }
        cur.end = stop;
        lines.push_back(cur);
        start = stop + 1;
    }
    return lines;
}
}  // namespace

// A new setting that affects the layout must be compared here and filled in by CurrentInputs, or
// stale layouts stay in use. Colour and effect are left out because Populate applies them afresh.
bool Text::Inputs::operator==(const Inputs& o) const {
    return text == o.text && font == o.font && size == o.size && pixelsPerUnit == o.pixelsPerUnit && box.x == o.box.x &&
           box.y == o.box.y && box.width == o.box.width && box.height == o.box.height && bounded == o.bounded &&
           alignment == o.alignment && wrap == o.wrap && lineSpacing == o.lineSpacing && bestFit == o.bestFit &&
           minSize == o.minSize && maxSize == o.maxSize;
}

float Text::CanvasPixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Text::Inputs Text::CurrentInputs(bool bounded, float pixelsPerUnit) const {
    Inputs in;
    in.text = m_text;
    in.font = font.get();
    in.size = fontSize;
    in.pixelsPerUnit = pixelsPerUnit;
    in.box = rectTransform().rect();
    in.bounded = bounded;
    in.alignment = alignment;
    in.wrap = wrap;
    in.lineSpacing = lineSpacing;
    // Without bounds there is nothing to fit into, so the plain font size is used.
    in.bestFit = bestFit && bounded;
    in.minSize = bestFitMinSize;
    in.maxSize = bestFitMaxSize;
    return in;
}

const Text::Layout& Text::Arrange(bool bounded, float pixelsPerUnit) {
    // Two caches, so that asking for the preferred width does not throw away the layout being
    // drawn. The returned reference shows new content once the same cache is recomputed.
    Layout& cached = bounded ? m_layout : m_unbounded;
    Inputs in = CurrentInputs(bounded, pixelsPerUnit);
    if (!(cached.inputs == in) || cached.size == 0) cached = ComputeFitting(in);
    return cached;
}

Text::Layout Text::ComputeFitting(const Inputs& in) {
    if (!in.bestFit) return Compute(in, in.size);
    // The largest size that fits; the smallest when none does.
    int lo = std::min(in.minSize, in.maxSize), hi = std::max(in.minSize, in.maxSize);
    Layout best = Compute(in, lo);
    while (lo < hi) {
        // Rounds up so that lo = mid moves on when the two are neighbours. From 10 to 20 with 16
        // the largest that fits, it tries 15, 18, 16 and 17, and keeps 16.
        int mid = (lo + hi + 1) / 2;
        Layout l = Compute(in, mid);
        // With wrapping on, only the height decides, as the width is dealt with by breaking lines.
        // The small slack absorbs float rounding.
        bool fits = l.extent.y <= in.box.height + 1e-3f && (in.wrap || l.extent.x <= in.box.width + 1e-3f);
        if (fits) {
            best = std::move(l);
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

Text::Layout Text::Compute(const Inputs& in, int size) {
    Layout out;
    out.inputs = in;
    out.size = size;
    if (!font) return out;
    const float ppu = in.pixelsPerUnit > 0 ? in.pixelsPerUnit : 1.0f;
    const int px = PixelSize(size, ppu);
    const std::vector<uint32_t> cps = Utf8::Decode(in.text);
    // 0 tells BreakLines not to wrap.
    const float maxWidth = in.bounded && in.wrap ? in.box.width * ppu : 0.0f;
    const std::vector<Line> lines = BreakLines(*font, cps, px, maxWidth);

    const float ascent = font->Ascent(px), descent = font->Descent(px);
    const float lineHeight = font->LineHeight(px) * in.lineSpacing;
    // Line spacing counts between baselines only, not above the first line or below the last: 3
    // lines at 24 with ascent 18 and descent -5 make 48 + 23 = 71.
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + ascent - descent;
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    out.extent = {widest / ppu, blockHeight / ppu};
    out.lines = static_cast<int>(lines.size());

    // Depends on the order of the alignment values, three columns to a row: 5 gives column 2 and
    // row 1, so right and middle.
    const int column = static_cast<int>(in.alignment) % 3, row = static_cast<int>(in.alignment) / 3;
    const Rect& r = in.box;
    // y grows upwards. Text taller than the box spills out below when aligned to the top, above
    // when aligned to the bottom, and both ways in the middle.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + out.extent.y * 0.5f : r.yMin() + out.extent.y;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const float w = line.width / ppu;
        const float left = column == 0 ? r.xMin() : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
        const float baseline = top - (ascent + static_cast<float>(k) * lineHeight) / ppu;
        for (const Font::Placed& p : font->Shape(cps, line.begin, line.end, px).glyphs) {
            const Font::Glyph& g = *p.glyph;
            // Glyphs without width have nothing to draw. A quad points at the font's own glyph,
            // which Prepare and Populate use later.
            if (g.width > 0)
                out.quads.push_back({{left + (p.x + g.x0) / ppu, baseline + (p.y + g.y0) / ppu, g.width / ppu, g.height / ppu}, &g});
        }
    }
    return out;
}

float Text::preferredWidth() { return Arrange(false, CanvasPixelsPerUnit()).extent.x; }
// Wraps at the present width of the rectangle and, with best fit on, measures the size chosen for
// it.
float Text::preferredHeight() { return Arrange(true, CanvasPixelsPerUnit()).extent.y; }
int Text::lineCount() { return Arrange(true, CanvasPixelsPerUnit()).lines; }

Rect Text::inkRect() const {
    // Reads the bounded layout as last computed without refreshing it, so changes made since do
    // not show yet.
    if (m_layout.quads.empty()) return {};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Quad& q : m_layout.quads) {
        x0 = std::min(x0, q.position.xMin()), y0 = std::min(y0, q.position.yMin());
        x1 = std::max(x1, q.position.xMax()), y1 = std::max(y1, q.position.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Text::Prepare(float pixelsPerUnit) {
    if (!font || m_text.empty()) return;
    for (const Quad& q : Arrange(true, pixelsPerUnit).quads) font->Paint(*q.glyph);
}

void Text::Populate(UIMesh& mesh, float pixelsPerUnit) {
    if (!font || m_text.empty()) return;
    const Layout& l = Arrange(true, pixelsPerUnit);
    for (const Quad& q : l.quads) font->Paint(*q.glyph);  // painted in Prepare unless laid out anew since
    // Runs after the loop above has painted the glyphs, since it asks the font for their places in
    // the texture.
    auto emit = [&](Vector2 offset, Color c) {
        for (const Quad& q : l.quads)
            mesh.AddQuad({q.position.x + offset.x, q.position.y + offset.y, q.position.width, q.position.height},
                         font->Uv(*q.glyph), c);
    };
    // Fades the effect along with the text: an effect alpha of 0.5 on text at 0.5 gives 0.25.
    const Color shade = effectColor.WithAlpha(effectColor.a * color().a);
    const Vector2 d = effectDistance;
    if (effect == Effect::Shadow) emit(d, shade);
    if (effect == Effect::Outline)
        for (Vector2 o : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) emit(o, shade);
    // Emitted last so that the text lies over its shadow or outline copies.
    emit({}, color());
}

}  // namespace eng
