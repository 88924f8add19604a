/*
 * Builds the dialog that asks for a rating, runs its animation and answers its buttons. The window
 * creates both buttons and the tick box, works out its height from theirs and keeps their handles
 * in button, where index 2 must stay the tick box because the decline button and the resize path
 * read it there. Positions are relative to the window's centre, so place_children can move the
 * controls along with the window. Rate Now calls rate and then close_rate_window; the other button
 * hands the tick to rate_decline.
 */
#include "dialogs/window_rate.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "texts/labels.hpp"
#include "texts/paragraph.hpp"
#include "dialogs/rate_prompt.hpp"
#include "engine/engine.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"
#include "ui/window_reopen.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {

constexpr double kStarsTop = 500, kPanelPad = 45, kPanelGap = 30, kControlGap = 25, kBottom = 50;
constexpr double kIconScaleMax = 2.9, kSwirlScaleMax = 1.9, kSwirlStep = 0.05;
// Compared with the window's elapsed: the stars and the swirl start together at 200000, the stars
// end at 1000000, and the swirl's speed goes on changing until 3200000.
constexpr double kIconWait = 200000, kIconAnim = 800000, kSwirlAnim = 3000000;
constexpr double kPulseWait = 4000000, kPulseLength = 800000;
const Colour kRateNowGreen = make_colour_rgb(120, 226, 96);
struct Star {
    double x, y, scale;
};
// Offsets from the middle star at full size, and each star's share of icon_scale. The middle one
// must stay first: on_draw goes through the list backwards so that it lands on top.
constexpr std::array<Star, 5> kStars = {{{0, 0, 1}, {-215, 70, 0.5}, {215, 70, 0.5}, {-330, 104, 0.23}, {330, 104, 0.23}}};

} // namespace

// ---- Rate Now --------------------------------------------------------------------------------------

void button_rate_rate_now::on_create() {
    DialogButton::on_create();
    const int language = get_language(rt());
    const bool rtl = lan_is_right_to_left(language);
    font = get_language_font(language);
    text = lan_rate_rate_now(language);
    image_blend = kRateNowGreen;
    Graphics& gfx = engine().gfx();
    // string_width measures in the font that is set, so this has to come before the width is
    // worked out.
    gfx.set_font(font);
    const int green = gfx.sprite_index(std::string(asset_names::kButtonBody));
    height = (gfx.sprite_exists(green) ? gfx.sprite_height(green) : 150) + 40;
    // The 1.5 is font_size, the scale the text is drawn at: a text 400 wide gives 1.5 * 400 + 100
    // = 700, while a short one stays at 550.
    width = std::max(550.0, 1.5 * gfx.string_width(text) + 100);
    title_x = 1.5 * get_font_offset_x(font);
    title_y = -4 + 1.5 * get_font_offset_y(font) - 24;
    coin_text = plus_number_text(kRateCoinPrize, rtl);
    gfx.set_font(kNumberFont);
    const double tw = gfx.string_width(coin_text);
    const int coin = gfx.sprite_index(std::string(asset_names::kDialogCoin));
    const double cw = gfx.sprite_exists(coin) ? gfx.sprite_width(coin) * coin_scale : 0;
    // Prize text, a gap of 14 and the coin are centred as one group. With a text 100 wide and a
    // coin of 46 the group is 160, so the text's centre is at -30 and the coin's at 57.
    const double group = tw + 14 + cw;
    coin_text_rel_x = -group / 2 + tw / 2;
    coin_rel_x = group / 2 - cw / 2;
    if (rtl) {
        coin_text_rel_x = -coin_text_rel_x;
        coin_rel_x = -coin_rel_x;
    }
    // Added after the mirroring, since it corrects the number font's own drawing offset, which
    // does not change sides with the language.
    coin_text_rel_x += get_font_offset_x(kNumberFont);
    coin_text_rel_y = coin_rel_y + get_font_offset_y(kNumberFont);
    coin_shine.wait_lim = 1300000;
}

