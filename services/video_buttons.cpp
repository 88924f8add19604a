/*
 * Steps and draws two buttons that offer coins for a video. Both classes own a FreeCoinsOffer,
 * hand it the step's tap and elapsed time, and then choose texts from the state it reports: limit,
 * ready or waiting. The tile leaves drawing to shop_item, while the themes button reads the
 * pointer, plays its press curves and draws itself. In both, the press must be settled before the
 * offer is stepped, and the state read after it.
 */
#include "services/video_buttons.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/feedback.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "services/rewarded_ads.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/button_global.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

namespace names = asset_names;

const Colour kGold = make_colour_rgb(255, 214, 64);

// Measuring goes by the font currently set, so the font is chosen first; it stays set afterwards.
double text_width(Graphics& g, int font, const std::string& text) {
    g.set_font(font);
    return g.string_width(text);
}

} // namespace

// ---- The shop's tile ---------------------------------------------------------------------------------

void button_shop_video::on_create() {
    shop_item::on_create();
    Runtime& r = rt();
    // Made before the texts and the press feedback below, which both read the offer.
    m_offer.emplace(r);
    item_type = kShopItemVideo;
    icon = engine().gfx().sprite_index(std::string(names::kFreeCoinsIcon));
    icon_scale = icon_scale_og = kIconScale;
    icon_rel_x = kIconX;
    icon_rel_y = icon_rel_y_og = kIconY;
    play_icon_hover_animation = true;
    set_shop_today_text();
    set_press_feedback_enabled(!m_offer->limit_reached());
    coin_title = free_coins_reward_text(get_language(r));
    coin_title_font = 8;
    coin_title_scale = kCoinTitleScale;
    coin_title_colour = kGold;
    // The title hangs from the icon's resting place: -96 + 102 puts it at 6, plus the font's own
    // offset at scale 2.3.
    coin_title_y_og = kIconY + kCoinTitleBelowIcon + kCoinTitleScale * get_font_offset_y(coin_title_font);
    coin_title_y = coin_title_y_og;
    shop_item_set_price_text(lan_shop_free_coins(get_language(r)));
}

void button_shop_video::set_shop_today_text() {
    const std::string text = free_coins_today_text(get_language(rt()), m_offer->ratio());
    // Runs on many steps, so the title is set again just when the text has changed.
    if (text != consumable_title) shop_item_set_consumable_title(text);
}

void button_shop_video::on_step() {
    shop_item::on_step();
    // Taken before the offer steps, so that reaching or leaving the limit shows up below as a
    // difference.
    const bool was_limit = m_offer->limit_reached();
    m_offer->step(rt(), performAction, engine().delta_us());
    // The title follows the icon's hover: an icon 4 above its rest lifts the title by 4 too.
    coin_title_y = coin_title_y_og + (icon_rel_y - icon_rel_y_og);
    // Testing the old value lets the step that reaches the limit still write the final count;
    // later steps at the limit leave it alone.
    if (!was_limit) set_shop_today_text();
    if (was_limit != m_offer->limit_reached()) set_press_feedback_enabled(!m_offer->limit_reached());
    switch (m_offer->state()) {
    case FreeCoinsState::limit:
        shop_item_set_price_text(create_next_reward_time_string(m_offer->time_left_seconds()));
        break;
    case FreeCoinsState::ready:
        // The price text is empty after waiting, so that is tested before it is compared.
        if (!price_text || *price_text != lan_shop_free_coins(get_language(rt())))
            shop_item_set_price_text(lan_shop_free_coins(get_language(rt())));
        break;
    case FreeCoinsState::waiting:
        if (price_text) shop_item_set_price_text(std::nullopt);
        break;
    }
}

Handle<shop_item> create_button_shop_video(Runtime& rt, double x, double y) {
    return rt.engine().create<button_shop_video>(x, y, Button_Global::kCloseButtonDepth).as<shop_item>();
}

// ---- The themes window's button ------------------------------------------------------------------------

void button_themes_videoad::on_create() {
    Graphics& g = engine().gfx();
    depth = kDepth;
    m_offer.emplace(rt());
    m_icon = g.sprite_index(std::string(names::kThemesIconFreeCoins));
    m_spinner = g.sprite_index(std::string(names::kVideoSpinner));
    const double iw = g.sprite_width(m_icon);
    // With an icon 100 wide the hit box is 110 by 144; the height too is derived from the icon's
    // width.
    width = std::max(kBoxWidth, iw) + 10;
    height = 84 + iw / 2 + 10;
    const double zero_width = text_width(g, get_number_font(), create_themes_next_reward_time_string(0));
    // Shrinks the countdown to fit the limit box less its margin, 112 in all: a text 140 wide gets
    // 0.8, a narrower one than 112 stays at 1. A zero width would divide by zero, hence the test.
    countdown_scale = zero_width > 0 ? std::min(1.0, (kLimitBoxWidth - kCountdownMargin) / zero_width) : 1;
    set_themes_rewarded_today_text();
    free_coins_ads_limit_reached = m_offer->limit_reached();
    // A button made at the limit starts with the wide box; the first step replaces the ratio with
    // the countdown.
    if (free_coins_ads_limit_reached) {
        box_width = kLimitBoxWidth;
        text_scale = countdown_scale;
    }
    m_feedback = press_feedback(!free_coins_ads_limit_reached);
}

