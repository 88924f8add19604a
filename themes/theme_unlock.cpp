/*
 * Sells a theme from its preview window and runs the buttons that lead to the sale and to closing.
 * The generic button turns pointer input into a scale animation and raises performAction for a
 * single step; the unlock button calls that step first, then moves its own art, and only then acts
 * on the flag. A purchase checks coins and the stored list before it writes, then marks the tiles
 * and starts the unlock animation. While that animation plays, new presses on the unlock button
 * are ignored and its affordability is not re-evaluated.
 */
#include "themes/theme_unlock.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/theme_item.hpp"
#include "themes/theme_unlock_animation.hpp"
#include "themes/unlockables.hpp"
#include "themes/window_parts.hpp"
#include "themes/window_theme_preview.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace names = asset_names;

namespace {

// Taken off both the top and the bottom of the blue button's sprite: a sprite 118 high gives a
// press area 100 high.
constexpr double kShadowMargin = 9;
const Colour kPriceColour = make_colour_rgb(5, 47, 101);

// Progress from 0 to 1, clamped at both ends: 50000 of 100000 gives 0.5. A limit of zero or less
// counts as finished, which also avoids a division by zero.
double ratio(std::int64_t time, std::int64_t limit) {
    return limit > 0 ? std::clamp(static_cast<double>(time) / static_cast<double>(limit), 0.0, 1.0) : 1.0;
}

bool unlocks_locked(Runtime& rt) { return is_window_animation_playing(rt) || is_theme_unlock_animation_playing(rt); }

} // namespace

// ---- Purchase ------------------------------------------------------------------------------------------

// Coins first, the unlock list second, the achievements last, all written in one commit: a crash leaves
// either nothing of the purchase or all of it.
bool theme_preview_purchase(Runtime& rt, std::string_view theme_id) {
    const int price = get_theme_price(theme_id);
    if (get_total_coins(rt) < price) return false;
    // Read before any coin moves. An unreadable list is not treated as an empty one, since
    // ownership would then be unknown and the player could pay twice.
    const std::optional<ThemeList> owned = read_theme_unlock_list(rt);
    if (!owned) {
        rt.log("theme purchase refused: the stored unlock list cannot be read");
        return false;
    }
    // A theme already on the list costs nothing; the tiles are still marked, the animation and
    // sound still play, and the result is true.
    if (std::find(owned->begin(), owned->end(), theme_id) == owned->end()) {
        // The braces bound the batch's lifetime, so both writes fall inside it and the animation
        // starts after it has ended.
        SaveFileBatch one_commit(rt);
        add_to_total_coins(rt, -price);
        unlock_theme(rt, theme_id);
    }
    // Open tiles keep their own copy of the ownership flag, so it is set by hand here. Their
    // unlock motions are not started by this loop.
    rt.engine().for_each<theme_item>([&](theme_item& tile) {
        if (tile.theme_id == theme_id) tile.unlocked = true;
    });
    create_theme_unlock_anim(rt);
    aud_play_unlock(rt);
    return true;
}

// ---- The generic feedback ------------------------------------------------------------------------------

void button_theme_preview_generic::on_create() {
    depth = window_theme_preview::kButtonDepth;
    Graphics& g = engine().gfx();
    height = g.sprite_height(ui_sprite(g, names::kButtonBlue)) - 2 * kShadowMargin;
    set_feedback_enabled(true);
}

// Swaps curves and durations together, so a curve is not run at the other set's length. Running
// times are kept; if a new limit is shorter, the stage simply ends, because ratio clamps.
void button_theme_preview_generic::set_feedback_enabled(bool enabled) {
    const PressFeedbackSet set = press_feedback(enabled);
    _channel_down_current = set.down;
    _channel_up_press_current = set.up;
    _channel_up_release_current = set.release;
    press_anim_time_lim = set.press_us;
    release_anim_time_lim = set.release_us;
}

// The edges themselves do not count as inside. The current image scale is not applied, so the
// press and pulse animations do not enter into this test.
bool button_theme_preview_generic::is_inside(double px, double py) const {
    return std::abs(px - x) < width / 2 && std::abs(py - y) < height / 2;
}

