#pragma once
// The game's sounds, made by the engine's synthesiser on first use: "click", "swoosh" (a throw), a
// landing on the board, a bag or the ground ("thud", "plop", "grass"), "tick" (the roulette), "pickup"
// (a bonus pickup), "ringer" (a bag through the hole), "coins", "win", "lose" and "music" (a loop that
// repeats without a seam).
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Zolvar {

// nullptr for a name that is not one of the game's sounds.
eng::AudioClipPtr GameSound(std::string_view name);
std::span<const std::string_view> GameSoundNames();

}  // namespace Zolvar
