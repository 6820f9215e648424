/*
 * Drives toggles, sliders, input fields and scroll lists the way a player would, through injected
 * touches, keys and text, and checks their values and the events they raise. Injected input takes
 * effect when a frame runs, so the helpers Type, Press and Drag pair every injection with one.
 * Field and Scrolling extend the Widgets fixture, whose canvas exists before their constructors
 * add the widget to it.
 */
#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace eng;
using test::Rt;

namespace {

class Widgets : public test::UiScene {
protected:
    static Vector2 At(float x, float y) { return {621 + x, 1344 + y}; }
    GameObject* canvas = MakeCanvas("Canvas");
};

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsTickWhileOn) {
    auto* toggle = MakeImage("Toggle", canvas, {0, 0}, {100, 100})->gameObject().AddComponent<Toggle>();
    Image* tick = MakeImage("Tick", &toggle->gameObject(), {0, 0}, {60, 60});
    // Keeps the tick from being hit, so the taps land on the toggle's own image.
    tick->raycastTarget = false;
    toggle->graphic = tick;
    std::vector<bool> changes;
    Subscription sub = toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    // Sets a known starting state without an event, so changes holds only what the taps cause.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(tick->enabled());
    Tap(At(0, 0));
    Tap(At(0, 0));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    toggle->setIsOn(false);
    EXPECT_EQ(changes.size(), 2u) << "no event when nothing changes";
}

TEST_F(Widgets, SliderFollowsTheFingerFromThePressOn) {
    auto* slider = MakeImage("Slider", canvas, {0, 0}, {1000, 60})->gameObject().AddComponent<Slider>();
    GameObject* fillArea = GameObject::CreateWith<RectTransform>("Fill Area", &slider->transform());
    Rt(fillArea).Stretch();
    GameObject* fill = GameObject::CreateWith<RectTransform>("Fill", &fillArea->transform());
    Rt(fill).Stretch();
    // The slider shows its value by moving the right anchor of this rectangle, so 0.75 fills three
    // quarters of the fill area.
    slider->fillRect = &Rt(fill);
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> values;
    Subscription sub = slider->onValueChanged.Add([&](float v) { values.push_back(v); });

    // The slider spans -500 to 500, so x 250 is 750 / 1000 = 0.75 of the way, or 7.5 on the range
    // 0 to 10.
    Input::InjectTouchDown(0, At(250, 0));  // three quarters along
    engine.RunFrame();
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    EXPECT_NEAR(Rt(fill).anchorMax().x, 0.75f, 1e-5f);
    Input::InjectTouchMove(0, At(-400, 30));  // a few pixels are enough: no drag threshold
    engine.RunFrame();
    Input::InjectTouchMove(0, At(-900, 0));  // past the start
    engine.RunFrame();
    Input::InjectTouchUp(0, At(-900, 0));
    engine.RunFrame();
    EXPECT_EQ(slider->value(), 0.0f);
    // One event for the press, one for the move to a tenth of the way and one for the clamped
    // start; the release changes nothing and adds none.
    EXPECT_EQ(values.size(), 3u);

    slider->wholeNumbers = true;
    slider->setNormalizedValue(0.44f);
    // 0.44 of the range is 4.4, which whole numbers turn into 4.
    EXPECT_EQ(slider->value(), 4.0f);
}

class Field : public Widgets {
protected:
    Field() {
        field = MakeImage("Name", canvas, {0, 0}, {600, 100})->gameObject().AddComponent<InputField>();
        GameObject* label = MakeRect("Text", &field->gameObject(), {0, 0}, {560, 80});
        field->textComponent = label->AddComponent<Text>();
        // Lets a tap on the text reach the field's own image.
        field->textComponent->raycastTarget = false;
        // Counted in characters, not bytes: "Zoélva" is six characters but seven bytes in UTF-8.
        field->characterLimit = 6;
        changes = field->onValueChanged.Add([this](const std::string& t) { values.push_back(t); });
        ends = field->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
    }
    void Type(std::string_view utf8) {
        Input::InjectText(utf8);
        engine.RunFrame();
    }
    // Down and up get a frame each, so the key is seen pressed before it is released.
    void Press(Key k) {
        Input::InjectKeyDown(k);
        engine.RunFrame();
        Input::InjectKeyUp(k);
        engine.RunFrame();
    }

    InputField* field = nullptr;
    std::vector<std::string> values, ended;
    // Last in the class, so both are destroyed before the vectors their handlers fill.
    Subscription changes, ends;
};

TEST_F(Field, TypingAfterATapEditsTheTextUpToTheLimit) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    Tap(At(0, 0));
    EXPECT_TRUE(field->isFocused());
    Type("Zoé");
    Type("lvarX");
    // Three characters are there already, so only the first three of the five new ones fit and the
    // rest are dropped.
    EXPECT_EQ(field->text(), "Zoélva");
    EXPECT_EQ(field->textComponent->text(), "Zoélva");
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "Zoél");
    // One event for each change of the text, not for each character: "lva" arrives in a single
    // step.
    EXPECT_EQ(values, (std::vector<std::string>{"Zoé", "Zoélva", "Zoélv", "Zoél"}));
    Press(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoél"}));
}

