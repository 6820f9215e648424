#pragma once
// A UTF-8 label in its rectangle: font size in canvas units, nine alignments, wrapping at the
// rectangle's width, line spacing, an optional best fit between two sizes, and a shadow or an
// outline in a second colour.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    ENG_COMPONENT(Text)

    enum class Effect { None, Shadow, Outline };

    Text() : font(Font::Default()) {}

    const std::string& text() const { return m_text; }
    void setText(std::string t) { m_text = std::move(t); }

    std::shared_ptr<Font> font;
    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines that would pass the rectangle's width (at spaces when there are any)
    float lineSpacing = 1;
    // Takes the largest size in [bestFitMinSize, bestFitMaxSize] at which the text fits the rectangle.
    bool bestFit = false;
    int bestFitMinSize = 10, bestFitMaxSize = 40;
    Effect effect = Effect::None;
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{2, -2};  // canvas units; the outline uses its size on both axes

    // The size the text was last laid out at (differs from fontSize with best fit).
    int resolvedFontSize() const { return m_layout.size; }
    // Canvas units the text takes on one line each (no wrapping), and at the rectangle's width.
    float preferredWidth();
    float preferredHeight();
    int lineCount();
    // Where the glyphs of the last layout fall, in the rectangle's local canvas units (empty with none).
    Rect inkRect() const;

    void Populate(UIMesh& mesh, float pixelsPerUnit) override;
    void Prepare(float pixelsPerUnit) override;  // rasterises its glyphs
    const Texture* mainTexture() const override { return font ? font->atlas().get() : nullptr; }

private:
    struct Quad {
        Rect position;  // local, canvas units
        const Font::Glyph* glyph;
    };
    // What a layout was made from, to tell when it can be reused.
    struct Inputs {
        std::string text;
        const Font* font = nullptr;
        int size = 0;
        float pixelsPerUnit = 0;
        Rect box;
        bool bounded = false;
        TextAnchor alignment{};
        bool wrap = false;
        float lineSpacing = 0;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        bool operator==(const Inputs&) const;
    };
    struct Layout {
        Inputs inputs;
        int size = 0;
        std::vector<Quad> quads;
        Vector2 extent;  // canvas units of the laid-out block
        int lines = 0;
    };

    Inputs CurrentInputs(bool bounded, float pixelsPerUnit) const;
    // The layout for the rectangle, or with no width limit; each is kept until something changes.
    const Layout& Arrange(bool bounded, float pixelsPerUnit);
    float CanvasPixelsPerUnit() const;
    Layout Compute(const Inputs& in, int size);
    Layout ComputeFitting(const Inputs& in);

    std::string m_text;
    Layout m_layout;
    Layout m_unbounded;
};

}  // namespace eng
