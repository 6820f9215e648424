/*
 * Checks where rectangles end up in screen pixels: canvas scaling, anchors and offsets, pivots,
 * re-parenting and labels that follow world points. Most tests set a few RectTransform values and
 * compare WorldRect, whose origin is the bottom-left corner, with numbers worked out by hand. The
 * fixed-size tests use a 1242 by 2688 screen, where a unit is a pixel and the centre is (621,
 * 1344). The parameterised ones repeat one layout at several window sizes.
 */
#include <cmath>

#include "UiScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldSpaceAnchor.h"

using namespace eng;
using test::Rt;

namespace {

// Allows a hundredth of a pixel for float rounding; what names the failing step, since several
// checks in one test come through here.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

TEST(CanvasScaler, ScaleFromTheReferencePortraitScreen) {
    struct Case {
        float w, h, match, scale;
    };
    // Match 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean. For
    // 1080x1920 the ratios are 0.8696 and 0.7143, and the square root of their product is 0.7881;
    // the plain average would be 0.7919. Turning the screen on its side leaves that product
    // unchanged, so 1920x1080 gives the same value.
    const Case cases[] = {
        {540, 1170, 0, 540 / 1242.0f},   {540, 1170, 1, 1170 / 2688.0f},   {540, 1170, 0.5f, 0.4350254f},
        {1080, 1920, 0, 1080 / 1242.0f}, {1080, 1920, 1, 1920 / 2688.0f},  {1080, 1920, 0.5f, 0.7881103f},
        {1242, 2688, 0, 1},              {1242, 2688, 1, 1},               {1242, 2688, 0.5f, 1},
        {1920, 1080, 0, 1920 / 1242.0f}, {1920, 1080, 1, 1080 / 2688.0f},  {1920, 1080, 0.5f, 0.7881103f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleFactor({c.w, c.h}, {1242, 2688}, c.match), c.scale, 1e-5f)
            << c.w << "x" << c.h << " match " << c.match;
}

// A corner badge and a full-width bar, laid out in reference units, at several window sizes.
class CanvasAtWindowSize : public test::UiScene, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GetParam is static and set before the fixture is built, so it can be read here, ahead of the
    // WithParamInterface base.
    CanvasAtWindowSize() : UiScene(GetParam().first, GetParam().second) {}
};

TEST_P(CanvasAtWindowSize, ReferenceLayoutScalesToTheScreen) {
    const float W = static_cast<float>(GetParam().first), H = static_cast<float>(GetParam().second);
    GameObject* canvas = MakeCanvas("Canvas");
    const float s = W / 1242.0f;  // matching the width

    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-5f);
    ExpectRect(Rt(canvas).WorldRect(), 0, 0, W, H, "canvas");
    EXPECT_NEAR(Rt(canvas).size().x, 1242.0f, 0.01f) << "the canvas is always the reference width";

    GameObject* badge = GameObject::CreateWith<RectTransform>("Badge", &canvas->transform());
    Rt(badge).setAnchors({1, 1}, {1, 1});
    Rt(badge).setPivot({1, 1});
    Rt(badge).setSizeDelta({200, 100});
    Rt(badge).setAnchoredPosition({-20, -20});
    // The pivot is the top-right corner, 20 units in from the canvas corner. The left edge is
    // therefore 20 + 200 units from the right side and the bottom edge 20 + 100 from the top.
    ExpectRect(Rt(badge).WorldRect(), W - 220 * s, H - 120 * s, 200 * s, 100 * s, "top-right badge");

    GameObject* bar = GameObject::CreateWith<RectTransform>("Bar", &canvas->transform());
    // The anchors are apart in x and together in y, so the size delta is added to the parent's
    // width but is the full height.
    Rt(bar).setAnchors({0, 0}, {1, 0});
    Rt(bar).setPivot({0.5f, 0});
    Rt(bar).setSizeDelta({-40, 150});  // 20 units in from each side
    ExpectRect(Rt(bar).WorldRect(), 20 * s, 0, W - 40 * s, 150 * s, "bottom bar");
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasAtWindowSize,
                         ::testing::Values(std::pair{540, 1170}, std::pair{1080, 1920}, std::pair{1242, 2688},
                                           std::pair{1920, 1080}));

class Layout : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    // Spans x 321 to 921 and y 1144 to 1544 on the screen; the expected numbers below start from
    // these edges.
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {600, 400});
};

TEST_F(Layout, StretchedAnchorsFollowTheParentsSize) {
    GameObject* inner = GameObject::CreateWith<RectTransform>("Inner", &panel->transform());
    Rt(inner).Stretch();
    Rt(inner).setOffsetMin({10, 20});
    Rt(inner).setOffsetMax({-30, -40});
    // The offsets are measured from the parent's corners, so the width is 600 - 10 - 30 = 560 and
    // the height 400 - 20 - 40 = 340.
    ExpectRect(Rt(inner).WorldRect(), 321 + 10, 1144 + 20, 560, 340, "inset");

    Rt(panel).setSizeDelta({800, 400});
    ExpectRect(Rt(inner).WorldRect(), 221 + 10, 1144 + 20, 760, 340, "after the parent grows");
    EXPECT_EQ(Rt(inner).offsetMin(), Vector2(10, 20));
    EXPECT_EQ(Rt(inner).offsetMax(), Vector2(-30, -40));

    // Rectangles are kept between changes: a grandchild must see its grandparent's change and a move
    // of its parent under another rectangle, with no frame in between.
    GameObject* leaf = GameObject::CreateWith<RectTransform>("Leaf", &inner->transform());
    Rt(leaf).Stretch();
    // Reading the rectangle here also fills whatever is kept for it, so the checks after the next
    // changes would catch a stale value.
    ExpectRect(Rt(leaf).WorldRect(), 221 + 10, 1144 + 20, 760, 340, "a fresh child, before any frame");
    Rt(panel).setSizeDelta({600, 400});
    ExpectRect(Rt(leaf).WorldRect(), 321 + 10, 1144 + 20, 560, 340, "after the grandparent shrinks");
    GameObject* other = MakeRect("Other", canvas, {0, 0}, {200, 100});
    Rt(inner).SetParent(&other->transform(), false);
    // Other's lower left corner is (521, 1294), and the same offsets leave 200 - 40 = 160 by 100 -
    // 60 = 40.
    ExpectRect(Rt(leaf).WorldRect(), 521 + 10, 1294 + 20, 160, 40, "after its parent moves elsewhere");
}

