/*
 * Follows sound from synthesised notes through voices and mixer groups to the final samples, with
 * no audio device open. Tests either pull samples out with Mix or let the engine's frames move the
 * voices on. A sample is scaled by its voice's volume, its group's gain and Master's gain, then
 * the voices are summed and clipped. The mixer is a single shared instance, so MixerTest resets it
 * before and after each of its tests to keep levels from leaking into others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"

using namespace eng;

namespace {

// With all samples equal, the mixed result does not depend on how far earlier calls to Mix have
// moved the voice.
AudioClipPtr Constant(float value, size_t samples) {
    auto c = std::make_shared<AudioClip>();
    c->samples.assign(samples, value);
    return c;
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { AudioMixer::Instance().ResetToDefaults(); }
    void TearDown() override { AudioMixer::Instance().ResetToDefaults(); }
    AudioMixer& mixer = AudioMixer::Instance();
};

// Gain is 10^(dB / 20), so -20 dB is 0.1 and 20 dB is 10. At -80 dB and below the gain is cut to
// 0. Those cases are not converted back, since -80 and -120 share the same gain.
TEST(MixerMaths, DecibelsToLinearGain) {
    struct Case {
        float db, gain;
    };
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{20, 10}, Case{-40, 0.01f}, Case{-80, 0},
                   Case{-120, 0}}) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
        if (c.gain > 0) {
            EXPECT_NEAR(AudioMixer::GainToDecibels(c.gain), c.db, 1e-3f) << c.gain;
        }
    }
    EXPECT_GT(AudioMixer::DecibelsToGain(-79.9f), 0.0f) << "only -80 and below is silence";
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0), -80.0f);
}

TEST_F(MixerTest, ParametersAreTheGroupNamesAndClampToTheirRange) {
    float db = 1;
    EXPECT_TRUE(mixer.SetFloat("Music", -12.5f));
    EXPECT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, -12.5f);
    mixer.SetFloat("Sfx", -200);
    mixer.GetFloat("Sfx", db);
    EXPECT_FLOAT_EQ(db, -80.0f);
    mixer.SetFloat("Master", 50);
    mixer.GetFloat("Master", db);
    EXPECT_FLOAT_EQ(db, 20.0f);

    db = 7;
    EXPECT_FALSE(mixer.SetFloat("Voice", 0));
    // Names are case-sensitive: "master" is not "Master".
    EXPECT_FALSE(mixer.GetFloat("master", db));
    EXPECT_FLOAT_EQ(db, 7.0f) << "an unknown name leaves the output alone";
}

TEST_F(MixerTest, GroupsRouteThroughMaster) {
    mixer.SetFloat("Master", -6.0206f);
    mixer.SetFloat("Music", -20);
    // Group and Master gains multiply: 0.1 * 0.5 = 0.05 for Music, while Sfx at 0 dB has just
    // Master's 0.5.
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), 0.05f, 1e-5f);
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Sfx), 0.5f, 1e-5f);
    mixer.SetFloat("Master", -80);
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Sfx), 0.0f);
}

TEST_F(MixerTest, MixedSampleCarriesEachVoiceAtItsGroupsGain) {
    AudioSystem audio(false);
    audio.Play(Constant(0.5f, 1000), AudioGroup::Sfx);
    audio.Play(Constant(0.25f, 1000), AudioGroup::Music, 0.8f);
    // 16 stereo frames, left and right interleaved.
    std::vector<float> out(2 * 16);
    auto mixed = [&] {
        audio.Mix(out.data(), 16);
        EXPECT_EQ(out.front(), out[1]) << "mono voices reach both channels";
        return out.back();
    };
    mixer.SetFloat("Sfx", -6.0206f);
    // 0.5 * 0.5 from Sfx plus 0.25 * 0.8 from Music, the last factor being that voice's volume.
    EXPECT_NEAR(mixed(), 0.25f + 0.2f, 1e-4f);
    mixer.SetFloat("Music", -80);
    EXPECT_NEAR(mixed(), 0.25f, 1e-4f);
    mixer.SetFloat("Music", 0);
    mixer.SetFloat("Master", -80);
    EXPECT_EQ(mixed(), 0.0f);
    mixer.SetFloat("Master", 20);
    // Master's gain is now 10, so the sum of 0.45 would reach 4.5.
    EXPECT_EQ(mixed(), 1.0f) << "the sum is clipped";
}

TEST_F(MixerTest, OneShotsEndAndLoopsWrapAroundInsideAMix) {
    AudioSystem audio(false);
    auto ramp = std::make_shared<AudioClip>();
    // Ten samples from 0 to 0.09, fewer than the 16 mixed, so both the end and the wrap fall
    // inside one call. At frame 15 the loop is back at its sample 5, which is 0.05.
    for (int i = 0; i < 10; ++i) ramp->samples.push_back(i * 0.01f);
    VoiceId once = audio.Play(ramp, AudioGroup::Sfx);
    VoiceId looped = audio.Play(ramp, AudioGroup::Music, 1.0f, true);
    std::vector<float> out(2 * 16);
    audio.Mix(out.data(), 16);
    EXPECT_NEAR(out[2 * 9], 0.18f, 1e-6f);   // both voices at their last sample
    EXPECT_NEAR(out[2 * 10], 0.0f, 1e-6f);   // one-shot over, loop back at its first
    EXPECT_NEAR(out[2 * 15], 0.05f, 1e-6f);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.Stop(looped);
    // Only the loop was stopped by hand, so a count of 0 shows that the finished one-shot was
    // removed by itself.
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST(AudioSource, HeadlessVoicesFollowTheFrameClock) {
    Engine engine;
    auto& audio = engine.AddSystem<AudioSystem>(false);
    EXPECT_FALSE(audio.deviceOpen());
    GameObject* go = GameObject::Create("Sound");
    auto* music = go->AddComponent<AudioSource>();
    const Note hum{.duration = 2.0f, .freq = 220};
    music->clip = SynthesizeClip("hum", 2.0f, 0.5f, {&hum, 1}, true);
    music->output = AudioGroup::Music;
    music->loop = true;
    music->Play();
    auto* sfx = go->AddComponent<AudioSource>();
    const Note tick{.duration = 0.05f, .freq = 1700, .decay = 0.01f};
    auto click = SynthesizeClip("tick", 0.06f, 0.7f, {&tick, 1});
    sfx->PlayOneShot(click);
    EXPECT_EQ(audio.voiceCount(), 2u);

    // The click lasts 0.06 s, or 3.6 frames: rounded up to 4, plus one to be past its end.
    engine.RunFrames(static_cast<uint64_t>(std::ceil(click->length() * 60)) + 1);
    EXPECT_EQ(audio.voiceCount(), 1u) << "the click has ended";
    engine.RunFrames(600);  // longer than the music loop
    EXPECT_TRUE(music->isPlaying());

    sfx->PlayOneShot(click);
    // Music and click belong to the same object, so switching it off must end both, the loop
    // included.
    go->SetActive(false);
    EXPECT_EQ(audio.voiceCount(), 0u) << "a disabled source falls silent";
}

TEST(SoundSynth, NotesAreMixedToThePeakAndALoopWrapsRoundWithoutASeam) {
    const Note notes[] = {{.duration = 0.5f, .freq = 330, .wave = Wave::Triangle, .decay = 0.1f},
                          {.start = 0.3f, .duration = 0.3f, .amp = 0.2f, .wave = Wave::Noise, .cutoff = 800},
                          {.start = 0.8f, .duration = 0.6f, .freq = 220, .amp = 0.2f}};
    AudioClipPtr once = SynthesizeClip("once", 1.0f, 0.8f, notes);
    AudioClipPtr loop = SynthesizeClip("loop", 1.0f, 0.8f, notes, true);
    for (const AudioClipPtr& clip : {once, loop}) {
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(peak, 0.8f, 1e-5f) << clip->name;
        EXPECT_NEAR(clip->length(), 1.0f, 1e-3f) << clip->name;
    }
    // The last note runs past the end: cut off once, heard again at the start of the loop.
    EXPECT_EQ(once->samples.front(), 0.0f);
    // The last note runs from 0.8 s to 1.4 s in a clip of 1 s, so the loop carries its tail over
    // the first 0.4 s. The samples compared lie at 0.1 s, inside that tail.
    EXPECT_NE(loop->samples[kAudioSampleRate / 10], once->samples[kAudioSampleRate / 10]);
    EXPECT_LT(std::fabs(loop->samples.back() - loop->samples.front()), 0.05f);
    // The samples must match exactly, so the noise has to be generated the same way on every call.
    EXPECT_EQ(SynthesizeClip("again", 1.0f, 0.8f, notes, true)->samples, loop->samples) << "noise repeats";
    // A clip of zero length has no samples and no peak to scale to; it must come out empty even
    // when looped.
    EXPECT_TRUE(SynthesizeClip("empty", 0.0f, 0.8f, notes, true)->samples.empty());
}

}  // namespace