void button_themes_videoad::set_themes_rewarded_today_text() { text = free_coins_ratio(rt()); }

// A press counts inside the hit box while no window slides and no pop-up window is open; the release
// inside acts and clicks in every state.
void button_themes_videoad::step_press() {
    Runtime& r = rt();
    const Input& in = engine().input();
    const bool inside = std::abs(in.pointer_x() - x) < width / 2 && std::abs(in.pointer_y() - y) < height / 2;
    // Cleared on each step, so a tap reaches the offer once.
    performAction = false;
    if (in.pointer_pressed()) {
        // Windows are checked at the press alone; one that starts sliding during the hold does not
        // cancel it.
        pressed = inside && !is_window_animation_playing(r) && !is_any_popup_window_open(r);
        on_button = pressed;
        if (pressed) {
            m_stage = Stage::press_on;
            m_stage_time = 0;
        }
    } else if (pressed && in.pointer_held() && inside != on_button) {
        // Crossing the edge of the box while held restarts the curve clock, so sliding out and
        // back in replays the press.
        on_button = inside;
        m_stage = inside ? Stage::press_on : Stage::press_off;
        m_stage_time = 0;
    }
    // Not an else branch: a press and release within one step still count as a tap.
    if (pressed && in.pointer_released()) {
        if (on_button) {
            performAction = true;
            play_sound(r, Sound::click);
            m_stage = Stage::release;
            m_stage_time = 0;
        }
        pressed = on_button = false;
    }
}

// Runs the current stage's clock up to its length and reads the scale at that fraction. A clock at
// 90000 of 100000 us with a step of 16000 stops at 100000, ratio 1; a zero length also gives 1.
// press_on stays at its end while the pointer is held, the other stages fall back to idle and
// leave the last scale standing.
void button_themes_videoad::step_feedback(std::int64_t dt) {
    if (m_stage == Stage::idle) return;
    const bool release = m_stage == Stage::release;
    const std::int64_t limit = release ? m_feedback.release_us : m_feedback.press_us;
    m_stage_time = std::min(m_stage_time + dt, limit);
    const CurveRef& channel = m_stage == Stage::press_on ? m_feedback.down : release ? m_feedback.release : m_feedback.up;
    const double ratio = limit > 0 ? static_cast<double>(m_stage_time) / static_cast<double>(limit) : 1;
    press_scale = engine().curves().value(channel.curve, channel.channel, ratio);
    if (m_stage_time >= limit && m_stage != Stage::press_on) m_stage = Stage::idle;
}

void button_themes_videoad::on_step() {
    const std::int64_t dt = engine().delta_us();
    step_press();
    step_feedback(dt);
    m_offer->step(rt(), performAction, dt);
    if (free_coins_ads_limit_reached != m_offer->limit_reached()) {
        free_coins_ads_limit_reached = m_offer->limit_reached();
        // Swapped just on a change; a stage already running goes on with the new set's curves and
        // lengths.
        m_feedback = press_feedback(!free_coins_ads_limit_reached);
    }
    switch (m_offer->state()) {
    case FreeCoinsState::limit:
        text = create_themes_next_reward_time_string(m_offer->time_left_seconds());
        box_width = kLimitBoxWidth;
        text_scale = countdown_scale;
        break;
    case FreeCoinsState::ready:
        set_themes_rewarded_today_text();
        box_width = kBoxWidth;
        text_scale = kRatioScale;
        break;
    case FreeCoinsState::waiting:
        // Without a text the scale is not used, so it is left as it was.
        text.reset();
        box_width = kBoxWidth;
        break;
    }
    if (!text) spinner_angle += kSpinnerStep;
}

void button_themes_videoad::on_draw() {
    Graphics& g = engine().gfx();
    // Offsets and sizes are both multiplied by the press scale, so the whole button shrinks
    // towards its centre: the box spans y + 12 to y + 52 at scale 1 and y + 10.8 to y + 46.8 at
    // 0.9.
    const double s = press_scale;
    g.draw_sprite_ext(m_icon, 0, x, y + s * kIconY, s, s, 0, c_white, 1);
    draw_tick_box_base(*this, x - s * box_width / 2, y + s * (kBoxY - kBoxHeight / 2), x + s * box_width / 2,
                       y + s * (kBoxY + kBoxHeight / 2), kBoxAlpha);
    if (text) {
        const int font = get_number_font();
        // The font's offsets are in unscaled text units, so they take the text's full scale.
        const double ts = s * text_scale;
        draw_set_text_properties(g, font, HAlign::center, VAlign::middle, c_white, 1);
        g.draw_text_transformed(x + ts * get_font_offset_x(font), y + s * kBoxY + ts * get_font_offset_y(font), *text, ts,
                                ts, 0);
    } else {
        g.draw_sprite_ext(m_spinner, 0, x, y + s * kBoxY, s * kSpinnerScale, s * kSpinnerScale, -spinner_angle, c_white, 1);
    }
    draw_reset_alpha(g);
}

Handle<themes_videoad_base> create_button_themes_videoad(Runtime& rt, double x, double y) {
    return rt.engine().create<button_themes_videoad>(x, y, themes_videoad_base::kDepth).as<themes_videoad_base>();
}

} // namespace kl
