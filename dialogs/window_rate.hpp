#pragma once
// The rate window: five stars over a turning swirl, a paragraph on a blue panel, "Rate Now" with its
// coin prize and a pulse, "No, thank you" (also the back key) and a "Don't Show Again" tick box.
#include <array>
#include <string>

#include "dialogs/dialog_controls.hpp"

namespace kl {

class button_rate_rate_now : public DialogButton {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    std::string text, coin_text;
    int font = 4;
    Colour text_color = make_colour_rgb(5, 47, 101);
    double font_size = 1.5, title_x = 0, title_y = 0;
    double coin_rel_x = 0, coin_text_rel_x = 0, coin_rel_y = -4 + 30, coin_text_rel_y = 0;
    double coin_scale = 0.34;
    double pulse_wait = 4000000 - 1250000, pulse_time = 0, pulse_scale = 1;
    ShineTimer coin_shine;
};

class button_rate_nope : public DialogButton {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    std::string text;
    int font = 4;
    double font_size = 1.2;
};

class tick_box_rate : public tick_box_generic {
public:
    void on_create() override;
    void on_step() override;
};

class window_rate : public global_window {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void place_children() override;
    // Comes back with its tick box as the player left it and its stars already in.
    WindowReopen reopen_after_resize() const override;

    std::array<Handle<Button_Global>, 3> button{};
    std::array<double, 3> button_rel_y{};
    std::string text;
    double bg_width = 0, bg_height = 0, bg_y = 0, w = 0, sep = 0, text_rel_y = 0;
    double icon_scale = 2.9, icon_angle = 0, icon_angle_max = 15, icon_rel_y_base = 0;
    double swirl_scale = 0, swirl_alpha = 0, swirl_angle = 0, swirl_angle_step = 0.05, swirl_y = 0;
    double elapsed = 0;
    ShineTimer star_shine;
};

} // namespace kl
