/*
 * Remembers the ids of the voices it started and forwards each request to the current AudioSystem,
 * looked up anew on every call. One id belongs to the main clip and a list holds the one-shots, so
 * that OnDisable can stop them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace eng {

void AudioSource::setVolume(float linear) {
    m_volume = linear;
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetVolume(m_voice, linear);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    audio->Stop(m_voice);
    m_voice = audio->Play(clip, output, m_volume, loop);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(m_voice);
    m_voice = 0;
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && m_voice != 0 && audio->IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(AudioClipPtr sound, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    // Ids of finished one-shots are dropped here, so the list doesn't grow with every sound
    // played.
    std::erase_if(m_oneShots, [audio](VoiceId id) { return !audio->IsPlaying(id); });
    // Id 0 means nothing was started, so it is not kept.
    if (VoiceId id = audio->Play(std::move(sound), output, m_volume * volumeScale)) m_oneShots.push_back(id);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* audio = AudioSystem::Current())
        for (VoiceId id : m_oneShots) audio->Stop(id);
    m_oneShots.clear();
}

}  // namespace eng
