#pragma once
// The game's sounds, made by the engine's synthesiser on first use: "click", "swoosh", "thud",
// "ringer", "coins", "win", "lose" and "music" (a loop that repeats without a seam).
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Zolvar {

// nullptr for a name that is not one of the game's sounds.
eng::AudioClipPtr GameSound(std::string_view name);
std::span<const std::string_view> GameSoundNames();

}  // namespace Zolvar