void button_rate_rate_now::on_step() {
    // Set before the base step, so that step already sees the lock while a window animation plays.
    locked = is_window_animation_playing(rt());
    Button_Global::on_step();
    const double dt = static_cast<double>(engine().delta_us());
    // Restarts the wait and puts the size back to 1, so the button does not pulse while on_button
    // is set.
    if (on_button) {
        pulse_wait = pulse_time = 0;
        pulse_scale = 1;
    } else {
        // Keeps growing during the pulse too, which holds the branch below open until the pulse
        // ends and both timers go back to 0. The header starts it at 2750000, so the first pulse
        // comes after 1250000 and later ones after a full 4000000.
        pulse_wait += dt;
        if (pulse_wait >= kPulseWait) {
            pulse_time = std::min(pulse_time + dt, kPulseLength);
            const double r = pulse_time / kPulseLength;
            pulse_scale = engine().curves().value(curve_attention, "scale", r);
            if (r >= 1) pulse_wait = pulse_time = 0;
        }
    }
    coin_shine.step(dt, engine().gfx().sprite_frames(engine().gfx().sprite_index(std::string(asset_names::kDialogCoin))),
                    rt().random());
    if (performAction) {
        rate(rt());
        close_rate_window(rt());
    }
}

void button_rate_rate_now::on_draw() {
    Graphics& gfx = engine().gfx();
    // One scale for the body, the texts and their offsets makes the whole button grow and shrink
    // about its centre.
    const double s = image_xscale * pulse_scale;
    gfx.set_colour(c_white);
    draw_button_body(*this, ui_sprite(gfx, asset_names::kButtonBody), x - width / 2 * s, y - height / 2 * s, x + width / 2 * s,
                     y + height / 2 * s, image_alpha);
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, text_color, image_alpha);
    gfx.draw_text_transformed(x + title_x * s, y + title_y * s, text, font_size * s, font_size * s, 0);
    draw_set_text_properties(gfx, kNumberFont, HAlign::center, VAlign::middle, text_color, image_alpha);
    gfx.draw_text_transformed(x + coin_text_rel_x * s, y + coin_text_rel_y * s, coin_text, s, s, 0);
    const int coin = gfx.sprite_index(std::string(asset_names::kDialogCoin));
    gfx.draw_sprite_ext(coin, coin_shine.draw_frame(gfx.sprite_frames(coin)), x + coin_rel_x * s, y + coin_rel_y * s,
                        coin_scale * s, coin_scale * s, 0, c_white, 1);
    // The alpha is drawing state shared with whatever is drawn next, so it is put back to opaque.
    gfx.set_alpha(1);
}

// ---- No, thank you ---------------------------------------------------------------------------------

void button_rate_nope::on_create() {
    DialogButton::on_create();
    const int language = get_language(rt());
    font = get_language_font(language);
    text = lan_rate_nope(language);
    Graphics& gfx = engine().gfx();
    gfx.set_font(font);
    const int blue = gfx.sprite_index(std::string(asset_names::kButtonBlue));
    // With the fallback of 136 this is 0.7 * (136 - 18) = 82.6. The 9 a side taken off here is
    // added round the body again in on_draw.
    height = 0.7 * ((gfx.sprite_exists(blue) ? gfx.sprite_height(blue) : 136) - 2 * 9);
    width = std::max(280.0, 1.2 * gfx.string_width(text) + 60);
}

void button_rate_nope::on_step() {
    locked = is_window_animation_playing(rt());
    Button_Global::on_step();
    // Runs before performAction is tested, so an action it raises is answered in this same step.
    enable_device_back_button_close_function(*this);
    if (!performAction) return;
    // Stays false when the window or its tick box can't be found, so the decline is then not a
    // lasting one.
    bool never = false;
    if (auto* w = engine().first<window_rate>())
        if (auto* tick = engine().get(w->button[2].as<tick_box_rate>())) never = tick->turned_on;
    rate_decline(rt(), never);
}

void button_rate_nope::on_draw() {
    Graphics& gfx = engine().gfx();
    const double s = image_xscale;
    // The body reaches 9 beyond width and height on each side and is drawn 4 lower, all of it
    // scaled with the button.
    const double hw = (width / 2 + 9) * s, hh = (height / 2 + 9) * s;
    gfx.set_colour(c_white);
    draw_button_blue(*this, x - hw, y - hh + 4 * s, x + hw, y + hh + 4 * s, image_alpha);
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    gfx.draw_text_transformed(x, y + font_size * get_font_offset_y(font) * s, text, font_size * s, font_size * s, 0);
    gfx.set_alpha(1);
}

