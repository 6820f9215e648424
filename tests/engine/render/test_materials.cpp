#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Tintable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Textures.h"

using namespace eng;

namespace {

TEST(Materials, TintingOneRendererLeavesOthersWithTheSameMaterialAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>(Color::red());
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(shared);
    Tintable& tint = *a;
    tint.SetTint(Color::blue());
    EXPECT_EQ(tint.GetTint(), Color::blue());
    EXPECT_EQ(b->GetTint(), Color::red());
    EXPECT_EQ(shared->color, Color::red());
    a->material().color = Color::green();  // the copy stays this renderer's own
    EXPECT_EQ(a->GetTint(), Color::green());
    EXPECT_EQ(b->GetTint(), Color::red());
}

TEST(Materials, MainTexSlotIsTheTextureDrawn) {
    Material m;
    TexturePtr stripes = Textures::Stripes(4, 4, {Color::red(), Color::white()});
    m.SetTexture("_MainTex", stripes);
    EXPECT_EQ(m.mainTexture(), stripes);
    TexturePtr checks = Textures::Checks(4, 4, Color::black(), Color::white(), 2);
    m.SetTexture("_MainTex", checks);
    m.SetTexture("_Detail", stripes);
    EXPECT_EQ(m.mainTexture(), checks);
    EXPECT_EQ(m.GetTexture("_Detail"), stripes);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
}

}  // namespace

namespace {
// The coverage a polygon's pixel should get, measured against every edge.
float ReferenceCover(eng::Vector2 p, const std::vector<eng::Vector2>& points, float inset) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const eng::Vector2 a = points[j], b = points[i], ab = b - a;
        const float t = eng::Mathf::Clamp01(eng::Vector2::Dot(p - a, ab) / eng::Vector2::Dot(ab, ab));
        best = std::min(best, (p - (a + ab * t)).magnitude());
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
    }
    return eng::Mathf::Clamp01(0.5f - ((inside ? -best : best) + inset));
}
}  // namespace

// A territory-like outline, concave and of many edges, with and without a border inset: every pixel
// gets the coverage its distance to the outline gives.
TEST(Textures, PolygonsCoverEachPixelByItsDistanceToTheOutline) {
    std::vector<eng::Vector2> outline;
    for (int i = 0; i < 90; ++i) {
        const float a = static_cast<float>(i) * 4 * eng::Mathf::Deg2Rad;
        const float r = 40 + 12 * std::sin(static_cast<float>(i) * 0.7f) + (i % 9 == 0 ? -18 : 0);
        outline.push_back({64 + r * std::cos(a), 60 + r * std::sin(a)});
    }
    for (float inset : {0.0f, 2.5f}) {
        eng::Texture t(128, 128, eng::Color::clear());
        eng::Textures::DrawPolygon(t, outline, eng::Color::white(), inset);
        int wrong = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const float want = ReferenceCover({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, outline, inset);
                if (std::fabs(t.GetPixel(x, y).a - want) > 1.5f / 255) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "inset " << inset;
    }
}

// Writing to a picture that paints itself keeps the edit: it becomes an ordinary image, which keeps
// its pixels when the renderer would drop a painted one's.
TEST(Textures, AnEditedPaintedPictureKeepsItsEdit) {
    eng::Texture t(2, 2, [](eng::Texture& p) { p.SetPixel(0, 0, eng::Color::red()); });
    EXPECT_EQ(t.width(), 2);
    t.SetPixel(1, 1, eng::Color::blue());
    t.DropPixels();
    EXPECT_EQ(t.GetPixel(0, 0), eng::Color::red()) << "painted before the edit";
    EXPECT_EQ(t.GetPixel(1, 1), eng::Color::blue());
    EXPECT_EQ(t.GetPixel(1, 0), eng::Color::clear()) << "painted on a clear canvas";
}
