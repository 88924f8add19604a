/*
 * Lays out four labels and a title once, from the overlay's value positions and widths, then moves
 * them between a start and an end place. A single timer serves the show, wait and hide stages in
 * turn, so each change of stage sets it back to 0. Show and hide turn it into a ratio for apply,
 * which sets alpha, scale and place of all texts together; drawing only reads those results. The
 * panel destroys itself at the end of hide.
 */
#include "screen/info_panel.hpp"

#include <algorithm>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/auto_complete_button.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/ending_animation.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

constexpr int kPanelCurve = 32;
// Step times are counted in microseconds, so 5000000 is five seconds and each slide takes a fifth
// of a second.
constexpr std::int64_t kShowTime = 200000, kWaitTime = 5000000, kHideTime = 200000;
constexpr double kStartScale = 0.7;
constexpr double kLabelGap = 15;
constexpr double kTitleRise = 70, kTitleInset = 10;
constexpr double kBoxPadW = 40, kBoxPadH = 10;
constexpr double kBoxAlphaShare = 1.0 / 3.0;
// The title's index, directly after the four labels; label_text gives the title for it through its
// default case.
constexpr int kTitle = 4;

// The order must match the overlay's values, because the same index reads a value's text and place
// there.
std::string label_text(int language, int i) {
    switch (i) {
    case 0: return lan_info_element_points(language);
    case 1: return lan_info_element_time(language);
    case 2: return lan_info_element_moves(language);
    case 3: return lan_info_element_coins(language);
    default: return lan_info_element_title(language);
    }
}

} // namespace

// The places are taken now: a value that changes width later does not move its label.
void info_panel_tutorial::on_create() {
    Runtime& r = rt();
    Engine& e = engine();
    Graphics& gfx = e.gfx();
    const Controls_Overlay* o = e.first<Controls_Overlay>();
    if (!o) return;
    depth = Controls_Overlay::kDepth - 1;
    const int language = get_language(r);
    const int font = get_language_font(r);
    const double number_offset_y = get_font_offset_y(o->info_text_font);
    for (int i = 0; i < kInfoPanelTexts; ++i) {
        Text& t = texts[i];
        t.text = label_text(language, i);
        // Labels and title all take the scale of the first value, so they end at one size.
        t.scale_end = o->info_text_scale[0];
        t.scale = kStartScale;
        t.alpha = 0;
    }
    for (int i = 0; i < kInfoElements; ++i) {
        Text& t = texts[i];
        // The first two values grow to the right from their place and the others to the left, so
        // each label goes on the far side of its value.
        const double side = i < 2 ? 1 : -1;
        // Widths are measured in the font set last: the value needs the overlay's font and the
        // label the language's, so the order of these calls matters.
        gfx.set_font(o->info_text_font);
        const double value_end = o->info_text_x[i] + side * gfx.string_width(o->info_value_text(i));
        gfx.set_font(font);
        t.x_start = value_end;
        // Text is drawn centred, hence half the label's width. A label 100 wide at scale 0.95 ends
        // with its centre 47.5 + 15 = 62.5 beyond the value.
        t.x_end = value_end + side * (t.scale_end * gfx.string_width(t.text) / 2 + kLabelGap);
        t.y_start = t.y_end = o->info_text_y[i] - t.scale_end * number_offset_y / 2;
    }
    Text& title = texts[kTitle];
    gfx.set_font(font);
    // Both ends share one x, so the title moves only vertically, from 70 above its final place.
    title.x_start = title.x_end = e.room_width() / 2;
    title.y_end = o->top_bar_middle_y + o->top_bar_height / 2 - kTitleInset;
    title.y_start = title.y_end - kTitleRise;
    // Measured with the language font set just above. on_draw multiplies the box by the title's
    // current scale, so it grows along with the text.
    box_width = title.scale_end * gfx.string_width(title.text) + kBoxPadW;
    box_height = title.scale_end * gfx.string_height(title.text) + kBoxPadH;
    stage = InfoPanelStage::show;
    timer = 0;
    // Gives every text a place and alpha before the first draw, which may come before the first
    // step.
    apply(0);
}

