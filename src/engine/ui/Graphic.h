#pragma once
// Something a canvas draws: an image, a raw image or a text. A graphic fills a small mesh in its
// rectangle's local space; the UI system places it on the screen, fades it with its groups and
// batches it with its neighbours. Graphics with raycastTarget take touches.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"

namespace eng {

class Canvas;
class RectTransform;
class Texture;

struct UIVertex {
    Vector2 position;  // local space of the graphic's rectangle, canvas units
    Vector2 uv;
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // Two triangles over r, with uv stretched over it.
    void AddQuad(Rect r, Rect uv, Color c);
    uint32_t AddVertex(Vector2 p, Vector2 uv, Color c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
};

class Graphic : public Component, public Tintable {
public:
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    bool raycastTarget = true;

    Color GetTint() const override { return m_color; }
    void SetTint(Color c) override { m_color = c; }
    // The tint of a button's state, multiplied in when drawn without changing color().
    Color stateTint() const { return m_stateTint; }
    void setStateTint(Color c) { m_stateTint = c; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Fills mesh in local space. pixelsPerUnit is how many screen pixels one canvas unit takes, so
    // that text is rasterised at the size it is seen.
    virtual void Populate(UIMesh& mesh, float pixelsPerUnit) = 0;
    // Called for every graphic of a frame before any is populated: what makes shared textures change
    // (a font atlas that grows moves every glyph's uv) happens here, not halfway through the frame.
    virtual void Prepare(float /*pixelsPerUnit*/) {}
    // nullptr: plain white.
    virtual const Texture* mainTexture() const { return nullptr; }
    // Does a touch at this local point hit? The whole rectangle by default.
    virtual bool HitTest(Vector2 local) const;

private:
    Color m_color = Color::white();
    Color m_stateTint = Color::white();
};

}  // namespace eng
