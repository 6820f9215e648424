/*
 * Checks how touches find their way to buttons: which graphic a touch hits, which button then
 * hears of it, and when a press ends as a click. Watched makes buttons whose handlers append lines
 * to journal; a test injects touches, runs frames so that they are processed, and compares the
 * journal, whose order matters as much as its content. The journal is cleared between steps so
 * that earlier gestures do not show up in later comparisons.
 */
#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace eng;
using test::Rt;

namespace {

// A button that writes what happens to it into a shared journal.
class Events : public test::UiScene {
protected:
    // The handlers hold their own copy of name, so the caller's string need not outlive the call.
    // The subscriptions go into subs to last as long as the fixture.
    Button* Watched(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        Button* b = MakeButton(name, parent, centre, size);
        subs.push_back(b->onPointerDown.Add([this, name] { journal.push_back(name + " down"); }));
        subs.push_back(b->onPointerUp.Add([this, name] { journal.push_back(name + " up"); }));
        subs.push_back(b->onClick.Add([this, name] { journal.push_back(name + " click"); }));
        return b;
    }
    // Screen point of a canvas-space position (one unit is one pixel here).
    static Vector2 At(float x, float y) { return {621 + x, 1344 + y}; }

    GameObject* canvas = MakeCanvas("Canvas");
    std::vector<std::string> journal;
    // Declared after journal, so these are destroyed before the vector their handlers write to.
    std::vector<Subscription> subs;
};

using Journal = std::vector<std::string>;

TEST_F(Events, ATapClicksTheButtonUnderIt) {
    // The button reaches 150 units to each side and 60 up and down, so (100, 50) is on it and
    // (200, 0) is not.
    Watched("Play", canvas, {0, 0}, {300, 120});
    Tap(At(100, 50));
    EXPECT_EQ(journal, (Journal{"Play down", "Play up", "Play click"}));
    journal.clear();
    Tap(At(200, 0));  // beside it
    EXPECT_TRUE(journal.empty());
}

TEST_F(Events, TheTopMostTargetTakesTheTouch) {
    Watched("Back", canvas, {0, 0}, {300, 300});
    // Back spans x from -150 to 150 and Front from -50 to 250, so the tap at 50 is on both and
    // sibling order decides.
    Watched("Front", canvas, {100, 0}, {300, 300});  // later sibling: drawn over Back
    Tap(At(50, 0));
    EXPECT_EQ(journal, (Journal{"Front down", "Front up", "Front click"}));

    journal.clear();
    GameObject* overlay = MakeCanvas("Overlay", 5);
    // Popup spans x from -250 to 50, so a tap at 0 lies on all three buttons.
    Watched("Popup", overlay, {-100, 0}, {300, 300});
    Tap(At(0, 0));
    EXPECT_EQ(journal, (Journal{"Popup down", "Popup up", "Popup click"})) << "a canvas sorted higher is on top";

    journal.clear();
    overlay->GetComponent<Canvas>()->sortingOrder = -1;
    Tap(At(0, 0));
    EXPECT_EQ(journal.back(), "Front click");
}

TEST_F(Events, FadeGroupsBlockOrLetTouchesThrough) {
    Watched("Play", canvas, {0, 0}, {300, 300});
    Image* blocker = MakeImage("Blocker", canvas, {0, 0}, {1242, 2688});
    blocker->setColor(Color::clear());  // invisible, still in the way
    Tap(At(0, 0));
    EXPECT_TRUE(journal.empty());

    auto* group = blocker->gameObject().AddComponent<CanvasGroup>();
    // Visible or not, the blocker stops the tap only while its group blocks raycasts.
    group->blocksRaycasts = false;
    Tap(At(0, 0));
    EXPECT_EQ(journal, (Journal{"Play down", "Play up", "Play click"}));

    // A group that blocks nothing is inherited by children, and a child group cannot undo it...
    journal.clear();
    GameObject* child = MakeRect("Child", &blocker->gameObject(), {0, 0}, {400, 400});
    // This image covers Play as well, so it would swallow the tap if its own group could turn
    // blocking back on.
    child->AddComponent<Image>();
    child->AddComponent<CanvasGroup>();
    Tap(At(0, 0));
    EXPECT_EQ(journal.size(), 3u);
    // ...unless it ignores its parents.
    journal.clear();
    // Now the child takes the touch itself. It is not below Play in the hierarchy, so Play hears
    // nothing.
    child->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    Tap(At(0, 0));
    EXPECT_TRUE(journal.empty());
}

TEST_F(Events, AGroupThatIsNotInteractableSilencesItsButtons) {
    Button* b = Watched("Play", canvas, {0, 0}, {300, 300});
    // The group sits on the canvas, above the button, so the button must look up its parents to
    // find that it is disabled.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(At(0, 0));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(b->GetComponent<Image>()->stateTint(), b->colors.disabled);

    // With the group interactable again, the button's own flag alone must be enough to silence it.
    group->interactable = true;
    b->setInteractable(false);
    Tap(At(0, 0));
    EXPECT_TRUE(journal.empty());
}

TEST_F(Events, APressThatLeavesTheButtonBeforeReleaseIsNoClick) {
    Button* b = Watched("Play", canvas, {0, 0}, {300, 300});
    Input::InjectTouchDown(0, At(0, 0));
    // A frame runs after each injected step, so that pressed state and tint can be checked while
    // the finger is still down.
    engine.RunFrame();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->GetComponent<Image>()->stateTint(), b->colors.pressed);
    Input::InjectTouchMove(0, At(400, 0));
    engine.RunFrame();
    EXPECT_FALSE(b->isPressed()) << "shown released while the finger is off it";
    Input::InjectTouchUp(0, At(400, 0));
    engine.RunFrame();
    // The up goes to the button that took the press, although the finger is 250 units past its
    // edge; only the click is withheld.
    EXPECT_EQ(journal, (Journal{"Play down", "Play up"}));
    EXPECT_EQ(b->GetComponent<Image>()->stateTint(), b->colors.normal);