// Takes a ratio from 0 (start places) to 1 (end places). Scale runs between the two ends: a curve
// value of 0.5 with an end scale of 0.95 gives 0.7 + 0.5 * 0.25 = 0.825.
void info_panel_tutorial::apply(double r) {
    const CurveTable& curves = engine().curves();
    const double a = curves.value(kPanelCurve, "alpha", r), s = curves.value(kPanelCurve, "scale", r);
    const double p = curves.value(kPanelCurve, "pos", r);
    for (Text& t : texts) {
        t.alpha = a;
        t.scale = kStartScale + s * (t.scale_end - kStartScale);
        t.x = t.x_start + p * (t.x_end - t.x_start);
        t.y = t.y_start + p * (t.y_end - t.y_start);
    }
}

// Instances made during a step first step in the next frame, so the press that opened the panel is not
// seen here.
void info_panel_tutorial::on_step() {
    if (engine().input().pointer_pressed()) {
        // Without the reset, a press three seconds into the wait would carry that time into hide
        // and end it in one step.
        timer = 0;
        stage = InfoPanelStage::hide;
    }
    const std::int64_t dt = ms_passed_since_last_step(rt());
    switch (stage) {
    case InfoPanelStage::show:
        timer = std::min(timer + dt, kShowTime);
        apply(static_cast<double>(timer) / kShowTime);
        if (timer >= kShowTime) {
            timer = 0;
            stage = InfoPanelStage::wait;
        }
        break;
    case InfoPanelStage::wait:
        timer += dt;
        if (timer >= kWaitTime) {
            timer = 0;
            stage = InfoPanelStage::hide;
        }
        break;
    case InfoPanelStage::hide:
        timer = std::min(timer + dt, kHideTime);
        // Runs the same curves backwards: 50000 into the hide, the ratio is 0.75.
        apply(1 - static_cast<double>(timer) / kHideTime);
        if (timer >= kHideTime) engine().destroy(handle<info_panel_tutorial>());
        break;
    case InfoPanelStage::idle: break;
    }
}

void info_panel_tutorial::on_draw() {
    Graphics& gfx = engine().gfx();
    const Text& title = texts[kTitle];
    // Drawn before the texts so that the title lies over its box, which has a third of the title's
    // alpha.
    draw_tick_box_base(*this, title.x - box_width * title.scale / 2, title.y - box_height * title.scale / 2,
                  title.x + box_width * title.scale / 2, title.y + box_height * title.scale / 2,
                  title.alpha * kBoxAlphaShare);
    const int font = get_language_font(rt());
    gfx.set_font(font);
    gfx.set_halign(HAlign::center);
    gfx.set_valign(VAlign::middle);
    gfx.set_colour(c_white);
    for (const Text& t : texts) {
        gfx.set_alpha(t.alpha);
        // The font's offsets are scaled too, so the correction keeps its proportion while the text
        // grows.
        gfx.draw_text_transformed(t.x + t.scale * get_font_offset_x(font), t.y + t.scale * get_font_offset_y(font),
                                  t.text, t.scale, t.scale, 0);
    }
    // Alpha is shared drawing state; left as it is, it would dim whatever is drawn next without
    // setting its own.
    gfx.set_alpha(1);
}

void create_info_panel_tutorial(Runtime& rt) {
    Engine& e = rt.engine();
    if (!e.any<Controls_Overlay>() || e.any<info_panel_tutorial>()) return;
    e.create<info_panel_tutorial>(0, 0, Controls_Overlay::kDepth - 1);
}

bool is_info_panel_enabled(Runtime& rt) {
    // Outside portrait the button does not count as covering the bar.
    const bool covered = is_screen_orientation_portrait(rt) && rt.engine().any<button_auto_complete>();
    return get_game_phase(rt) != GamePhase::ended && !is_any_window_open(rt) && !is_auto_complete_running(rt) &&
           !covered && !is_ending_animation_playing(rt);
}

bool is_info_panel_animation_playing(Runtime&) { return false; }

} // namespace kl