TEST_F(Field, PressingElsewhereEndsTheEdit) {
    // Focuses the field without a touch, so the tap below is the only one in the test.
    field->Select();
    Type("Bob");
    // The field ends 50 units above the centre, so this lands well outside it.
    Tap(At(0, 600));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bob"}));
    Type("x");
    EXPECT_EQ(field->text(), "Bob");
}

TEST_F(Field, PlaceholderShowsOnlyWhileEmpty) {
    Text* hint = MakeRect("Placeholder", &field->gameObject(), {0, 0}, {560, 80})->AddComponent<Text>();
    hint->setText("NAME");
    field->placeholder = hint;
    field->setText("");
    field->setText("A");
    EXPECT_FALSE(hint->enabled());
    field->setText("");
    EXPECT_TRUE(hint->enabled());
    field->setText("TOO LONG A NAME");
    // The limit holds for text set from code as well, and the space counts as a character.
    EXPECT_EQ(field->text(), "TOO LO");
}

// A vertical list 2000 units tall in a 400-unit viewport, its top at the viewport's top.
class Scrolling : public Widgets {
protected:
    Scrolling() {
        GameObject* view = &MakeImage("Scroll", canvas, {0, 0}, {600, 400})->gameObject();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        content = GameObject::CreateWith<RectTransform>("Content", &view->transform());
        // Anchored along the viewport's top edge with the pivot at the content's top, so y 0 shows
        // the top and a larger y moves the content up. The far end is at 2000 - 400 = 1600.
        Rt(content).setAnchors({0, 1}, {1, 1});
        Rt(content).setPivot({0.5f, 1});
        Rt(content).setSizeDelta({0, 2000});
        scroll->content = &Rt(content);
        scroll->horizontal = false;
        item = MakeButton("Item", content, {0, 0}, {500, 100});
        Rt(&item->gameObject()).setAnchors({0.5f, 1}, {0.5f, 1});
        // The content's top is at y 200 in the view, and 200 - 300 gives the -100.
        Rt(&item->gameObject()).setAnchoredPosition({0, -300});  // at y -100 in the view
        clicks = item->onClick.Add([this] { ++clicked; });
    }
    float Y() const { return Rt(content).anchoredPosition().y; }
    // Moves the finger in equal steps, one per frame, so fewer steps over the same distance make a
    // faster drag.
    void Drag(float fromY, float toY, int steps) {
        Input::InjectTouchDown(0, At(0, fromY));
        engine.RunFrame();
        // Starts at 1 because the press already stands at fromY; the last step lands on toY. From
        // -100 to 50 in five steps gives -70, -40, -10, 20 and 50.
        for (int i = 1; i <= steps; ++i) {
            Input::InjectTouchMove(0, At(0, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps)));
            engine.RunFrame();
        }
        Input::InjectTouchUp(0, At(0, toY));
        engine.RunFrame();
    }

    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    Button* item = nullptr;
    int clicked = 0;
    Subscription clicks;
};

TEST_F(Scrolling, DraggingMovesTheContentAndAPressThatScrollsIsNoClick) {
    // Without inertia the content stays where the finger left it, so the distance can be checked
    // exactly.
    scroll->inertia = false;
    Drag(-100, 50, 5);  // starts on the item
    EXPECT_NEAR(Y(), 150, 0.01f);
    EXPECT_EQ(clicked, 0);
    Tap(At(0, 50));  // the item has moved up with the content
    EXPECT_EQ(clicked, 1);
    Tap(At(0, 250));  // scrolled out of the view: masked
    EXPECT_EQ(clicked, 1);
}

TEST_F(Scrolling, AnElasticListPullsBackIntoPlace) {
    Drag(0, -300, 6);  // down past its top: it follows less than the finger
    // A negative y means the content's top hangs below the viewport's; staying above -300 shows
    // the resistance.
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -300);
    engine.RunFrames(60);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f) << "showing its top";
}

TEST_F(Scrolling, AFlungListCoastsAndStopsAtTheEdgeWhenClamped) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // 100 units per frame, which leaves the list with speed to coast on after the release.
    Drag(-150, 150, 3);  // fast, upwards
    float afterRelease = Y();
    EXPECT_GT(scroll->velocity().y, 0);
    engine.RunFrames(20);
    EXPECT_GT(Y(), afterRelease) << "inertia carries it on";
    engine.RunFrames(600);
    // Both ways of stopping end here: the list slows down by itself or meets the far end at 1600.
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    EXPECT_LE(Y(), 1600.0f + 0.01f);

    scroll->setNormalizedPosition({0, 0});
    EXPECT_NEAR(Y(), 1600, 0.01f) << "the bottom end in view";
    scroll->setNormalizedPosition({0, 0.5f});
    // Normalized y runs from 1 at the top to 0 at the bottom, so 0.5 is half of the 1600 units of
    // travel.
    EXPECT_NEAR(Y(), 800, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4f);
}

}  // namespace
