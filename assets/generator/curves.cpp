/*
 * Builds the table of animation curves and turns it into JSON text. The group builders describe
 * each curve through two main helpers: eased samples a formula into many linearly joined points,
 * while keyed stores a few hand-placed points to be joined smoothly. game_curves collects the
 * groups and sorts them by number, and curves_json writes that list out in the order it receives
 * it. No state is shared, so the builders can run in any order. Positions run from 0 to 1, so a
 * curve carries no duration, and curve numbers must stay unique across the groups.
 */
#include "assets/generator/curves.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

namespace kl::art {

namespace {

using Points = std::vector<std::pair<double, double>>;
using Ease = std::function<double(double)>;

// The number of intervals, not of points: eased emits 33 points, both ends included. A step of
// 1/32 is exactly 0.03125, so rounding positions to six decimals loses nothing.
constexpr int kSamples = 32;

double ease_out_cubic(double t) { return 1 - std::pow(1 - t, 3); }
double ease_in_cubic(double t) { return t * t * t; }
// The two halves meet at 0.5, where the second branch gives 1 - 1/2 = 0.5, so there is no jump.
// They mirror each other: 0.25 gives 0.0625 and 0.75 gives 0.9375.
double ease_in_out_cubic(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }
// Runs past 1 and comes back. At t = 0, u is -1 and the sum is 1 - (overshoot + 1) + overshoot =
// 0; at t = 1 it is 1. The peak lies 4o³ / (27(o + 1)²) above 1 for overshoot o: 0.7 peaks near
// 1.018, 2.5 near 1.189. The argument is therefore a strength and not the height of the peak.
Ease ease_out_back(double overshoot) {
    // The overshoot is captured by value because the returned function outlives this call.
    return [overshoot](double t) {
        const double u = t - 1;
        return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
    };
}

// Keeps the written numbers short and free of floating-point tails: the first step of
// ease_out_cubic, 0.09085083..., becomes 0.090851.
double round6(double v) { return std::round(v * 1e6) / 1e6; }

// from + (to - from) * ease(t), sampled densely; the first and last keys are exactly from and to.
ChannelShape eased(std::string name, const Ease& ease, double from, double to) {
    // Linear joining is enough here because the samples already carry the shape of the ease;
    // smooth joining would flatten the motion at each of the 33 points.
    ChannelShape ch{std::move(name), Interp::linear, {}};
    // The bound is inclusive, so that the last pass gives t = 1 and the channel covers the whole
    // range.
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        double v = from + (to - from) * ease(t);
        // Pinning both ends removes the rounding noise of the formula, so curves that follow one
        // another can meet at the same value.
        if (i == 0) v = from;
        if (i == kSamples) v = to;
        // Rounding applies to the pinned ends as well: a start of 0.7 / 0.75 is stored as
        // 0.933333.
        ch.points.emplace_back(t, round6(v));
    }
    return ch;
}

// A few keys joined by smooth steps: holds, humps and wobbles.
ChannelShape keyed(std::string name, Points points) { return {std::move(name), Interp::smooth, std::move(points)}; }

// A constant rate needs just two keys. The ends are stored as given, without round6.
ChannelShape linear(std::string name, double from, double to) {
    return {std::move(name), Interp::linear, {{0, from}, {1, to}}};
}

// Scale of a press (shrink) and of sliding off a pressed button (back to rest from the pressed size).
std::vector<ChannelShape> press_channels(double pressed) {
    // Both channels must use the same pressed size, since "up" starts where "down" ends. With
    // 0.92, "down" is already at 0.93 halfway, and "up" swings to 1.02 at 0.65 before it rests at
    // 1.
    return {eased("down", ease_out_cubic, 1, pressed), keyed("up", {{0, pressed}, {0.65, 1.02}, {1, 1}})};
}

// The wobble after a release: from the pressed size past rest and back.
ChannelShape release_up(double pressed, double overshoot) {
    // The dip after the peak is a quarter as deep as the peak is high: an overshoot of 1.07 gives
    // 1 - 0.07 * 0.25 = 0.9825. An overshoot of 1 would leave a plain rise without a wobble.
    return keyed("up", {{0, pressed}, {0.35, overshoot}, {0.68, 1 - (overshoot - 1) * 0.25}, {1, 1}});
}

// The index decides the place in the final table, so it can be chosen freely within a group but
// must not repeat one used in another group.
CurveShape curve(int index, std::string name, std::vector<ChannelShape> channels) {
    return {index, std::move(name), std::move(channels)};
}

// Two neighbouring keys with equal values make a hold. In the on and off curves lb_alpha and
// lbg_alpha add up to 1 at every key, so change them together to keep the crossfade even. Mind
// that lb_scale has two ranges: it starts and ends at 0 in curves 21 and 51, but at 1 in curve 27.
std::vector<CurveShape> bulb_curves() {
    return {
        // The bulb goes dark: it grows, tilts and rises with its label, then settles grey in place.
        curve(21, "ac_hint_bulb_off",
              {keyed("lb_alpha", {{0, 1}, {0.3, 1}, {0.6, 0}, {1, 0}}),
               keyed("lbg_alpha", {{0, 0}, {0.3, 0}, {0.6, 1}, {1, 1}}),
               keyed("lb_scale", {{0, 0}, {0.25, 1}, {0.6, 1}, {0.9, 0}, {1, 0}}),
               keyed("lb_angle", {{0, 0}, {0.15, 1}, {0.35, -0.6}, {0.55, 0.3}, {0.75, 0}, {1, 0}}),
               keyed("lb_posy", {{0, 0}, {0.25, 1}, {0.6, 1}, {0.9, 0}, {1, 0}}),
               keyed("sparkle_alpha", {{0, 1}, {0.4, 0}, {1, 0}}),
               keyed("sparkle_scale", {{0, 0}, {0.4, 1}, {1, 1}}),
               keyed("text_alpha", {{0, 0}, {0.15, 1}, {0.8, 1}, {1, 0}}),
               keyed("text_scale", {{0, 0}, {0.15, 1.1}, {0.25, 1}, {1, 1}}),
               eased("text_posy", ease_out_cubic, 0, 1)}),
        // The bulb lights again: a quick flash and pop.
        curve(27, "ac_hint_bulb_on",
              {keyed("lb_alpha", {{0, 0}, {0.4, 1}, {1, 1}}),
               keyed("lbg_alpha", {{0, 1}, {0.4, 0}, {1, 0}}),
               keyed("lb_scale", {{0, 1}, {0.4, 1.25}, {0.7, 0.95}, {1, 1}}),
               keyed("lb_angle", {{0, 0}, {0.3, 1}, {0.65, -0.5}, {1, 0}}),
               keyed("sparkle_alpha", {{0, 0}, {0.3, 1}, {1, 1}}),
               keyed("sparkle_scale", {{0, 0}, {0.5, 1.3}, {1, 1}})}),
        // Asking again on a dark bulb: a shake and the label once more.
        curve(51, "ac_hint_bulb_off_repeat",
              {keyed("lb_scale", {{0, 0}, {0.2, 1}, {0.55, 0}, {1, 0}}),
               keyed("lb_angle", {{0, 0}, {0.12, 1}, {0.3, -1}, {0.45, 0.5}, {0.6, 0}, {1, 0}}),
               keyed("text_alpha", {{0, 0}, {0.15, 1}, {0.8, 1}, {1, 0}}),
               keyed("text_scale", {{0, 0}, {0.15, 1.1}, {0.25, 1}, {1, 1}}),
               eased("text_posy", ease_out_cubic, 0, 1)}),
    };
}

// Each press curve and its release share one pressed size (0.92, 0.9, 0.97 and 0.88), so the scale
// doesn't jump when the second takes over from the first. Change the two numbers together. The
// disabled button moves far less: 0.97 down and 1.015 past rest. In ac_fade the two alphas add up
// to 1 throughout.
std::vector<CurveShape> button_curves() {
    return {
        curve(34, "ac_button_press", press_channels(0.92)),
        curve(9, "ac_button_release",
              {release_up(0.92, 1.07), keyed("angle", {{0, 0}, {0.25, 6}, {0.55, -3}, {0.8, 1}, {1, 0}})}),
        curve(26, "ac_dialog_button_press", press_channels(0.9)),
        curve(20, "ac_dialog_button_release", {release_up(0.9, 1.07)}),
        curve(64, "ac_disabled_button_press", press_channels(0.97)),
        curve(31, "ac_disabled_button_release", {release_up(0.97, 1.015)}),
        curve(17, "ac_badge_press", press_channels(0.88)),
        curve(48, "ac_badge_release", {release_up(0.88, 1.1)}),
        // The auto-complete button's gentle pulse, an absolute scale.
        curve(59, "ac_pulse", {keyed("scale", {{0, 1}, {0.3, 1.08}, {0.6, 0.98}, {0.8, 1.01}, {1, 1}})}),
        curve(41, "ac_fade", {linear("alpha_show", 0, 1), linear("alpha_hide", 1, 0)}),
    };
}

// Most channels here are fractions of a movement, 0 at its start and 1 at its end, and hold no
// distances. A channel built on ease_out_back leaves that range for a while: ac_window_slide
// reaches about 1.018 near position 0.73 while opening, so its reader must accept values above 1.
std::vector<CurveShape> motion_curves() {
    return {
        curve(2, "ac_card_move", {eased("movement", ease_out_cubic, 0, 1)}),
        curve(10, "ac_hint_ghost", {eased("movement", ease_in_out_cubic, 0, 1), eased("alpha", ease_in_cubic, 0, 1)}),
        curve(28, "ac_stock_shine", {keyed("shine", {{0, 0}, {0.2, 0.9}, {0.45, 0.25}, {0.65, 0.9}, {1, 0}})}),
        curve(63, "ac_window_slide",
              {eased("movement_open", ease_out_back(0.7), 0, 1), eased("movement_close", ease_in_cubic, 0, 1)}),
        curve(6, "ac_window_rise", {eased("movement_open", ease_out_back(1.2), 0, 1)}),
        curve(50, "ac_control_bar", {eased("movement", ease_out_cubic, 0, 1)}),
        curve(29, "ac_option_knob", {eased("movement", ease_out_cubic, 0, 1)}),
        curve(24, "ac_scroll_shadow", {keyed("alpha", {{0, 0}, {1, 1}})}),
        // The swipe legend: hide mirrors show, so a reversal picks up at the matching point.
        curve(38, "ac_swipe_legend_show",
              {keyed("alpha", {{0, 0}, {1, 1}}), keyed("scale", {{0, 0}, {1, 1}}), keyed("distance", {{0, 0}, {1, 1}})}),
        curve(1, "ac_swipe_legend_hide",
              {keyed("alpha", {{0, 1}, {1, 0}}), keyed("scale", {{0, 1}, {1, 0}}), keyed("distance", {{0, 1}, {1, 0}})}),
        curve(25, "ac_swipe_icon",
              {keyed("alpha", {{0, 0}, {0.25, 1}, {0.6, 1}, {1, 0}}), eased("scale", ease_out_cubic, 0, 1)}),
    };
}

// In ac_title_swap next_alpha and current_alpha use the same ease with opposite ends, so their sum
// stays at 1 during the swap. Giving one of them another ease would make the pair brighten or dim
// midway.
std::vector<CurveShape> overlay_curves() {
    return {
        // Coin change: the shown text shrinks and fades ("scale", "alpha" 1 to 0) while the texts slide ("posy").
        curve(30, "ac_coin_change",
              {eased("scale", ease_in_out_cubic, 1, 0), eased("alpha", ease_in_out_cubic, 1, 0),
               eased("posy", ease_out_cubic, 0, 1)}),
        curve(52, "ac_title_swap",
              {eased("posx", ease_out_cubic, 0, 1), eased("posy", ease_out_cubic, 0, 1),
               eased("scale", ease_out_cubic, 0, 1), eased("next_alpha", ease_out_cubic, 0, 1),
               eased("current_alpha", ease_out_cubic, 1, 0)}),
        curve(32, "ac_info_panel",
              {eased("alpha", ease_out_cubic, 0, 1), keyed("scale", {{0, 0}, {0.7, 1.08}, {1, 1}}),
               eased("pos", ease_out_cubic, 0, 1)}),
        curve(58, "ac_coin_count", {eased("coin", ease_out_cubic, 0, 1)}),
        curve(60, "ac_coin_rise",
              {keyed("alpha", {{0, 0}, {0.15, 1}, {0.6, 1}, {1, 0}}),
               keyed("scale", {{0, 0}, {0.3, 1.15}, {0.5, 1}, {1, 0.8}}), eased("pos_y", ease_out_cubic, 0, 1)}),
    };
}

// The dialogs: option rows, the rate stars, the end windows' reveal and the challenge prizes.
std::vector<CurveShape> dialog_curves() {
    // Some curves depend on each other or carry their own delay. ac_prize_windup ends at scale
    // 1.12, which is where scale and text_scale of ac_prize_box start. ac_end_badge holds its
    // channels at 0 until 0.3, so the wait is part of the curve. The delay channel of
    // ac_end_slide_up runs from 1 to 0 through an overshooting ease and so dips to about -0.045
    // near 0.65.
    return {
        curve(100, "ac_options_row", {eased("movement", ease_out_cubic, 0, 1)}),
        curve(101, "ac_rate_star",
              {keyed("icon_scale", {{0, 0.6}, {0.35, 1.12}, {0.6, 0.96}, {1, 1}}),
               keyed("icon_angle", {{0, 1}, {0.3, -0.5}, {0.6, 0.2}, {1, 0}}),
               keyed("swirl_alpha", {{0, 0}, {0.3, 1}, {1, 1}}), eased("swirl_scale", ease_out_back(1.4), 0, 1)}),
        curve(102, "ac_swirl_speed", {keyed("speed", {{0, 2}, {0.4, 1.3}, {1, 1}})}),
        curve(103, "ac_attention", {keyed("scale", {{0, 1}, {0.2, 1.08}, {0.4, 0.96}, {0.6, 1.04}, {0.8, 0.99}, {1, 1}})}),
        curve(104, "ac_ribbon_title",
              {keyed("xscale", {{0, 0}, {0.12, 1.15}, {0.22, 0.95}, {0.32, 1}, {1, 1}}),
               keyed("yscale", {{0, 0}, {0.1, 1.2}, {0.2, 0.92}, {0.3, 1}, {1, 1}}),
               keyed("alpha", {{0, 0}, {0.08, 1}, {1, 1}}), keyed("pos_y", {{0, 1}, {0.2, 0}, {1, 0}})}),
        curve(105, "ac_end_slide_up", {eased("delay", ease_out_back(1.1), 1, 0)}),
        curve(106, "ac_end_row_icon",
              {keyed("scale", {{0, 1}, {0.3, 1.35}, {0.6, 0.92}, {1, 1}}),
               keyed("angle", {{0, 0}, {0.25, 1}, {0.5, -0.5}, {0.75, 0.2}, {1, 0}})}),
        curve(107, "ac_end_row_title",
              {eased("alpha", ease_out_cubic, 0, 1), keyed("scale", {{0, 0.5}, {0.6, 1.08}, {1, 1}}),
               eased("pos_x", ease_out_cubic, 0, 1)}),
        curve(108, "ac_end_row_value", {eased("alpha", ease_out_cubic, 0, 1), eased("value", ease_out_cubic, 0, 1)}),
        curve(109, "ac_end_trophy",
              {keyed("alpha", {{0, 0}, {0.1, 1}, {1, 1}}), keyed("angle", {{0, -1.5}, {0.3, 1.2}, {0.55, 0.9}, {1, 1}}),
               keyed("scale", {{0, 0}, {0.2, 1.5}, {0.4, 0.9}, {0.55, 1.05}, {1, 1}}),
               keyed("white_alpha", {{0, 1}, {0.25, 1}, {0.5, 0}, {1, 0}})}),
        curve(110, "ac_end_badge",
              {keyed("alpha", {{0, 0}, {0.3, 0}, {0.4, 1}, {1, 1}}), keyed("scale", {{0, 0}, {0.3, 0}, {0.5, 1.2}, {0.65, 1}, {1, 1}}),
               keyed("angle", {{0, 0}, {0.3, 0}, {0.55, 1.3}, {0.75, 1}, {1, 1}}),
               keyed("pos_x", {{0, 0}, {0.3, 0}, {0.6, 1}, {1, 1}}), keyed("pos_y", {{0, 0}, {0.3, 0}, {0.6, 1.1}, {0.8, 1}, {1, 1}})}),
        curve(111, "ac_end_coin_flight",
              {keyed("alpha", {{0, 0}, {0.15, 1}, {1, 1}}), keyed("scale", {{0, 0}, {0.5, 1.2}, {1, 1}}),
               eased("pos_x", ease_in_out_cubic, 0, 1), keyed("pos_y", {{0, 0}, {0.3, -0.25}, {1, 1}}),
               keyed("pos_y_double", {{0, 0}, {0.35, -0.6}, {1, 1}})}),
        curve(112, "ac_end_deal_completed",
              {keyed("text_scale", {{0, 1}, {0.25, 1.12}, {0.5, 0.96}, {1, 1}}),
               keyed("icon_scale", {{0, 1}, {0.2, 1.35}, {0.45, 0.9}, {0.7, 1.05}, {1, 1}})}),
        curve(113, "ac_prize_burst",
              {keyed("alpha", {{0, 0}, {0.2, 1}, {1, 1}}), keyed("angle", {{0, 0}, {0.6, 1.3}, {1, 1}}),
               keyed("xscale", {{0, 0}, {0.55, 1.15}, {0.8, 0.95}, {1, 1}}),
               keyed("yscale", {{0, 0}, {0.45, 1.2}, {0.75, 0.92}, {1, 1}}),
               eased("pos_x", ease_out_cubic, 0, 1), eased("pos_y", ease_out_back(1.2), 0, 1)}),
        curve(114, "ac_prize_gather", {eased("pos_x", ease_in_out_cubic, 0, 1), eased("pos_y", ease_in_out_cubic, 0, 1)}),
        curve(115, "ac_prize_gift", {keyed("scale", {{0, 1}, {0.3, 1.1}, {1, 0}}), eased("pos_y", ease_in_cubic, 0, 1)}),
        curve(116, "ac_prize_line",
              {eased("prize_pos_x", ease_out_back(1.0), 0, 1), eased("text_pos_x", ease_out_back(1.0), 0, 1),
               keyed("text_alpha", {{0, 0}, {0.4, 1}, {1, 1}}), keyed("text_scale", {{0, 0}, {0.6, 1.12}, {1, 1}})}),
        curve(117, "ac_prize_leave", {eased("alpha", ease_in_cubic, 1, 0), keyed("scale", {{0, 1}, {0.3, 1.15}, {1, 0}})}),
        curve(118, "ac_prize_windup", {keyed("scale", {{0, 1}, {1, 1.12}}), eased("pos_x", ease_out_cubic, 0, 1),
                                        eased("pos_y", ease_out_cubic, 0, 1)}),
        curve(119, "ac_prize_box",
              {keyed("alpha", {{0, 1}, {0.8, 1}, {1, 0}}), keyed("white_alpha", {{0, 0}, {0.6, 0}, {0.85, 0.9}, {1, 0}}),
               keyed("shine_alpha", {{0, 0}, {0.7, 0}, {0.9, 1}, {1, 0}}), keyed("scale", {{0, 1.12}, {1, 0.25}}),
               eased("pos", ease_in_out_cubic, 0, 1), keyed("text_alpha", {{0, 1}, {0.5, 1}, {0.9, 0}, {1, 0}}),
               keyed("text_scale", {{0, 1.12}, {1, 0.3}})}),
        curve(120, "ac_prize_dim", {eased("alpha", ease_out_cubic, 0, 1)}),
    };
}

// The statistics window: the page change (pages, titles) and its arrows' press.
std::vector<CurveShape> stats_curves() {
    // cur_alpha and prev_alpha add up to 1 throughout, as both use the same ease. The arrow's
    // press and release share the size 0.88, so they join without a jump.
    return {
        curve(140, "ac_stats_page",
              {eased("posx", ease_out_cubic, 0, 1), eased("title_x", ease_out_cubic, 0, 1),
               eased("title_scale", ease_out_cubic, 0, 1), eased("cur_alpha", ease_out_cubic, 0, 1),
               eased("prev_alpha", ease_out_cubic, 1, 0)}),
        curve(141, "ac_stats_arrow_press", press_channels(0.88)),
        curve(142, "ac_stats_arrow_release", {release_up(0.88, 1.08)}),
    };
}

// The themes window, its tiles, the theme preview and the unlock show.
std::vector<CurveShape> theme_curves() {
    // A wiggle of the pointing hand that comes to rest upright.
    const auto finger_turn = [] { return keyed("finger_angle", {{0, 0}, {0.45, 1}, {0.7, -0.5}, {0.88, 0.2}, {1, 0}}); };
    // Both unlock curves keep the finger at alpha 0 until 0.4, while finger_turn reaches its first
    // peak at 0.45: most of the first swing is hidden and the return swings are what shows.
    // Shifting one of these timings means shifting the other. In ac_theme_unlock_place, y first
    // goes to -0.08, a short move backwards before the travel to 1.
    return {
        curve(150, "ac_theme_tile_press", press_channels(0.94)),
        curve(151, "ac_theme_tile_release", {release_up(0.94, 1.05)}),
        curve(152, "ac_theme_part_unlock",
              {eased("pos", ease_out_back(1.3), 0, 1), eased("scale", ease_out_back(2.5), 0, 1),
               eased("angle", ease_out_back(1.6), 0, 1), keyed("finger_alpha", {{0, 0}, {0.4, 0}, {0.7, 1}, {1, 1}}),
               keyed("finger_scale", {{0, 0}, {0.4, 0}, {0.75, 1.25}, {1, 1}}), finger_turn()}),
        curve(153, "ac_theme_background_unlock",
              {keyed("bg_scale", {{0, 1}, {0.3, 0.9}, {0.65, 1.05}, {1, 1}}), eased("price_alpha", ease_out_cubic, 1, 0),
               keyed("finger_alpha", {{0, 0}, {0.4, 0}, {0.7, 1}, {1, 1}}),
               keyed("finger_scale", {{0, 0}, {0.4, 0}, {0.75, 1.25}, {1, 1}}), finger_turn()}),
        // A chosen part bobs once early in each 3-s round and rests for the rest of it.
        curve(154, "ac_theme_selection", {keyed("deck_y", {{0, 0}, {0.07, 1}, {0.17, 0}, {1, 0}})}),
        curve(155, "ac_theme_preview_open",
              {eased("x", ease_out_cubic, 0, 1), eased("y", ease_out_cubic, 0, 1), eased("scale", ease_out_back(1.1), 0, 1),
               keyed("alpha", {{0, 0}, {0.45, 1}, {1, 1}})}),
        curve(156, "ac_theme_preview_close",
              {eased("x", ease_in_cubic, 0, 1), eased("y", ease_in_cubic, 0, 1), eased("scale", ease_in_cubic, 0, 1),
               keyed("alpha", {{0, 0}, {0.5, 0.25}, {1, 1}})}),
        curve(157, "ac_theme_unlock_pop",
              {eased("x", ease_out_cubic, 0, 1), eased("y", ease_out_cubic, 0, 1), eased("scale", ease_out_back(1.4), 0, 1),
               eased("angle", ease_out_back(1.8), 0, 1), eased("bg_width", ease_out_back(0.9), 0, 1),
               eased("bg_height", ease_out_back(0.9), 0, 1), eased("theme_preview_alpha", ease_out_cubic, 1, 0),
               eased("black_alpha", ease_out_cubic, 0, 1)}),
        curve(158, "ac_theme_unlock_wait",
              {keyed("scale", {{0, 0}, {0.55, 1.1}, {1, 1}}), keyed("angle", {{0, 0}, {0.5, 1}, {1, 1}}),
               keyed("bg_width", {{0, 0}, {0.55, 1.08}, {1, 1}}), keyed("bg_height", {{0, 0}, {0.55, 1.08}, {1, 1}})}),
        // The darkening of the flight starts from the sum it had (0.35 + 0.35 over the full 0.35 + 0.4).
        curve(159, "ac_theme_unlock_place",
              {eased("x", ease_in_out_cubic, 0, 1), keyed("y", {{0, 0}, {0.25, -0.08}, {1, 1}}),
               eased("scale", ease_in_cubic, 0, 1), eased("angle", ease_in_out_cubic, 0, 1),
               eased("bg_width", ease_in_cubic, 0, 1), eased("bg_height", ease_in_cubic, 0, 1),
               keyed("alpha", {{0, 1}, {0.7, 1}, {1, 0}}), eased("black_alpha", ease_in_out_cubic, 0.7 / 0.75, 0)}),
    };
}

} // namespace

