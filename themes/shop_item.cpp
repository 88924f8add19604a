/*
 * Follows the press on a shop tile, fits its texts and draws it. Each step clears the tap flag,
 * reads the pointer and then advances the animation, so a tap lasts one step and its release
 * animation starts in that same step. The text setters store scales and offsets relative to the
 * tile's centre, and draw_shop_item multiplies them by the current tile scale. The setters need
 * the sprites and fonts that on_create looks up, so it has to run first.
 */
#include "themes/shop_item.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"
#include "themes/window_parts.hpp"
#include "themes/window_shop.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace names = asset_names;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kButtonCap = 30;
const Colour kButtonTextColour = make_colour_rgb(13, 47, 107);

double text_width(Graphics& g, int font, const std::string& text) {
    g.set_font(font);
    return g.string_width(text);
}

} // namespace

void shop_item::on_create() {
    Graphics& g = engine().gfx();
    // The namespace is spelled out because the member of the same name hides the function here.
    lan_is_right_to_left = kl::lan_is_right_to_left(rt());
    background = g.sprite_index(std::string(names::kShopItemBg));
    icon = g.sprite_index(std::string(names::kShopIconCoins));
    sticker = g.sprite_index(std::string(names::kShopItemSticker));
    button_sprite = g.sprite_index(std::string(names::kShopItemButton));
    spinner = g.sprite_index(std::string(names::kShopItemSpinner));
    consumable_title_font = get_language_font(rt());
    button_font = get_language_font(rt());
}

// Puts the button's lower edge on the tile's lower edge: with art 100 high the centre lies at
// 222.5 - 50 = 172.5.
double shop_item::button_centre_y() const {
    const double bh = engine().gfx().sprite_height(button_sprite);
    return kHeight / 2 - bh / 2;
}

void shop_item::shop_item_set_price_text(std::optional<std::string> text) {
    price_text = std::move(text);
    // Starts again from full size, so a shorter text after a long one grows back.
    price_scale = 1;
    if (!price_text) return;
    const double w = text_width(engine().gfx(), button_font, *price_text);
    // The room is 402 - 40 = 362, so a text 724 wide gets scale 0.5. An empty text would divide by
    // zero and keeps scale 1.
    if (w > 0) price_scale = std::min(1.0, (width - kPriceTextMargin) / w);
    price_text_x = price_scale * get_font_offset_x(button_font);
    price_text_y = button_centre_y() - kButtonTextLift + price_scale * get_font_offset_y(button_font);
}

void shop_item::shop_item_set_consumable_title(const std::string& text) {
    consumable_title = text;
    Graphics& g = engine().gfx();
    const double w = text_width(g, consumable_title_font, text);
    // The present scale is an upper limit: after a text that needed 0.5, a short one stays at 0.5
    // too.
    if (w > 0) consumable_title_scale = std::min(consumable_title_scale, (g.sprite_width(sticker) - kStickerTextMargin) / w);
    consumable_title_x = consumable_title_scale * get_font_offset_x(consumable_title_font);
    consumable_title_y = kStickerY + consumable_title_scale * get_font_offset_y(consumable_title_font);
}

// Takes effect at once, even on a running animation, since step_animation reads these fields in
// each step.
void shop_item::set_press_feedback_enabled(bool enabled) {
    const PressFeedbackSet set = press_feedback(enabled);
    press_time_lim = set.press_us;
    release_time_lim = set.release_us;
    channel_down = set.down;
    channel_up_press = set.up;
    channel_up_release = set.release;
}

bool shop_item::is_inside(double px, double py) const {
    // Uses the full width and height, not the animated scale, so the touch area does not shrink
    // under the finger. The edges themselves count as outside.
    return std::abs(px - x) < width / 2 && std::abs(py - y) < height / 2;
}

void shop_item::cancel_press() {
    pressed = false;
    // With the pointer already off the tile, the press-off animation has been started and must not
    // begin again.
    if (!on_button) return;
    on_button = false;
    anim_stage = anim_press_off;
    press_time = 0;
}

void shop_item::on_step() {
    performAction = false;
    // Added straight to times held against the limits in microseconds, so it has to be in
    // microseconds despite the function's name.
    const std::int64_t dt = ms_passed_since_last_step(rt());
    step_pointer();
    step_animation(dt);
    if (play_icon_hover_animation) {
        // Counts steps, not time: a full swing takes 300 steps, and after 75 the icon is 8 above
        // its resting place.
        bob_counter += kBobStep;
        icon_rel_y = icon_rel_y_og - kBobAmplitude * std::sin(2 * kPi * bob_counter);
    }
    if (!price_text) spinner_angle += kSpinnerStep;
}