void tick_box_rate::on_create() {
    tick_box_generic::on_create();
    constexpr double kScale = 0.8;
    side_margin_w = mid_margin = 30 * kScale;
    side_margin_h = 8 * kScale;
    text_scale = box_scale = checkmark_scale = kScale;
    // Scaled in place from the value already there, so the base on_create has to run first and
    // this must happen once.
    box_width *= kScale;
    box_height *= kScale;
    const int language = get_language(rt());
    text = lan_rate_never_show_again(language);
    // Comes last because the layout depends on the text and the sizes set above.
    lay_out_tick_box_box_first(*this, lan_is_right_to_left(language));
}

void tick_box_rate::on_step() {
    locked = is_window_animation_playing(rt());
    tick_box_generic::on_step();
}

// ---- The window ------------------------------------------------------------------------------------

void window_rate::on_create() {
    global_window::on_create();
    show_title = false;
    width = std::min(800.0, width);
    const int language = get_language(rt());
    font = get_language_font(language);
    Engine& e = engine();
    Graphics& gfx = e.gfx();
    // Picks the side the stars tilt to. A window brought back after a resize gets its former side
    // again from reopen_after_resize.
    icon_angle_max = rt().random().below(2) ? 15 : -15;
    bg_width = width - 60;
    // The paragraph's wrapping width: a window 800 wide has a panel of 740 and lines of at most
    // 690. on_draw must use the same w and sep, or the text would not fit the height measured
    // here.
    w = bg_width - 50;
    gfx.set_font(font);
    text = lan_prepare_paragraph(gfx, lan_rate_description(language), w, language);
    sep = gfx.string_height("Ag") - 3;
    const double t = gfx.string_height_ext(text, sep, w);
    // The controls are made before the window's height is known, because their own heights are
    // part of it. They stand at the centre until place_children moves them.
    button[0] = e.create<button_rate_rate_now>(x, y, kDialogControlDepth).as<Button_Global>();
    button[1] = e.create<button_rate_nope>(x, y, kDialogControlDepth).as<Button_Global>();
    button[2] = e.create<tick_box_rate>(x, y, kDialogTickBoxDepth).as<Button_Global>();
    // Three controls have two gaps between them; the loop adds their heights.
    double controls = 2 * kControlGap;
    for (const auto& b : button) controls += e.get(b)->height;
    bg_height = kPanelPad + t + kPanelPad;
    height = height_inner_margin + kStarsTop + bg_height + kPanelGap + controls + kBottom + height_inner_margin;
    // Measured from the window's centre, like the other relative positions: the top edge is at
    // -height / 2.
    bg_y = -height / 2 + height_inner_margin + kStarsTop + bg_height / 2;
    text_rel_y = bg_y - bg_height / 2 + kPanelPad + t / 2 + get_font_offset_y(font);
    double sum = 0;
    // Stacks the controls downwards and notes each centre. With heights 190, 80 and 60 the centres
    // lie 95, 255 and 350 below the start of the stack, which leaves gaps of 25.
    for (int i = 0; i < 3; ++i) {
        const double h = e.get(button[i])->height;
        sum += h;
        button_rel_y[i] = bg_y + bg_height / 2 + kPanelGap + sum + i * kControlGap - h / 2;
    }
    icon_rel_y_base = -height / 2 + 280;
    swirl_y = icon_rel_y_base + 5;
    // Its height follows its content, which is taller than a landscape room: there it is shrunk whole.
    fit_to_room();
    for (const auto& b : button)
        if (Instance* p = e.get_instance(b.id)) take_part(*p);
    place_children(); // a window brought back after a resize stands where it is made, with no slide to place them
    star_shine.wait_lim = 1100000;
    star_shine.next_min = 4000000;
    star_shine.next_max = 6000000;
    window_prepare_crown_mask();
    window_prepare_title_bar();
}

// Handles that no longer lead to a control are passed over, so this can run while some are already
// gone.
void window_rate::place_children() {
    for (int i = 0; i < 3; ++i) {
        if (auto* b = engine().get(button[i])) {
            b->x = x;
            b->y = y + button_rel_y[i];
        }
    }
}

