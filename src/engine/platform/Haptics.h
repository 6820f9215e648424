#pragma once
// Short vibrations for feedback. A rumble on the first haptic device SDL finds (in a browser, the
// page's vibration), once a run with a real window has allowed device discovery; otherwise a debug
// line in the log, so headless runs and tests show what would have been felt.
namespace eng {

enum class HapticType { Selection, Success, Failure, LightImpact, MediumImpact, HeavyImpact };

class Haptics {
public:
    // The player's on/off switch; on until told otherwise.
    static void SetEnabled(bool enabled);
    static bool enabled();
    // Nothing while disabled.
    static void Play(HapticType type);

    // Lets Play open SDL's haptic subsystem and the first device, on the first Play that needs it.
    static void AllowDevices(bool allow);
    // Lets the device go (before SDL shuts down).
    static void CloseDevice();
};

const char* ToString(HapticType type);

}  // namespace eng
