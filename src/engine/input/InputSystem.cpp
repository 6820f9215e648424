/*
 * Turns SDL events into queued InputEvents and, once per frame, turns that queue into the state
 * the game reads. HandleSdlEvent only translates and enqueues; BeginFrame clears the one-frame
 * flags, feeds the queue to Apply and then builds the touch list and the acceleration. Apply
 * refuses an event that would hide an earlier change of the same touch or key, and the queue then
 * rests until the next frame. Two sets of state therefore exist: m_mouseDown, m_sdlFingers,
 * m_axisKeys and m_stickQueued follow what has been queued, while m_tracked, m_held and m_stick
 * follow what has been applied.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"

namespace eng {

namespace {
// The simulated shake of the desktop: a sideways swing of this many g at this many hertz.
constexpr float kShakeAmplitude = 2.5f;
// One full swing takes a sixth of a second, ten frames at 60 frames per second.
constexpr float kShakeHertz = 6.0f;
constexpr Vector3 kUpright{0, -1, 0};

// The range checks work because SDL's codes for letters, digits and F1 to F12 are consecutive, as
// are the matching runs in Key. A key without a counterpart gives None, which the caller does not
// enqueue.
Key KeyFromSdl(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
        default: return Key::None;
    }
}

// A game controller's buttons are the keys that do the same: the d-pad the arrows, A Return, B the
// phone's back.
Key KeyFromPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_A: return Key::Return;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
        default: return Key::None;
    }
}

// A stick or trigger held past this share of its travel presses its key; back under the lower one
// it lets go, so a stick resting near the line does not chatter.
constexpr float kAxisPress = 0.5f, kAxisRelease = 0.3f;

// Sint16 reaches -32768, which divided by 32767 lies just below -1; the clamp brings it back into
// range.
float AxisValue(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// Window points, origin top-left -> screen pixels, origin bottom-left.
Vector2 FromWindowPoints(float x, float y) {
    // With a pixel ratio of 2 and a screen 1000 pixels high, the point (10, 20) becomes (20, 960).
    float r = Screen::pixelRatio();
    return {x * r, static_cast<float>(Screen::height()) - y * r};
}

// SDL's fingers are normalised to the window, origin top-left.
Vector2 FromNormalised(float x, float y) {
    // On a screen 1000 pixels high, a y of 0.25 becomes 750.
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Also used for pointer and scroll events; for a scroll, position holds the wheel steps and the
// finger has no meaning.
InputEvent TouchEvent(InputEvent::Kind kind, int finger, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.fingerId = finger;
    e.position = position;
    return e;
}
}  // namespace

InputSystem::InputSystem() = default;

// Devices are closed before the subsystem they belong to. Each quit matches one successful init:
// m_controllerSubsystem records the one, and a non-null m_accelerometer stands for the other.
InputSystem::~InputSystem() {
    for (void* pad : m_controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (m_controllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_accelerometer) {
        SDL_SensorClose(static_cast<SDL_Sensor*>(m_accelerometer));
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

InputSystem* InputSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Enqueue(InputEvent event) { m_queue.push_back(std::move(event)); }

// The pointer leads into m_tracked, so adding or erasing a touch can invalidate it.
InputSystem::Tracked* InputSystem::Find(int fingerId) {
    for (Tracked& t : m_tracked)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

// The clearing must come before the queue is read, because Apply uses changed, m_down and m_up to
// tell whether a touch or key has already had its change this frame. Held keys, the pointer, the
// stick and the sensor value carry over from frame to frame.
void InputSystem::BeginFrame() {
    // Touches that ended last frame are gone now; the rest start the frame where they were.
    std::erase_if(m_tracked, [](const Tracked& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (Tracked& t : m_tracked) {
        t.frameStart = t.touch.position;
        t.changed = false;
    }
    m_down.fill(false);
    m_up.fill(false);
    m_scroll = {};
    m_text.clear();

    // Stops at the first refused event and leaves it and all behind it queued, so the order is
    // kept. If a key goes down and up between two frames, the press is applied now and the
    // release, finding m_down set, waits for the next frame. The cleared flags let at least one
    // event through each frame, so the queue cannot stick.
    while (!m_queue.empty() && Apply(m_queue.front())) {
        // Called only after Apply has accepted the event, so the observer sees it once, in the
        // frame it takes effect, and before the pop destroys it.
        if (m_observer) m_observer(m_queue.front());
        m_queue.pop_front();
    }

    m_touches.clear();
    for (Tracked& t : m_tracked) {
        // A changed touch keeps the phase Apply gave it. For the others only the net movement
        // counts: moves from x 10 to 12 to 15 make one Moved with a delta of 5, and a touch back
        // where it started is Stationary.
        if (!t.changed) t.touch.phase = t.touch.position == t.frameStart ? TouchPhase::Stationary : TouchPhase::Moved;
        t.touch.deltaPosition = t.touch.phase == TouchPhase::Began ? Vector2{} : t.touch.position - t.frameStart;
        m_touches.push_back(t.touch);
    }

    // Any real or injected reading takes precedence over the simulated shake. Unscaled time keeps
    // the shake going while timeScale is 0.
    if (m_held[Index(Key::K)] && !m_hasSensor) {
        double now = Engine::Current().time().unscaledTime;
        // Restarting the phase makes the first frame a peak: the cosine is 1, the reading (2.5,
        // -1, 0) and its magnitude about 2.7.
        if (m_down[Index(Key::K)]) m_shakeStart = now;
        float phase = 2.0f * Mathf::PI * kShakeHertz * static_cast<float>(now - m_shakeStart);
        m_acceleration = kUpright + Vector3{kShakeAmplitude * std::cos(phase), 0, 0};
    } else {
        m_acceleration = m_hasSensor ? m_sensor : kUpright;
    }
}

// Returns false when the event must wait for the next frame and true when it is used up, even if
// it had no effect.
bool InputSystem::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown: {
            m_pointer = e.position;
            if (Tracked* t = Find(e.fingerId)) {
                // The finger already began or ended this frame. After an end, the old touch must
                // show Ended for a frame and be erased before the same id can begin again.
                if (t->changed) return false;
                t->touch.position = e.position;  // pressed twice without a release: a move
                return true;
            }
            // The final true marks the touch as changed, so BeginFrame leaves Began in place.
            m_tracked.push_back({Touch{e.fingerId, TouchPhase::Began, e.position, {}}, e.position, true});
            return true;
        }
        case K::TouchMove: {
            Tracked* t = Find(e.fingerId);
            // A touch that began this frame reports where the finger went down; the slide shows next frame,
            // however many of its moves arrived meanwhile.
            if (t && t->changed && t->touch.phase == TouchPhase::Began) return false;
            // The pointer follows the move even when the finger is not down, in which case no
            // touch is altered.
            m_pointer = e.position;
            bool gone = !t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled;
            if (!gone) t->touch.position = e.position;
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            Tracked* t = Find(e.fingerId);
            if (!t) return true;
            // Holds back the release of a touch that began this frame, so a quick tap reads Began
            // in one frame and Ended in the next.
            if (t->changed) return false;
            t->changed = true;
            if (e.kind == K::TouchUp) {
                t->touch.phase = TouchPhase::Ended;
                t->touch.position = e.position;
                m_pointer = e.position;
            } else {
                // The position stays where the touch last was; the cancel events queued on focus
                // loss carry only a zero position.
                t->touch.phase = TouchPhase::Canceled;
            }
            return true;
        }
        case K::Pointer: m_pointer = e.position; return true;
        // Several wheel events in one frame add up.
        case K::Scroll: m_scroll += e.position; return true;
        case K::KeyDown:
        case K::KeyUp: {
            size_t k = Index(e.key);
            // A key gets one change per frame, so keyDown and keyUp are not both true and a fast
            // press is not lost.
            if (m_down[k] || m_up[k]) return false;
            bool press = e.kind == K::KeyDown;
            if (m_held[k] == press) return true;  // a repeat, or a release of a key not held
            m_held[k] = press;
            (press ? m_down : m_up)[k] = true;
            return true;
        }
        case K::Text: m_text += e.text; return true;
        case K::Stick:
            m_stick = e.position;
            return true;
        case K::Acceleration:
            m_sensor = e.acceleration;
            // From here on BeginFrame reports the sensor value, and holding K no longer shakes it.
            m_hasSensor = true;
            return true;
    }
    return true;
}

// Maps SDL's 64-bit finger ids to the smallest free number from 0. With allocate false an unknown
// finger gives -1, which the caller drops; that covers fingers forgotten on focus loss that still
// move or lift.
int InputSystem::SdlFinger(int64_t sdlFingerId, bool allocate) {
    for (auto& [sdl, ours] : m_sdlFingers)
        if (sdl == sdlFingerId) return ours;
    if (!allocate) return -1;
    int id = 0;
    auto used = [&](int candidate) {
        // A pressed mouse button holds number 0, so a finger put down meanwhile gets 1.
        if (candidate == 0 && m_mouseDown) return true;
        return std::any_of(m_sdlFingers.begin(), m_sdlFingers.end(), [&](auto& p) { return p.second == candidate; });
    };
    while (used(id)) ++id;
    m_sdlFingers.emplace_back(sdlFingerId, id);
    return id;
}

void InputSystem::ReleaseSdlFinger(int64_t sdlFingerId) {
    std::erase_if(m_sdlFingers, [&](auto& p) { return p.first == sdlFingerId; });
}

void InputSystem::HandleSdlEvent(const SDL_Event& ev) {
    using K = InputEvent::Kind;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also report their fingers as a mouse; the finger events carry them.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            // Skips a button event that changes nothing, such as a release arriving after focus
            // loss has already cancelled the press.
            if (down == m_mouseDown) break;
            m_mouseDown = down;
            Vector2 p = FromWindowPoints(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            Enqueue(TouchEvent(down ? K::TouchDown : K::TouchUp, 0, p));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            Vector2 p = FromWindowPoints(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            // With the button up, the motion moves only the pointer and creates no touch.
            Enqueue(TouchEvent(m_mouseDown ? K::TouchMove : K::Pointer, 0, p));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL negates the wheel values when the system reports a flipped direction; this turns
            // them back.
            float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Enqueue(TouchEvent(K::Scroll, 0, Vector2{ev.wheel.preciseX, ev.wheel.preciseY} * flip));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already handled as finger 0
            int finger = SdlFinger(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            K kind = ev.type == SDL_FINGERDOWN ? K::TouchDown : ev.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
            // The number is free at once although the release is still only queued. If a new
            // finger takes it in the same frame, Apply holds that press back until the old touch
            // has ended.
            if (kind == K::TouchUp) ReleaseSdlFinger(ev.tfinger.fingerId);
            Enqueue(TouchEvent(kind, finger, FromNormalised(ev.tfinger.x, ev.tfinger.y)));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat) break;
            InputEvent e;
            e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            e.key = KeyFromSdl(ev.key.keysym.sym);
            if (e.key != Key::None) Enqueue(std::move(e));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is the instance
            // id, hence the different lookup below. The controller has to be open for its button
            // and axis events to arrive.
            if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) m_controllers.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(m_controllers, [&](void* pad) {
                auto* p = static_cast<SDL_GameController*>(pad);
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != ev.cdevice.which) return false;
                SDL_GameControllerClose(p);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            InputEvent e;
            e.kind = ev.type == SDL_CONTROLLERBUTTONDOWN ? K::KeyDown : K::KeyUp;
            e.key = KeyFromPadButton(ev.cbutton.button);
            if (e.key != Key::None) Enqueue(std::move(e));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = AxisValue(ev.caxis.value);
            switch (ev.caxis.axis) {
                // Each direction sees the axis with its own sign, so at v = 0.8 Right is pressed
                // while Left gets -0.8 and is released. One event can thus swing the stick from
                // one arrow to the other.
                case SDL_CONTROLLER_AXIS_LEFTX:
                    AxisKey(Key::LeftArrow, -v);
                    AxisKey(Key::RightArrow, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
                    AxisKey(Key::UpArrow, -v);
                    AxisKey(Key::DownArrow, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: AxisKey(Key::Space, v); break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                case SDL_CONTROLLER_AXIS_RIGHTY: {
                    InputEvent e;
                    e.kind = K::Stick;
                    // SDL reports one axis at a time, so the other is taken from the last queued
                    // event. m_stick would be out of date here: x 0.5 followed by SDL's y -0.25 in
                    // the same frame must give (0.5, 0.25).
                    e.position = m_stickQueued;
                    (ev.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX ? e.position.x : e.position.y) =
                        ev.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX ? v : -v;
                    m_stickQueued = e.position;
                    Enqueue(std::move(e));
                    break;
                }
                default: break;
            }
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.kind = K::Text;
            e.text = ev.text.text;
            Enqueue(std::move(e));
            break;
        }
        case SDL_SENSORUPDATE: {
            auto* sensor = static_cast<SDL_Sensor*>(m_accelerometer);
            if (!sensor || ev.sensor.which != SDL_SensorGetInstanceID(sensor)) break;
            InputEvent e;
            e.kind = K::Acceleration;
            // SDL reports the push against gravity in m/s^2; the game reads gravity's pull in g.
            e.acceleration = Vector3{ev.sensor.data[0], ev.sensor.data[1], ev.sensor.data[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
            Enqueue(std::move(e));
            break;
        }
        case SDL_WINDOWEVENT: {
            if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST) break;
            // Releases that happen while another window has focus never reach us: let go of everything.
            if (m_mouseDown) Enqueue(TouchEvent(K::TouchCancel, 0, {}));
            for (auto& [sdl, ours] : m_sdlFingers) Enqueue(TouchEvent(K::TouchCancel, ours, {}));
            m_mouseDown = false;
            m_sdlFingers.clear();
            // A stick still held past the line presses its key again with its next motion event.
            m_axisKeys = {};
            // m_held also contains keys pressed through controller buttons and axes, so these are
            // let go as well.
            for (size_t k = 0; k < kKeys; ++k) {
                InputEvent e;
                e.kind = K::KeyUp;
                e.key = static_cast<Key>(k);
                if (m_held[k]) Enqueue(std::move(e));
            }
            break;
        }
        default: break;
    }
}

void InputSystem::AxisKey(Key key, float value) {
    // Remembers whether this axis has its key pressed, as last queued, which may be ahead of
    // m_held.
    bool& down = m_axisKeys[Index(key)];
    // Between the two limits nothing changes: a stick moving 0.4, 0.6, 0.4, 0.2 presses at 0.6 and
    // releases at 0.2.
    if (down ? value >= kAxisRelease : value <= kAxisPress) return;
    down = !down;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = key;
    Enqueue(std::move(e));
}

bool InputSystem::OpenGameControllers() {
    // Controllers already plugged in arrive as added devices, like those plugged in later.
    if (!m_controllerSubsystem) m_controllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Calling again after success changes nothing, so the subsystem is started once for the one
    // quit in the destructor; after a failure, another call tries again.
    return m_controllerSubsystem;
}

bool InputSystem::OpenAccelerometer() {
    // An open sensor must not start the subsystem a second time, since the destructor quits it
    // only once.
    if (m_accelerometer) return true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        // A sensor that fails to open is passed over and the search goes on.
        if (SDL_Sensor* s = SDL_SensorOpen(i)) {
            m_accelerometer = s;
            return true;
        }
    }
    // No accelerometer was opened, so the destructor will not quit the subsystem; the init above
    // is balanced here.
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return false;
}

}  // namespace eng
