#include "dialogs/dialog_controls.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"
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

void DialogTickBox::on_create() {
    DialogButton::on_create();
    depth = kDialogTickBoxDepth;
    release_anim_time_lim = release_anim_time = 250000;
    font = get_language_font(get_language(rt()));
    Graphics& g = engine().gfx();
    const int box = ui_sprite(g, asset_names::kTickBox);
    if (g.sprite_exists(box)) {
        box_width = g.sprite_width(box) * box_scale;
        box_height = g.sprite_height(box) * box_scale;
    }
}

void DialogTickBox::prepare(const std::string& label, double max_width, bool right_to_left) {
    text = label;
    Graphics& g = engine().gfx();
    g.set_font(font);
    const double max_text_width = max_width - (margin * 3 + box_width);
    const double w = g.string_width(text), h = g.string_height(text);
    text_scale = w * scale_max > max_text_width && w > 0 ? max_text_width / w : scale_max;
    text_width = std::min(max_text_width, text_scale * w);
    width = margin + text_width + margin + box_width + margin;
    height = margin_h + std::max(text_scale * h, box_height) + margin_h;
    box_rel_x = -width / 2 + margin + box_width / 2;
    text_rel_x = width / 2 - margin - text_width / 2;
    if (right_to_left) {
        box_rel_x = -box_rel_x;
        text_rel_x = -text_rel_x;
    }
    text_rel_x += text_scale * get_font_offset_x(font);
    text_rel_y = text_scale * get_font_offset_y(font);
}

void DialogTickBox::on_step() {
    locked = is_window_animation_playing(rt());
    Button_Global::on_step();
    if (performAction) turned_on = !turned_on;
}

void DialogTickBox::on_draw() {
    if (image_alpha <= 0 || base_scale <= 0) return;
    Graphics& g = engine().gfx();
    const double s = base_scale * image_xscale;
    draw_tick_box_base(*this, x - width / 2 * s, y - height / 2 * s, x + width / 2 * s, y + height / 2 * s,
                       0.45 * image_alpha);
    const double bs = s * box_scale;
    g.draw_sprite_ext(ui_sprite(g, asset_names::kTickBox), 0, x + box_rel_x * s, y, bs, bs, 0, c_white, image_alpha);
    if (turned_on)
        g.draw_sprite_ext(ui_sprite(g, asset_names::kTickBoxTick), 0, x + box_rel_x * s, y, bs, bs, 0, c_white, image_alpha);
    draw_set_text_properties(g, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    g.draw_text_transformed(x + text_rel_x * s, y + text_rel_y * s, text, text_scale * s, text_scale * s, 0);
    draw_reset_alpha(g);
}

} // namespace kl
