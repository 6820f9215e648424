#pragma once
// The game's sounds, made from notes in code so that the repository carries no recordings:
// "click", "swoosh", "thud", "ringer", "coins", "win", "lose" and "music" (a loop that repeats
// without a seam).
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

// nullptr for a name that is not one of the game's sounds.
AudioClipPtr SynthesizeSound(std::string_view name);
std::span<const std::string_view> SynthesizedSoundNames();

}  // namespace eng
