/*
 * Plays the click sound as a one-shot on an AudioSource that is looked up on this object and added
 * the first time one is needed; without an audio system or a clip it does nothing.
 */
#include "ui_framework/SoundPlayer.h"

#include "app/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace Zolvar::UI {

eng::AudioSource* SoundPlayer::Source() {
    eng::AudioSource* source = GetComponent<eng::AudioSource>();
    return source ? source : gameObject().AddComponent<eng::AudioSource>();
}

void SoundPlayer::PlayClickSound() {
    if (!eng::AudioSystem::Current()) return;
    if (eng::AudioClipPtr clip = GameSound(m_clickSound)) Source()->PlayOneShot(clip);
}

}  // namespace Zolvar::UI
