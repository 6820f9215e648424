/*
 * Builds the game's sounds from code instead of audio files. Recipe functions return a Score, a
 * list of notes with a length and a peak, and kRecipes ties them to the names callers use.
 * GameSound looks a name up, runs its recipe on the first request and passes the notes to the
 * synthesiser, or just the length to a silent clip when nothing is heard. Finished clips stay in a
 * map for the rest of the run, and later requests get the stored one.
 */
#include "app/GameSounds.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"

namespace Zolvar {

namespace {

using eng::AudioClipPtr;
using eng::MidiFrequency;
using eng::Note;
using eng::Wave;

// What a sound is made of, before its samples are.
struct Score {
    std::string_view name;
    float seconds;
    float peak;
    std::vector<Note> notes;
    bool loop;
};

// The recipes list their notes in braces, which a span cannot take.
Score Render(std::string_view name, float seconds, float peak, std::vector<Note> notes, bool loop = false) {
    return {name, seconds, peak, std::move(notes), loop};
}

Score Click() {
    return Render("click", 0.06f, 0.7f, {{.duration = 0.05f, .freq = 1700, .freqEnd = 900, .attack = 0.001f, .decay = 0.012f}});
}

// The long 0.16 s attack and the cutoff rising from 300 to 2500 make the noise swell and brighten
// instead of striking at once.
Score Swoosh() {
    return Render("swoosh", 0.4f, 0.6f,
                  {{.duration = 0.4f, .wave = Wave::Noise, .attack = 0.16f, .decay = 0.07f, .cutoff = 300, .cutoffEnd = 2500}});
}

Score Thud() {
    return Render("thud", 0.3f, 0.9f,
                  {{.duration = 0.3f, .freq = 120, .freqEnd = 45, .amp = 1.0f, .attack = 0.002f, .decay = 0.07f},
                   {.duration = 0.08f, .amp = 0.5f, .wave = Wave::Noise, .attack = 0.001f, .decay = 0.015f, .cutoff = 900}});
}

// A bag landing on a bag: a soft, muffled pat of cloth on cloth.
Score Plop() {
    return Render("plop", 0.2f, 0.7f,
                  {{.duration = 0.2f, .freq = 220, .freqEnd = 110, .amp = 0.6f, .attack = 0.003f, .decay = 0.04f},
                   {.duration = 0.12f, .amp = 0.6f, .wave = Wave::Noise, .attack = 0.002f, .decay = 0.025f, .cutoff = 500}});
}

// A bag landing on the ground: a dull fall into grass, mostly noise with little body.
Score Grass() {
    return Render("grass", 0.3f, 0.6f,
                  {{.duration = 0.3f, .amp = 1.0f, .wave = Wave::Noise, .attack = 0.004f, .decay = 0.06f, .cutoff = 1800, .cutoffEnd = 400},
                   {.duration = 0.15f, .freq = 80, .freqEnd = 40, .amp = 0.4f, .attack = 0.003f, .decay = 0.04f}});
}

// One step of the tournament's roulette.
Score Tick() {
    return Render("tick", 0.05f, 0.5f, {{.duration = 0.04f, .freq = 2400, .freqEnd = 1800, .wave = Wave::Triangle, .attack = 0.001f, .decay = 0.008f}});
}

// A coin pickup taken in flight: a quick rising chime.
Score Pickup() {
    std::vector<Note> notes;
    const int melody[] = {88, 95};
    // The notes start 0.06 s apart but last 0.25 s, so they overlap; the second ends at 0.31 s,
    // just inside the 0.32 s clip.
    for (int i = 0; i < 2; ++i)
        notes.push_back({.start = i * 0.06f, .duration = 0.25f, .freq = MidiFrequency(melody[i]), .amp = 0.4f, .wave = Wave::Triangle,
                         .attack = 0.002f, .decay = 0.08f});
    return Render("pickup", 0.32f, 0.6f, notes);
}

Score Ringer() {
    // A bell: inharmonic partials that die away at different speeds, struck twice a fifth apart.
    std::vector<Note> notes;
    const std::pair<float, int> strikes[] = {{0.0f, 84}, {0.14f, 91}};
    // A row holds a multiple of the struck note's frequency, an amplitude and a decay; the higher
    // partials are quieter and fade sooner. A note lasts 1.4 - at, so both strikes end with the
    // clip.
    const float partials[][3] = {{1.0f, 0.5f, 0.6f}, {2.0f, 0.25f, 0.4f}, {2.76f, 0.15f, 0.25f}, {5.4f, 0.08f, 0.12f}};
    for (auto [at, note] : strikes)
        for (auto& p : partials)
            notes.push_back({.start = at, .duration = 1.4f - at, .freq = MidiFrequency(note) * p[0], .amp = p[1],
                             .attack = 0.002f, .decay = p[2]});
    return Render("ringer", 1.4f, 0.8f, notes);
}

Score Coins() {
    std::vector<Note> notes;
    // A coin is a short note 83 and a longer 88 that enters 0.01 s before the first stops. The
    // second coin ends at 0.16 + 0.07 + 0.3 = 0.53 s, within the 0.6 s clip.
    for (int i = 0; i < 2; ++i) {
        float at = i * 0.16f;
        notes.push_back({.start = at, .duration = 0.08f, .freq = MidiFrequency(83), .amp = 0.4f, .wave = Wave::Square, .attack = 0.002f});
        notes.push_back({.start = at + 0.07f, .duration = 0.3f, .freq = MidiFrequency(88), .amp = 0.4f, .wave = Wave::Square,
                         .attack = 0.002f, .decay = 0.1f});
    }
    return Render("coins", 0.6f, 0.6f, notes);
}

// Starts the melody's notes one step apart, each doubled more quietly an octave higher. Notes
// before the last run 10% past their step, which leaves no gap between them. The last one rings
// for its own length and, when glideTo is above 0, slides to that frequency in the lower voice
// alone.
Score Arpeggio(std::string_view name, std::initializer_list<int> melody, float step, float last, float glideTo) {
    std::vector<Note> notes;
    float at = 0;
    size_t i = 0;
    for (int note : melody) {
        bool isLast = ++i == melody.size();
        float length = isLast ? last : step * 1.1f;
        notes.push_back({.start = at, .duration = length, .freq = MidiFrequency(note), .freqEnd = isLast && glideTo > 0 ? glideTo : 0,
                         .amp = 0.5f, .wave = Wave::Triangle, .attack = 0.01f, .decay = isLast ? last * 0.5f : 0});
        notes.push_back({.start = at, .duration = length, .freq = MidiFrequency(note + 12), .amp = 0.12f, .attack = 0.01f,
                         .decay = isLast ? last * 0.4f : 0});
        at += step;
    }
    // The loop leaves at one step past the last note's start. For "win" the length is 0.48 - 0.12
    // + 0.7 = 1.06 s, exactly where the last note ends.
    return Render(name, at - step + last, 0.7f, notes);
}

Score Music() {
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
            // Beats 0 and 2 carry the drum and the bass; beats 1 and 3 carry the chord half a beat
            // late, at 0.75 and 1.75 s into the bar.
            if (beat % 2 == 0) {
                notes.push_back({.start = at, .duration = 0.18f, .freq = 130, .freqEnd = 45, .amp = 0.6f, .attack = 0.002f, .decay = 0.05f});
                notes.push_back({.start = at, .duration = kBeat * 0.9f, .freq = MidiFrequency(bar.bass), .amp = 0.35f,
                                 .wave = Wave::Triangle, .attack = 0.01f, .decay = 0.3f});
            } else {
                for (int n : bar.chord)
                    notes.push_back({.start = at + kBeat / 2, .duration = 0.2f, .freq = MidiFrequency(n), .amp = 0.07f,
                                     .wave = Wave::Square, .attack = 0.005f, .decay = 0.07f});
            }
        }
        for (int e = 0; e < 8; ++e) {
            float at = barStart + e * kBeat / 2;
            // The last bar takes the second pattern. Indices 0 to 2 pick a chord note an octave
            // up, and 3 picks the first chord note two octaves up: in bar 0 they give 72, 76, 79
            // and 84.
            int idx = lead[b == 3][e];
            int note = idx == 3 ? bar.chord[0] + 24 : bar.chord[idx] + 12;
            notes.push_back({.start = at, .duration = kBeat / 2, .freq = MidiFrequency(note), .amp = 0.16f, .wave = Wave::Triangle,
                             .attack = 0.005f, .decay = 0.12f});
            notes.push_back({.start = at, .duration = 0.05f, .amp = 0.06f, .wave = Wave::Noise, .attack = 0.001f,
                             .decay = 0.012f});
        }
    }
    // Four bars of four beats make 8 s. The last notes end at or before that point, so none is cut
    // off where the loop restarts.
    return Render("music", 16 * kBeat, 0.5f, notes, true);
}

