/*
 * Opens shared libraries at run time and fills function pointers from them by name. Each wrapper's
 * open() loads its library first, then looks the functions up in an && chain that stops at the
 * first failure. One pointer in each wrapper doubles as the mark that a previous open succeeded.
 */
#include "engine/sdl_libraries.hpp"

#include <dlfcn.h>

#include <string>

namespace kl {

LoadedLibrary::~LoadedLibrary() {
    if (m_handle) dlclose(m_handle);
}

bool LoadedLibrary::open(const char* soname) {
    if (m_handle) return true;
    // RTLD_NOW resolves the library's symbols here, so a missing one fails this call instead of a
    // later use.
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) SDL_SetError("%s", dlerror());
    return m_handle != nullptr;
}

void* LoadedLibrary::symbol(const char* name) {
    void* found = m_handle ? dlsym(m_handle, name) : nullptr;
    if (!found) SDL_SetError("no %s", name);
    return found;
}

bool ImageLibrary::open() {
    if (load) return true;
    const bool found = library.open("libSDL2_image-2.0.so.0") && library.find("IMG_Init", init) &&
                       library.find("IMG_Load", load) && library.find("IMG_SavePNG", save_png);
    // load is looked up before save_png and may already be set when the chain fails; left set, the
    // next open() would return true.
    if (!found) {
        load = nullptr;
        return false;
    }
    init(IMG_INIT_PNG);
    return true;
}

bool MixerLibrary::open() {
    // close_audio is looked up last, so when it is set all the others are too.
    if (close_audio) return true;
    const bool found = library.open("libSDL2_mixer-2.0.so.0") && library.find("Mix_OpenAudio", open_audio) &&
                       library.find("Mix_AllocateChannels", allocate_channels) &&
                       library.find("Mix_LoadWAV_RW", load_wav_rw) && library.find("Mix_FreeChunk", free_chunk) &&
                       library.find("Mix_PlayChannelTimed", play_channel_timed) &&
                       library.find("Mix_HaltChannel", halt_channel) && library.find("Mix_Playing", playing) &&
                       library.find("Mix_CloseAudio", close_audio);
    if (!found) close_audio = nullptr;
    return found;
}

} // namespace kl
