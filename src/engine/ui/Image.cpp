#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/RectTransform.h"

namespace eng {

Vector2 Sprite::size() const {
    if (!texture || pixelsPerUnit <= 0) return {};
    return {uv.width * static_cast<float>(texture->width()) / pixelsPerUnit,
            uv.height * static_cast<float>(texture->height()) / pixelsPerUnit};
}

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 2048;
constexpr int kAtlasHeightStep = 256;
// Corners wider than this many texture pixels are painted at this size and drawn magnified.
constexpr int kMostCornerPixels = 64;
}  // namespace

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() : m_texture(std::make_shared<Texture>(kAtlasWidth, kAtlasHeightStep, Color::clear())) {
    m_texture->name = "SpriteAtlas";
    m_texture->leavesPixelsOnGpu = true;
}

bool SpriteAtlas::Allocate(int w, int h, int& x, int& y) {
    const int width = m_texture->width();
    if (w > width) return false;
    // Skyline packing: the lowest spot where the image rests on what is already placed, leftmost
    // among equals. It leaves far fewer holes than shelves when sizes come in any order.
    size_t best = m_skyline.size();
    int bestY = 0;
    for (size_t i = 0; i < m_skyline.size() && m_skyline[i].x + w <= width; ++i) {
        int top = 0;
        for (size_t j = i; j < m_skyline.size() && m_skyline[j].x < m_skyline[i].x + w; ++j) top = std::max(top, m_skyline[j].y);
        if (best == m_skyline.size() || top < bestY) {
            best = i;
            bestY = top;
        }
    }
    if (best == m_skyline.size() || bestY + h > kAtlasMaxHeight) return false;
    while (bestY + h > m_texture->height()) {
        // Taller by a step: the pixels stay where they are, the uvs are fractions of the new height.
        m_texture->Grow(std::min(kAtlasMaxHeight, m_texture->height() + kAtlasHeightStep), Color::clear());
        const float height = static_cast<float>(m_texture->height());
        for (Entry& e : m_entries) e.sprite->uv = {e.sprite->uv.x, e.y / height, e.sprite->uv.width, e.height / height};
    }
    x = m_skyline[best].x;
    y = bestY;
    // The new segment covers [x, x + w); what it covers goes, a segment it cuts keeps its right part.
    std::vector<Segment> next(m_skyline.begin(), m_skyline.begin() + static_cast<std::ptrdiff_t>(best));
    next.push_back({x, y + h});
    for (size_t j = best; j < m_skyline.size(); ++j) {
        const int end = j + 1 < m_skyline.size() ? m_skyline[j + 1].x : width;
        if (end <= x + w) continue;
        next.push_back({std::max(m_skyline[j].x, x + w), m_skyline[j].y});
    }
    m_skyline.clear();
    for (const Segment& seg : next)
        if (m_skyline.empty() || m_skyline.back().y != seg.y) m_skyline.push_back(seg);
    return true;
}

bool SpriteAtlas::Place(const Texture& image, const std::shared_ptr<Sprite>& sprite, int margin) {
    const int w = image.width(), h = image.height();
    int x = 0, y = 0;
    if (!Allocate(w + 2 * margin, h + 2 * margin, x, y)) return false;
    // The image at (x + margin, y + margin), its outermost rows and columns repeated around it.
    const std::vector<uint8_t>& from = image.pixels();
    const int pw = w + 2 * margin, ph = h + 2 * margin;
    std::vector<uint8_t> px(static_cast<size_t>(pw) * ph * 4);
    for (int row = 0; row < ph; ++row)
        for (int col = 0; col < pw; ++col) {
            const int sx = std::clamp(col - margin, 0, w - 1), sy = std::clamp(row - margin, 0, h - 1);
            std::copy_n(&from[(static_cast<size_t>(sy) * w + sx) * 4], 4, &px[(static_cast<size_t>(row) * pw + col) * 4]);
        }
    m_texture->WriteRegion(x, y, pw, ph, px.data());
    x += margin;
    y += margin;
    const float tw = static_cast<float>(m_texture->width()), th = static_cast<float>(m_texture->height());
    sprite->texture = m_texture;
    sprite->uv = {x / tw, y / th, w / tw, h / th};
    m_entries.push_back({sprite, x, y, w, h});
    return true;
}