void shop_item::step_pointer() {
    Runtime& r = rt();
    const Input& in = engine().input();
    if (in.pointer_pressed()) {
        pressed = false;
        if (is_inside(in.pointer_x(), in.pointer_y()) && !is_window_animation_playing(r) && is_shop_mouse_y_in_bounds(r)) {
            pressed = on_button = true;
            press_time = release_time = 0;
            anim_stage = anim_press_on;
        }
    }
    // A press that began elsewhere ends here, so sliding onto the tile and letting go is no tap.
    if (!pressed) return;
    if (in.pointer_held()) {
        const bool inside = is_inside(in.pointer_x(), in.pointer_y());
        // Acts only when the pointer crosses the edge; resetting the time in every held step would
        // keep the animation at its start.
        if (inside != on_button) {
            on_button = inside;
            anim_stage = inside ? anim_press_on : anim_press_off;
            press_time = 0;
        }
    }
    // Tested apart from the press above, so a press and release reported in one step still make a
    // tap.
    if (in.pointer_released()) {
        if (on_button) {
            performAction = true;
            play_sound(r, Sound::click);
            anim_stage = anim_release;
            release_time = 0;
        }
        // When the pointer was let go outside, only the flags are cleared and the press-off
        // animation runs on.
        pressed = on_button = false;
    }
}

void shop_item::step_animation(std::int64_t dt) {
    if (anim_stage == anim_idle) return;
    const bool release = anim_stage == anim_release;
    // Pressing on and off share one clock and the release has its own; the reference makes the
    // update below write to the right member.
    std::int64_t& time = release ? release_time : press_time;
    const std::int64_t limit = release ? release_time_lim : press_time_lim;
    // Checked before the time advances, so the curve's end value is applied in one step and the
    // stage goes idle in the next. With a limit of 100000 and steps of 16000, the seventh step
    // reaches the limit and the eighth goes idle.
    if (time >= limit) {
        anim_stage = anim_idle;
        return;
    }
    time = std::min(time + dt, limit);
    const CurveRef& ref = release ? channel_up_release : anim_stage == anim_press_on ? channel_down : channel_up_press;
    const double v = engine().curves().value(ref.curve, ref.channel, limit > 0 ? static_cast<double>(time) / limit : 1.0);
    set_scale(*this, v);
    // The icon follows half of the tile's change: at v = 0.9 its factor is 0.95.
    icon_scale = icon_scale_og * (1 + kIconDamping * (v - 1));
}

void draw_shop_item(Runtime& rt, const shop_item& t, double bx, double by, double alpha) {
    Graphics& g = rt.engine().gfx();
    const double s = t.image_xscale;
    // Aligns the plate's top with the tile's top: art 400 high gives -222.5 + 200 = -22.5.
    const double plate_offset = -shop_item::kHeight / 2 + g.sprite_height(t.background) / 2;
    g.draw_sprite_ext(t.background, 0, bx, by + s * plate_offset, s, s, 0, c_white, alpha);
    // The icon's offset uses its own damped scale, not s, so its place and size change together.
    g.draw_sprite_ext(t.icon, 0, bx + t.icon_scale * t.icon_rel_x, by + t.icon_scale * t.icon_rel_y, t.icon_scale,
                      t.icon_scale, 0, c_white, alpha);
    if (t.item_type == kShopItemVideo) {
        g.draw_sprite_ext(t.sticker, 0, bx, by + s * shop_item::kStickerY, s, s, 0, c_white, alpha);
        draw_set_text_properties(g, t.consumable_title_font, HAlign::center, VAlign::middle, c_white, alpha);
        const double ts = s * t.consumable_title_scale;
        g.draw_text_transformed(bx + s * t.consumable_title_x, by + s * t.consumable_title_y, t.consumable_title, ts, ts, 0);
        const double cs = s * t.coin_title_scale;
        draw_set_text_properties(g, t.coin_title_font, HAlign::center, VAlign::middle, t.coin_title_shadow_colour,
                                 t.coin_title_shadow_alpha * alpha);
        // The shadow is drawn first, so that the title covers it.
        g.draw_text_transformed(bx + s * t.coin_title_x, by + s * (t.coin_title_y + t.coin_title_shadow_y), t.coin_title,
                                cs, cs, 0);
        draw_set_text_properties(g, t.coin_title_font, HAlign::center, VAlign::middle, t.coin_title_colour, alpha);
        g.draw_text_transformed(bx + s * t.coin_title_x, by + s * t.coin_title_y, t.coin_title, cs, cs, 0);
    }
    const double bh = g.sprite_height(t.button_sprite), bc = t.button_centre_y();
    draw_three_slice(g, t.button_sprite, 0, bx - s * shop_item::kWidth / 2, by + s * (bc - bh / 2),
                     bx + s * shop_item::kWidth / 2, by + s * (bc + bh / 2), alpha, t.image_blend, kButtonCap);
    if (!t.price_text) {
        g.draw_sprite_ext(t.spinner, 0, bx, by + s * (bc - shop_item::kSpinnerLift), s, s, t.spinner_angle, c_white,
                          shop_item::kSpinnerAlpha * alpha);
    } else {
        draw_set_text_properties(g, t.button_font, HAlign::center, VAlign::middle, kButtonTextColour, alpha);
        g.draw_text_transformed(bx + s * t.price_text_x, by + s * t.price_text_y, *t.price_text, s * t.price_scale,
                                s * t.price_scale, 0);
    }
    draw_reset_alpha(g);
}

} // namespace kl