struct Recipe {
    std::string_view name;
    std::function<Score()> make;
};

// GameSound and GameSoundNames both read this table, so a new sound needs a recipe and a row here.
// The lambdas supply Arpeggio's arguments, since make takes none.
const Recipe kRecipes[] = {
    {"click", Click},
    {"swoosh", Swoosh},
    {"thud", Thud},
    {"plop", Plop},
    {"grass", Grass},
    {"tick", Tick},
    {"pickup", Pickup},
    {"ringer", Ringer},
    {"coins", Coins},
    {"win", [] { return Arpeggio("win", {72, 76, 79, 84}, 0.12f, 0.7f, 0); }},
    {"lose", [] { return Arpeggio("lose", {67, 66, 65, 64}, 0.32f, 0.8f, MidiFrequency(63)); }},
    {"music", Music},
};

}  // namespace

AudioClipPtr GameSound(std::string_view name) {
    // Where nothing hears them (headless runs), sounds are silence of their length: voices last as
    // long as they would, and no frame spends milliseconds making a bell that nobody hears.
    const eng::AudioSystem* audio = eng::AudioSystem::Current();
    const bool heard = !audio || audio->heard();
    static std::map<std::pair<std::string, bool>, AudioClipPtr> made;
    // Being heard is part of the key, so a silent clip made earlier is not returned once sounds
    // can be heard.
    auto key = std::make_pair(std::string(name), heard);
    if (auto it = made.find(key); it != made.end()) return it->second;
    for (const Recipe& r : kRecipes)
        if (r.name == name) {
            const Score s = r.make();
            return made.emplace(std::move(key), heard ? eng::SynthesizeClip(s.name, s.seconds, s.peak, s.notes, s.loop)
                                                      : eng::SilentClip(s.name, s.seconds))
                .first->second;
        }
    return nullptr;
}

std::span<const std::string_view> GameSoundNames() {
    // Built on the first call and not changed after, so the returned span stays valid for the rest
    // of the run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Recipe& r : kRecipes) v.push_back(r.name);
        return v;
    }();
    return names;
}

}  // namespace Zolvar
