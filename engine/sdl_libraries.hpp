#pragma once
// SDL_image and SDL_mixer, loaded when first needed rather than with the program: a relaunch reads its art
// from the cache and its first frames play no sound, so the program starts without their dozens of
// libraries (image formats, sound formats, synthesizers). Only the SDL backend and its art decoder use them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace kl {

// A shared library opened by its name; closed with the object.
class LoadedLibrary {
public:
    LoadedLibrary() = default;
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // False (with SDL's error set) when the library or one of its functions is missing.
    bool open(const char* soname);
    bool is_open() const { return m_handle != nullptr; }
    // The named function, as the type of its declaration.
    template <class F>
    bool find(const char* name, F*& function) {
        function = reinterpret_cast<F*>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name);
    void* m_handle = nullptr;
};

// The few functions of SDL_image the game uses. Opened once, it stays open while its owner lives.
struct ImageLibrary {
    bool open(); // also readies PNG decoding, before decoding threads would each do it
    decltype(IMG_Init)* init = nullptr;
    decltype(IMG_Load)* load = nullptr;
    decltype(IMG_SavePNG)* save_png = nullptr;
    LoadedLibrary library;
};

// The few functions of SDL_mixer the game uses.
struct MixerLibrary {
    bool open();
    decltype(Mix_OpenAudio)* open_audio = nullptr;
    decltype(Mix_AllocateChannels)* allocate_channels = nullptr;
    decltype(Mix_LoadWAV_RW)* load_wav_rw = nullptr;
    decltype(Mix_FreeChunk)* free_chunk = nullptr;
    decltype(Mix_PlayChannelTimed)* play_channel_timed = nullptr;
    decltype(Mix_HaltChannel)* halt_channel = nullptr;
    decltype(Mix_Playing)* playing = nullptr;
    decltype(Mix_CloseAudio)* close_audio = nullptr;
    LoadedLibrary library;
};

} // namespace kl
