#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Every new image starts a fresh range of versions, so a texture that reuses a freed one's address is
// never taken for it by the renderer's upload cache (edits step by one inside a range).
uint64_t NextVersionRange() {
    static std::atomic<uint64_t> next{1};
    return (next++) << 32;
}
}  // namespace

Texture::Texture(int width, int height, Color fill) { Resize(width, height, fill); }

Texture::Texture(int width, int height, std::function<void(Texture&)> paint)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_version(NextVersionRange()), m_paint(std::move(paint)) {}

void Texture::Paint() const {
    if (!m_paint || !m_pixels.empty()) return;
    // Every image is made non-const, so painting behind a const read is sound; the drawing's own
    // version steps are undone, as the version already stands for what the painter draws.
    auto& self = const_cast<Texture&>(*this);
    const uint64_t version = m_version;
    auto paint = std::move(self.m_paint);
    self.m_paint = nullptr;
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    paint(self);
    self.m_paint = std::move(paint);
    m_version = version;
}

void Texture::DropPixels() const {
    if (m_paint) std::vector<uint8_t>().swap(m_pixels);
}

void Texture::Resize(int width, int height, Color fill) {
    m_paint = nullptr;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    m_pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
    for (size_t i = 0; i < m_pixels.size(); i += 4) std::copy(rgba, rgba + 4, &m_pixels[i]);
    m_version = NextVersionRange();
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (m_paint) Edit();
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++m_version;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, std::max(0, m_width - 1));
    y = std::clamp(y, 0, std::max(0, m_height - 1));
    Paint();
    if (m_pixels.empty()) return Color::clear();
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::vector<uint8_t> Texture::RowsTopFirst() const {
    Paint();
    std::vector<uint8_t> rows(m_pixels.size());
    const size_t row = static_cast<size_t>(m_width) * 4;
    for (size_t y = 0; y < static_cast<size_t>(m_height); ++y)
        std::copy_n(m_pixels.begin() + static_cast<long>((static_cast<size_t>(m_height) - 1 - y) * row), row,
                    rows.begin() + static_cast<long>(y * row));
    return rows;
}

bool WritePng(const Texture& image, const std::string& path) {
    if (image.width() == 0 || image.height() == 0) return false;
    return stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.RowsTopFirst().data(), image.width() * 4) != 0;
}

}  // namespace eng
