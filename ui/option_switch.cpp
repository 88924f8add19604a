/*
 * Runs the switch from pointer to picture. Creation measures the sprites and lays the sections out
 * as offsets from the instance's position; the step turns a press and release inside the frame
 * into a new enabled_option_index, and the draw reads that index with the offsets. The knob
 * animation is a separate instance that writes knob_scale and knob_alpha through a handle, and as
 * long as it exists the switch's step returns early.
 */
#include "ui/option_switch.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"

namespace kl {

void option_switch_generic::on_create() {
    depth = kDepth;
    Graphics& g = engine().gfx();
    // The frame sprite carries its shadow on both sides, so the height kept here is the body
    // alone; on_draw adds the margin back.
    switch_height = g.sprite_height(ui_sprite(g, asset_names::kOptionSwitchFrame)) - 2 * shadow_margin;
    section_height = g.sprite_height(ui_sprite(g, asset_names::kOptionSwitchKnob));
    font = get_language_font(rt());
    font_offset_x = get_font_offset_x(font);
    font_offset_y = get_font_offset_y(font);
    recompute_sections();
    // Sized by total_options as it is now. A child that raises the count later gets the fallbacks
    // in on_draw until it fills these lists.
    option_text_scale.assign(static_cast<std::size_t>(total_options), option_text_scale_max);
    option_text_rel_y.assign(static_cast<std::size_t>(total_options), switch_y_rel + option_text_scale_max * font_offset_y);
}

void option_switch_generic::recompute_sections() {
    const int n = std::max(total_options, 1);
    // With the defaults, (600 - 8 - 12) / 2 gives sections 290 wide, centred at -151 and 151. At
    // least one section is assumed, so the division cannot be by zero.
    section_width = (switch_width - 2 * side_margin - (n - 1) * section_margin) / n;
    section_rel_x.clear();
    for (int i = 0; i < n; ++i)
        section_rel_x.push_back(-switch_width / 2 + side_margin + section_width / 2 + i * (section_width + section_margin));
}

bool option_switch_generic::is_inside(double px, double py) const {
    return std::abs(px - (x + switch_x_rel)) < switch_width / 2 && std::abs(py - (y + switch_y_rel)) < switch_height / 2;
}

int option_switch_generic::section_at(double px) const {
    // Starts one gap before the first section, so each band is a gap plus a section. With the
    // defaults the bands are 302 wide: offsets -308 to -6 give 0, -6 to 296 give 1, and the last 4
    // px give -1.
    const double start = x + switch_x_rel - switch_width / 2 + side_margin - section_margin;
    const double k = (px - start) / (section_width + section_margin);
    if (k < 0 || k >= total_options) return -1;
    return static_cast<int>(std::floor(k));
}

void option_switch_generic::on_step() {
    // Cleared before the early return below, or the flag would stay up for the whole animation.
    perform_action = false;
    if (is_self_option_switch_animation_playing(*this)) return;
    const Input& in = engine().input();
    if (in.pointer_pressed()) {
        pressed = on_button = false;
        if (!locked && is_inside(in.pointer_x(), in.pointer_y())) pressed = true;
    }
    if (!pressed) return;
    // Follows the pointer while held: sliding off the frame cancels the tap, sliding back on
    // restores it.
    if (in.pointer_held()) on_button = is_inside(in.pointer_x(), in.pointer_y());
    if (!in.pointer_released()) return;
    if (on_button) {
        const int section = section_at(in.pointer_x());
        if (section >= 0 && section != enabled_option_index) {
            // Hides the knob so it cannot flash at full strength in its new section before the
            // animation's first step.
            knob_alpha = 0;
            play_option_switch_animation(*this);
            enabled_option_index = section;
            perform_action = true;
        }
    }
    pressed = on_button = false;
}

void option_switch_generic::on_draw() {
    Graphics& g = engine().gfx();
    const double sx = image_xscale, sy = image_yscale;
    const double cx = x + sx * switch_x_rel, cy = y + sy * switch_y_rel;
    const double half_w = sx * (switch_width / 2 + shadow_margin), half_h = sy * (switch_height / 2 + shadow_margin);
    draw_option_switch_frame(g, cx - half_w, cy - half_h, cx + half_w, cy + half_h, frame_alpha * image_alpha);
    // A negative index turns into a huge unsigned value, so the size check below rejects it too
    // and no knob is drawn.
    const auto selected = static_cast<std::size_t>(enabled_option_index);
    if (knob_alpha > 0 && selected < section_rel_x.size()) {
        const double kx = x + sx * (switch_x_rel + section_rel_x[selected]);
        const double kw = sx * section_width * knob_scale / 2, kh = sy * section_height * knob_scale / 2;
        draw_option_switch_knob(*this, kx - kw, cy - kh, kx + kw, cy + kh, knob_alpha * image_alpha);
    }
    for (std::size_t i = 0; i < section_text.size() && i < section_rel_x.size(); ++i) {
        const Colour c = i == selected ? text_color_active : text_color_inactive;
        draw_set_text_properties(g, font, HAlign::center, VAlign::middle, c, image_alpha);
        const double scale = (i < option_text_scale.size() ? option_text_scale[i] : option_text_scale_max) * sx;
        const double rel_y = i < option_text_rel_y.size() ? option_text_rel_y[i] : switch_y_rel;
        g.draw_text_transformed(x + sx * (switch_x_rel + section_rel_x[i]), y + sy * rel_y, section_text[i], scale,
                                scale, image_angle);
    }
    draw_reset_alpha(g);
}

// ---- Knob animation -----------------------------------------------------------------------------------

void option_switch_animation::on_step() {
    anim_time = std::clamp<std::int64_t>(anim_time + ms_passed_since_last_step(rt()), 0, anim_time_lim);
    // A limit of zero counts as finished at once, which also avoids dividing by zero.
    const double t = anim_time_lim > 0 ? static_cast<double>(anim_time) / static_cast<double>(anim_time_lim) : 1.0;
    anim_ratio = engine().curves().value(_channel.curve, _channel.channel, t);
    option_switch_generic* sw = engine().get(obj);
    // Ends when the curve reaches its end or the time is up, so a curve short of 1 cannot hold the switch.
    const bool done = anim_ratio >= 1 || t >= 1;
    if (sw) {
        // Halfway along the curve the scale is 0.925 and the alpha 0.75. The last step writes the
        // final values exactly, so no rounding or overshoot stays on the switch.
        sw->knob_scale = done ? final_scale : initial_scale + (final_scale - initial_scale) * anim_ratio;
        sw->knob_alpha = done ? final_alpha : initial_alpha + (final_alpha - initial_alpha) * anim_ratio;
    }
    if (done || !sw) engine().destroy(id());
}

void play_option_switch_animation(option_switch_generic& sw) {
    Engine& e = sw.engine();
    const Handle<option_switch_animation> h = e.create<option_switch_animation>(sw.x, sw.y, sw.depth);
    if (option_switch_animation* a = e.get(h)) a->obj = sw.handle<option_switch_generic>();
}

// Compares handles over all running animations, so one switch's animation does not block
// another's.
bool is_self_option_switch_animation_playing(const option_switch_generic& sw) {
    bool playing = false;
    const auto self = sw.handle<option_switch_generic>();
    sw.engine().for_each<option_switch_animation>([&](const option_switch_animation& a) { playing = playing || a.obj == self; });
    return playing;
}

} // namespace kl
