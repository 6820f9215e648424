#pragma once
// Turns the queue of raw input events into the per-frame state that Input reports. Add one to the
// engine (engine.AddSystem<InputSystem>()); it runs first in every frame.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace eng {

// One platform-neutral input event, as queued by the SDL translation and by injection alike.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Pointer, Scroll, KeyDown, KeyUp, Text, Acceleration, Stick };
    Kind kind = Kind::Pointer;
    int fingerId = 0;
    Vector2 position;  // pixels, y up; the wheel steps for Scroll; the stick's place for Stick
    Key key = Key::None;
    std::string text;
    Vector3 acceleration;
};

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The system of the running engine, or nullptr.
    static InputSystem* Current();

    int order() const override { return -1000; }
    void BeginFrame() override;

    void Enqueue(InputEvent event);
    // Sees every event as a frame takes it from the queue, whoever queued it: what a recording of the run
    // must hold to play the frames again.
    void Observe(std::function<void(const InputEvent&)> observer) { m_observer = std::move(observer); }
    void HandleSdlEvent(const SDL_Event& event);
    bool OpenAccelerometer();
    bool OpenGameControllers();

    const std::vector<Touch>& touches() const { return m_touches; }
    bool key(Key k) const { return m_held[Index(k)]; }
    bool keyDown(Key k) const { return m_down[Index(k)]; }
    bool keyUp(Key k) const { return m_up[Index(k)]; }
    Vector3 acceleration() const { return m_acceleration; }
    Vector2 rightStick() const { return m_stick; }
    Vector2 pointer() const { return m_pointer; }
    Vector2 scroll() const { return m_scroll; }
    const std::string& text() const { return m_text; }

private:
    struct Tracked {
        Touch touch;
        Vector2 frameStart;    // position at the end of the last frame
        bool changed = false;  // began, ended or was cancelled this frame
    };
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    // False when the event has to wait for the next frame (a second press or release of the same
    // finger or key), so that every transition is seen for at least one frame.
    bool Apply(const InputEvent& e);
    Tracked* Find(int fingerId);
    int SdlFinger(int64_t sdlFingerId, bool allocate);
    void ReleaseSdlFinger(int64_t sdlFingerId);
    // Presses or lets go of the key a stick or trigger stands for, as its value crosses the lines.
    void AxisKey(Key key, float value);

    std::deque<InputEvent> m_queue;
    std::function<void(const InputEvent&)> m_observer;
    std::vector<Tracked> m_tracked;  // in the order the touches began
    std::vector<Touch> m_touches;    // what this frame reports
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> m_held{}, m_down{}, m_up{};
    Vector2 m_pointer;
    Vector2 m_scroll;
    std::string m_text;
    Vector3 m_sensor;
    bool m_hasSensor = false;
    Vector3 m_acceleration{0, -1, 0};
    double m_shakeStart = 0;
    bool m_mouseDown = false;
    std::vector<std::pair<int64_t, int>> m_sdlFingers;  // SDL finger id -> our finger id
    void* m_accelerometer = nullptr;                     // SDL_Sensor*
    std::vector<void*> m_controllers;                    // SDL_GameController*
    bool m_controllerSubsystem = false;
    std::array<bool, kKeys> m_axisKeys{};                // keys held by a stick or trigger
    Vector2 m_stick, m_stickQueued;                      // the right stick, x right, y up
};

}  // namespace eng
