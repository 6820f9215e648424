/*
 * Turns a haptic type into a strength and duration and offers it to one output after another: the
 * page's vibration in a browser build, the opened game controllers, then a single SDL haptic
 * device. The first output that takes it ends the attempt, and a log line is left when there is
 * none. The on/off switch, the permission and the device live in one shared state. The device is
 * looked for on the first Play that gets that far, and CloseDevice resets the search.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct Rumble {
    float strength;  // 0..1
    Uint32 ms;
};

Rumble RumbleOf(HapticType type) {
    switch (type) {
        case HapticType::Selection: return {0.2f, 10};
        case HapticType::Success: return {0.5f, 60};
        case HapticType::Failure: return {0.7f, 120};
        case HapticType::LightImpact: return {0.3f, 20};
        case HapticType::MediumImpact: return {0.5f, 35};
        case HapticType::HeavyImpact: return {0.9f, 50};
    }
    // Reached only by a value outside the enum, which then feels like MediumImpact.
    return {0.5f, 35};
}

struct HapticsState {
    bool enabled = true;
    bool allowDevices = false;
    bool searched = false;  // device discovery happens once
    SDL_Haptic* device = nullptr;
};

HapticsState& State() {
    static HapticsState s;
    return s;
}

SDL_Haptic* Device() {
    HapticsState& s = State();
    // Checked before searched is set, so a Play made without permission does not use up the one
    // search.
    if (!s.allowDevices) return nullptr;
    if (s.searched) return s.device;
    // Set before anything can fail, so a machine without a device is not searched again on every
    // Play.
    s.searched = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics() && !s.device; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleInit(h) == 0) s.device = h;
        else if (h) SDL_HapticClose(h);
    }
    // With no device to keep, the subsystem is given back at once; otherwise it stays up until
    // CloseDevice.
    if (!s.device) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return s.device;
}
// The game controllers the input has opened: the one in the player's hands is the one to feel it.
bool RumbleControllers(Rumble r) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    bool any = false;
    // Strength scales to SDL's 16-bit motor range: 0.5 gives 32767, the fraction cut off.
    const auto motor = static_cast<Uint16>(r.strength * 0xFFFF);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            any |= SDL_GameControllerRumble(pad, motor, motor, r.ms) == 0;
    // False when no controller accepted the rumble, which sends Play on to the haptic device.
    return any;
}
}  // namespace

const char* ToString(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "Selection";
        case HapticType::Success: return "Success";
        case HapticType::Failure: return "Failure";
        case HapticType::LightImpact: return "LightImpact";
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::HeavyImpact: return "HeavyImpact";
    }
    return "?";
}

void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }

bool Haptics::enabled() { return State().enabled; }

void Haptics::Play(HapticType type) {
    if (!State().enabled) return;
#ifdef __EMSCRIPTEN__
    // A phone's browser vibrates through the page (the Vibration API), where it has one, once the
    // player has touched the page (before that it refuses, with a console error each time).
    const bool vibrated = State().allowDevices && EM_ASM_INT({
        if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
        if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
        return navigator.vibrate($0) ? 1 : 0;
    }, RumbleOf(type).ms);
    if (vibrated) return;
#endif
    if (RumbleControllers(RumbleOf(type))) return;
    if (SDL_Haptic* device = Device()) {
        Rumble r = RumbleOf(type);
        SDL_HapticRumblePlay(device, r.strength, r.ms);
        return;
    }
    Log::Info(std::string("Haptic ") + ToString(type));
}

void Haptics::AllowDevices(bool allow) {
    HapticsState& s = State();
    s.allowDevices = allow;
    if (!allow) CloseDevice();
}

void Haptics::CloseDevice() {
    HapticsState& s = State();
    if (s.device) {
        SDL_HapticClose(s.device);
        // Pairs with the init in Device(), which stays open only while a device is held.
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    s.device = nullptr;
    // Lets a later Play search afresh if devices are still allowed.
    s.searched = false;
}

}  // namespace eng
