#pragma once
// The game's mixer: groups "Master", "Music" and "Sfx", Music and Sfx routed into Master, each with
// an exposed volume parameter of the group's name in decibels. -80 dB or below is silence.
#include <array>
#include <atomic>
#include <string_view>

namespace eng {

enum class AudioGroup { Master, Music, Sfx };

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    static AudioMixer& Instance();

    // False, changing nothing, for a name that is not an exposed parameter. Values are clamped to
    // -80..20 dB.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    // Every group back to 0 dB.
    void ResetToDefaults();

    // The linear gain a sound routed to this group gets: its own and every parent's, multiplied.
    float GroupGain(AudioGroup group) const;

    // 10^(dB/20), with -80 dB and below exactly 0.
    static float DecibelsToGain(float decibels);
    // The inverse, with 0 (and anything at or below -80 dB) giving -80.
    static float GainToDecibels(float gain);

private:
    AudioMixer();
    static int Index(std::string_view name);

    // Read by the audio device's thread while the game writes them.
    std::array<std::atomic<float>, 3> m_db;
};

}  // namespace eng
