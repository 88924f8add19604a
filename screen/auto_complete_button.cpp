/*
 * Drives a one-press button as a small fade machine. Each step refreshes the lock, lets the base
 * button handle the touch, then runs the pulse, the press and the fade in that order. The free
 * functions for showing and hiding an existing button only set its fade stage and time; step_fade
 * does the rest and destroys the button once a hide has run out. Times are in microseconds,
 * although the clock's name says ms. Size and face are fixed in on_create, while the landscape
 * place is worked out from the game's layout.
 */
#include "screen/auto_complete_button.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/controls_overlay.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

constexpr int kFadeCurve = 41, kPulseCurve = 59;
constexpr double kPortraitWidth = 550, kPortraitExtraHeight = 30;
constexpr double kLandscapeExtraHeight = 10;
constexpr double kLabelMaxSize = 1.4, kLabelMargin = 40, kIconMargin = 80;
constexpr Colour kLabelColour = make_colour_rgb(5, 47, 101);

double fade_ratio(const button_auto_complete& b) {
    return static_cast<double>(b.alpha_anim_time) / static_cast<double>(b.alpha_anim_time_lim);
}

// The landscape place: beside the stock on the lanes' side, its outer edge one lane gap from the stock.
void place_beside_stock(button_auto_complete& b, Game& game) {
    // Lanes that run leftwards give -1, which mirrors the offset below. The sign is stored in the
    // game, so this call changes more than the button.
    game.left_hand_coeff = game.tableau_x[1] - game.tableau_x[0] < 0 ? -1 : 1;
    // With cards 100 wide, lanes 120 apart and a button 200 wide, the centre lies 120 - 50 + 100 =
    // 170 from deck_x. The near edge is then at 70, 20 past a card edge at 50, the same 20 that
    // part two lanes.
    b.x = game.deck_x - game.left_hand_coeff * (game.lane_seperation - game.card_w / 2 + b.width / 2);
    b.y = game.deck_y;
}

} // namespace

button_auto_complete::button_auto_complete() {
    _channel_down = {26, "down"};
    _channel_up_press = {26, "up"};
    _channel_up_release = {20, "up"};
    _channel_angle_release = {20, "up"};
}

void button_auto_complete::on_create() {
    Runtime& r = rt();
    Graphics& gfx = engine().gfx();
    portrait = is_screen_orientation_portrait(r);
    body_sprite = gfx.sprite_index(std::string(asset_names::kAutoCompleteBody));
    icon_sprite = gfx.sprite_index(std::string(asset_names::kAutoCompleteIcon));
    if (portrait) {
        width = kPortraitWidth;
        height = gfx.sprite_height(gfx.sprite_index(std::string(asset_names::kAutoCompleteWide))) + kPortraitExtraHeight;
        label_font = get_language_font(r);
        // The width below is measured in the current font, so the label's font has to be set
        // first.
        gfx.set_font(label_font);
        const double label_w = gfx.string_width(lan_auto_complete(get_language(r)));
        // 510 px are left for the label: one 300 px wide could grow by 1.7 and is held to 1.4, one
        // 600 px wide shrinks to 0.85. A label without width takes the cap instead of dividing by
        // zero.
        label_size = label_w > 0 ? std::min(kLabelMaxSize, (width - kLabelMargin) / label_w) : kLabelMaxSize;
    } else if (const Game* game = get_game(r)) {
        width = 2 * game->card_w;
        height = game->card_h + kLandscapeExtraHeight;
        const double iw = gfx.sprite_width(icon_sprite), ih = gfx.sprite_height(icon_sprite);
        // The smaller ratio keeps the icon's proportions and fits it in both directions; a sprite
        // without size keeps scale 1.
        icon_scale = iw > 0 && ih > 0 ? std::min((width - kIconMargin) / iw, (height - kIconMargin) / ih) : 1;
    }
    Button_Global::on_create();
    depth = kDepth;
    image_alpha = 0;
    alpha_anim_stage = AlphaAnimStage::show;
    alpha_anim_time = 0;
}

void button_auto_complete::on_step() {
    Runtime& r = rt();
    const std::int64_t dt = ms_passed_since_last_step(r);
    // Full alpha is required, so a button that is still fading in or out cannot start anything.
    locked = m_used || !(image_alpha >= 1 && !is_any_window_open(r));
    Button_Global::on_step();
    step_pulse(dt);
    // The conditions are asked again after the base step instead of trusting the lock alone.
    // m_used is set before the action, so a second press during the fade does nothing.
    if (performAction && !m_used && image_alpha >= 1 && !is_any_window_open(r)) {
        m_used = true;
        locked = true;
        auto_complete(r);
        destroy_auto_complete_button(r);
    }
    step_fade(dt);
}