TEST_F(Layout, ScaleAndRotationTurnAroundThePivot) {
    GameObject* r = MakeRect("R", panel, {0, 0}, {100, 50});
    Rt(r).setPivot({0, 0});  // the pivot stays put, the rectangle moves to its upper right
    ExpectRect(Rt(r).WorldRect(), 621, 1344, 100, 50, "pivot at the bottom-left");
    Rt(r).setLocalScale({2, 2, 1});
    ExpectRect(Rt(r).WorldRect(), 621, 1344, 200, 100, "scaled about the pivot");
    Rt(r).setLocalScale({1, 1, 1});
    Rt(r).setLocalEulerAngles({0, 0, 90});
    // The width now points up and the height to the left, so the rectangle lies left of the pivot
    // with its sides swapped.
    ExpectRect(Rt(r).WorldRect(), 621 - 50, 1344, 50, 100, "a quarter turn anticlockwise");
}

TEST_F(Layout, LocalPositionAndAnchoredPositionStayInStep) {
    GameObject* r = MakeRect("R", panel, {30, 40}, {10, 10});
    Rt(panel).setPivot({0, 0});  // moves the panel's origin; the child keeps its anchored place
    EXPECT_EQ(Rt(r).anchoredPosition(), Vector2(30, 40));
    // The child is anchored at the panel's centre, which is (300, 200) from the new origin at the
    // bottom-left corner; its own (30, 40) is added to that.
    EXPECT_EQ(Rt(r).localPosition(), Vector3(300 + 30, 200 + 40, 0));

    Rt(r).setLocalPosition({0, 0, 0});  // as a transform tween or an animation would
    // Local zero is the panel's bottom-left corner, seen from the anchor at its centre.
    EXPECT_EQ(Rt(r).anchoredPosition(), Vector2(-300, -200));

    GameObject* other = MakeRect("Other", canvas, {0, 500}, {100, 100});
    Rt(r).setAnchoredPosition({5, 5});
    Rt(r).SetParent(&other->transform(), false);
    EXPECT_EQ(Rt(r).anchoredPosition(), Vector2(5, 5)) << "re-parented without keeping the world place";
    // Other's centre is 500 above the screen's; the offset of 5 and half the size of 10 cancel
    // out.
    ExpectRect(Rt(r).WorldRect(), 621 + 5 - 5, 1344 + 500 + 5 - 5, 10, 10, "in its new parent");
    Vector3 before = Rt(r).position();
    Rt(r).SetParent(&panel->transform(), true);
    EXPECT_EQ(Rt(r).position(), before) << "re-parented keeping the world place";
}

TEST_F(Layout, SiblingOrderAndScreenPoints) {
    GameObject* a = MakeRect("A", panel, {0, 0}, {100, 100});
    GameObject* b = MakeRect("B", panel, {0, 0}, {100, 100});
    // B was made last, so moving it to the front of the list pushes A from index 0 to 1.
    Rt(b).SetAsFirstSibling();
    EXPECT_EQ(Rt(a).GetSiblingIndex(), 1);
    // A reaches 50 pixels from the centre, so 49 is just inside and 51 just outside.
    EXPECT_TRUE(Rt(a).ContainsScreenPoint({621 + 49, 1344 - 49}));
    EXPECT_FALSE(Rt(a).ContainsScreenPoint({621 + 51, 1344}));
    Vector2 local;
    ASSERT_TRUE(Rt(a).ScreenPointToLocal({621 + 10, 1344 + 20}, local));
    // The local point is measured from the pivot, which is A's centre.
    EXPECT_EQ(local, Vector2(10, 20));
}

TEST_F(Layout, WorldAnchorFollowsAPointSeenByTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* label = MakeRect("Score", canvas, {0, 0}, {100, 50});
    auto* anchor = label->AddComponent<WorldSpaceAnchor>();
    anchor->worldPosition = {0, 0, 10};  // straight ahead: the middle of the screen
    anchor->screenOffset = {0, 40};
    engine.RunFrame();
    EXPECT_NEAR(Rt(label).position().x, 621, 0.01f);
    EXPECT_NEAR(Rt(label).position().y, 1344 + 40, 0.01f);

    GameObject* bag = GameObject::Create("Bag");
    bag->transform().setPosition({0, 0, -5});  // behind the camera: the label stays where it was
    // A set target takes over from worldPosition, which still points ahead of the camera.
    anchor->target = &bag->transform();
    engine.RunFrame();
    EXPECT_NEAR(Rt(label).position().y, 1344 + 40, 0.01f);
    bag->transform().setPosition({1, 0, 10});
    engine.RunFrame();
    // How far the label moves depends on the camera's field of view, so only the direction and a
    // minimum are checked.
    EXPECT_GT(Rt(label).position().x, 621 + 10);
}

}  // namespace
