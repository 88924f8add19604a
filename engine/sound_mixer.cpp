/*
 * Converts WAV files to the device's format when they are loaded and mixes the playing ones in an
 * audio callback. open() must come before load(), because it records the format that load()
 * converts to and fill() mixes in. play(), stop_all() and any_playing() share m_voices with the
 * audio thread and hold the device lock while they touch it. A voice shares ownership of its clip,
 * so the samples outlive the caller's pointer while they play.
 */
#include "engine/sound_mixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace kl {

SoundMixer::~SoundMixer() { close(); }

bool SoundMixer::open(std::string& problem) {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* mixer, Uint8* stream, int length) { fill(mixer, stream, length); };
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device may settle on another frequency or channel count, so the values in have are the
    // ones kept; a different sample format is not allowed, and SDL converts it if needed.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (m_device == 0) {
        problem = SDL_GetError();
        return false;
    }
    m_frequency = have.freq;
    m_format = have.format;
    m_channels = have.channels;
    m_silence = have.silence;
    // Done while the device is still paused, so no callback runs yet; with room for all voices,
    // play() never grows the vector under the lock.
    m_voices.reserve(kVoices);
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SoundMixer::close() {
    if (m_device == 0) return;
    SDL_CloseAudioDevice(m_device); // waits for the audio thread's last fill
    // Zero makes a second close(), such as the destructor's, do nothing. The voices need no lock
    // now that the callback has ended.
    m_device = 0;
    m_voices.clear();
}

SoundMixer::Clip SoundMixer::load(const std::string& file, std::string& problem) const {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &samples, &length)) {
        problem = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt{};
    // Negative means the conversion is impossible, 0 that the samples already fit, 1 that
    // SDL_ConvertAudio must run.
    const int plan = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, m_format,
                                       static_cast<Uint8>(m_channels), m_frequency);
    if (plan < 0) {
        problem = SDL_GetError();
        SDL_FreeWAV(samples);
        return nullptr;
    }
    // Conversion works in place and may need more room than the input: 1000 bytes with a len_mult
    // of 4 need 4000.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(data.data(), samples, length);
    SDL_FreeWAV(samples);
    if (plan == 1) {
        cvt.buf = data.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            problem = SDL_GetError();
            return nullptr;
        }
        // Cuts the spare working space, which fill() would otherwise play as samples.
        data.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        data.resize(length);
    }
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
}

void SoundMixer::play(const Clip& clip) {
    if (m_device == 0 || !clip || clip->empty()) return;
    SDL_LockAudioDevice(m_device);
    // When all voices are busy the new sound is dropped; those already playing go on.
    if (m_voices.size() < kVoices) m_voices.push_back(Voice{clip, 0});
    SDL_UnlockAudioDevice(m_device);
}

void SoundMixer::stop_all() {
    if (m_device == 0) return;
    SDL_LockAudioDevice(m_device);
    m_voices.clear();
    SDL_UnlockAudioDevice(m_device);
}

bool SoundMixer::any_playing() const {
    if (m_device == 0) return false;
    SDL_LockAudioDevice(m_device);
    const bool playing = !m_voices.empty();
    SDL_UnlockAudioDevice(m_device);
    return playing;
}

// On SDL's audio thread, with the device locked: silence, then every voice added on top.
void SoundMixer::fill(void* mixer, std::uint8_t* stream, int length) {
    auto& self = *static_cast<SoundMixer*>(mixer);
    std::memset(stream, self.m_silence, static_cast<std::size_t>(length));
    for (Voice& voice : self.m_voices) {
        // A voice's last piece may be shorter than the buffer: 5000 bytes into buffers of 4096
        // give 4096, then 904, with silence or other voices after it.
        const std::size_t left = voice.clip->size() - voice.position;
        const std::size_t n = std::min(left, static_cast<std::size_t>(length));
        // Sums are clamped to the sample range, so loud overlaps flatten instead of wrapping
        // round.
        SDL_MixAudioFormat(stream, voice.clip->data() + voice.position, self.m_format, static_cast<Uint32>(n),
                           SDL_MIX_MAXVOLUME);
        voice.position += n;
    }
    // Removed after the loop so that erasing cannot disturb it; each removal frees a place for
    // play().
    std::erase_if(self.m_voices, [](const Voice& v) { return v.position >= v.clip->size(); });
}

} // namespace kl
