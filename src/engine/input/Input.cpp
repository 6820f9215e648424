/*
 * Forwards the static Input calls to the running engine's InputSystem and gives a neutral answer
 * when there is none. The queries read state that the system rebuilds in BeginFrame. The Inject
 * calls build an InputEvent and append it to the queue that platform events also enter, so an
 * injected key press shows in GetKeyDown only after a later BeginFrame has applied it. The
 * conversions between keys and names need no system.
 */
#include "engine/input/Input.h"

#include <charconv>
#include <utility>

#include "engine/input/InputSystem.h"

namespace eng {

namespace {
// R is deduced from the fallback, so the type of none also decides the type that f's result is
// returned as. The system is looked up anew on each call and no pointer is kept between calls.
template <class R, class F>
R Read(F&& f, R none) {
    InputSystem* s = InputSystem::Current();
    return s ? f(*s) : none;
}

// Without a running system the event is dropped, not kept for a later one.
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
// Holds only the names that cannot be computed. Letters, digits and F keys are derived from their
// place in the enum, and a key missing from both reads as "None".
constexpr std::pair<const char*, Key> kNamedKeys[] = {
    {"Escape", Key::Escape},       {"Space", Key::Space},           {"Return", Key::Return},
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab},               {"Delete", Key::Delete},
    {"Up", Key::UpArrow},          {"Down", Key::DownArrow},        {"Left", Key::LeftArrow},
    {"Right", Key::RightArrow},    {"LeftShift", Key::LeftShift},   {"RightShift", Key::RightShift},
    {"LeftControl", Key::LeftControl}, {"RightControl", Key::RightControl}, {"LeftAlt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},
};

// Both helpers rely on A..Z, Alpha0..Alpha9 and F1..F12 each being consecutive in Key; an
// enumerator inserted within a run would shift the names after it.
Key Offset(Key first, int i) { return static_cast<Key>(static_cast<int>(first) + i); }
int Distance(Key first, Key key) { return static_cast<int>(key) - static_cast<int>(first); }
}  // namespace

std::string KeyName(Key key) {
    for (const auto& [name, k] : kNamedKeys)
        if (k == key) return name;
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + Distance(Key::A, key)));
    if (key >= Key::Alpha0 && key <= Key::Alpha9) return std::string(1, static_cast<char>('0' + Distance(Key::Alpha0, key)));
    // The distance counts from 0 and the names from 1: F10 lies 9 after F1 and gives "F10".
    if (key >= Key::F1 && key <= Key::F12) return std::string(1, 'F').append(std::to_string(Distance(Key::F1, key) + 1));
    return "None";
}

// Matching is exact and case-sensitive, so "a" and "f1" give nullopt. So does "None", which
// KeyName writes for a key without a name.
std::optional<Key> KeyNamed(std::string_view name) {
    for (const auto& [n, k] : kNamedKeys)
        if (name == n) return k;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return Offset(Key::A, name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return Offset(Key::Alpha0, name[0] - '0');
    // A lone "F" has already been taken as the letter.
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        // The number must use up the rest of the name: "F12" gives 12 and the key 11 after F1,
        // while "F1x" and "F13" fall through to nullopt.
        if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12) return Offset(Key::F1, n - 1);
    }
    return std::nullopt;
}

int Input::touchCount() {
    return Read([](InputSystem& s) { return static_cast<int>(s.touches().size()); }, 0);
}

Touch Input::GetTouch(int index) {
    return Read(
        [index](InputSystem& s) {
            const auto& t = s.touches();
            // An index out of range gives a default Touch, whose finger is 0 and whose phase is
            // Began, so compare the index with touchCount() first.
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
    // Static because the function returns a reference, which must outlive the call.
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

// Injected finger ids are used as given, without the renumbering that SDL fingers get, so id 0 is
// the same touch as the mouse button.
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

// Replaces both axes at once; the stick travels in the event's position field.
void Input::InjectRightStick(Vector2 stick) {
    InputEvent e;
    e.kind = InputEvent::Kind::Stick;
    e.position = stick;
    Push(std::move(e));
}
// The first reading applied also switches the system from the simulated acceleration to the sensor
// value.
void Input::InjectAcceleration(Vector3 g) {
    InputEvent e;
    e.kind = InputEvent::Kind::Acceleration;
    e.acceleration = g;
    Push(std::move(e));
}

}  // namespace eng
