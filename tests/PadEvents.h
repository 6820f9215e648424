#pragma once
// A game controller as SDL reports it, for tests that play with one: its button and axis events,
// handed to the input the way the window hands over every event it pumps.
#include <SDL.h>

#include <algorithm>

namespace Zolvar::Test {

inline SDL_Event PadButton(bool down, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// value -1..1 of the axis's travel (a trigger 0..1; SDL's y grows downwards).
inline SDL_Event PadAxis(SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    return e;
}

}  // namespace Zolvar::Test
