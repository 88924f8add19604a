// The desktop game: a window, the save file in the desktop's folder for the app, 60 steps a second.
// The window is the game's display: the room takes its proportions and turns with its shape, as on a
// phone; --fixed-room plays the fixed test room letterboxed instead. The window opens where the player
// left it. A restart (developer keys) throws the whole runtime away and launches a fresh one on the same
// window.
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"
#include "engine/timing.hpp"
#include "engine/window_place.hpp"

namespace {

bool has_option(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

// The player's window: the room drawn straight into it at the window's resolution, where it was left.
kl::WindowOptions desktop_window(const std::string& place_file) {
    kl::WindowOptions options;
    options.room_canvas = false;
    options.place_on_display = true;
    options.kept_place = kl::load_window_place(place_file);
    return options;
}

// One launch, from the start room until the player quits or the game asks for a restart. Returns the
// window for the next launch, or nothing when the program ends (the window's place is kept then).
std::unique_ptr<kl::Backend> run_launch(const kl::RuntimeConfig& config, std::unique_ptr<kl::Backend> window,
                                        bool& failed) {
    kl::Runtime rt(config);
    const std::string place_file = kl::window_place_path(config.save_dir);
    if (window) {
        kl::attach_engine(rt, std::move(window));
    } else if (!kl::attach_sdl_engine(rt, desktop_window(place_file))) {
        std::fprintf(stderr, "klondike: no window could be opened\n");
        failed = true;
        return nullptr;
    }
    kl::launch_game(rt);
    kl::report_launch_step("launch: start and game rooms entered");
    kl::Engine& engine = rt.engine();
    while (!engine.quit_requested() && !engine.restart_requested()) {
        engine.run_frame();
        engine.wait_for_next_frame();
    }
    if (engine.quit_requested()) {
        if (auto* sdl = dynamic_cast<kl::SdlBackend*>(&engine.backend()))
            kl::save_window_place(place_file, sdl->window_place(), rt.log());
        return nullptr;
    }
    return engine.hand_over_backend();
}

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The art decoder's worker threads would each get a heap of their own, which keeps the pages of the
    // sheets they decoded after the textures are made (about 2 MB a thread, tens of MB with the themes
    // window's tiles); one heap for the program gives them back to it.
    mallopt(M_ARENA_MAX, 1);
#endif
    kl::report_launch_step("main (libraries loaded)");
    kl::RuntimeConfig config;
    config.save_dir = kl::platform_save_dir();
    config.debug_log = kl::debug_output_requested(argc, argv);
    config.echo_log = config.debug_log;
    config.desktop_room = has_option(argc, argv, "--fixed-room") ? kl::DesktopRoom::fixed : kl::DesktopRoom::window;
    bool failed = false;
    std::unique_ptr<kl::Backend> window = run_launch(config, nullptr, failed);
    while (window) window = run_launch(config, std::move(window), failed);
    return failed ? 1 : 0;
}
