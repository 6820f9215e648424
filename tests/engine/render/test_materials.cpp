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