SpritePtr SpriteAtlas::Add(const Texture& image, Vector4 border, float pixelsPerUnit, const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->border = border;
    sprite->pixelsPerUnit = pixelsPerUnit;
    if (!Place(image, sprite, 1)) {
        auto own = std::make_shared<Texture>(image);
        own->name = name;
        sprite->texture = std::move(own);
    }
    return sprite;
}

SpritePtr SpriteAtlas::Alias(const SpritePtr& sprite, float pixelsPerUnit) {
    auto alias = std::make_shared<Sprite>(*sprite);
    alias->pixelsPerUnit = pixelsPerUnit;
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.sprite == sprite; });
    if (it != m_entries.end()) m_entries.push_back({alias, it->x, it->y, it->width, it->height});  // its uv follows growth
    return alias;
}

SpritePtr SpriteAtlas::AddWhenDrawn(const TexturePtr& picture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = picture;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->awaitsAtlas = true;
    m_waiting.emplace(sprite.get(), std::pair{sprite, picture});
    return sprite;
}

void SpriteAtlas::TakeIn(const Sprite& sprite) {
    auto it = m_waiting.find(&sprite);
    if (it == m_waiting.end()) return;
    auto [own, picture] = std::move(it->second);
    m_waiting.erase(it);
    own->awaitsAtlas = false;
    // Pictures are mostly drawn smaller than painted: a pixel's centre outside the picture (as with
    // multisampling at its edge) then reaches more than one texel out, so the edge goes on further.
    if (Place(*picture, own, 3)) picture->DropPixels();  // else it goes on drawing from its picture
}

namespace {
// A white rounded square of `radius` texels of corner, antialiased, sliced at its corners.
SpritePtr PaintRoundedRect(int radius) {
    const int side = 2 * radius + 2;  // two pixels of straight edge between the corners
    Texture image(side, side, Color::clear());
    const float half = side * 0.5f, r = static_cast<float>(radius);
    // The four quarters mirror each other: each pixel of one is shaded and written to all four.
    std::vector<uint8_t>& px = image.mutablePixels();
    const int quarter = side / 2;
    for (int y = 0; y < quarter; ++y)
        for (int x = 0; x < quarter; ++x) {
            // Signed distance from the pixel's centre to the rounded outline.
            float qx = std::fabs(x + 0.5f - half) - (half - r), qy = std::fabs(y + 0.5f - half) - (half - r);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
            const auto alpha = static_cast<uint8_t>(Mathf::Clamp01(0.5f - d) * 255.0f + 0.5f);
            for (int py : {y, side - 1 - y})
                for (int qx2 : {x, side - 1 - x}) {
                    uint8_t* p = &px[(static_cast<size_t>(py) * side + qx2) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = alpha;
                }
        }
    const float b = r + 1;
    return SpriteAtlas::Shared().Add(image, {b, b, b, b}, 1, "RoundedRect" + std::to_string(radius));
}
}  // namespace

SpritePtr Sprite::RoundedRect(int radius, float density) {
    radius = std::max(1, radius);
    const int texels = PaintedSize(radius, density, kMostCornerPixels);
    // Shared per painted size, so that panels batch and radii painted alike are one region.
    static std::map<int, SpritePtr> painted;
    static std::map<std::pair<int, int>, SpritePtr> drawn;
    SpritePtr& sprite = drawn[{radius, texels}];
    if (sprite) return sprite;
    SpritePtr& picture = painted[texels];
    if (!picture) picture = PaintRoundedRect(texels);
    sprite = texels == radius ? picture
                              : SpriteAtlas::Shared().Alias(picture, static_cast<float>(texels) / static_cast<float>(radius));
    return sprite;
}

int Sprite::PaintedSize(int units, float density, int most) {
    const float wanted = static_cast<float>(units) * (density > 0 ? density : 1.0f) - 0.01f;
    // Up to the next of a ladder of sizes an eighth apart: sizes that close look alike drawn, and
    // pictures painted alike share one region.
    int texels = 1;
    while (static_cast<float>(texels) < wanted && texels < most)
        texels = std::max(texels + 1, static_cast<int>(std::ceil(static_cast<float>(texels) * 1.125f)));
    return std::clamp(texels, 1, std::max(1, most));
}

void Image::SetNativeSize() {
    if (sprite) rectTransform().setSizeDelta(sprite->size());
}

void Image::Prepare(float /*pixelsPerUnit*/) {
    if (sprite && sprite->awaitsAtlas) SpriteAtlas::Shared().TakeIn(*sprite);
}

void Image::Populate(UIMesh& mesh, float /*pixelsPerUnit*/) {
    Rect r = rectTransform().rect();
    if (type == Type::Sliced && sprite && sprite->texture) return AddSliced(mesh, r);
    if (type == Type::Filled) return AddFilled(mesh, r);
    if (preserveAspect && sprite) {
        Vector2 s = sprite->size();
        if (s.x > 0 && s.y > 0 && r.width > 0 && r.height > 0) {
            float aspect = s.x / s.y;
            if (aspect > r.width / r.height) {
                float h = r.width / aspect;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            } else {
                float w = r.height * aspect;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            }
        }
    }
    mesh.AddQuad(r, SpriteUv(), color());
}

void Image::AddSliced(UIMesh& mesh, Rect r) const {
    const Sprite& s = *sprite;
    const float texW = static_cast<float>(s.texture->width()), texH = static_cast<float>(s.texture->height());
    float left = s.border.x / s.pixelsPerUnit, bottom = s.border.y / s.pixelsPerUnit;
    float right = s.border.z / s.pixelsPerUnit, top = s.border.w / s.pixelsPerUnit;
    // A rectangle smaller than its borders shrinks them evenly instead of folding over.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const Rect uv = s.uv;
    const float us[4] = {uv.xMin(), uv.xMin() + s.border.x / texW, uv.xMax() - s.border.z / texW, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + s.border.y / texH, uv.yMax() - s.border.w / texH, uv.yMax()};
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) mesh.AddVertex({xs[i], ys[j]}, {us[i], vs[j]}, color());
    for (uint32_t j = 0; j < 3; ++j)
        for (uint32_t i = 0; i < 3; ++i) {
            uint32_t a = first + j * 4 + i;
            mesh.AddTriangle(a, a + 4, a + 5);
            mesh.AddTriangle(a, a + 5, a + 1);
        }
}

