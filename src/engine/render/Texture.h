#pragma once
// An RGBA8 image kept on the CPU; the renderer uploads it on first use and again whenever version
// changes. Headless runs never upload anything.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;

// Holds the only copy of an image's pixels once uploaded (the renderer does, for atlases).
class PixelKeeper {
public:
    // Puts the pixels back into the image, which stops being kept.
    virtual void GiveBack(const Texture& image) = 0;
    // The image is going away or starting over: nothing to give back.
    virtual void Forget(const Texture& image) = 0;

protected:
    ~PixelKeeper() = default;
};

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
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    ~Texture();

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<uint8_t>& pixels() const {
        Fetch();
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

    // Writes w x h pixels (RGBA rows, bottom first) at x, y; all must lie inside the image.
    void WriteRegion(int x, int y, int w, int h, const uint8_t* rgba);
    // Taller, the pixels staying where they are and the new rows filled.
    void Grow(int height, Color fill);

    // For the keeper of an image that leavesPixelsOnGpu: what was written since it took the pixels.
    struct Region {
        int x, y, w, h;
        std::vector<uint8_t> rgba;
    };
    void KeepOn(PixelKeeper* keeper) const;
    const PixelKeeper* keeper() const { return m_keeper; }
    std::vector<Region> TakeRegions() const { return std::exchange(m_regions, {}); }
    std::array<uint8_t, 4> growFill() const { return m_growFill; }
    // Takes back the pixels the keeper held, keptHeight rows of them, and brings them up to date.
    void Restore(std::vector<uint8_t> pixels, int keptHeight) const;
    // The keeper goes without giving the pixels back, as when the run is over: reading the image from
    // then on finds it cleared to its growth fill, with what was written since on top.
    void LetGo() const;

    std::string name;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;
    // Set by the renderer for render targets: pixels live on the GPU only.
    bool gpuOnly = false;
    // For images that change a region at a time (atlases): once uploaded, the renderer holds the only
    // copy and later writes travel to it as regions. Reading the pixels fetches them back.
    bool leavesPixelsOnGpu = false;
    // For white images that differ only in alpha (glyphs): the GPU stores the alpha alone.
    bool alphaOnly = false;

private:
    void Paint() const;
    // Has the pixels on the CPU, if a keeper held them.
    void Reclaim() const {
        if (m_keeper) m_keeper->GiveBack(*this);
        else if (m_letGo) Restore({}, 0);
    }
    // Has the pixels on the CPU: from the keeper, else from the painter.
    void Fetch() const {
        Reclaim();
        Paint();
    }
    void Edit() {
        Fetch();
        m_paint = nullptr;
    }
    void ApplyRegion(int x, int y, int w, int h, const uint8_t* rgba) const;

    int m_width = 0, m_height = 0;
    // A cache of what m_paint draws, where there is a painter: filled and dropped behind const.
    mutable std::vector<uint8_t> m_pixels;
    mutable uint64_t m_version = 1;
    std::function<void(Texture&)> m_paint;
    mutable PixelKeeper* m_keeper = nullptr;
    mutable bool m_letGo = false;  // a keeper went without giving the pixels back
    mutable std::vector<Region> m_regions;
    std::array<uint8_t, 4> m_growFill{};
};

using TexturePtr = std::shared_ptr<Texture>;

// Writes the image as a PNG file; false when it cannot.
bool WritePng(const Texture& image, const std::string& path);

}  // namespace eng
