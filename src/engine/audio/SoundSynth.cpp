/*
 * Renders notes into a mono buffer: SynthesizeClip starts from silence, AddNote adds each note on
 * top, and the finished sum is scaled to the wanted peak. One noise generator with a fixed seed
 * serves all notes of a clip, so reordering noise notes changes their samples.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

namespace {

// Noise must sound the same on every run and must not draw on the game's random source.
struct Noise {
    uint32_t state = 0x12345678u;
    // Uses the top 24 bits, as the low ones repeat sooner, and maps them to -1 up to just below 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

float Oscillator(Wave w, float phase, Noise& noise) {
    switch (w) {
        case Wave::Sine: return std::sin(2 * Mathf::PI * phase);
        case Wave::Triangle: return 4 * std::fabs(phase - 0.5f) - 1;
        case Wave::Square: return std::tanh(4 * std::sin(2 * Mathf::PI * phase));  // rounded, less harsh
        case Wave::Noise: return noise.Next();
    }
    return 0;
}

void AddNote(std::vector<float>& out, const Note& n, Noise& noise, bool wrap) {
    const float rate = kAudioSampleRate;
    const int first = static_cast<int>(n.start * rate);
    const int count = static_cast<int>(n.duration * rate);
    // Short notes fade over their last quarter instead: 0.02 s gives 5 ms.
    const float release = std::min(0.01f, n.duration * 0.25f);  // ends at zero, without a click
    double phase = 0;
    float low = 0;
    for (int i = 0; i < count; ++i) {
        float t = i / rate;
        float u = static_cast<float>(i) / static_cast<float>(count);
        // Glides by equal ratios, so 440 to 880 Hz passes about 622 half-way.
        float f = n.freqEnd > 0 ? n.freq * std::pow(n.freqEnd / n.freq, u) : n.freq;
        // A zero attack never reaches the division, since t starts at 0.
        float env = t < n.attack ? t / n.attack : (n.decay > 0 ? std::exp(-(t - n.attack) / n.decay) : 1.0f);
        env *= std::min(1.0f, (n.duration - t) / release);
        float s = Oscillator(n.wave, static_cast<float>(phase), noise);
        if (n.cutoff > 0) {
            float c = n.cutoffEnd > 0 ? n.cutoff + (n.cutoffEnd - n.cutoff) * u : n.cutoff;
            // Worked out per sample because the cutoff may sweep; 1000 Hz gives about 0.13.
            float k = 1.0f - std::exp(-2 * Mathf::PI * c / rate);
            low += k * (s - low);
            s = low;
        }
        // Summing steps keeps the wave continuous while the frequency glides; the triangle needs
        // the phase kept within 0..1.
        phase += f / rate;
        phase -= std::floor(phase);
        int at = first + i;
        // In a loop of 1000 samples, position 1020 lands on 20.
        if (wrap) at %= static_cast<int>(out.size());
        else if (at >= static_cast<int>(out.size())) break;
        out[static_cast<size_t>(at)] += s * env * n.amp;
    }
}

std::shared_ptr<AudioClip> Silence(std::string_view name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->samples.assign(static_cast<size_t>(std::max(0.0f, seconds) * kAudioSampleRate), 0.0f);
    return clip;
}

}  // namespace

float MidiFrequency(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

AudioClipPtr SynthesizeClip(std::string_view name, float seconds, float peak, std::span<const Note> notes, bool loop) {
    auto clip = Silence(name, seconds);
    // An empty buffer would make the wrap in AddNote divide by zero.
    if (clip->samples.empty()) return clip;
    Noise noise;
    for (const Note& n : notes) AddNote(clip->samples, n, noise, loop);
    float max = 0;
    for (float s : clip->samples) max = std::max(max, std::fabs(s));
    // An all-zero mix is left alone, which avoids dividing by zero; quiet mixes are raised to peak
    // as loud ones are lowered.
    if (max > 0)
        for (float& s : clip->samples) s *= peak / max;
    return clip;
}

AudioClipPtr SilentClip(std::string_view name, float seconds) { return Silence(name, seconds); }

}  // namespace eng
