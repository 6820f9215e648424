/*
 * Keeps a list of voices behind one mutex and carries each through its clip. Mix adds the samples
 * to a stereo buffer, normally on the device's thread, while LateFrame throws them away when no
 * device is open. Both advance voices through Run and erase the ones it reports as ended. The ids
 * from Play are looked up afresh in each later call, so Stop or SetVolume on a voice that has
 * ended does nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace eng {

namespace {
// A frame is two 4-byte floats, so a buffer of 8192 bytes asks Mix for 1024 frames.
void DeviceCallback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioSystem*>(user)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

#ifdef __linux__
// ALSA writes its own lines to the terminal while SDL looks for a device (nine of them on a machine
// without a sound card), where the one warning below says what matters: its lines go to the log
// instead. SDL loads ALSA at run time; loaded here first, it is the same library SDL then gets.
void AlsaLine(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Info(std::string("ALSA ") + file + ":" + std::to_string(line) + " (" + function + "): " + text);
}
void SendAlsaLinesToTheLog() {
    // The handle is never closed, which keeps the library, and the handler set in it, loaded for
    // the rest of the run.
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    using SetHandler = int (*)(decltype(&AlsaLine));
    if (auto set = alsa ? reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr) set(AlsaLine);
}
#else
void SendAlsaLinesToTheLog() {}  // no ALSA (and in a browser, no dlopen)
#endif
}  // namespace

AudioSystem::AudioSystem(bool openDevice, bool heardWithoutDevice) : m_heardWithoutDevice(heardWithoutDevice) {
    if (!openDevice) return;
    SendAlsaLinesToTheLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio is off: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for a click to follow the tap
    want.callback = DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With 0 for the allowed changes SDL converts to whatever the hardware uses, so Mix can rely
    // on the format asked for and `have` needs no check.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        Log::Warning(std::string("Audio is off: ") + SDL_GetError());
        // Balances the init above, because the destructor returns early when m_device is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; no callback runs before this.
    SDL_PauseAudioDevice(m_device, 0);
}

AudioSystem::~AudioSystem() {
    if (m_device == 0) return;
    // Waits for a running callback to finish, while the mutex and the voices it uses still exist.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

VoiceId AudioSystem::Play(AudioClipPtr clip, AudioGroup group, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    // Raised before the lock is taken, so a handler may call back into this system without
    // deadlocking; the new voice isn't in the list yet.
    onPlay.Raise(*clip, group);
    std::lock_guard lock(m_mutex);
    VoiceId id = m_nextId++;
    m_voices.push_back({id, std::move(clip), group, volume, loop});
    return id;
}

void AudioSystem::Stop(VoiceId id) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [id](const Voice& v) { return v.id == id; });
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.id == id) v.volume = volume;
}

size_t AudioSystem::voiceCount() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

// The sink gets runs of samples that don't cross the clip's end. A looping clip of 1000 samples at
// position 900, asked for 250 frames, yields 100 at offset 0 and 150 at offset 100, and stops at
// position 150. Clips must not be empty, or a loop would never finish; Play refuses those.
template <class Sink>
bool AudioSystem::Run(Voice& v, int frames, Sink&& sink) {
    const std::vector<float>& s = v.clip->samples;
    for (int done = 0; done < frames;) {
        size_t n = std::min(static_cast<size_t>(frames - done), s.size() - v.position);
        sink(done, &s[v.position], n);
        v.position += n;
        done += static_cast<int>(n);
        if (v.position < s.size()) continue;
        if (!v.loop) return false;
        v.position = 0;
    }
    return true;
}

void AudioSystem::Mix(float* stereo, int frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    const AudioMixer& mixer = AudioMixer::Instance();
    std::lock_guard lock(m_mutex);
    // The predicate does the mixing as well as the test: it runs once per voice, and an ended
    // one-shot is dropped after its last samples are added.
    std::erase_if(m_voices, [&](Voice& v) {
        const float gain = v.volume * mixer.GroupGain(v.group);
        return !Run(v, frames, [&](int at, const float* src, size_t n) {
            float* out = stereo + 2 * at;
            for (size_t k = 0; k < n; ++k) {
                out[2 * k] += src[k] * gain;
                out[2 * k + 1] += src[k] * gain;
            }
        });
    });
    // Voices simply add up, so two at 0.8 reach 1.6 and are cut to 1.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void AudioSystem::LateFrame() {
    if (m_device != 0) return;
    // The fraction is carried over: at 144 frames a second each adds 306.25 samples, so 306 are
    // played and every fourth frame plays 307.
    m_pendingFrames += static_cast<double>(Time::unscaledDeltaTime()) * kAudioSampleRate;
    int frames = static_cast<int>(m_pendingFrames);
    m_pendingFrames -= frames;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [&](Voice& v) { return !Run(v, frames, [](int, const float*, size_t) {}); });
}

}  // namespace eng
