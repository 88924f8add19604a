#pragma once
// A text with a square box beside it on a translucent soft-cornered base; a tap toggles turned_on and
// shows or hides the tick. A child of the generic button, with its own press and release curves.
//
// A child's create runs the parent's, sets its text (and, where wanted, scales and margins), then calls
// tick_box_layout(). Its step computes `locked` and runs the parent's step; readers take turned_on.
#include <string>

#include "ui/button_global.hpp"

namespace kl {

class tick_box_generic : public Button_Global {
public:
    static constexpr int kDepth = -690;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Size and places of box and text for the text: the text at the left and the box at the right, the
    // other way round in a right-to-left language; a text too wide is scaled down to fit max_width.
    void tick_box_layout();

    bool turned_on = false;
    std::string text = "Reset cumulative score";
    double text_scale = 1;
    double max_width = 720;
    double side_margin_w = 30, side_margin_h = 8, mid_margin = 30;
    double box_width = 0, box_height = 0;
    double box_scale = 1, checkmark_scale = 1;
    double box_rel_x = 0, box_rel_y = 0, text_rel_x = 0, text_rel_y = 0;
    double text_width = 0, max_text_width = 0;
    int font = 0;
    double font_x_offset = 0, font_y_offset = 0;
    double base_alpha = 0.45;
};

} // namespace kl
