#include "screen/orientation_checker.hpp"

#include <algorithm>
#include <cmath>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/saved_game.hpp"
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
#include "ui/window_reopen.hpp"

namespace kl {

namespace {

constexpr double kMarkerRadius = 50;
constexpr Colour kMarkerColour = make_colour_rgb(255, 255, 255);
constexpr double kRoomSizeTolerance = 0.5;

// Every window goes with its slide and its backdrop, also one that would outlive the room entry, so none
// is left off-screen or without its backdrop, blocking input in the new room.
void destroy_windows(Runtime& rt) {
    Engine& engine = rt.engine();
    close_end_game_window(rt);
    engine.destroy_all<global_window>();
    engine.destroy_all<window_bg_black>();
}

// The room follows the desktop's window instead of a phone's display.
bool room_follows_window(Runtime& rt) { return rt.os() == OsType::desktop && !is_desktop_room_fixed(rt); }

bool room_differs_from_display(Runtime& rt) {
    const Engine& e = rt.engine();
    const RoomSize wanted = room_size_for_display(rt);
    return std::abs(wanted.width - e.room_width()) > kRoomSizeTolerance ||
           std::abs(wanted.height - e.room_height()) > kRoomSizeTolerance;
}

// The clock is saved once a second; the rest of the second goes with it into the new room. Only a Klondike
// table's clock belongs in the Klondike saved game.
void save_running_clock(Runtime& rt) {
    if (get_game(rt) && get_game_phase(rt) == GamePhase::running && does_saved_game_exist(rt)) save_game_time(rt);
}

// Snaps the card animations and ends the window slides, which puts an opening window at its place.
void settle_layout(Runtime& rt) {
    save_running_clock(rt);
    terminate_all_card_animations(rt);
    rt.engine().destroy_all<window_animation_generic>();
}

// Clears what was laid out for the old room and enters the game room again.
void reenter_game_room(Runtime& rt) {
    Engine& engine = rt.engine();
    engine.destroy_all<Controls_Overlay>();
    destroy_windows(rt);
    engine.destroy_all<Fade_In>();
    go_to_room(rt, game_room);
}

} // namespace

void Orientation_Checker::on_step() {
    Runtime& r = rt();
    time += ms_passed_since_last_step(r);
    if (room_follows_window(r)) follow_display_size();
    if (time < time_interval) return;
    time = 0;
    if (r.os() == OsType::desktop && !room_follows_window(r)) return;
    const ScreenOrientation device = get_device_orientation(r);
    if (device != get_screen_orientation(r)) {
        set_screen_orientation(r, device);
        rebuild_room_for_orientation(r);
    } else if (room_follows_window(r) && room_differs_from_display(r) && !rebuild_room_for_size(r)) {
        time = time_interval - kResizeSettleUs; // soon again, so the room follows once nothing holds it
    }
}

// A window being resized sends its sizes one after another: the check waits until they settle.
void Orientation_Checker::follow_display_size() {
    const Engine& e = engine();
    const int w = e.display_width(), h = e.display_height();
    if (w == display_w && h == display_h) return;
    const bool first = display_w < 0;
    display_w = w;
    display_h = h;
    if (!first) time = time_interval - kResizeSettleUs;
}

void rebuild_room_for_orientation(Runtime& rt) {
    settle_layout(rt);
    reenter_game_room(rt);
}

bool rebuild_room_for_size(Runtime& rt) {
    if (get_game_phase(rt) == GamePhase::ended || is_auto_complete_running(rt) || !can_windows_follow_resize(rt))
        return false;
    settle_layout(rt);
    keep_windows_for_resize(rt);
    reenter_game_room(rt);
    return true;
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
