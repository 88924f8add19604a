/*
 * Adapts the toolkit's buttons, window slides and tick boxes to the dialogs by setting fields on
 * live objects. Dialog buttons take their curves once, at creation, while the bounce, the closing
 * slide and the tick box layout run when a caller asks for them. The action button scales all it
 * draws about its own centre.
 */
#include "dialogs/dialog_controls.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

void set_dialog_button_curves(Button_Global& button) {
    button.depth = kDialogControlDepth;
    button._channel_down = {curve_dialog_button_press, "down"};
    button._channel_up_press = {curve_dialog_button_press, "up"};
    button._channel_up_release = {curve_dialog_button_release, "up"};
    button._channel_angle_release = {curve_dialog_button_release, "up"};
}

void DialogButton::on_create() {
    Button_Global::on_create();
    set_dialog_button_curves(*this);
}

void close_window_once(Runtime& rt, Handle<global_window> window, WindowSlide slide, std::optional<CurveRef> curve) {
    Engine& e = rt.engine();
    if (!e.exists(window)) return;
    bool closing = false;
    // Only a closing animation of this same window blocks the call; an opening one does not.
    e.for_each<window_animation_basic>([&](const window_animation_basic& a) {
        closing = closing || (a.window_obj == window && a.state == state_close);
    });
    if (!closing) play_window_slide(rt, window, slide, curve);
}

void start_release_bounce(Button_Global& button) {
    button.anim_stage = button.anim_stage_release;
    button.release_anim_time = 0;
    button.angle_sign = button.rt().random().below(2) == 0 ? -1 : 1;
}

void lay_out_tick_box_box_first(tick_box_generic& box, bool right_to_left) {
    // Kept from before the layout, so that the smaller of the old and new text scale wins.
    const double scale = box.text_scale;
    box.tick_box_layout();
    box.text_scale = std::min(box.text_scale, scale);
    // With width 300, side margin 20 and box width 60 the box centre lands at -100.
    box.box_rel_x = -box.width / 2 + box.side_margin_w + box.box_width / 2;
    box.text_rel_x = box.width / 2 - box.side_margin_w - box.text_width / 2;
    if (right_to_left) {
        box.box_rel_x = -box.box_rel_x;
        box.text_rel_x = -box.text_rel_x;
    }
    // Added after the mirroring, so the font's correction keeps its sign in both directions.
    box.text_rel_x += box.text_scale * box.font_x_offset;
}

void DialogActionButton::on_draw() {
    Graphics& gfx = engine().gfx();
    const double s = image_xscale;
    // At scale 1 a width of 200 gives 109, the shadow ring included.
    const double hw = (width / 2 + kShadowMargin) * s, hh = (height / 2 + kShadowMargin) * s;
    gfx.set_colour(c_white);
    draw_button_blue(*this, x - hw, y - hh + kShadowOffset * s, x + hw, y + hh + kShadowOffset * s, image_alpha);
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    gfx.draw_text_transformed(x + title_x * s, y + title_y * s, text, font_size * s, font_size * s, 0);
    gfx.draw_sprite_ext(icon, 0, x + icon_x * s, y + icon_y * s, s, s, image_angle, c_white, image_alpha);
    gfx.set_alpha(1);
}

} // namespace kl
