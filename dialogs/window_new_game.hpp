#pragma once
// The new-game window: the draw-amount and game-mode switches, the tick box that resets the cumulative
// score (shown for cumulative Vegas only), New Deal and Replay Deal, a close cross, and a coin box that
// tells what abandoning the running deal credits. Nothing is written until New Deal.
#include <array>
#include <string>
#include <vector>

#include "dialogs/dialog_controls.hpp"
#include "ui/option_switch.hpp"

namespace kl {

class window_new_game;

// A segmented switch with a title above it.
class option_switch_new_game : public option_switch_generic {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Sets the sections and the title, then computes the layout.
    void prepare(const std::string& title, const std::vector<std::string>& sections, const std::vector<int>& values,
                 int initial_section);
    int value() const { return option[static_cast<std::size_t>(enabled_option_index)]; }

    Handle<window_new_game> window;
    bool is_game_mode = false;
    double width = 684, height = 130;
    std::string title_text;
    double title_x_rel = 0, title_y_rel = 0;
    bool right_to_left = false;
};

// "Reset cumulative score".
class tick_box_new_game_reset_cumulative : public tick_box_generic {
public:
    void on_step() override;
};

class button_new_game_action : public DialogActionButton {
public:
    void on_step() override;
    // Icon at the leading edge, the label centred in the space after it, shrunk to fit.
    void prepare(int icon, const std::string& label, bool right_to_left);
};

class button_new_game_close : public DialogButton {
public:
    void on_step() override;
    void on_draw() override;
};

// Moves the switches and fades the tick box in or out when the mode switch turns to or from "Vegas +".
class new_game_option_vegas_cum_animation : public Instance {
public:
    void on_step() override;
    void on_draw() override {}

    Handle<window_new_game> obj;
    std::array<double, 2> initial_y{}, final_y{};
    double initial_alpha = 0, final_alpha = 0;
    double anim_time_lim = 100000, anim_time = 0, anim_ratio = 0;
};

class window_new_game : public global_window {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void place_children() override;
    // New Deal and Replay Deal close the window over the next deal: the window, its backdrop, its
    // controls and the slide started after this outlive the room entry, and go when the slide ends.
    void outlive_room_entry();
    // Comes back with the sections chosen and the tick box as the player left them.
    WindowReopen reopen_after_resize() const override;

    std::array<Handle<option_switch_new_game>, 2> option{};
    Handle<tick_box_new_game_reset_cumulative> tick_box;
    Handle<button_new_game_close> close_button;
    std::array<Handle<button_new_game_action>, 2> button{};
    std::array<double, 2> option_rel_x{}, option_rel_y{}, option_rel_y_normal{}, option_rel_y_vegas{};
    double tick_box_rel_x = 0, tick_box_rel_y = 0;
    std::array<double, 2> button_rel_x{}, button_rel_y{};
    double close_button_rel_x = 0, close_button_rel_y = 0;
    std::string coin_text;
    double coin_text_scale = 1.12;
    int coin_sprite = -1;
    double coin_scale = 0.4;
    bool show_twox_coin_sprite = true;
    int twox_coin_sprite = -1;
    double twox_coin_scale = 0.2;
    double coin_sprite_rel_x = 0, coin_text_rel_x = 0, twox_coin_rel_x = 0, coin_box_rel_y = 0, coin_text_rel_y = 0;
    double coin_text_box_width = 0, coin_text_box_height = 0;
    ShineTimer coin_shine;
    bool right_to_left = false;

private:
    void restore_choices(int draw_section, int mode_section, bool reset_cumulative);
    void lay_out();
    void lay_out_coin_box();
};

void create_new_game_window(Runtime& rt);
void close_new_game_window(Runtime& rt);
// Closes the window downward over the room entry that follows in the same step.
void close_new_game_window_over_next_deal(Runtime& rt);
void play_new_game_option_vegas_cum_on_animation(window_new_game& window);
void play_new_game_option_vegas_cum_off_animation(window_new_game& window);
bool is_option_vegas_cum_animation_playing(Runtime& rt);

} // namespace kl
