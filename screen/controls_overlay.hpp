#pragma once
// The in-game overlay as far as the table needs it: the top and bottom bars' art and geometry, which the
// landscape layout and the lanes' height depend on. Replaced when the overlay is built (title, info
// panel, the five bar buttons, the bar's drag and its show and hide animation).
#include "engine/instance.hpp"

namespace kl {

class Runtime;

class Controls_Overlay : public Instance {
public:
    static constexpr int kDepth = -300;

    void on_create() override;
    void on_draw() override;
    void on_destroy() override;

    // Top bar: its centre, scales and height after scaling.
    int top_bar_sprite = -1;
    double top_bar_sprite_x_scale = 1, top_bar_sprite_y_scale = 1;
    double top_bar_height = 0;
    double top_bar_y = 0;
    double top_bar_middle_y = 0;

    // Bottom bar: its unscaled height, its scale, where it rests shown and hidden, and where it is now.
    int bottom_bar_sprite = -1;
    double bottom_bar_height = 0;
    double bottom_bar_y_scale = 1;
    double cp_y_normal = 0, cp_y_hidden = 0;
    double bottom_bar_y = 0;

private:
    void place_top_bar(bool portrait);
    void place_bottom_bar(bool portrait);
};

// Puts up the title of this deal in the given language.
void Controls_Overlay_prepare_title(Runtime& rt, int language);
// Lays the five bar buttons out for the player's hand.
void controls_overlay_set_control_button_positions(Runtime& rt);

} // namespace kl
