/*
 * Turns the engine's pointer state into button presses and plays the matching scale and tilt
 * animations. Each step clears performAction, lets step_pointer and step_hold update the press
 * flags and choose an animation stage, then has step_animation advance that stage, so a new press
 * or release already shows in the same step. The stage and its clock are the only link between the
 * two halves: whoever sets a stage must see that its clock starts at zero.
 */
#include "ui/button_global.hpp"

#include <algorithm>
#include <cmath>

#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/drawing.hpp"

namespace kl {

void Button_Global::on_create() {
    depth = kDepth;
    set_scale(*this, og_scale);
}

bool Button_Global::is_inside(double px, double py) const {
    // The comparison is strict and measured from the centre: with x = 200 and width = 100, a
    // pointer at 150 misses and one at 151 hits. A button whose width or height is still zero
    // can't be hit.
    return std::abs(px - x) < width / 2 && std::abs(py - y) < height / 2;
}

void Button_Global::cancel_press() {
    pressed = false;
    // With the pointer already off the button, the grow-back animation has been started by
    // step_hold, so it isn't started again.
    if (!on_button) return;
    on_button = false;
    press_anim_time = 0;
    anim_stage = anim_stage_press_off_button;
}

double Button_Global::curve(const CurveRef& ref, std::int64_t time, std::int64_t limit) const {
    // A zero limit reads the curve at its end instead of dividing by zero.
    const double t = limit > 0 ? static_cast<double>(time) / static_cast<double>(limit) : 1.0;
    return engine().curves().value(ref.curve, ref.channel, t);
}

void Button_Global::draw_angle_sign() { angle_sign = rt().random().below(2) == 0 ? -1 : 1; }

void Button_Global::start_release_wobble() {
    release_anim_time = 0;
    anim_stage = anim_stage_release;
    draw_angle_sign();
}

void Button_Global::on_step() {
    performAction = false;
    step_pointer();
    step_animation();
}

void Button_Global::step_pointer() {
    const Input& in = engine().input();
    if (in.pointer_pressed()) {
        // A new press anywhere drops the old one, so a press that begins elsewhere can't act here
        // when released.
        pressed = false;
        if (!locked && is_inside(in.pointer_x(), in.pointer_y())) {
            pressed = on_button = on_button_prev = true;
            press_anim_time = release_anim_time = press_time = 0;
            anim_stage = anim_stage_press_on_button;
        }
    }
    if (!pressed) return;
    if (in.pointer_held()) step_hold();
    if (in.pointer_released()) {
        if (on_button) {
            performAction = true;
            play_sound(rt(), Sound::click);
            // The wobble's clock was reset when the press began (or by the last long-press action).
            anim_stage = anim_stage_release;
            draw_angle_sign();
        }
        pressed = on_button = false;
        press_time = 0;
    }
}

// The pointer is held on a pressed button: follow it on and off, count a long press.
void Button_Global::step_hold() {
    const Input& in = engine().input();
    on_button = is_inside(in.pointer_x(), in.pointer_y());
    // Time off the button isn't counted but isn't lost either: sliding back on resumes the same
    // count.
    if (long_pressable && on_button && get_setting_hold_undo(rt())) press_time += ms_passed_since_last_step(rt());
    if (press_time >= press_time_lim && on_button) {
        if (perform_long_press_action()) start_release_wobble();
        return;
    }
    if (on_button == on_button_prev) return;
    anim_stage = on_button ? anim_stage_press_on_button : anim_stage_press_off_button;
    press_anim_time = 0;
    // The press stages set only the scale, so a tilt left by a long-press wobble has to be cleared
    // here.
    image_angle = 0;
    on_button_prev = on_button;
}

void Button_Global::step_animation() {
    const std::int64_t dt = ms_passed_since_last_step(rt());
    if (anim_stage == anim_stage_press_on_button || anim_stage == anim_stage_press_off_button) {
        // The stage goes idle one step after the clock reaches its limit, so the curve's end value
        // is applied first. With a limit of 100000 and steps of 16000, the seventh step is cut to
        // 100000 and the eighth goes idle.
        if (press_anim_time >= press_anim_time_lim) {
            anim_stage = anim_stage_idle;
            return;
        }
        press_anim_time = std::min(press_anim_time + dt, press_anim_time_lim);
        const CurveRef& ref = anim_stage == anim_stage_press_on_button ? _channel_down : _channel_up_press;
        set_scale(*this, og_scale * curve(ref, press_anim_time, press_anim_time_lim));
    } else if (anim_stage == anim_stage_release) {
        if (release_anim_time >= release_anim_time_lim) {
            anim_stage = anim_stage_idle;
            return;
        }
        release_anim_time = std::min(release_anim_time + dt, release_anim_time_lim);
        set_scale(*this, og_scale * curve(_channel_up_release, release_anim_time, release_anim_time_lim));
        image_angle = angle_sign * curve(_channel_angle_release, release_anim_time, release_anim_time_lim);
    }
}

bool is_device_back_button_pressed(Runtime& rt) {
    return rt.has_engine() && rt.engine().input().key_pressed(kKeyBack);
}

void enable_device_back_button_close_function(Button_Global& button) {
    // This must come after on_step, which clears performAction at its start.
    if (!button.locked && is_device_back_button_pressed(button.rt())) button.performAction = true;
}

} // namespace kl
