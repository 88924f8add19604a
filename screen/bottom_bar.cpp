/*
 * Slides the bottom bar by creating a short-lived instance that holds the start and end y and
 * moves the overlay until its time is up. That instance is also the lock: while it exists the bar
 * is disabled and show or hide requests are dropped. The mode is set and stored as the slide
 * begins, so it names the goal, not the present place.
 */
#include "screen/bottom_bar.hpp"

#include <algorithm>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/ending_animation.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

void play_bar_slide(Runtime& rt, Controls_Overlay& overlay, double to) {
    auto h = rt.engine().create<control_panel_animation_basic>(0, 0, Controls_Overlay::kDepth);
    if (auto* anim = rt.engine().get(h)) {
        anim->obj = overlay.handle<Controls_Overlay>();
        // Both ends are copied, so a later change of the overlay's places does not redirect a
        // slide under way.
        anim->cp_y_start = overlay.bottom_bar_y;
        anim->cp_y_end = to;
    }
}

void set_bar_mode(Runtime& rt, int mode) {
    Controls_Overlay* overlay = rt.engine().first<Controls_Overlay>();
    // A request during a slide is not queued. The current mode is not compared, so asking for it
    // again runs a slide over no distance, which still disables the bar for 0.1 s.
    if (!overlay || is_control_panel_animation_playing(rt)) return;
    overlay->cp_mode = mode;
    if (mode == cp_mode_normal) play_control_panel_show_animation(rt, *overlay);
    else play_control_panel_hide_animation(rt, *overlay);
    set_setting_control_panel_mode(rt, mode);
}

} // namespace

void control_panel_animation::on_step() {
    // The limits keep the ratio within 0 to 1, so one long step ends the slide instead of
    // overshooting.
    anim_time = std::clamp<std::int64_t>(anim_time + ms_passed_since_last_step(rt()), 0, anim_time_lim);
    const double r = static_cast<double>(anim_time) / static_cast<double>(anim_time_lim);
    anim_ratio = engine().curves().value(kControlBarCurve, "movement", r);
}

void control_panel_animation_basic::on_step() {
    control_panel_animation::on_step();
    if (Controls_Overlay* overlay = engine().get(obj)) {
        // From 1900 to 2100, a ratio of 0.25 gives 1950. The bar moves first because the lanes are
        // laid out from its edge.
        overlay->set_bottom_bar_y(cp_y_start + anim_ratio * (cp_y_end - cp_y_start));
        relayout_board_for_bar(rt());
    }
    // Outside the overlay check, so the slide ends even if the overlay is gone; otherwise the bar
    // would count as sliding for good.
    if (anim_time >= anim_time_lim) engine().destroy(handle<control_panel_animation_basic>());
}

bool is_control_panel_enabled(Runtime& rt) {
    return get_game_phase(rt) != GamePhase::ended && !is_control_panel_animation_playing(rt) &&
           !is_any_window_open(rt) && !is_auto_complete_running(rt) && !is_ending_animation_playing(rt);
}

bool is_control_panel_animation_playing(Runtime& rt) {
    return rt.has_engine() && rt.engine().any<control_panel_animation_basic>();
}

void play_control_panel_show_animation(Runtime& rt, Controls_Overlay& overlay) {
    play_bar_slide(rt, overlay, overlay.cp_y_normal);
}

void play_control_panel_hide_animation(Runtime& rt, Controls_Overlay& overlay) {
    play_bar_slide(rt, overlay, overlay.cp_y_hidden);
}

void control_panel_show(Runtime& rt) { set_bar_mode(rt, cp_mode_normal); }
void control_panel_hide(Runtime& rt) { set_bar_mode(rt, cp_mode_hidden); }

} // namespace kl
