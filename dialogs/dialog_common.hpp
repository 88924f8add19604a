#pragma once
// Small pieces every dialog shares: the one rounding rule of the shown figures, the "+N" coin texts, the
// repeating shine of icons, the curve numbers of the dialogs and their depths.
#include <cmath>
#include <cstdint>
#include <string>

namespace kl {

class Random;

// The whole number nearest to a value; halves go away from zero. Every counter and amount the dialogs
// show is rounded by this one rule.
inline std::int64_t round_nearest(double value) { return std::llround(value); }

// "+N", or "N+" in a right-to-left language, since the text is drawn from left to right.
std::string plus_number_text(std::int64_t n, bool right_to_left);

// An icon that shines now and then: after its wait it steps half a frame per step through its frames,
// then returns to frame 0 and waits again a random time between the two bounds.
struct ShineTimer {
    double frame = 0;
    double wait = 0;     // microseconds
    double wait_lim = 0; // microseconds
    double next_min = 3000000, next_max = 5000000;

    void step(double dt, int frame_count, Random& random);
    // Starts a shine at once (or lets a running one go on).
    void shine_now() { wait = wait_lim; }
    // Starts a fresh shine from frame 0 now, the next one a random wait later.
    void restart(Random& random);
    // The frame to draw: always inside the sprite's frames.
    int draw_frame(int frame_count) const;
};

// Animation curves of the dialogs.
enum DialogCurve : int {
    curve_window_slide = 63,        // "movement_open", "movement_close"
    curve_end_window = 6,           // "movement_open" of the end windows' rise
    curve_dialog_button_press = 26, // "down", "up"
    curve_dialog_button_release = 20, // "up"
    curve_options_row = 100,        // "movement"
    curve_rate_star = 101,          // "icon_scale", "icon_angle", "swirl_alpha", "swirl_scale"
    curve_swirl_speed = 102,        // "speed"
    curve_attention = 103,          // "scale"
    curve_ribbon_title = 104,       // "xscale", "yscale", "alpha", "pos_y"
    curve_slide_up = 105,           // "delay"
    curve_row_icon = 106,           // "scale", "angle"
    curve_row_title = 107,          // "alpha", "scale", "pos_x"
    curve_row_value = 108,          // "alpha", "value"
    curve_trophy = 109,             // "alpha", "angle", "scale", "white_alpha"
    curve_record_badge = 110,       // "alpha", "scale", "angle", "pos_x", "pos_y"
    curve_coin_flight = 111,        // "alpha", "scale", "pos_x", "pos_y", "pos_y_double"
    curve_deal_completed = 112,     // "text_scale", "icon_scale"
    curve_prize_burst = 113,        // "alpha", "angle", "xscale", "yscale", "pos_x", "pos_y"
    curve_prize_gather = 114,       // "pos_x", "pos_y"
    curve_prize_gift = 115,         // "scale", "pos_y"
    curve_prize_line = 116,         // "prize_pos_x", "text_pos_x", "text_alpha", "text_scale"
    curve_prize_leave = 117,        // "alpha", "scale"
    curve_prize_windup = 118,       // "scale", "pos_x", "pos_y"
    curve_prize_box = 119,          // "alpha", "white_alpha", "shine_alpha", "scale", "pos", "text_alpha", "text_scale"
    curve_prize_dim = 120,          // "alpha"
};

inline constexpr int kDialogControlDepth = -700;
inline constexpr int kDialogTickBoxDepth = -690;

} // namespace kl
