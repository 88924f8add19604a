#include "ui/window_queries.hpp"

#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/window_animation.hpp"

namespace kl {

bool is_window_animation_playing(Runtime& rt) { return rt.engine().any<window_animation_generic>(); }

bool is_any_popup_window_open(Runtime& rt) {
    bool open = false;
    rt.engine().for_each<global_window>([&](const global_window& w) { open = open || w.is_popup(); });
    return open;
}

// Every dialog window is a global_window, the pop-up among them.
bool is_any_window_open(Runtime& rt) { return rt.engine().any<global_window>() || does_end_game_window_exist(rt); }

} // namespace kl
