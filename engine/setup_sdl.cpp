/*
 * Puts an engine on a newly opened SDL window or on a backend handed in, and finds the save
 * folder. Both routes end in attach_engine, which loads the assets before the runtime receives the
 * engine.
 */
#include <SDL.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"

namespace kl {

bool attach_sdl_engine(Runtime& rt, const WindowOptions& options) {
    auto backend = std::make_unique<SdlBackend>(rt.log());
    // On failure the backend is destroyed here and the runtime gets no engine.
    if (!backend->open(options)) return false;
    attach_engine(rt, std::move(backend));
    return true;
}

void attach_engine(Runtime& rt, std::unique_ptr<Backend> backend) {
    auto engine = std::make_unique<Engine>(rt, std::move(backend));
    engine->load_assets(default_asset_dir());
    rt.attach_engine(std::move(engine));
}

std::string platform_save_dir() {
    char* path = SDL_GetPrefPath("Tavelo", "Klondike");
    if (!path) return "";
    // Copied before SDL's own buffer is released.
    std::string dir = path;
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

} // namespace kl
