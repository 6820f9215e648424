#pragma once
// What the player does, as the game reads it: touches (the left mouse button acts as finger 0), keys,
// game controllers, device acceleration and text typed. State changes once per frame, in the input system's BeginFrame,
// from the events queued since the last frame; real SDL events and injected ones share that queue, so
// a script or bot is indistinguishable from a player.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

union SDL_Event;

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition;  // pixels moved since the last frame
};

enum class Key {
    None,
    Escape, Space, Return, Backspace, Tab, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// A key's name as scripts and replay files write it ("Escape", "Up", "A", "7", "F1", "LeftShift"), and back.
std::string KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);

// Static facade over the running engine's InputSystem; without one it reports no input at all.
class Input {
public:
    // --- touches, in the order they began
    static int touchCount();
    static Touch GetTouch(int index);  // index in 0..touchCount()-1

    // --- keys: held now, pressed this frame, released this frame
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // Device acceleration in units of gravity on the device's axes (x right, y up the screen, z out
    // of the screen): a phone held upright at rest reads (0, -1, 0), one lying face up (0, 0, -1).
    // Without an accelerometer it reads the upright value, and holding K shakes it so that its
    // magnitude swings well above 1.5.
    static Vector3 acceleration();
    // A game controller's right stick, each axis -1..1, x right, y up; (0, 0) without one. Its other
    // parts arrive as keys: the d-pad and left stick as the arrows, A as Return, B as Escape (back),
    // the right trigger as Space.
    static Vector2 rightStick();
    // Where the pointer last was (mouse or latest touch), screen pixels, y up.
    static Vector2 mousePosition();
    // Mouse wheel movement this frame, in wheel steps (y positive away from the player).
    static Vector2 mouseScrollDelta();
    // UTF-8 text typed this frame, for input fields.
    static const std::string& inputString();

    // --- the one entry for platform events; the window calls it for every SDL event it pumps
    static void HandleSdlEvent(const SDL_Event& event);
    // Opens the first accelerometer SDL reports, if any (needs SDL's sensor subsystem, so only a run
    // with a real window asks for it). Its readings then arrive as SDL events.
    static bool OpenAccelerometer();
    // Lets SDL report game controllers (needs its controller subsystem, so only a run with a real
    // window asks for it); each is opened as it arrives.
    static bool OpenGameControllers();

    // --- scripted input, queued for the next frame exactly like platform events.
    // Positions in screen pixels, origin bottom-left, y up.
    static void InjectTouchDown(int fingerId, Vector2 position);
    static void InjectTouchMove(int fingerId, Vector2 position);
    static void InjectTouchUp(int fingerId, Vector2 position);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    static void InjectText(std::string_view utf8);
    // A game controller's right stick moved to this place (each axis -1..1, y up).
    static void InjectRightStick(Vector2 stick);
    // A reading of the accelerometer, in units of gravity.
    static void InjectAcceleration(Vector3 g);
};

}  // namespace eng
