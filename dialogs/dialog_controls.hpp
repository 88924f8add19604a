#pragma once
// What the dialogs add to the toolkit: the dialog buttons' press and release curves, a closing slide that
// starts once per window, and the tick box with its text.
#include <string>

#include "dialogs/dialog_common.hpp"
#include "ui/button_global.hpp"
#include "ui/global_window.hpp"
#include "ui/window_animation.hpp"

namespace kl {

// The dialog buttons' own curves: a press on "down" and "up" over 0.1 s, a release on "up" over 0.28 s.
void set_dialog_button_curves(Button_Global& button);

// A button of a dialog: in front of its window, on the dialog buttons' curves.
class DialogButton : public Button_Global {
public:
    void on_create() override;
};
// Starts the window's closing slide unless one already runs for it.
void close_window_once(Runtime& rt, Handle<global_window> window, WindowSlide slide,
                       std::optional<CurveRef> curve = std::nullopt);
// The button's release wobble, started from outside (the end-game badge bounces as coins leave it).
void start_release_bounce(Button_Global& button);

// A tick box with its text: the box at the leading edge, the text after it; a release toggles it.
class DialogTickBox : public DialogButton {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    // Lays the box and text out within max_width, shrinking the text to fit.
    void prepare(const std::string& text, double max_width, bool right_to_left);

    bool turned_on = false;
    std::string text;
    double margin = 30, margin_h = 8, scale_max = 1, box_scale = 1;
    double text_scale = 1, text_width = 0, box_width = 64, box_height = 64;
    double box_rel_x = 0, text_rel_x = 0, text_rel_y = 0;
    double base_scale = 1; // the row animation grows a tick box from nothing
    int font = 4;
};

} // namespace kl