void window_rate::on_step() {
    global_window::on_step();
    // The controls are separate instances, so they have to be moved whenever the window has moved.
    if (take_position_change()) place_children();
    elapsed += static_cast<double>(ms_passed_since_last_step);
    const CurveTable& c = engine().curves();
    // Until the wait is over the fields keep their starting values, with swirl_alpha at 0, so the
    // swirl is not seen.
    if (elapsed >= kIconWait) {
        // Runs from 0 to 1 and stays there: at elapsed 600000 it is 0.5. The cap holds the final
        // pose, also for a reopened window that starts with a large elapsed.
        const double r = std::min((elapsed - kIconWait) / kIconAnim, 1.0);
        icon_scale = c.value(curve_rate_star, "icon_scale", r) * kIconScaleMax;
        icon_angle = c.value(curve_rate_star, "icon_angle", r) * icon_angle_max;
        swirl_alpha = c.value(curve_rate_star, "swirl_alpha", r);
        swirl_scale = c.value(curve_rate_star, "swirl_scale", r) * kSwirlScaleMax;
        // Same start but a longer course: at elapsed 1000000 the stars have finished while this is
        // about 0.27.
        const double rs = std::min((elapsed - kIconWait) / kSwirlAnim, 1.0);
        swirl_angle_step = c.value(curve_swirl_speed, "speed", rs) * kSwirlStep;
    }
    // The turning swirl is the window's every-step decoration: it rests with the stripes.
    if (!decoration_resting()) swirl_angle += swirl_angle_step;
    Graphics& gfx = engine().gfx();
    star_shine.step(static_cast<double>(ms_passed_since_last_step), gfx.sprite_frames(gfx.sprite_index(std::string(asset_names::kDialogStar))), rt().random());
}

void window_rate::on_draw() {
    global_window::on_draw();
    Graphics& gfx = engine().gfx();
    const int swirl = gfx.sprite_index(std::string(asset_names::kDialogSwirl));
    // Adding makes the swirl brighten what lies behind it. The normal mode has to be restored
    // before the panel is drawn.
    gfx.set_blend_mode(BlendMode::add);
    gfx.draw_sprite_ext(swirl, 0, x, y + swirl_y, swirl_scale / 2, swirl_scale / 2, swirl_angle, c_white,
                        image_alpha * swirl_alpha);
    gfx.set_blend_mode(BlendMode::normal);
    gfx.set_colour(c_white);
    draw_window_item_blue(gfx, x - bg_width / 2, y + bg_y - bg_height / 2, x + bg_width / 2, y + bg_y + bg_height / 2,
                          image_alpha);
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    gfx.draw_text_ext(x, y + text_rel_y, text, sep, w);
    const int star = gfx.sprite_index(std::string(asset_names::kDialogStar));
    // Spreads the stars in step with their size: at half of full scale the star at 215 stands
    // 107.5 from the middle.
    const double k = icon_scale / kIconScaleMax;
    const int frame = star_shine.draw_frame(gfx.sprite_frames(star));
    for (int i = 4; i >= 0; --i) {
        const Star& s = kStars[static_cast<std::size_t>(i)];
        const double scale = s.scale * icon_scale / 1.3;
        gfx.draw_sprite_ext(star, frame, x + k * s.x, y + icon_rel_y_base + k * s.y, scale, scale, icon_angle, c_white,
                            image_alpha);
    }
    gfx.set_alpha(1);
}

void window_rate::on_destroy() {
    global_window::on_destroy();
    // The window created these controls itself, so it also has to remove them.
    for (const auto& b : button) engine().destroy(b);
}

WindowReopen window_rate::reopen_after_resize() const {
    const auto* tick = engine().get<tick_box_rate>(button[2].id);
    const bool ticked = tick && tick->turned_on;
    // Plain copies for the lambda, which then needs nothing from this window when it fills in the
    // new one. Keeping elapsed stops the stars from animating in again.
    const double was_elapsed = elapsed, angle_max = icon_angle_max;
    return reopen_as<window_rate>([=](window_rate& w) {
        if (auto* t = w.engine().get<tick_box_rate>(w.button[2].id)) t->turned_on = ticked;
        w.elapsed = was_elapsed;
        w.icon_angle_max = angle_max;
    });
}

void create_rate_window(Runtime& rt) {
    if (open_window<window_rate>(rt, WindowSlide::drop_from_above)) rt.log("rate window");
}

void close_rate_window(Runtime& rt) {
    Engine& e = rt.engine();
    window_rate* w = e.first<window_rate>();
    // No window means nothing to close, and the prompt status is then left as it is.
    if (!w) return;
    rate_set_temp_prompt_status(rt, false);
    close_window_once(rt, w->handle<global_window>(), WindowSlide::lift_upward);
}

} // namespace kl