void button_theme_preview_generic::on_step() {
    // Cleared at the start of the step, so a click is seen for one step only and a derived class
    // must read it right after calling this method.
    performAction = false;
    Runtime& r = rt();
    const Input& in = engine().input();
    const std::int64_t dt = ms_passed_since_last_step(r);
    if (in.pointer_pressed()) {
        pressed = false;
        // The lock is tested when a press begins; a press that starts under it stays ignored even
        // if the pointer is held until the lock ends.
        if (is_inside(in.pointer_x(), in.pointer_y()) && !unlocks_locked(r)) {
            pressed = on_button = on_button_prev = true;
            press_anim_time = release_anim_time = 0;
            anim_stage = anim_stage_press_on_button;
        }
    }
    if (pressed && in.pointer_held()) {
        on_button = is_inside(in.pointer_x(), in.pointer_y());
        // Acts only on a crossing of the edge. Restarting the time on each held step would freeze
        // the animation at its beginning.
        if (on_button != on_button_prev) {
            anim_stage = on_button ? anim_stage_press_on_button : anim_stage_press_off_button;
            press_anim_time = 0;
            on_button_prev = on_button;
        }
    }
    // A release off the button does not click, and leaves the off-button stage to finish by
    // itself.
    if (pressed && in.pointer_released()) {
        if (on_button) {
            performAction = true;
            play_sound(r, Sound::click);
            anim_stage = anim_stage_release;
            release_anim_time = 0;
        }
        pressed = on_button = false;
    }
    const CurveTable& c = engine().curves();
    if (anim_stage == anim_stage_press_on_button || anim_stage == anim_stage_press_off_button) {
        // The limit is tested before time advances, so the curve's end value is applied before the
        // stage goes idle. With steps of 16000 and a limit of 100000, the seventh step is cut to
        // 100000 and the eighth goes idle.
        if (press_anim_time >= press_anim_time_lim) {
            anim_stage = anim_stage_idle;
            return;
        }
        press_anim_time = std::min(press_anim_time + dt, press_anim_time_lim);
        const CurveRef& ref = anim_stage == anim_stage_press_on_button ? _channel_down_current : _channel_up_press_current;
        set_scale(*this, og_scale * c.value(ref.curve, ref.channel, ratio(press_anim_time, press_anim_time_lim)));
    } else if (anim_stage == anim_stage_release) {
        if (release_anim_time >= release_anim_time_lim) {
            anim_stage = anim_stage_idle;
            return;
        }
        release_anim_time = std::min(release_anim_time + dt, release_anim_time_lim);
        set_scale(*this, og_scale * c.value(_channel_up_release_current.curve, _channel_up_release_current.channel,
                                            ratio(release_anim_time, release_anim_time_lim)));
    }
}

// ---- The unlock button ---------------------------------------------------------------------------------

void button_theme_preview_unlock::on_create() {
    button_theme_preview_generic::on_create();
    Graphics& g = engine().gfx();
    // Must be set before the prepare call below, which measures this sprite to lay out the button.
    unlock_anim_sprite = g.sprite_index(std::string(names::kUnlockEmblem));
    coin_shine.wait = 300000;
    coin_shine.wait_lim = 1300000;
    // A placeholder until the preview names its theme: priced as an id outside the catalogue.
    button_theme_preview_unlock_prepare("");
}

// Fits price, art, feedback and size to one theme and the current coins. It runs again when
// affordability changes, so it also restarts the pulse. An unaffordable button still takes clicks,
// with the other feedback set; the purchase then refuses them.
void button_theme_preview_unlock::button_theme_preview_unlock_prepare(std::string_view id) {
    Runtime& r = rt();
    Graphics& g = engine().gfx();
    theme_id = std::string(id);
    price = get_theme_price(theme_id);
    affordable_bool = get_total_coins(r) >= price;
    button_sprite = g.sprite_index(std::string(affordable_bool ? names::kButtonUnlockGreen : names::kButtonUnlockGray));
    coin_sprite = g.sprite_index(std::string(affordable_bool ? names::kDialogCoin : names::kCoinGray));
    set_feedback_enabled(affordable_bool);
    button_anim_time = button_anim_wait_time = 0;
    price_text = std::to_string(price);

    const int font = get_number_font();
    g.set_font(font);
    const double p = kPriceScale * g.string_width(price_text);
    // Measured on the normal coin even when the gray one is shown, so the layout does not depend
    // on affordability.
    const double c = kCoinScale * g.sprite_width(g.sprite_index(std::string(names::kDialogCoin)));
    const double e = kEmblemScale * g.sprite_width(unlock_anim_sprite);
    // Width of the row emblem, coin, price, centred on the button. With emblem 60, overlap 10,
    // coin 40, gap 10 and price 100, t is 200: the centres fall at -70, -30 and 50, before the
    // group shift and font offset. These offsets are unscaled; drawing multiplies them by the
    // scale.
    const double t = e - kEmblemOverlap + c + kCoinGap + p;
    width = std::max(kMinWidth, t + kSidePadding);
    button_width = width;
    button_height = g.sprite_height(button_sprite);
    height = button_height + kHeightMargin;
    title_x = t / 2 - p / 2 + kPriceScale * get_font_offset_x(font) - kGroupShift;
    title_y = -kLift + kPriceScale * get_font_offset_y(font);
    coin_x = t / 2 - p - kCoinGap - c / 2 - kGroupShift;
    coin_y = -kLift;
    emblem_x = -t / 2 + e / 2 - kGroupShift;
    emblem_y = -kLift - kEmblemRaise;
}

