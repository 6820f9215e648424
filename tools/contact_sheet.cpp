// contact_sheet OUT.png IN.png...: the pictures side by side in rows, each shrunk to the same height
// in the order given, on a dark page: a look over every screen a run kept
// (ringer --screens DIR) at once.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {
constexpr int kThumbHeight = 540, kGap = 12, kColumns = 8;

// Three bytes a pixel, rows from the top with no padding: rgb holds width * height * 3 bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// The picture shrunk to kThumbHeight rows, each pixel the mean of the block it stands for.
Picture Shrink(const unsigned char* pixels, int width, int height) {
    Picture out;
    out.height = kThumbHeight;
    // Keeps the proportions, rounded down: 1080 x 2340 becomes 249 x 540. The minimum of 1 keeps a
    // very narrow picture from vanishing.
    out.width = std::max(1, width * kThumbHeight / height);
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // When shrinking, each block ends where the next begins, so no source pixel is skipped
            // or counted twice: from 1080 to 249 columns the blocks are 0-4, 4-8, 8-13, ends
            // excluded. For a picture smaller than its thumbnail, the x0 + 1 keeps the block from
            // being empty, which would divide by zero below.
            const int x0 = x * width / out.width, x1 = std::max(x0 + 1, (x + 1) * width / out.width);
            const int y0 = y * height / out.height, y1 = std::max(y0 + 1, (y + 1) * height / out.height);
            for (int c = 0; c < 3; ++c) {
                long sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx) sum += pixels[(static_cast<size_t>(sy) * width + sx) * 3 + c];
                out.rgb[(static_cast<size_t>(y) * out.width + x) * 3 + c] =
                    static_cast<unsigned char>(sum / ((x1 - x0) * (y1 - y0)));
            }
        }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png IN.png...\n");
        return 2;
    }
    std::vector<Picture> thumbs;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0, channels = 0;
        // The final 3 has stb convert any file to three channels, as Shrink's indexing expects;
        // channels only reports what the file had.
        unsigned char* pixels = stbi_load(argv[i], &w, &h, &channels, 3);
        if (!pixels) {
            std::fprintf(stderr, "contact_sheet: %s: not a picture that can be read\n", argv[i]);
            return 1;
        }
        thumbs.push_back(Shrink(pixels, w, h));
        stbi_image_free(pixels);
    }
    int widest = 0;
    for (const Picture& t : thumbs) widest = std::max(widest, t.width);
    // At least one picture was loaded by now, so columns is never 0 in the division below. Ten
    // pictures give 8 columns and, rounded up, 2 rows.
    const int columns = std::min<int>(kColumns, static_cast<int>(thumbs.size()));
    const int rows = (static_cast<int>(thumbs.size()) + columns - 1) / columns;
    // One gap before the first cell and one after each: two rows make 12 + 2 * 552 = 1116 pixels.
    const int pageWidth = kGap + columns * (widest + kGap), pageHeight = kGap + rows * (kThumbHeight + kGap);
    std::vector<unsigned char> page(static_cast<size_t>(pageWidth) * pageHeight * 3, 40);
    for (size_t i = 0; i < thumbs.size(); ++i) {
        // Cells are all as wide as the widest picture, and narrower ones sit at their left edge.
        // Picture 9 goes to column 1, row 1, with its top at 564.
        const int left = kGap + static_cast<int>(i % columns) * (widest + kGap);
        const int top = kGap + static_cast<int>(i / columns) * (kThumbHeight + kGap);
        const Picture& t = thumbs[i];
        // Copied row by row, because a page row is longer than a thumbnail's.
        for (int y = 0; y < t.height; ++y)
            std::copy_n(&t.rgb[static_cast<size_t>(y) * t.width * 3], t.width * 3,
                        &page[(static_cast<size_t>(top + y) * pageWidth + left) * 3]);
    }
    if (!stbi_write_png(argv[1], pageWidth, pageHeight, 3, page.data(), pageWidth * 3)) {
        std::fprintf(stderr, "contact_sheet: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
