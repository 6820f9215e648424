#pragma once
// An RGBA8 image kept on the CPU; the renderer uploads it on first use and again whenever version
// changes. Headless runs never upload anything.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture {
public:
    enum class Filter : uint8_t { Nearest, Linear };
    enum class Wrap : uint8_t { Clamp, Repeat };

    Texture() = default;
    Texture(int width, int height, Color fill = Color::white());
    // An image of known size whose pixels `paint` draws on a clear canvas the first time they are
    // read, so that pictures never shown cost nothing. Writing to it afterwards makes it an ordinary
    // image; until then the renderer may drop the pixels once uploaded, as they can be painted anew.
    Texture(int width, int height, std::function<void(Texture&)> paint);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<uint8_t>& pixels() const {
        Paint();
        return m_pixels;
    }
    std::vector<uint8_t>& mutablePixels() {
        Edit();
        ++m_version;
        return m_pixels;
    }
    void Resize(int width, int height, Color fill = Color::clear());
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // The pixels with the top row first, as image files and window icons take them.
    std::vector<uint8_t> RowsTopFirst() const;
    // Call after writing through mutablePixels() or SetPixel in bulk.
    void MarkChanged() { ++m_version; }
    uint64_t version() const { return m_version; }
    // Frees the pixels of an image that can paint them again; other images keep theirs.
    void DropPixels() const;

    std::string name;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;
    // Set by the renderer for render targets: pixels live on the GPU only.
    bool gpuOnly = false;

private:
    void Paint() const;
    void Edit() {
        Paint();
        m_paint = nullptr;
    }

    int m_width = 0, m_height = 0;
    // A cache of what m_paint draws, where there is a painter: filled and dropped behind const.
    mutable std::vector<uint8_t> m_pixels;
    mutable uint64_t m_version = 1;
    std::function<void(Texture&)> m_paint;
};

using TexturePtr = std::shared_ptr<Texture>;

// Writes the image as a PNG file; false when it cannot.
bool WritePng(const Texture& image, const std::string& path);

}  // namespace eng