void Image::AddFilled(UIMesh& mesh, Rect r) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    const Rect uv = SpriteUv();
    if (fillMethod != FillMethod::Radial360) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        bool fromFar = fillOrigin == (horizontal ? FillOrigin::Right : FillOrigin::Top);
        Rect part = r, partUv = uv;
        float& size = horizontal ? part.width : part.height;
        float& uvSize = horizontal ? partUv.width : partUv.height;
        float& pos = horizontal ? part.x : part.y;
        float& uvPos = horizontal ? partUv.x : partUv.y;
        if (fromFar) {
            pos += size * (1 - amount);
            uvPos += uvSize * (1 - amount);
        }
        size *= amount;
        uvSize *= amount;
        mesh.AddQuad(part, partUv, color());
        return;
    }

    // A fan from the centre. Angles are taken on the unit square, then stretched over the rectangle,
    // so the sweep passes the corners at 45 degrees whatever the rectangle's shape.
    static constexpr float kStart[] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
    const float start = kStart[static_cast<int>(fillOrigin)];
    const float sweep = amount * 360.0f, dir = fillClockwise ? -1.0f : 1.0f;
    std::vector<float> steps{0.0f, sweep};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float step = Mathf::Repeat(dir * (corner - start), 360.0f);
        if (step > 0 && step < sweep) steps.push_back(step);
    }
    std::sort(steps.begin(), steps.end());
    auto point = [&](float s) {
        float a = (start + dir * s) * Mathf::Deg2Rad;
        float cx = std::cos(a), cy = std::sin(a);
        float m = std::max(std::fabs(cx), std::fabs(cy));
        return Vector2{(cx / m + 1) * 0.5f, (cy / m + 1) * 0.5f};  // 0..1 across the rectangle
    };
    auto place = [&](Vector2 f) {
        return mesh.AddVertex({r.x + f.x * r.width, r.y + f.y * r.height}, {uv.x + f.x * uv.width, uv.y + f.y * uv.height},
                              color());
    };
    uint32_t centre = place({0.5f, 0.5f});
    uint32_t prev = place(point(steps[0]));
    for (size_t i = 1; i < steps.size(); ++i) {
        uint32_t next = place(point(steps[i]));
        mesh.AddTriangle(centre, prev, next);
        prev = next;
    }
}

void RawImage::Populate(UIMesh& mesh, float /*pixelsPerUnit*/) { mesh.AddQuad(rectTransform().rect(), uvRect, color()); }

}  // namespace eng
