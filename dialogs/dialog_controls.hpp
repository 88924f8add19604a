#pragma once
// What the dialogs add to the toolkit: the dialog buttons' press and release curves, a closing slide that
// starts once per window, and the tick box with its text.
#include <string>

#include "dialogs/dialog_common.hpp"
#include "ui/button_global.hpp"
#include "ui/tick_box.hpp"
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

// A wide blue button of a dialog with a label and an icon; the offsets are at scale 1 from its centre.
class DialogActionButton : public DialogButton {
public:
    void on_draw() override;

    static constexpr double kShadowMargin = 9, kShadowOffset = 4; // the blue body's shadow ring
    std::string text;
    int icon = -1;
    int font = 4;
    double font_size = 1.75;
    double title_x = 0, title_y = 0, icon_x = 0, icon_y = 0;
};
// Starts the window's closing slide unless one already runs for it.
void close_window_once(Runtime& rt, Handle<global_window> window, WindowSlide slide,
                       std::optional<CurveRef> curve = std::nullopt);
// The button's release wobble, started from outside (the end-game badge bounces as coins leave it).
void start_release_bounce(Button_Global& button);

// The dialogs' tick boxes put the box at the leading edge and the text after it (mirrored in a
// right-to-left language); lays out a generic tick box so, within its max_width.
void lay_out_tick_box_box_first(tick_box_generic& box, bool right_to_left);

} // namespace kl
