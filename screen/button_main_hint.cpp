/*
 * Plays the hint button's bulb animations as stages: going dark with a message, repeating that
 * message, and lighting up again. light_off, light_on and light_off_repeat only set fields; on the
 * next on_step, check_stage notices the new stage and resets the look, then step_stage turns the
 * elapsed time into curve values, which on_draw reads. The message exists twice, over the button
 * and at a fixed height for a hidden bar, and the bar's show ratio divides the alpha between the
 * two.
 */
#include "screen/button_main_hint.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/bar_buttons.hpp"
#include "screen/control_actions.hpp"
#include "screen/controls_overlay.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"

namespace kl {

namespace {

constexpr int kLightOffCurve = 21, kRepeatCurve = 51, kLightOnCurve = 27;
constexpr std::int64_t kLightOffTime = 1250000, kRepeatTime = 1250000, kLightOnTime = 250000;

constexpr double kScaleEnd = 2, kScaleEndRepeat = 1.25;
constexpr double kAngleMax = 15, kAngleMaxRepeat = 10;
// The curves move between these ends, 0 being the start and 1 the end. y grows downwards, so going
// from 9 to -101 lifts the bulb by 110 px.
constexpr double kRelYStart = 9, kRelYEnd = -101;
constexpr double kSparkleScaleEnd = 2, kSparkleRelY = -15;
constexpr double kShadowAlphaMax = 0.75;
constexpr double kTextScaleMax = 1;
constexpr double kBgScaleMax = 1.75, kBgAlphaMax = 0.4;
constexpr double kBgRelYEnd = -160, kBgRelYEndRepeat = -180;
constexpr double kBgMinWidth = 200, kBgTextPad = 50;
constexpr double kHiddenMessageLift = 20;

constexpr Colour kTextColour = c_white;
constexpr Colour kShadowColour = c_black;

} // namespace

button_main_hint::button_main_hint(double scale) {
    og_scale = scale;
    anim_stage_idle = HintBulbStage::idle;
    anim_stage = anim_stage_idle;
}

void button_main_hint::on_create() {
    persistent = true;
    Graphics& gfx = engine().gfx();
    sprite_index = gfx.sprite_index(std::string(asset_names::kButtonHint));
    width = gfx.sprite_width(sprite_index);
    height = gfx.sprite_height(sprite_index);
    lightbulb_sprite = gfx.sprite_index(std::string(asset_names::kLightbulb));
    lightbulb_off_sprite = gfx.sprite_index(std::string(asset_names::kLightbulbOff));
    sparkle_sprite = gfx.sprite_index(std::string(asset_names::kSparkle));
    // Read only once, so the overlay must know cp_y_normal before it creates this button.
    if (const Controls_Overlay* overlay = engine().first<Controls_Overlay>())
        bar_hidden_message_y = overlay->cp_y_normal - kHiddenMessageLift;
    Button_Global::on_create();
    button_main_hint_prepare_title(*this, get_language(rt()));
}

void button_main_hint::light_off() {
    anim_stage = anim_stage_light_off;
    // The state changes at once while the stage plays the way there; check_stage takes the bulb's
    // rest look from the state.
    lightbulb_state = lightbulb_state_off;
}

void button_main_hint::light_on() {
    anim_stage = anim_stage_light_on;
    lightbulb_state = lightbulb_state_on;
}

// Restarts even while the repeat plays.
void button_main_hint::light_off_repeat() {
    // Setting the old stage to idle makes check_stage see a change even if the stage stays the
    // same. The state is left alone, so the bulb must already be off for the repeat to show it
    // grey.
    old_anim_stage = anim_stage_idle;
    anim_stage = anim_stage_light_off_repeat;
}

void button_main_hint::on_step() {
    Runtime& r = rt();
    locked = is_bar_button_locked(r, true);
    Button_Global::on_step();
    if (performAction) perform_control_button_action(r, ControlAction::hint);
    // Runs after the action, so a stage set by it is reset and advanced in this same step, before
    // it is drawn.
    check_stage();
    step_stage(ms_passed_since_last_step(r));
}

// A new stage starts from the bulb's rest look for its state; a press thus cuts a bulb animation short.
void button_main_hint::check_stage() {
    if (anim_stage == old_anim_stage) return;
    old_anim_stage = anim_stage;
    // Going idle keeps the look of the animation's last step; the reset below is for stages that
    // begin.
    if (anim_stage == anim_stage_idle) return;
    anim_time = 0;
    // light_off and light_on have already switched the state, so this is the look at the end of
    // the change. Those two stages overwrite it from their curves in the same step.
    const bool lit = lightbulb_state == lightbulb_state_on;
    lightbulb_grey_alpha = lit ? 0 : 1;
    lightbulb_alpha = lit ? 1 : 0;
    sparkle_alpha = lit ? 1 : 0;
    lightbulb_scale = 1;
    lightbulb_angle = 0;
    lightbulb_rel_y = kRelYStart;
    sparkle_scale = 1;
    text_alpha = text_shadow_alpha = 0;
    // Zero scales hide both copies of the message, also the one for the hidden bar, whose alphas
    // are not reset here. Lighting up sets no label, so it plays without a message.
    text_scale = 0;
    bg_scale = 0;
    set_scale(*this, og_scale);
    image_angle = 0;
}

void button_main_hint::step_stage(std::int64_t dt) {
    std::int64_t limit = 0;
    if (anim_stage == anim_stage_light_off) limit = kLightOffTime;
    else if (anim_stage == anim_stage_light_off_repeat) limit = kRepeatTime;
    else if (anim_stage == anim_stage_light_on) limit = kLightOnTime;
    else return;
    // The cap lets r reach exactly 1, so the final curve values are applied before the stage goes
    // idle below. Stages other than these three have returned already and keep their anim_time.
    anim_time = std::min(anim_time + dt, limit);
    const double r = static_cast<double>(anim_time) / static_cast<double>(limit);
    const Controls_Overlay* overlay = engine().first<Controls_Overlay>();
    // Asked in each step, so the message crosses from one place to the other while the bar slides.
    // Without an overlay the bar counts as shown.
    const double s = overlay ? overlay->bottom_bar_y_show_ratio : 1;
    if (anim_stage == anim_stage_light_off) step_light_off(r, s);
    else if (anim_stage == anim_stage_light_off_repeat) step_light_off_repeat(r, s);
    else step_light_on(r);
    if (r >= 1) anim_stage = anim_stage_idle;
}

// The label's six alphas are split between its place over the button (s) and its hidden-bar place (1 - s).
void button_main_hint::set_label(double a, double s, double scale, double box_y) {
    // With a = 0.8 and s = 0.25 the text gets 0.2 over the button and 0.6 at the other place, the
    // shadows 0.15 and 0.45, the boxes 0.08 and 0.24. Scale and offset are common to both places.
    text_alpha = s * a;
    text_alpha_hidden = (1 - s) * a;
    text_shadow_alpha = s * a * kShadowAlphaMax;
    text_shadow_alpha_hidden = (1 - s) * a * kShadowAlphaMax;
    bg_alpha = s * a * kBgAlphaMax;
    bg_alpha_hidden = (1 - s) * a * kBgAlphaMax;
    text_scale = scale * kTextScaleMax;
    bg_scale = scale * kBgScaleMax;
    bg_rel_y = box_y;
    // The font's offset is counted once, so the label sits centred in its box.
    text_rel_y = bg_rel_y + text_scale * text_rel_y_dif;
    // The two font differences are 3 apart, so the shadow lies 3 px under the text at scale 1 and
    // nearer while the label is small.
    text_shadow_rel_y = bg_rel_y + text_scale * text_shadow_rel_y_dif;
}

void button_main_hint::step_light_off(double r, double s) {
    const CurveTable& c = engine().curves();
    const int k = kLightOffCurve;
    lightbulb_alpha = c.value(k, "lb_alpha", r);
    lightbulb_grey_alpha = c.value(k, "lbg_alpha", r);
    // The curve gives a share of the growth: 0 keeps size 1, 0.5 gives 1.5 and 1 gives 2.
    lightbulb_scale = 1 + c.value(k, "lb_scale", r) * (kScaleEnd - 1);
    lightbulb_angle = c.value(k, "lb_angle", r) * kAngleMax;
    // At curve value 1 the bulb reaches -101 with the bar shown, -46 at half and stays at 9 with
    // it hidden. The message for the hidden bar is drawn relative to this height too, so it does
    // not climb with the bulb.
    lightbulb_rel_y = kRelYStart + s * c.value(k, "lb_posy", r) * (kRelYEnd - kRelYStart);
    sparkle_alpha = c.value(k, "sparkle_alpha", r);
    sparkle_scale = 1 + c.value(k, "sparkle_scale", r) * (kSparkleScaleEnd - 1);
    // The box is measured from the bulb, not the button: with both curves at 1 and the bar shown,
    // it is centred 101 + 160 = 261 px above the button's y at scale 1.
    set_label(c.value(k, "text_alpha", r), s, c.value(k, "text_scale", r), c.value(k, "text_posy", r) * kBgRelYEnd);
}

// The dark bulb stays grey and in place; only its size, tilt and the label move.
void button_main_hint::step_light_off_repeat(double r, double s) {
    const CurveTable& c = engine().curves();
    const int k = kRepeatCurve;
    lightbulb_scale = 1 + c.value(k, "lb_scale", r) * (kScaleEndRepeat - 1);
    lightbulb_angle = c.value(k, "lb_angle", r) * kAngleMaxRepeat;
    // The bulb stays at 9 here, so at curve value 1 the box is centred 171 px above the button's y
    // at scale 1.
    set_label(c.value(k, "text_alpha", r), s, c.value(k, "text_scale", r),
              c.value(k, "text_posy", r) * kBgRelYEndRepeat);
}

void button_main_hint::step_light_on(double r) {
    const CurveTable& c = engine().curves();
    const int k = kLightOnCurve;
    lightbulb_alpha = c.value(k, "lb_alpha", r);
    lightbulb_grey_alpha = c.value(k, "lbg_alpha", r);
    // Taken as the size itself, not as a share of a range as in the other two stages, so the
    // curve's last value is the size the bulb rests at. The height is not set and keeps the 9 from
    // check_stage.
    lightbulb_scale = c.value(k, "lb_scale", r);
    lightbulb_angle = c.value(k, "lb_angle", r) * kAngleMax;
    sparkle_alpha = c.value(k, "sparkle_alpha", r);
    sparkle_scale = c.value(k, "sparkle_scale", r);
}

// ---- Drawing: the label in both places, the sparkle, then the lit bulb under the grey one ------------

void button_main_hint::draw_label(double cx, double base_y, double box_alpha, double shadow_alpha,
                                  double label_alpha) {
    Graphics& gfx = engine().gfx();
    const double sx = image_xscale, sy = image_yscale;
    if (box_alpha > 0 && bg_scale > 0) {
        const double w = sx * bg_scale * bg_width, h = sy * bg_scale * bg_height;
        const double by = base_y + sy * bg_rel_y;
        draw_tick_box_base(*this, cx - w / 2, by - h / 2, cx + w / 2, by + h / 2, box_alpha * image_alpha);
    }
    if (text_scale <= 0) return;
    draw_set_text_properties(gfx, text_font, HAlign::center, VAlign::middle, kShadowColour, 1);
    // Replaces the alpha of 1 just set, since shadow and text have different strengths. The shadow
    // is drawn first so that the text lies on top.
    gfx.set_alpha(shadow_alpha * image_alpha);
    gfx.draw_text_transformed(cx, base_y + sy * text_shadow_rel_y, text, text_scale * sx, text_scale * sy, 0);
    gfx.set_colour(kTextColour);
    gfx.set_alpha(label_alpha * image_alpha);
    gfx.draw_text_transformed(cx, base_y + sy * text_rel_y, text, text_scale * sx, text_scale * sy, image_angle);
    draw_reset_alpha(gfx);
}

void button_main_hint::on_draw() {
    Graphics& gfx = engine().gfx();
    const double sx = image_xscale, sy = image_yscale;
    const double bulb_y = y + lightbulb_rel_y;
    // This copy is centred in the room, not over the button. Both copies are drawn in each frame,
    // and the one whose share is 0 is invisible.
    draw_label(engine().room_width() / 2, bar_hidden_message_y + lightbulb_rel_y, bg_alpha_hidden,
               text_shadow_alpha_hidden, text_alpha_hidden);
    draw_label(x, bulb_y, bg_alpha, text_shadow_alpha, text_alpha);
    // The offset grows with the sparkle: 15 px above the bulb's position at scale 1, 30 px at
    // scale 2, before the button's own scale.
    gfx.draw_sprite_ext(sparkle_sprite, 0, x, bulb_y + sy * sparkle_scale * kSparkleRelY, sx * sparkle_scale,
                        sy * sparkle_scale, lightbulb_angle, c_white, sparkle_alpha * image_alpha);
    gfx.draw_sprite_ext(lightbulb_sprite, 0, x, bulb_y, sx * lightbulb_scale, sy * lightbulb_scale, lightbulb_angle,
                        c_white, lightbulb_alpha * image_alpha);
    // Place, size and tilt equal those of the lit bulb, so trading one alpha for the other looks
    // like a single bulb changing.
    gfx.draw_sprite_ext(lightbulb_off_sprite, 0, x, bulb_y, sx * lightbulb_scale, sy * lightbulb_scale,
                        lightbulb_angle, c_white, lightbulb_grey_alpha * image_alpha);
}

// ---- Label -------------------------------------------------------------------------------------------

void button_main_hint_prepare_title(button_main_hint& b, int language) {
    Graphics& gfx = b.engine().gfx();
    b.text_font = get_language_title_font(language);
    b.text = lan_control_button_hint_no_more_moves(language);
    gfx.set_font(b.text_font);
    // Divided by the box's full scale, which draw_label multiplies in again: a 300 px text gives
    // 350 / 1.75 = 200 and is drawn 350 wide, while a 100 px text is raised to the minimum and
    // drawn 200 wide.
    b.bg_width = std::max(gfx.string_width(b.text) + kBgTextPad, kBgMinWidth) / kBgScaleMax;
    b.font_y_offset = get_font_offset_y(b.text_font);
    b.text_rel_y_dif = b.font_y_offset - 1;
    b.text_shadow_rel_y_dif = b.font_y_offset + 2;
    // The same sums as in set_label, with the present scale, so a language change puts the text in
    // place without waiting for the next animation step.
    b.text_rel_y = b.bg_rel_y + b.text_scale * b.text_rel_y_dif;
    b.text_shadow_rel_y = b.bg_rel_y + b.text_scale * b.text_shadow_rel_y_dif;
}

void button_main_hint_prepare_title(Runtime& rt, int language) {
    if (!rt.has_engine()) return;
    // Finds nothing if the button is not there yet, which does no harm because on_create prepares
    // the title itself.
    rt.engine().for_each<button_main_hint>([&](button_main_hint& b) { button_main_hint_prepare_title(b, language); });
}

} // namespace kl
