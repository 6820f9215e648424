#pragma once
// A small synthesiser: clips made from notes in code, so that a game can carry no recordings. Each
// note is an oscillator with an attack, an exponential decay, an optional glide and a low-pass sweep.
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

enum class Wave { Sine, Triangle, Square, Noise };

struct Note {
    float start = 0;     // seconds
    float duration = 0;  // seconds, including the decay
    float freq = 440;    // Hz at the start
    float freqEnd = 0;   // Hz at the end (a glide); 0: no glide
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;  // seconds of linear rise
    float decay = 0;        // time constant of the exponential fall after the attack; 0: held
    float cutoff = 0;       // one-pole low-pass, Hz at the start; 0: none
    float cutoffEnd = 0;    // Hz at the end; 0: constant
};

// The frequency of a MIDI note number (69: A4, 440 Hz).
float MidiFrequency(int note);

// A clip of the given length with the notes mixed in and scaled so that its loudest sample is peak.
// A looping clip wraps what runs past its end round to its start, so the loop has no seam. Noise
// is the same on every run.
AudioClipPtr SynthesizeClip(std::string_view name, float seconds, float peak, std::span<const Note> notes,
                            bool loop = false);

// A clip of the given length holding silence.
AudioClipPtr SilentClip(std::string_view name, float seconds);

}  // namespace eng
