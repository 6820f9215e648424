#pragma once
// A headless engine with input and a portrait screen, and helpers that build UI objects and touch
// them the way a player does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace test {

using namespace eng;

inline RectTransform& Rt(GameObject* go) { return *AsRect(go->transform()); }

class UiScene : public ::testing::Test {
protected:
    // The reference screen itself by default, so one canvas unit is one pixel.
    explicit UiScene(int width = 1242, int height = 2688) {
        Log::SetEcho(false);
        Screen::SetSize(width, height);
        engine.AddSystem<InputSystem>();
    }
    ~UiScene() override { Screen::SetSize(540, 1170); }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
        ui().UpdateLayout();
        return go;
    }
    // A rectangle of the given size centred at `centre` (canvas units from the parent's centre).
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent->transform());
        Rt(go).setSizeDelta(size);
        Rt(go).setAnchoredPosition(centre);
        return go;
    }
    Image* MakeImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        return MakeRect(name, parent, centre, size)->AddComponent<Image>();
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        Image* image = MakeImage(name, parent, centre, size);
        return image->gameObject().AddComponent<Button>();
    }

    // Finger 0 goes down, moves through the points and lifts at the last one, a frame for each step.
    void Touch(std::initializer_list<Vector2> path) {
        auto p = path.begin();
        Input::InjectTouchDown(0, *p);
        engine.RunFrame();
        for (++p; p != path.end(); ++p) {
            Input::InjectTouchMove(0, *p);
            engine.RunFrame();
        }
        Input::InjectTouchUp(0, *(path.end() - 1));
        engine.RunFrame();
    }
    void Tap(Vector2 at) { Touch({at}); }

    UISystem& ui() { return UISystem::Of(engine); }

    Engine engine;
};

}  // namespace test
