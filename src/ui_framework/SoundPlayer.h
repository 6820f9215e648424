#pragma once
// The scene's player of the game's sounds: the music loop through "Music" while the scene runs, and
// one-shots through "Sfx" (buttons play its click sound when the scene has one).
#include <string>
#include <string_view>

#include "app/MySingleton.h"

namespace eng {
class AudioSource;
}

namespace Zolvar::UI {

class SoundPlayer : public MySingleton::Singleton<SoundPlayer> {
public:
    ENG_COMPONENT(SoundPlayer)

    // Scene value: the name of the game sound a click plays.
    std::string m_clickSound = "click";

    void PlayClickSound();
    // Plays one of the game's sounds once, through the scene's player; nothing in a scene without one.
    static void Play(std::string_view name);

protected:
    void Start() override;

private:
    eng::AudioSource* Source();
    void PlayOnce(std::string_view name);
};

}  // namespace Zolvar::UI
