#pragma once
// The bottom control bar's rules: when it is usable, and the 0.1-s slide between its shown and hidden
// places, during which the lanes follow its top edge in every step.
#include <cstdint>

#include "engine/handle.hpp"
#include "engine/instance.hpp"

namespace kl {

class Controls_Overlay;
class Runtime;

inline constexpr int kControlBarCurve = 50;

// Lives across an entry of the game room, so a slide started just before one still ends in place.
class control_panel_animation : public Instance {
public:
    void on_create() override { persistent = true; }
    void on_step() override;
    void on_draw() override {}

    std::int64_t anim_time = 0;
    std::int64_t anim_time_lim = 100000;
    double anim_ratio = 0;
};

class control_panel_animation_basic : public control_panel_animation {
public:
    void on_step() override;

    Handle<Controls_Overlay> obj;
    double cp_y_start = 0, cp_y_end = 0;
};

// The bar and its buttons are usable unless the game has ended, the bar slides, a window is open,
// auto-complete runs or the ending plays.
bool is_control_panel_enabled(Runtime& rt);
bool is_control_panel_animation_playing(Runtime& rt);

// Slide the overlay's bar from where it is to its shown or hidden place; no check for a running slide.
void play_control_panel_show_animation(Runtime& rt, Controls_Overlay& overlay);
void play_control_panel_hide_animation(Runtime& rt, Controls_Overlay& overlay);

// Unless a slide runs: set the bar's mode, slide it there and store the mode.
void control_panel_show(Runtime& rt);
void control_panel_hide(Runtime& rt);

} // namespace kl
