/*
 * Builds a tournament map out of nested widgets, and the animation controller that its territories
 * share. BuildTerritoryMap lays the land down first, then one node per table entry with a tinted
 * shape, a glow, a flag and a tick, and returns them in lists whose positions match the table. The
 * clips in TerritoryController find the glow by its child name, so both functions must keep the
 * name "Glow".
 */
#include "features/TerritoryMapView.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/Textures.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
using eng::Vector2;
using eng::Vector3;

namespace {
// A green disc with a white check mark.
eng::TexturePtr TickPicture() {
    static const eng::TexturePtr tick = [] {
        auto t = std::make_shared<eng::Texture>(64, 64, eng::Color::clear());
        // The white disc of radius 30 lies under a green one of radius 26, which leaves a white
        // ring 4 pixels wide.
        eng::Textures::DrawDisc(*t, {32, 32}, 30, eng::Color::white());
        eng::Textures::DrawDisc(*t, {32, 32}, 26, Palette::kGreen);
        eng::Textures::DrawPolygon(*t, {{15, 33}, {22, 40}, {28, 34}, {48, 54}, {54, 47}, {28, 22}}, eng::Color::white());
        t->MarkChanged();
        return t;
    }();
    return tick;
}

// The box is made without a size because Stretch then ties it to its parent's rectangle.
eng::Image& Stretched(eng::Transform& parent, const std::string& name, const eng::SpritePtr& picture, eng::Color tint) {
    eng::Image& image = Box(parent, name, tint, {}, {});
    image.rectTransform().Stretch();
    image.sprite = picture;
    return image;
}
}  // namespace

TerritoryMapView BuildTerritoryMap(eng::Transform& parent, const std::string& name, const TerritoryMap& map,
                                   const std::vector<FederationInfo>& table, float flagHeight) {
    TerritoryMapView view;
    view.root = &Node(parent, name, {}, {1, 1});
    auto place = [&](eng::Transform& under, const std::string& child, const eng::Rect& r) -> eng::RectTransform& {
        return Node(under, child, r.center(), r.size());
    };
    // The land is too large for the atlas; flags, ticks and (where the map says so) territories go
    // there, so that they batch.
    Stretched(place(*view.root, "Land", map.bounds), "Picture", SpriteOf(map.picture), eng::Color::white());
    for (size_t i = 0; i < table.size(); ++i) {
        const FederationInfo& f = table[i];
        eng::RectTransform& t = place(*view.root, "Territory" + std::to_string(i), f.shape.bounds);
        const eng::SpritePtr shape = map.territoriesInAtlas ? AtlasSpriteOf(f.shape.picture) : SpriteOf(f.shape.picture);
        Stretched(t, "Shape", shape, f.color);
        // The glow repeats the shape in white and starts fully transparent; the clips raise its
        // alpha to light the territory up.
        Stretched(t, "Glow", shape, eng::Color::white().WithAlpha(0));
        // The territory's node sits on the centre of its bounds, so the flag's place has to be
        // relative to that point. With a shape centre of (120, 80) and a bounds centre of (100,
        // 90), the flag goes to (20, -10).
        const Vector2 at = f.shape.center - f.shape.bounds.center();
        eng::Image& flag = Picture(t, "Flag", nullptr, at, {flagHeight * 1.5f, flagHeight});
        flag.sprite = AtlasSpriteOf(f.sprite);
        Outline(flag.transform(), "Rim", Palette::kWhite, {}, {flagHeight * 1.5f + 6, flagHeight + 6}, 4, 3);
        view.flags.push_back(&flag.gameObject());
        eng::Image& tick = Picture(t, "Tick", nullptr, at, {flagHeight * 1.2f, flagHeight * 1.2f});
        tick.sprite = AtlasSpriteOf(TickPicture());
        view.ticks.push_back(&tick.gameObject());
        view.territories.push_back(&t);
    }
    return view;
}

std::shared_ptr<const eng::AnimatorController> TerritoryController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto idle = std::make_shared<eng::AnimationClip>("Idle");
        idle->AddTrack("", eng::AnimatedProperty::Scale).Key(0.0f, Vector3::one());
        // An empty path means the animated object itself. Idle sets both scale and glow, so
        // nothing of an earlier pop or pulse stays behind.
        idle->AddTrack("Glow", eng::AnimatedProperty::Alpha).Key(0.0f, 0.0f);
        auto tick = std::make_shared<eng::AnimationClip>("Tick");
        tick->AddTrack("", eng::AnimatedProperty::Scale)
            .Key(0.0f, Vector3::one())
            .Key(0.08f, Vector3::one() * 1.15f)
            .Key(0.2f, Vector3::one());
        tick->AddTrack("Glow", eng::AnimatedProperty::Alpha).Key(0.0f, 0.85f).Key(0.25f, 0.0f);
        auto set = std::make_shared<eng::AnimationClip>("Set");
        set->AddTrack("", eng::AnimatedProperty::Scale)
            .Key(0.0f, Vector3::one() * 0.85f)
            .Key(0.15f, Vector3::one() * 1.05f)
            .Key(0.3f, Vector3::one());
        // The last keys at 0.9 seconds equal the first ones, so the pulse repeats without a jump.
        auto selected = std::make_shared<eng::AnimationClip>("Selected", true);
        selected->AddTrack("", eng::AnimatedProperty::Scale)
            .Key(0.0f, Vector3::one())
            .Key(0.45f, Vector3::one() * 1.08f)
            .Key(0.9f, Vector3::one());
        selected->AddTrack("Glow", eng::AnimatedProperty::Alpha).Key(0.0f, 0.15f).Key(0.45f, 0.55f).Key(0.9f, 0.15f);
        auto c = std::make_shared<eng::AnimatorController>();
        c->AddParameter("selected", eng::AnimatorParameterType::Bool);
        c->AddParameter("Set", eng::AnimatorParameterType::Trigger);
        c->AddParameter("Tick", eng::AnimatorParameterType::Trigger);
        c->AddState("Idle", idle);
        c->AddState("Tick", tick);
        c->AddState("Set", set);
        c->AddState("Selected", selected);
        // Pops may start from whatever state is playing, their own included, so a territory hit
        // again before its pop has ended starts it afresh.
        c->AddAnyStateTransition("Tick").If("Tick").ToSelf();
        c->AddAnyStateTransition("Set").If("Set").ToSelf();
        // A pop plays to its end and goes back to Idle, and only Idle leads to Selected. A
        // territory selected during its pop therefore begins to pulse once the pop is over.
        c->AddTransition("Tick", "Idle").ExitTime(1);
        c->AddTransition("Set", "Idle").ExitTime(1);
        c->AddTransition("Idle", "Selected").If("selected");
        c->AddTransition("Selected", "Idle").IfNot("selected");
        return c;
    }();
    return controller;
}

}  // namespace Zolvar::Scene::MainScene::UI
