#pragma once
// A component that plays sounds through the running AudioSystem: its clip (once or looping) and
// any number of one-shots over it. Disabling or destroying it silences everything it started.
// Without an AudioSystem it does nothing.
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    ENG_COMPONENT(AudioSource)

    AudioClipPtr clip;
    AudioGroup output = AudioGroup::Sfx;
    bool loop = false;
    bool playOnEnable = false;

    float volume() const { return m_volume; }
    void setVolume(float linear);

    // Starts the clip from its beginning, stopping it first if it was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(AudioClipPtr sound, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_volume = 1;
    VoiceId m_voice = 0;
    std::vector<VoiceId> m_oneShots;
};

}  // namespace eng