// Group order doesn't matter for the result, because the sort below decides the final order.
std::vector<CurveShape> game_curves() {
    std::vector<CurveShape> all;
    // The elements of an initializer list are const, so each group is taken by value; that copy is
    // what allows its curves to be moved out below.
    for (auto group : {motion_curves(), button_curves(), bulb_curves(), overlay_curves(), dialog_curves(),
                        stats_curves(), theme_curves()}) {
        for (auto& c : group) all.push_back(std::move(c));
    }
    // Sorting by number keeps the output the same when curves move between groups: it begins 1, 2,
    // 6, 9. std::sort isn't stable, so two curves with one number could come out in either order.
    std::sort(all.begin(), all.end(), [](const CurveShape& a, const CurveShape& b) { return a.index < b.index; });
    return all;
}

// Uses ordered_json so that the fields appear in the order they are added, which keeps the text
// identical from run to run for the same curves.
std::string curves_json(const std::vector<CurveShape>& curves) {
    nlohmann::ordered_json doc;
    // Creating the array up front makes an empty list come out as [] and not as null. The channels
    // object and the points array below are created for the same reason.
    doc["curves"] = nlohmann::ordered_json::array();
    for (const auto& c : curves) {
        nlohmann::ordered_json channels = nlohmann::ordered_json::object();
        for (const auto& ch : c.channels) {
            nlohmann::ordered_json points = nlohmann::ordered_json::array();
            // A braced pair of numbers becomes a two-element array, [position, value]. The value
            // is written as stored: eased has rounded it already, while hand-placed values go out
            // as given.
            for (const auto& [t, v] : ch.points) points.push_back({round6(t), v});
            // Channels are keyed by name, so a second channel with the same name in one curve
            // would replace the first.
            channels[ch.name] = {{"interp", ch.interp == Interp::smooth ? "smooth" : "linear"}, {"points", points}};
        }
        doc["curves"].push_back({{"index", c.index}, {"name", c.name}, {"channels", channels}});
    }
    // Without an indent argument dump writes everything on one line; the newline ends the file as
    // a text file.
    return doc.dump() + "\n";
}

} // namespace kl::art
