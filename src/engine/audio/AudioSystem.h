#pragma once
// Plays sounds: a list of voices, each a clip routed through a mixer group, mixed into the SDL audio
// device. Without a device (headless runs, tests) nothing is heard, but voices still advance with the
// frame clock, so a one-shot ends and a loop keeps going just as they would with sound.
// Add one to the engine: engine.AddSystem<AudioSystem>(openDevice).
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace eng {

using VoiceId = uint64_t;  // 0: no voice

class AudioSystem : public EngineSystem {
public:
    // heardWithoutDevice: the owner mixes the voices itself (tests) when no device plays them.
    explicit AudioSystem(bool openDevice, bool heardWithoutDevice = true);
    ~AudioSystem() override;

    // The system of the running engine, or nullptr.
    static AudioSystem* Current();

    int order() const override { return 900; }
    void LateFrame() override;

    bool deviceOpen() const { return m_device != 0; }
    // Whether anything hears the voices; where nothing does, a game may play silence of a sound's
    // length in place of making the sound.
    bool heard() const { return m_device != 0 || m_heardWithoutDevice; }

    // Every voice started, as it starts: what a test listens to in place of a device.
    Event<const AudioClip&, AudioGroup> onPlay;

    // volume is linear, on top of the group's gain.
    VoiceId Play(AudioClipPtr clip, AudioGroup group, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    size_t voiceCount() const;

    // Mixes the next frames into interleaved stereo samples and moves every voice on. The device
    // calls it from its own thread; tests call it directly.
    void Mix(float* stereo, int frames);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        AudioGroup group;
        float volume;
        bool loop;
        size_t position = 0;
    };
    // Moves a voice on by up to frames samples; false once a one-shot has played to its end.
    template <class Sink>
    static bool Run(Voice& v, int frames, Sink&& sink);

    mutable std::mutex m_mutex;  // voices are shared with the device's thread
    std::vector<Voice> m_voices;
    VoiceId m_nextId = 1;
    uint32_t m_device = 0;  // SDL_AudioDeviceID
    bool m_heardWithoutDevice;
    double m_pendingFrames = 0;  // silent mode: frame time not yet turned into samples
};

}  // namespace eng
