#pragma once
// Images: a colour, optionally through a sprite (a region of a texture with borders for 9-slicing),
// drawn simple, sliced (the borders keep their size, the middle stretches) or filled (only a part,
// horizontally, vertically or round like a clock hand). RawImage shows a whole texture through a uv
// rectangle (a scrolling pattern, a render texture).
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct Sprite {
    TexturePtr texture;
    Rect uv{0, 0, 1, 1};      // the region of the texture, as fractions of its size
    Vector4 border;           // left, bottom, right, top, in texture pixels: kept unscaled when sliced
    float pixelsPerUnit = 1;  // texture pixels per canvas unit
    // Drawn from its own picture until the shared atlas takes it in, just before its first draw.
    bool awaitsAtlas = false;

    // The region's size in canvas units.
    Vector2 size() const;

    // A white rounded rectangle, corners of `radius` canvas units, antialiased, ready for slicing:
    // a panel or a button of any size. Square and sliced at twice the radius, it is a disc.
    // Painted at `density` texels per canvas unit (as fine as the screen shows it), at most a capped
    // size, and drawn at the radius asked; packed in the shared atlas, so that panels batch.
    static std::shared_ptr<const Sprite> RoundedRect(int radius, float density = 1);
    // Texels a picture `units` canvas units across is painted with at `density`: at least one, at most
    // `most`, and one of a few sizes, so that near sizes share a picture.
    static int PaintedSize(int units, float density, int most);
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites packed into one shared texture, so that the panels, buttons and outlines of a screen batch
// into few draw calls. Each image keeps copies of its edge pixels around it, so that filtering at its
// border samples only its own. The texture grows taller as sprites come; their uvs follow.
class SpriteAtlas {
public:
    static SpriteAtlas& Shared();
    // A sprite of image's pixels, borders in image pixels. An image too large for the atlas keeps a
    // texture of its own.
    SpritePtr Add(const Texture& image, Vector4 border, float pixelsPerUnit, const std::string& name);
    // The region of a sprite of the atlas again, drawn at another scale.
    SpritePtr Alias(const SpritePtr& sprite, float pixelsPerUnit);
    // A sprite of a picture that the atlas takes in only when it is first drawn, so that pictures
    // never shown are never painted; a painted picture's own pixels are let go then.
    SpritePtr AddWhenDrawn(const TexturePtr& picture, float pixelsPerUnit);
    // Takes in a sprite of AddWhenDrawn. Growing the atlas moves every uv, so a frame's sprites are
    // all taken in before any is drawn.
    void TakeIn(const Sprite& sprite);
    const TexturePtr& texture() const { return m_texture; }

private:
    SpriteAtlas();
    bool Allocate(int w, int h, int& x, int& y);
    // Copies the image in, its edge repeated `margin` pixels round it, and points the sprite at it;
    // false when it does not fit.
    bool Place(const Texture& image, const std::shared_ptr<Sprite>& sprite, int margin);
    struct Entry {
        std::shared_ptr<Sprite> sprite;
        int x, y, width, height;
    };
    TexturePtr m_texture;
    std::vector<Entry> m_entries;
    struct Segment {
        int x, y;  // from x to the next segment's x (or the edge), the atlas is filled up to y
    };
    std::vector<Segment> m_skyline{{0, 0}};
    std::unordered_map<const Sprite*, std::pair<std::shared_ptr<Sprite>, TexturePtr>> m_waiting;
};

class Image : public Graphic {
public:
    ENG_COMPONENT(Image)

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where filling starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 any of the four.
    enum class FillOrigin { Bottom, Right, Top, Left };

    SpritePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;  // simple images: fit the sprite's shape inside the rectangle
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;

    // The rectangle takes the sprite's size.
    void SetNativeSize();

    void Prepare(float pixelsPerUnit) override;  // has the atlas take in a sprite drawn for the first time
    void Populate(UIMesh& mesh, float pixelsPerUnit) override;
    const Texture* mainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }

private:
    void AddSliced(UIMesh& mesh, Rect r) const;
    void AddFilled(UIMesh& mesh, Rect r) const;
    Rect SpriteUv() const { return sprite ? sprite->uv : Rect{0, 0, 1, 1}; }
};

class RawImage : public Graphic {
public:
    ENG_COMPONENT(RawImage)

    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};

    void Populate(UIMesh& mesh, float pixelsPerUnit) override;
    const Texture* mainTexture() const override { return texture.get(); }
};

}  // namespace eng