void button_theme_preview_unlock::on_step() {
    button_theme_preview_generic::on_step();
    Runtime& r = rt();
    const std::int64_t dt = ms_passed_since_last_step(r);
    step_pulse(dt);
    // A purchase lowers the coins, so an affordability check during the animation could turn the
    // button gray while it plays.
    if (!is_theme_unlock_animation_playing(r)) step_idle_art(dt);
    if (performAction) theme_preview_purchase(r, theme_id);
}

// Every 4.8 s while affordable and not held, the button swells once (an absolute scale).
void button_theme_preview_unlock::step_pulse(std::int64_t dt) {
    if ((pressed && on_button) || !affordable_bool) {
        button_anim_time = button_anim_wait_time = 0;
        return;
    }
    button_anim_wait_time += dt;
    // The wait time keeps growing during the swell, so this test stays passed until the swell ends
    // and both times are reset together.
    if (button_anim_wait_time < kPulseWaitUs) return;
    button_anim_time = std::min(button_anim_time + dt, kPulseUs);
    const double t = ratio(button_anim_time, kPulseUs);
    set_scale(*this, engine().curves().value(kPulseCurve, "scale", t));
    if (t >= 1) button_anim_time = button_anim_wait_time = 0;
}

void button_theme_preview_unlock::step_idle_art(std::int64_t dt) {
    Runtime& r = rt();
    Graphics& g = engine().gfx();
    if ((get_total_coins(r) >= price) != affordable_bool) {
        button_theme_preview_unlock_prepare(theme_id);
        coin_shine.frame = coin_shine.wait = 0;
        unlock_anim_sprite_frame = 0;
        unlock_anim_sprite_wait = 0;
    }
    if (!affordable_bool) return;
    coin_shine.step(static_cast<double>(dt), g.sprite_frames(coin_sprite), r.random());
    unlock_anim_sprite_wait += dt;
    if (unlock_anim_sprite_wait < kEmblemWaitUs) return;
    // Advances per step, not by dt: each emblem frame lasts about three steps.
    unlock_anim_sprite_frame += 1.0 / 3;
    if (unlock_anim_sprite_frame > g.sprite_frames(unlock_anim_sprite)) {
        unlock_anim_sprite_frame = 0;
        unlock_anim_sprite_wait = 0;
    }
}

void button_theme_preview_unlock::on_draw() {
    Graphics& g = engine().gfx();
    const double s = image_xscale, a = image_alpha;
    if (a <= 0) return;
    draw_button_body(*this, button_sprite, x - s * button_width / 2, y - s * button_height / 2, x + s * button_width / 2,
                     y + s * button_height / 2, a);
    draw_set_text_properties(g, get_number_font(), HAlign::center, VAlign::middle, kPriceColour, a);
    g.draw_text_transformed(x + s * title_x, y + s * title_y, price_text, s * kPriceScale, s * kPriceScale, 0);
    g.draw_sprite_ext(coin_sprite, coin_shine.draw_frame(g.sprite_frames(coin_sprite)), x + s * coin_x, y + s * coin_y,
                      s * kCoinScale, s * kCoinScale, 0, c_white, a);
    const int frames = g.sprite_frames(unlock_anim_sprite);
    // The counter may run up to the frame count before it resets, so it is held at the last frame:
    // with 10 frames, a counter of 10 draws frame 9.
    const int frame = std::min(static_cast<int>(unlock_anim_sprite_frame), std::max(0, frames - 1));
    g.draw_sprite_ext(unlock_anim_sprite, frame, x + s * emblem_x, y + s * emblem_y, s * kEmblemScale, s * kEmblemScale,
                      0, c_white, a);
    draw_reset_alpha(g);
}

// ---- The close button ----------------------------------------------------------------------------------

void button_theme_preview_close::on_create() {
    Button_Global::on_create();
    set_up_art_button(*this, names::kButtonClose, kCloseButtonMargin, window_theme_preview::kButtonDepth);
}

void button_theme_preview_close::on_step() {
    Runtime& r = rt();
    // Set before the base step so that step already sees the current lock.
    locked = is_window_animation_playing(r);
    Button_Global::on_step();
    enable_device_back_button_close_function(*this);
    if (performAction) close_theme_preview_window(r);
}

} // namespace kl
