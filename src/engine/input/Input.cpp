#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace eng {

namespace {
template <class R, class F>
R Read(F&& f, R none) {
    InputSystem* s = InputSystem::Current();
    return s ? f(*s) : none;
}

void Push(InputEvent e) {
    if (InputSystem* s = InputSystem::Current()) s->Enqueue(std::move(e));
}

void PushTouch(InputEvent::Kind kind, int fingerId, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.fingerId = fingerId;
    e.position = position;
    Push(std::move(e));
}

void PushKey(InputEvent::Kind kind, Key key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    Push(std::move(e));
}
}  // namespace

int Input::touchCount() {
    return Read([](InputSystem& s) { return static_cast<int>(s.touches().size()); }, 0);
}

Touch Input::GetTouch(int index) {
    return Read(
        [index](InputSystem& s) {
            const auto& t = s.touches();
            return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
        },
        Touch{});
}

bool Input::GetKey(Key key) {
    return Read([key](InputSystem& s) { return s.key(key); }, false);
}
bool Input::GetKeyDown(Key key) {
    return Read([key](InputSystem& s) { return s.keyDown(key); }, false);
}
bool Input::GetKeyUp(Key key) {
    return Read([key](InputSystem& s) { return s.keyUp(key); }, false);
}

Vector3 Input::acceleration() {
    return Read([](InputSystem& s) { return s.acceleration(); }, Vector3{0, -1, 0});
}
Vector2 Input::mousePosition() {
    return Read([](InputSystem& s) { return s.pointer(); }, Vector2{});
}
Vector2 Input::mouseScrollDelta() {
    return Read([](InputSystem& s) { return s.scroll(); }, Vector2{});
}

const std::string& Input::inputString() {
    static const std::string kNone;
    InputSystem* s = InputSystem::Current();
    return s ? s->text() : kNone;
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    if (InputSystem* s = InputSystem::Current()) s->HandleSdlEvent(event);
}

Vector2 Input::rightStick() {
    return Read([](InputSystem& s) { return s.rightStick(); }, Vector2{});
}
bool Input::OpenGameControllers() {
    InputSystem* s = InputSystem::Current();
    return s && s->OpenGameControllers();
}
bool Input::OpenAccelerometer() {
    InputSystem* s = InputSystem::Current();
    return s && s->OpenAccelerometer();
}

void Input::InjectTouchDown(int fingerId, Vector2 position) { PushTouch(InputEvent::Kind::TouchDown, fingerId, position); }
void Input::InjectTouchMove(int fingerId, Vector2 position) { PushTouch(InputEvent::Kind::TouchMove, fingerId, position); }
void Input::InjectTouchUp(int fingerId, Vector2 position) { PushTouch(InputEvent::Kind::TouchUp, fingerId, position); }
void Input::InjectKeyDown(Key key) { PushKey(InputEvent::Kind::KeyDown, key); }
void Input::InjectKeyUp(Key key) { PushKey(InputEvent::Kind::KeyUp, key); }

void Input::InjectText(std::string_view utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    Push(std::move(e));
}

void Input::InjectRightStick(Vector2 stick) {
    InputEvent e;
    e.kind = InputEvent::Kind::Stick;
    e.position = stick;
    Push(std::move(e));
}
void Input::InjectAcceleration(Vector3 g) {
    InputEvent e;
    e.kind = InputEvent::Kind::Acceleration;
    e.acceleration = g;
    Push(std::move(e));
}

}  // namespace eng
