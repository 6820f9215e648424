/*
 * Plays the music as a loop on a child object of its own and everything else as one-shots from a
 * source on the player, staying silent without an audio system.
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

// The loop lives on an object of its own, so that stopping the one-shots never stops the music.
void SoundPlayer::Start() {
    // Only the singleton's instance starts the loop, so a spare player does not lay a second one
    // over it.
    if (!isInstance() || !eng::AudioSystem::Current()) return;
    auto* music = eng::GameObject::Create("Music", &transform())->AddComponent<eng::AudioSource>();
    music->clip = GameSound("music");
    music->output = eng::AudioGroup::Music;
    music->loop = true;
    music->Play();
}

void SoundPlayer::PlayOnce(std::string_view name) {
    if (!eng::AudioSystem::Current()) return;
    // A name without a clip plays nothing.
    if (eng::AudioClipPtr clip = GameSound(name)) Source()->PlayOneShot(clip);
}

void SoundPlayer::PlayClickSound() { PlayOnce(m_clickSound); }

void SoundPlayer::Play(std::string_view name) {
    if (SoundPlayer* player = Instance()) player->PlayOnce(name);
}

}  // namespace Zolvar::UI
