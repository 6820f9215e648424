/*
 * Keeps one decibel value per group and turns it into the linear gain that voices are multiplied
 * by. Names are resolved to an array position for the setters and getters, while GroupGain goes
 * straight from the enum to the same array.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Same order as AudioGroup, because both a name's position here and the enum value index m_db.
constexpr std::string_view kNames[] = {"Master", "Music", "Sfx"};
}

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() { ResetToDefaults(); }

int AudioMixer::Index(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    int i = Index(name);
    // NaN has to be refused here, since clamp would let it through into the gains.
    if (i < 0 || std::isnan(decibels)) return false;
    m_db[static_cast<size_t>(i)] = std::clamp(decibels, kSilentDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    int i = Index(name);
    if (i < 0) return false;
    decibels = m_db[static_cast<size_t>(i)];
    return true;
}

void AudioMixer::ResetToDefaults() {
    for (auto& db : m_db) db = 0.0f;
}

float AudioMixer::GroupGain(AudioGroup group) const {
    float gain = DecibelsToGain(m_db[static_cast<size_t>(AudioGroup::Master)]);
    if (group != AudioGroup::Master) gain *= DecibelsToGain(m_db[static_cast<size_t>(group)]);
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // -20 dB gives 0.1, 0 dB gives 1 and 20 dB gives 10.
    return decibels <= kSilentDb ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // The logarithm is only taken of positive gains; 0.5 gives about -6 dB.
    return gain > 0 ? std::max(kSilentDb, 20.0f * std::log10(gain)) : kSilentDb;
}

}  // namespace eng
