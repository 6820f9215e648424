#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Math.h"

namespace eng {

namespace {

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

// Noise must sound the same on every run and must not draw on the game's random source.
struct Noise {
    uint32_t state = 0x12345678u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

float Oscillator(Wave w, float phase, Noise& noise) {
    switch (w) {
        case Wave::Sine: return std::sin(2 * Mathf::PI * phase);
        case Wave::Triangle: return 4 * std::fabs(phase - 0.5f) - 1;
        case Wave::Square: return std::tanh(4 * std::sin(2 * Mathf::PI * phase));  // rounded, less harsh
        case Wave::Noise: return noise.Next();
    }
    return 0;
}

// Adds the note into out. With wrap, what runs past the end comes in again at the start, so a loop
// has no seam.
void AddNote(std::vector<float>& out, const Note& n, Noise& noise, bool wrap = false) {
    const float rate = kAudioSampleRate;
    const int first = static_cast<int>(n.start * rate);
    const int count = static_cast<int>(n.duration * rate);
    const float release = std::min(0.01f, n.duration * 0.25f);  // ends at zero, without a click
    double phase = 0;
    float low = 0;
    for (int i = 0; i < count; ++i) {
        float t = i / rate;
        float u = static_cast<float>(i) / static_cast<float>(count);
        float f = n.freqEnd > 0 ? n.freq * std::pow(n.freqEnd / n.freq, u) : n.freq;
        float env = t < n.attack ? t / n.attack : (n.decay > 0 ? std::exp(-(t - n.attack) / n.decay) : 1.0f);
        env *= std::min(1.0f, (n.duration - t) / release);
        float s = Oscillator(n.wave, static_cast<float>(phase), noise);
        if (n.cutoff > 0) {
            float c = n.cutoffEnd > 0 ? n.cutoff + (n.cutoffEnd - n.cutoff) * u : n.cutoff;
            float k = 1.0f - std::exp(-2 * Mathf::PI * c / rate);
            low += k * (s - low);
            s = low;
        }
        phase += f / rate;
        phase -= std::floor(phase);
        int at = first + i;
        if (wrap) at %= static_cast<int>(out.size());
        else if (at >= static_cast<int>(out.size())) break;
        out[static_cast<size_t>(at)] += s * env * n.amp;
    }
}

AudioClipPtr Render(std::string_view name, float seconds, float peak, std::vector<Note> notes, bool loop = false) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->samples.assign(static_cast<size_t>(seconds * kAudioSampleRate), 0.0f);
    Noise noise;
    for (const Note& n : notes) AddNote(clip->samples, n, noise, loop);
    float max = 0;
    for (float s : clip->samples) max = std::max(max, std::fabs(s));
    if (max > 0)
        for (float& s : clip->samples) s *= peak / max;
    return clip;
}

AudioClipPtr Click() {
    return Render("click", 0.06f, 0.7f, {{.duration = 0.05f, .freq = 1700, .freqEnd = 900, .attack = 0.001f, .decay = 0.012f}});
}

AudioClipPtr Swoosh() {
    return Render("swoosh", 0.4f, 0.6f,
                  {{.duration = 0.4f, .wave = Wave::Noise, .attack = 0.16f, .decay = 0.07f, .cutoff = 300, .cutoffEnd = 2500}});
}

AudioClipPtr Thud() {
    return Render("thud", 0.3f, 0.9f,
                  {{.duration = 0.3f, .freq = 120, .freqEnd = 45, .amp = 1.0f, .attack = 0.002f, .decay = 0.07f},
                   {.duration = 0.08f, .amp = 0.5f, .wave = Wave::Noise, .attack = 0.001f, .decay = 0.015f, .cutoff = 900}});
}

AudioClipPtr Ringer() {
    // A bell: inharmonic partials that die away at different speeds, struck twice a fifth apart.
    std::vector<Note> notes;
    const std::pair<float, int> strikes[] = {{0.0f, 84}, {0.14f, 91}};
    const float partials[][3] = {{1.0f, 0.5f, 0.6f}, {2.0f, 0.25f, 0.4f}, {2.76f, 0.15f, 0.25f}, {5.4f, 0.08f, 0.12f}};
    for (auto [at, note] : strikes)
        for (auto& p : partials)
            notes.push_back({.start = at, .duration = 1.4f - at, .freq = Midi(note) * p[0], .amp = p[1],
                             .attack = 0.002f, .decay = p[2]});
    return Render("ringer", 1.4f, 0.8f, std::move(notes));
}

AudioClipPtr Coins() {
    std::vector<Note> notes;
    for (int i = 0; i < 2; ++i) {
        float at = i * 0.16f;
        notes.push_back({.start = at, .duration = 0.08f, .freq = Midi(83), .amp = 0.4f, .wave = Wave::Square, .attack = 0.002f});
        notes.push_back({.start = at + 0.07f, .duration = 0.3f, .freq = Midi(88), .amp = 0.4f, .wave = Wave::Square,
                         .attack = 0.002f, .decay = 0.1f});
    }
    return Render("coins", 0.6f, 0.6f, std::move(notes));
}

AudioClipPtr Arpeggio(std::string_view name, std::initializer_list<int> melody, float step, float last, float glideTo) {
    std::vector<Note> notes;
    float at = 0;
    size_t i = 0;
    for (int note : melody) {
        bool isLast = ++i == melody.size();
        float length = isLast ? last : step * 1.1f;
        notes.push_back({.start = at, .duration = length, .freq = Midi(note), .freqEnd = isLast && glideTo > 0 ? glideTo : 0,
                         .amp = 0.5f, .wave = Wave::Triangle, .attack = 0.01f, .decay = isLast ? last * 0.5f : 0});
        notes.push_back({.start = at, .duration = length, .freq = Midi(note + 12), .amp = 0.12f, .attack = 0.01f,
                         .decay = isLast ? last * 0.4f : 0});
        at += step;
    }
    return Render(name, at - step + last, 0.7f, std::move(notes));
}

AudioClipPtr Music() {
    // Two seconds a bar at 120 beats a minute: C, G, A minor, F.
    constexpr float kBeat = 0.5f;
    struct Bar {
        int bass;
        int chord[3];
    };
    const Bar bars[] = {{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};
    const int lead[2][8] = {{0, 1, 2, 3, 2, 1, 2, 1}, {3, 2, 1, 0, 1, 2, 3, 3}};
    std::vector<Note> notes;
    for (int b = 0; b < 4; ++b) {
        const Bar& bar = bars[b];
        float barStart = b * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            float at = barStart + beat * kBeat;
            if (beat % 2 == 0) {
                notes.push_back({.start = at, .duration = 0.18f, .freq = 130, .freqEnd = 45, .amp = 0.6f, .attack = 0.002f, .decay = 0.05f});
                notes.push_back({.start = at, .duration = kBeat * 0.9f, .freq = Midi(bar.bass), .amp = 0.35f,
                                 .wave = Wave::Triangle, .attack = 0.01f, .decay = 0.3f});
            } else {
                for (int n : bar.chord)
                    notes.push_back({.start = at + kBeat / 2, .duration = 0.2f, .freq = Midi(n), .amp = 0.07f,
                                     .wave = Wave::Square, .attack = 0.005f, .decay = 0.07f});
            }
        }
        for (int e = 0; e < 8; ++e) {
            float at = barStart + e * kBeat / 2;
            int idx = lead[b == 3][e];
            int note = idx == 3 ? bar.chord[0] + 24 : bar.chord[idx] + 12;
            notes.push_back({.start = at, .duration = kBeat / 2, .freq = Midi(note), .amp = 0.16f, .wave = Wave::Triangle,
                             .attack = 0.005f, .decay = 0.12f});
            notes.push_back({.start = at, .duration = 0.05f, .amp = 0.06f, .wave = Wave::Noise, .attack = 0.001f,
                             .decay = 0.012f});
        }
    }
    return Render("music", 16 * kBeat, 0.5f, std::move(notes), true);
}

struct Recipe {
    std::string_view name;
    std::function<AudioClipPtr()> make;
};

const Recipe kRecipes[] = {
    {"click", Click},
    {"swoosh", Swoosh},
    {"thud", Thud},
    {"ringer", Ringer},
    {"coins", Coins},
    {"win", [] { return Arpeggio("win", {72, 76, 79, 84}, 0.12f, 0.7f, 0); }},
    {"lose", [] { return Arpeggio("lose", {67, 66, 65, 64}, 0.32f, 0.8f, Midi(63)); }},
    {"music", Music},
};

}  // namespace

AudioClipPtr SynthesizeSound(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (r.name == name) return r.make();
    return nullptr;
}

std::span<const std::string_view> SynthesizedSoundNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Recipe& r : kRecipes) v.push_back(r.name);
        return v;
    }();
    return names;
}

}  // namespace eng
