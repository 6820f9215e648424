// What the browser page tells the game, through the functions it calls on the module (Module._name).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

extern "C" {

// The browser's back: the phone's back button, Escape pressed and released.
EMSCRIPTEN_KEEPALIVE void ringer_back() {
    eng::Input::InjectKeyDown(eng::Key::Escape);
    eng::Input::InjectKeyUp(eng::Key::Escape);
}

// Device motion's acceleration with gravity, in units of gravity. The page's axes are the device's,
// but it reads the push that holds the phone up (an upright phone at rest: y = +1), where the game
// reads gravity's pull.
EMSCRIPTEN_KEEPALIVE void ringer_motion(float x, float y, float z) { eng::Input::InjectAcceleration({-x, -y, -z}); }

// The page was hidden or shown: no frame comes while it is hidden, so the game pauses (and saves) now.
EMSCRIPTEN_KEEPALIVE void ringer_visibility(int hidden) {
    if (!eng::Engine::HasCurrent()) return;
    eng::Engine& engine = eng::Engine::Current();
    if (eng::Renderer* renderer = engine.GetSystem<eng::Renderer>()) renderer->window().Pause(engine, hidden != 0);
}
}
#endif