    journal.clear();
    Touch({At(0, 0), At(400, 0), At(10, 10)});  // back on it before lifting
    EXPECT_EQ(journal, (Journal{"Play down", "Play up", "Play click"}));

    journal.clear();
    Touch({At(400, 0), At(0, 0)});  // pressed elsewhere, released on it
    EXPECT_TRUE(journal.empty());
}

TEST_F(Events, TouchesOnAChildReachTheButtonAboveIt) {
    Button* b = Watched("Play", canvas, {0, 0}, {300, 120});
    GameObject* label = MakeRect("Label", &b->gameObject(), {0, 0}, {300, 120});
    label->AddComponent<Text>()->setText("PLAY");
    // The text is the graphic that is hit, while the press is handled by the button on its parent.
    EXPECT_EQ(EventSystem::current()->RaycastTarget(At(0, 0)), label);
    Tap(At(0, 0));
    EXPECT_EQ(journal.back(), "Play click");
}

TEST_F(Events, MasksHideWhatTheyClipFromTouches) {
    GameObject* viewport = MakeRect("Viewport", canvas, {0, 0}, {400, 400});
    viewport->AddComponent<RectMask>();
    Watched("Inside", viewport, {0, 0}, {100, 100});
    // The viewport ends at y 200 and this button spans 350 to 450, so it lies wholly in the
    // clipped part.
    Watched("Outside", viewport, {0, 400}, {100, 100});
    Tap(At(0, 400));
    EXPECT_TRUE(journal.empty());
    Tap(At(0, 0));
    EXPECT_EQ(journal.back(), "Inside click");
}

TEST_F(Events, HiddenAndDisabledThingsTakeNoTouches) {
    Button* b = Watched("Play", canvas, {0, 0}, {300, 300});
    Image* cover = MakeImage("Cover", canvas, {0, 0}, {300, 300});
    cover->raycastTarget = false;
    Tap(At(0, 0));
    EXPECT_EQ(journal.size(), 3u) << "a graphic that is no raycast target lets touches through";

    journal.clear();
    b->gameObject().SetActive(false);
    // This tap and the one with the canvas disabled share a journal that must stay empty, so
    // either one getting through fails the test.
    Tap(At(0, 0));
    b->gameObject().SetActive(true);
    canvas->GetComponent<Canvas>()->setEnabled(false);
    Tap(At(0, 0));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(Events, EachFingerHasItsOwnPress) {
    Watched("Left", canvas, {-300, 0}, {200, 200});
    Watched("Right", canvas, {300, 0}, {200, 200});
    Input::InjectTouchDown(0, At(-300, 0));
    Input::InjectTouchDown(1, At(300, 0));
    engine.RunFrame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    Input::InjectTouchUp(1, At(300, 0));
    engine.RunFrame();
    // No move is injected first: the position given with the release decides. Right gets no event
    // from this finger, since its press began on Left.
    Input::InjectTouchUp(0, At(300, 0));  // finger 0 slid off Left
    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"Left down", "Right down", "Right up", "Right click", "Left up"}));
}

}  // namespace
