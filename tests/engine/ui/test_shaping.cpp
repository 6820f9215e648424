#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

using namespace eng;

namespace {

constexpr int kPx = 32;

class Shaping : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        if (!font) GTEST_SKIP() << "no font installed";
    }
    Font::Shaped Shape(const std::string& text) {
        cps = Utf8::Decode(text);
        return font->Shape(cps, 0, cps.size(), kPx);
    }
    std::shared_ptr<Font> font;
    std::vector<uint32_t> cps;
};

TEST_F(Shaping, ArabicLettersJoinAndReadRightToLeft) {
    const int isolated = Shape("\u0628").glyphs.at(0).glyph->index;  // beh alone
    const Font::Shaped word = Shape("\u0628\u0628\u0628");
    ASSERT_EQ(word.glyphs.size(), 3u);
    // Initial, medial and final forms, none of them the letter alone.
    for (const Font::Placed& p : word.glyphs) EXPECT_NE(p.glyph->index, isolated);
    EXPECT_NE(word.glyphs[0].glyph->index, word.glyphs[2].glyph->index);

    // A Latin word after Arabic in a line that starts in Arabic stands to its left.
    const Font::Shaped mixed = Shape("\u0633\u0644\u0627\u0645 ab");
    const int latinFace = Shape("ab").glyphs.at(0).glyph->face;
    float latinRight = -1e9f, arabicLeft = 1e9f;
    for (const Font::Placed& p : mixed.glyphs) {
        if (p.glyph->face == latinFace && p.glyph->width > 0) latinRight = std::max(latinRight, p.x);
        else if (p.glyph->width > 0) arabicLeft = std::min(arabicLeft, p.x);
    }
    EXPECT_LT(latinRight, arabicLeft);
}

TEST_F(Shaping, CombiningAccentSitsOnItsLetterWithoutAdvance) {
    // q has no precomposed accented form, so the accent stays a glyph of its own.
    const Font::Shaped plain = Shape("q"), accented = Shape("q\u0301");
    EXPECT_FLOAT_EQ(accented.width, plain.width);
    ASSERT_EQ(accented.advances.size(), 2u);
    EXPECT_FLOAT_EQ(accented.advances[1], 0.0f);
    for (const Font::Placed& p : accented.glyphs) {
        EXPECT_GE(p.x + p.glyph->x0 + p.glyph->width, 0.0f);
        EXPECT_LE(p.x + p.glyph->x0, plain.width);
    }
}

TEST_F(Shaping, NamesInEveryScriptTheGameReadsFindAFace) {
    const size_t missing = font->missingGlyphs();
    for (const char* name : {"Αλέξανδρος", "Дмитрий", "さくら太郎", "محمد", "Zoë Ünal"}) {
        const Font::Shaped s = Shape(name);
        EXPECT_GT(s.width, 0) << name;
        for (const Font::Placed& p : s.glyphs) EXPECT_NE(p.glyph->index, 0) << name << ": a missing-glyph box";
    }
    EXPECT_EQ(font->missingGlyphs(), missing);
    // A code point no font has is counted, once, and drawn as the box.
    Shape("\U0010FFFD\U0010FFFD");
    EXPECT_EQ(font->missingGlyphs(), missing + 1);
}

TEST_F(Shaping, LatinSharesAddUpToTheLine) {
    const Font::Shaped s = Shape("WAVE Toss!");
    float sum = 0;
    for (float a : s.advances) sum += a;
    EXPECT_NEAR(sum, s.width, 1e-3f);
    EXPECT_EQ(s.glyphs.size(), cps.size());
    for (size_t i = 1; i < s.glyphs.size(); ++i) EXPECT_GT(s.glyphs[i].x, s.glyphs[i - 1].x);
}

}  // namespace
