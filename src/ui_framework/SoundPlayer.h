#pragma once
// The scene's shared player of interface sounds; buttons play its click sound when the scene has one.
#include <string>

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

private:
    eng::AudioSource* Source();
};

}  // namespace Zolvar::UI