// A pulse every 4.8 s while nobody holds the button.
void button_auto_complete::step_pulse(std::int64_t dt) {
    // Contact clears both timers, so a full 4 s passes before the next pulse. A new button waits
    // only 0.1 s, because pulse_wait starts at 3.9 s.
    if (on_button) {
        pulse_time = pulse_wait = 0;
        return;
    }
    pulse_wait += dt;
    // The wait goes on counting during the pulse and stays over its limit, which lets the
    // following steps through until the pulse ends and clears both timers.
    if (pulse_wait < pulse_wait_lim) return;
    pulse_time = std::min(pulse_time + dt, pulse_time_lim);
    set_scale(*this, engine().curves().value(kPulseCurve, "scale",
                                            static_cast<double>(pulse_time) / static_cast<double>(pulse_time_lim)));
    if (pulse_time >= pulse_time_lim) pulse_time = pulse_wait = 0;
}

void button_auto_complete::step_fade(std::int64_t dt) {
    if (alpha_anim_stage == AlphaAnimStage::idle) return;
    // The cap makes the last step read the curve at exactly 1, so the fade ends on its final
    // value.
    alpha_anim_time = std::min(alpha_anim_time + dt, alpha_anim_time_lim);
    const bool show = alpha_anim_stage == AlphaAnimStage::show;
    image_alpha = engine().curves().value(kFadeCurve, show ? "alpha_show" : "alpha_hide", fade_ratio(*this));
    if (alpha_anim_time < alpha_anim_time_lim) return;
    if (show) alpha_anim_stage = AlphaAnimStage::idle;
    else engine().destroy(handle<button_auto_complete>());
}

void button_auto_complete::on_draw() {
    Graphics& gfx = engine().gfx();
    // Offsets are multiplied by the scale too, so body, label and icon keep their places relative
    // to each other while the button pulses.
    const double s = image_xscale;
    draw_button_body(*this, body_sprite, x - s * width / 2, y + s * (-height / 2 + shadow_offset), x + s * width / 2,
                     y + s * (height / 2 + shadow_offset), image_alpha);
    if (portrait) {
        draw_set_text_properties(gfx, label_font, HAlign::center, VAlign::middle, kLabelColour, image_alpha);
        gfx.draw_text_transformed(x + s * label_size * get_font_offset_x(label_font),
                                  y + s * (label_size * get_font_offset_y(label_font) + shadow_offset),
                                  lan_auto_complete(get_language(rt())), s * label_size, s * label_size, 0);
        // The alpha belongs to the shared Graphics and would otherwise carry over to whatever is
        // drawn next.
        draw_reset_alpha(gfx);
    } else {
        gfx.draw_sprite_ext(icon_sprite, 0, x, y - shadow_offset * s, s * icon_scale, s * icon_scale, 0, c_white,
                            image_alpha);
    }
}

// ---- Functions ---------------------------------------------------------------------------------------

void create_auto_complete_button(Runtime& rt) {
    Engine& e = rt.engine();
    if (auto* b = e.first<button_auto_complete>()) {
        b->alpha_anim_stage = AlphaAnimStage::show;
        // Alpha 0.4 gives 60000 of 150000, leaving 0.09 s of fade. A button at full alpha gets the
        // full time and returns to idle on its next step.
        b->alpha_anim_time = static_cast<std::int64_t>(static_cast<double>(b->alpha_anim_time_lim) * b->image_alpha);
        return;
    }
    const Controls_Overlay* overlay = e.first<Controls_Overlay>();
    const double y = overlay ? overlay->top_bar_middle_y : 0;
    auto h = e.create<button_auto_complete>(e.room_width() / 2, y, button_auto_complete::kDepth);
    button_auto_complete* b = e.get(h);
    Game* game = get_game(rt);
    // The button's own portrait flag is asked, not the screen, so the place matches the size
    // chosen in on_create.
    if (b && game && !b->portrait) place_beside_stock(*b, *game);
}

void destroy_auto_complete_button(Runtime& rt) {
    if (!rt.has_engine()) return;
    rt.engine().for_each<button_auto_complete>([](button_auto_complete& b) {
        b.alpha_anim_stage = AlphaAnimStage::hide;
        // A hide runs the other way: alpha 0.4 starts at 90000 and has 0.06 s left.
        b.alpha_anim_time = static_cast<std::int64_t>(static_cast<double>(b.alpha_anim_time_lim) * (1 - b.image_alpha));
    });
}

bool is_auto_complete_button_offered(Runtime& rt) {
    const auto* b = rt.has_engine() ? rt.engine().first<button_auto_complete>() : nullptr;
    return b && b->alpha_anim_stage != AlphaAnimStage::hide;
}

void place_auto_complete_button_for_hand(Runtime& rt) {
    Game* game = get_game(rt);
    if (!game) return;
    rt.engine().for_each<button_auto_complete>([&](button_auto_complete& b) {
        // The side is read from the lanes' x, so the lanes must already stand in their new places
        // when this is called.
        if (!b.portrait) place_beside_stock(b, *game);
    });
}

} // namespace kl
