#include "screen/orientation_checker.hpp"

#include <algorithm>

#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/card_animation.hpp"
#include "screen/controls_overlay.hpp"
#include "ui/fade_in.hpp"
#include "ui/global_window.hpp"
#include "ui/window_animation.hpp"

namespace kl {

namespace {

constexpr double kMarkerRadius = 50;
constexpr Colour kMarkerColour = make_colour_rgb(255, 255, 255);

// Every window goes with its slide and its backdrop, also one that would outlive the room entry, so none
// is left off-screen or without its backdrop, blocking input in the new room.
void destroy_windows(Runtime& rt) {
    Engine& engine = rt.engine();
    close_end_game_window(rt);
    engine.destroy_all<global_window>();
    engine.destroy_all<window_bg_black>();
}

} // namespace

void Orientation_Checker::on_step() {
    Runtime& r = rt();
    time += ms_passed_since_last_step(r);
    if (time < time_interval) return;
    time = 0;
    if (r.os() == OsType::desktop) return;
    const ScreenOrientation device = get_device_orientation(r);
    if (device == get_screen_orientation(r)) return;
    set_screen_orientation(r, device);
    rebuild_room_for_orientation(r);
}

void rebuild_room_for_orientation(Runtime& rt) {
    Engine& engine = rt.engine();
    terminate_all_card_animations(rt);
    engine.destroy_all<window_animation_generic>();
    engine.destroy_all<Controls_Overlay>();
    destroy_windows(rt);
    engine.destroy_all<Fade_In>();
    go_to_room(rt, game_room);
}

void create_orientation_checker(Runtime& rt) { rt.engine().create<Orientation_Checker>(0, 0, 0); }

// ---- Board_Mover -------------------------------------------------------------------------------------

void Board_Mover::on_step() {
    Runtime& r = rt();
    const Input& in = engine().input();
    Game* game = get_game(r);
    if (!game) return;
    if (in.pointer_pressed()) {
        pressed = true;
        press_x = in.pointer_x();
        press_y = in.pointer_y();
        board_x_at_press = game->board_x;
        board_y_at_press = game->board_y;
    }
    if (pressed && in.pointer_held() && !in.pointer_released()) {
        const double y = std::clamp(board_y_at_press + (in.pointer_y() - press_y), game->dock_seperation,
                                    engine().room_height() * 2 / 3);
        set_position_variables(*game, engine().room_width() / 2, y);
        set_all_card_positions(*game);
    }
    if (pressed && in.pointer_released()) engine().destroy(handle<Board_Mover>());
}

void Board_Mover::on_draw() {
    engine().gfx().draw_circle(engine().room_width() / 2, engine().room_height() / 2, kMarkerRadius, kMarkerColour, 1);
}

} // namespace kl
