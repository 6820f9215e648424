/*
 * Manages an image's RGBA bytes, which may be on the CPU, still to be drawn by a painter, held by
 * a PixelKeeper, or let go. Reads go through Fetch, which reclaims kept pixels before it tries the
 * painter; edits also drop the painter and step m_version so that the change is noticed. While a
 * keeper holds the image, WriteRegion and Grow only record what changed, and Restore replays that
 * over the rows handed back.
 */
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
// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps the cast within 0 to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::array<uint8_t, 4> ToBytes(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void Fill(std::vector<uint8_t>& pixels, size_t from, std::array<uint8_t, 4> rgba) {
    for (size_t i = from; i < pixels.size(); i += 4) std::copy(rgba.begin(), rgba.end(), &pixels[i]);
}

// Every new image starts a fresh range of versions, so a texture that reuses a freed one's address is
// never taken for it by the renderer's upload cache (edits step by one inside a range).
uint64_t NextVersionRange() {
    static std::atomic<uint64_t> next{1};
    // The counter fills the upper 32 bits, which leaves the lower 32 for single edits before two
    // ranges could meet.
    return (next++) << 32;
}
}  // namespace

Texture::Texture(int width, int height, Color fill) { Resize(width, height, fill); }

Texture::Texture(int width, int height, std::function<void(Texture&)> paint)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_version(NextVersionRange()), m_paint(std::move(paint)) {}

Texture::Texture(const Texture& other) { *this = other; }

// A copy is another image: its own versions, and its pixels on the CPU until it is uploaded itself.
Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    // Kept pixels must be back on the CPU before m_pixels is copied below. Reclaim is enough: an
    // unpainted source hands over its painter and stays unpainted.
    other.Reclaim();
    if (m_keeper) m_keeper->Forget(*this);
    m_keeper = nullptr;
    m_letGo = false;
    m_regions.clear();
    name = other.name;
    filter = other.filter;
    wrap = other.wrap;
    mipmaps = other.mipmaps;
    gpuOnly = other.gpuOnly;
    leavesPixelsOnGpu = other.leavesPixelsOnGpu;
    alphaOnly = other.alphaOnly;
    m_width = other.m_width;
    m_height = other.m_height;
    m_pixels = other.m_pixels;
    m_version = NextVersionRange();
    m_paint = other.m_paint;
    m_growFill = other.m_growFill;
    return *this;
}

Texture::~Texture() {
    if (m_keeper) m_keeper->Forget(*this);
}

void Texture::Paint() const {
    if (!m_paint || !m_pixels.empty()) return;
    // Every image is made non-const, so painting behind a const read is sound; the drawing's own
    // version steps are undone, as the version already stands for what the painter draws.
    auto& self = const_cast<Texture&>(*this);
    const uint64_t version = m_version;
    // The painter is moved out while it runs, because its own writes call Edit, which clears
    // m_paint and would otherwise destroy the function being executed. It also stops Paint from
    // entering itself again.
    auto paint = std::move(self.m_paint);
    self.m_paint = nullptr;
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    paint(self);
    self.m_paint = std::move(paint);
    m_version = version;
}

void Texture::DropPixels() const {
    // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
    if (m_paint) std::vector<uint8_t>().swap(m_pixels);
}

void Texture::Resize(int width, int height, Color fill) {
    m_paint = nullptr;
    if (m_keeper) m_keeper->Forget(*this);
    m_keeper = nullptr;
    m_letGo = false;
    m_regions.clear();
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
    Fill(m_pixels, 0, ToBytes(fill));
    m_version = NextVersionRange();
}

void Texture::ApplyRegion(int x, int y, int w, int h, const uint8_t* rgba) const {
    const size_t row = static_cast<size_t>(w) * 4;
    for (int r = 0; r < h; ++r)
        std::copy_n(rgba + static_cast<size_t>(r) * row, row, &m_pixels[(static_cast<size_t>(y + r) * m_width + x) * 4]);
}

void Texture::WriteRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > m_width || y + h > m_height) return;
    // The keeper has the full copy, so the write is queued rather than fetching everything back.
    // Queue order matters, since a later region may overlap an earlier one.
    if (m_keeper) m_regions.push_back({x, y, w, h, std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(w) * h * 4)});
    else {
        Edit();
        ApplyRegion(x, y, w, h, rgba);
    }
    ++m_version;
}

void Texture::Grow(int height, Color fill) {
    if (height <= m_height) return;
    m_growFill = ToBytes(fill);
    // A kept image has no CPU rows to extend; the new height and fill are enough for Restore to
    // make them.
    if (!m_keeper) {
        Edit();
        const size_t kept = m_pixels.size();
        m_pixels.resize(static_cast<size_t>(m_width) * height * 4);
        Fill(m_pixels, kept, m_growFill);
    }
    m_height = height;
    ++m_version;
}

void Texture::KeepOn(PixelKeeper* keeper) const {
    m_keeper = keeper;
    m_letGo = false;
    m_regions.clear();
    std::vector<uint8_t>().swap(m_pixels);
}

void Texture::LetGo() const {
    // Queued regions stay, because the next Reclaim restores from no rows at all and applies them
    // on top.
    m_keeper = nullptr;
    m_letGo = true;
}

void Texture::Restore(std::vector<uint8_t> pixels, int keptHeight) const {
    m_keeper = nullptr;
    m_letGo = false;
    m_pixels = std::move(pixels);
    m_pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
    // Rows from keptHeight up were added while the image was kept. With width 4, keptHeight 2 and
    // height 3, the fill starts at byte 32 of 48; with keptHeight 0 it covers everything.
    Fill(m_pixels, static_cast<size_t>(m_width) * std::clamp(keptHeight, 0, m_height) * 4, m_growFill);
    for (const Region& r : std::exchange(m_regions, {})) ApplyRegion(r.x, r.y, r.w, r.h, r.rgba.data());
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    Edit();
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
    Fetch();
    // An image without area clamps to 0, 0 but has no byte there to read.
    if (m_pixels.empty()) return Color::clear();
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::vector<uint8_t> Texture::RowsTopFirst() const {
    Fetch();
    std::vector<uint8_t> rows(m_pixels.size());
    const size_t row = static_cast<size_t>(m_width) * 4;
    // With three rows, output row 0 reads stored row 2 and output row 2 reads stored row 0.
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
