#pragma once
// The parent of every tappable control. It turns the single pointer into one clean signal: performAction
// is true during exactly one step after a press that began on the button is released on it. While held
// the button shrinks, it grows back when the pointer slides off, wobbles with a small random tilt on
// release and clicks. A long-pressable button repeats its long-press action every step while held.
//
// A child's step computes `locked`, then runs Button_Global::on_step(), then acts on performAction.
#include <cstdint>
#include <string>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

// A named channel of a numbered animation curve.
struct CurveRef {
    int curve = 0;
    std::string channel;
};

class Button_Global : public Instance {
public:
    static constexpr int kDepth = -350;
    static constexpr int kCloseButtonDepth = -700;
    static constexpr double kCloseButtonMargin = 40; // a close button's hit box is its sprite plus this

    void on_create() override;
    void on_step() override;

    // Ends the current press without an action, as a list that starts to scroll does.
    void cancel_press();
    // True when the pointer at (px, py) is strictly inside the hit box (the scale is not applied).
    bool is_inside(double px, double py) const;

    // The action of a long press, run every step once the hold passes press_time_lim; true when it was
    // carried out. The bottom bar's buttons run the control action of `action_code` here.
    virtual bool perform_long_press_action() { return false; }

    bool pressed = false;
    bool on_button = false;
    bool on_button_prev = false;
    bool performAction = false;
    bool locked = false;
    double width = 0, height = 0;
    double og_scale = 1;
    bool long_pressable = false;
    int action_code = 3;
    std::int64_t press_time = 0;
    std::int64_t press_time_lim = 500000;
    std::int64_t press_anim_time_lim = 100000;
    std::int64_t press_anim_time = press_anim_time_lim;
    std::int64_t release_anim_time_lim = 280000;
    std::int64_t release_anim_time = release_anim_time_lim;

    // Stage values are fields, so a child may renumber them.
    int anim_stage_idle = 0;
    int anim_stage_press_on_button = 1;
    int anim_stage_press_off_button = 2;
    int anim_stage_release = 3;
    int anim_stage = anim_stage_idle;
    int angle_sign = 1;

    CurveRef _channel_down{34, "down"};
    CurveRef _channel_up_press{34, "up"};
    CurveRef _channel_up_release{9, "up"};
    CurveRef _channel_angle_release{9, "angle"};

private:
    void step_pointer();
    void step_hold();
    void step_animation();
    void start_release_wobble();
    void draw_angle_sign();
    double curve(const CurveRef& ref, std::int64_t time, std::int64_t limit) const;
};

// True in the step in which the device back key went down.
bool is_device_back_button_pressed(Runtime& rt);
// Run inside a button after its parent's step: an unlocked button takes the back key as a tap (no sound,
// no wobble).
void enable_device_back_button_close_function(Button_Global& button);

} // namespace kl
