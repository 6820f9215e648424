#pragma once
// A sound as mono float samples at the mixer's rate, shared between the voices that play it.
#include <memory>
#include <string>
#include <vector>

namespace eng {

inline constexpr int kAudioSampleRate = 44100;  // samples a second, everywhere in the audio layer

struct AudioClip {
    std::string name;
    std::vector<float> samples;  // -1..1
    float length() const { return static_cast<float>(samples.size()) / kAudioSampleRate; }  // seconds
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
