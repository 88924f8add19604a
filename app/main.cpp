// The desktop game: a window, the save file in the desktop's folder for the app, 60 steps a second.
#include <cstdio>

#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"

int main() {
    kl::RuntimeConfig config;
    config.save_dir = kl::platform_save_dir();
    config.echo_log = true;
    kl::Runtime rt(config);
    if (!kl::attach_sdl_engine(rt, kl::WindowOptions{})) {
        std::fprintf(stderr, "klondike: no window could be opened\n");
        return 1;
    }
    kl::launch_game(rt);
    kl::Engine& engine = rt.engine();
    while (!engine.quit_requested()) {
        engine.run_frame();
        engine.wait_for_next_frame();
    }
    return 0;
}
