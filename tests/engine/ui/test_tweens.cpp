/*
 * Checks the tween shortcuts for UI properties by starting them, running a set number of frames
 * and reading the properties back. The frame counts fit steps of a sixtieth of a second: 15 frames
 * are 0.25 s, half of a 0.5 s tween, and 31 are just past its end.
 */
#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

using namespace eng;
using test::Rt;

namespace {

class UiTweens : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Panel", canvas, {0, 0}, {100, 100});
    // Initialised from image, so it must stay declared after it, and it must not be used once that
    // object is destroyed.
    RectTransform& rect = Rt(&image->gameObject());
};

TEST_F(UiTweens, ShortcutsReachTheirEndValues) {
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    Tweens::AnchorPosX(rect, 300, 0.5f);
    Tweens::AnchorPosY(rect, -200, 0.5f);
    Tweens::SizeDelta(rect, {400, 50}, 0.5f);
    Tweens::Fade(*group, 0.25f, 0.5f);
    Tweens::Tint(*image, Color(1, 0, 0, 1), 0.5f);
    engine.RunFrames(15);
    EXPECT_GT(rect.anchoredPosition().x, 0);
    EXPECT_LT(rect.anchoredPosition().x, 300);
    engine.RunFrames(16);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(300, -200)) << "x and y tweens leave each other alone";
    EXPECT_EQ(rect.sizeDelta(), Vector2(400, 50));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));

    Tweens::Fade(*image, 0, 0.2f);
    engine.RunFrames(13);
    // Only alpha has moved; the red left by the tint stays.
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0));
}

TEST_F(UiTweens, ATweenDiesWithItsObject) {
    TweenPtr move = Tweens::AnchorPos(rect, {500, 500}, 1.0f);
    TweenPtr fade = Tweens::Fade(*image, 0, 1.0f);
    engine.RunFrames(5);
    Destroy(&image->gameObject());
    // Ten frames are far short of the one-second duration, so the tweens can only have ended
    // because their object is gone.
    engine.RunFrames(5);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_EQ(Tweens::Kill(canvas), 0);
}

}  // namespace
