/*
 * Scrolls a window's list by drag and fling, with a slider and edge shadows as feedback. All state
 * lives in the Scroller: a prepare call derives the geometry from the window's size,
 * scroller_create then sets the limits and resets the motion, scroller_step turns the pointer into
 * _scroll_y and _scroll_ratio, and the shadow step and draw calls read the result. _scroll_y is
 * largest at the top of the list and falls towards _scroll_y_min at its end. The list itself is
 * drawn into a surface between scroller_begin_list and scroller_end_list.
 */
#include "ui/scroller.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "engine/runtime.hpp"
#include "ui/drawing.hpp"
#include "ui/global_window.hpp"

namespace kl {

namespace {

constexpr double kSliderInset = 34;
constexpr double kFrameShare = 1.9;
constexpr double kThemesFrameShare = 1.5;
constexpr double kKnobShare = 12;
constexpr double kFrameAlpha = 0.25;
constexpr double kKnobAlpha = 0.7;
constexpr double kFlingKeep = 0.12;
constexpr double kFlingMinStep = 1;

// lo .. hi, where an empty range (lo above hi) holds at hi, the top.
double clamp_range(double v, double lo, double hi) { return std::max(std::min(lo, hi), std::min(v, hi)); }

// Shared layout of the three prepare variants. It leaves out the shadows' y, because a variant may
// still change a shadow's height; place_shadows must come last.
void prepare_common(const global_window& w, Scroller& s, double top_margin) {
    Graphics& g = w.engine().gfx();
    s.scroll_area_top_margin = top_margin;
    s.scroll_area_bottom_margin = w.height_inner_margin;
    s.scroll_area_height = w.height - s.scroll_area_top_margin - s.scroll_area_bottom_margin;
    s.surf_width = w.width - 2 * w.width_inner_margin;
    s.surf_height = s.scroll_area_height;
    // Centre of the area relative to the window's centre. In a window 800 high with margins 136
    // and 18, the area is 646 high and centred at 59, so it spans -264 to 382.
    s.surf_rel_y = (s.scroll_area_top_margin - s.scroll_area_bottom_margin) / 2;
    s.scroll_rel_y = s.surf_rel_y;
    s.scroll_rel_x = w.width / 2 - kSliderInset;
    s.scroll_width = g.sprite_width(ui_sprite(g, asset_names::kScrollSlider));
    s.scroll_frame_height = s.surf_height / kFrameShare;
    s.scroll_knob_height = s.surf_height / kKnobShare;
    s.scroll_shadow_top_width = s.scroll_shadow_bottom_width = w.width - 2 * w.width_inner_margin;
    s.scroll_shadow_top_height = g.sprite_height(ui_sprite(g, asset_names::kScrollShadowTop));
    s.scroll_shadow_bottom_height = g.sprite_height(ui_sprite(g, asset_names::kScrollShadowBottom));
    s.scroll_shadow_top_rel_x = s.scroll_shadow_bottom_rel_x = 0;
    // A list starts at its top: nothing is hidden above, so only the bottom shadow shows.
    s.scroll_shadow_top_alpha = 0;
    s.scroll_shadow_bottom_alpha = s.scroll_shadow_top_alpha_max;
}

// The shadows hang inside the area's top and bottom edges.
void place_shadows(Scroller& s) {
    s.scroll_shadow_top_rel_y = s.surf_rel_y - s.surf_height / 2 + s.scroll_shadow_top_height / 2;
    s.scroll_shadow_bottom_rel_y = s.surf_rel_y + s.surf_height / 2 - s.scroll_shadow_bottom_height / 2;
}

void drag(const Input& in, Scroller& s) {
    // The last two pointer positions are kept because their difference becomes the fling's speed
    // on release.
    s._prev_y = s._cur_y;
    s._cur_y = in.pointer_y();
    // The first threshold passed fixes the direction until the next press. A sideways drag
    // therefore never moves the list.
    if (!s._scroll_passed_threshold_vertical && !s._scroll_passed_threshold_horizontal) {
        // Sideways first: a diagonal move that passes both at once counts as sideways.
        if (s._scroll_check_horizontal_movement &&
            std::abs(in.pointer_x() - s._initial_x) > s._scroll_threshold_horizontal) {
            s._scroll_passed_threshold_horizontal = true;
        } else if (std::abs(s._cur_y - s._initial_y) > s._scroll_threshold_vertical) {
            s._scroll_passed_threshold_vertical = true;
            s._scroll_deactivate_elements = true;
        }
    }
    if (!s._scroll_passed_threshold_vertical) return;
    // Measured from where the drag began, not summed step by step: a list at -100 with the pointer
    // moved from 500 to 460 goes to -140.
    s._scroll_y = clamp_range(s._previous_y + (s._cur_y - s._initial_y), s._scroll_y_min, s._scroll_y_max);
    // At an end the drag starts over from here, so moving back moves the list at once.
    if (s._scroll_y <= s._scroll_y_min || s._scroll_y >= s._scroll_y_max) {
        // Setting _prev_y as well leaves no difference between the two positions, so letting go at
        // an end carries no speed into a fling.
        s._initial_y = s._cur_y = s._prev_y = in.pointer_y();
        s._previous_y = s._scroll_y;
    }
}

void fling(Scroller& s) {
    if (!s._scroll_fade) return;
    if (std::abs(s._scroll_fade_dif) <= s._scroll_fade_threshold) {
        s._scroll_fade = false;
        return;
    }
    // Moves first and slows down after, so the first fling step covers the full release speed.
    s._scroll_y = clamp_range(s._scroll_y + s._scroll_fade_dif, s._scroll_y_min, s._scroll_y_max);
    s._scroll_fade_dif = lerp_with_min_step(s._scroll_fade_dif, 0, kFlingKeep, kFlingMinStep);
}

} // namespace

void window_prepare_scroller_surface(const global_window& w, Scroller& s) {
    // Starts the area below the title bar; with the window's default sizes that is 18 + 112 + 6 =
    // 136.
    window_prepare_scroller_surface(w, s, w.height_inner_margin + w.top_bar_top_height + w.stroke_width);
}

void window_prepare_scroller_surface(const global_window& w, Scroller& s, double top_margin) {
    prepare_common(w, s, top_margin);
    place_shadows(s);
}

void window_prepare_scroller_surface_stats(const global_window& w, Scroller& s, double total_component_height,
                                           double overall_panel_width) {
    prepare_common(w, s, total_component_height);
    s.scroll_shadow_top_width = overall_panel_width - 18;
    place_shadows(s);
}

void window_prepare_scroller_surface_themes(const global_window& w, Scroller& s, double total_component_height,
                                            double theme_item_side_margin) {
    prepare_common(w, s, total_component_height);
    s.scroll_rel_x = w.width / 2 - w.width_inner_margin - theme_item_side_margin / 2;
    s.scroll_frame_height = s.surf_height / kThemesFrameShare;
    // Must precede place_shadows, which offsets the shadow by half its height to keep its top edge
    // on the area's edge.
    s.scroll_shadow_top_height *= 2;
    place_shadows(s);
}

// The bounds are relative to the window's position. Call it after a prepare function, since the
// slider's visibility compares the content with scroll_area_height.
void scroller_create(Scroller& s, double x1, double x2, double y1, double y2, double content_height,
                     bool check_horizontal) {
    s._scroll_x1 = x1;
    s._scroll_x2 = x2;
    s._scroll_y1 = y1;
    s._scroll_y2 = y2;
    s._scroll_check_horizontal_movement = check_horizontal;
    // The travel is the content less the area. With y1 = -264, y2 = 382 and a content of 1000, the
    // top is -264 and the end -618, a travel of 354.
    s._scroll_y_max = y1;
    // A content shorter than the area leaves nothing to scroll: the bottom end is the top.
    s._scroll_y_min = std::min(y1 - content_height + (y2 - y1), s._scroll_y_max);
    s._scroll_y = s._scroll_y_max;
    s._scroll_ratio = 0;
    s._show_scroller = s.scroll_area_height < content_height;
    s._scroll_pressed = false;
    s._scroll_passed_threshold_vertical = s._scroll_passed_threshold_horizontal = false;
    s._initial_x = 0;
    s._initial_y = s._cur_y = s._prev_y = s._scroll_y;
    s._previous_y = s._scroll_y;
    s._scroll_fade = false;
    s._scroll_fade_dif = 0;
    // Equal to _scroll_y, so the first step reports no movement; the elements need their starting
    // places from elsewhere.
    s._prev_scroll_y = s._scroll_y;
    s._scroll_deactivate_elements = s._scroll_move_elements = false;
}

// Leaves _prev_scroll_y alone, so the next scroller_step notices the change, updates the ratio and
// raises _scroll_move_elements.
void scroller_set_y(Scroller& s, double y) { s._scroll_y = clamp_range(y, s._scroll_y_min, s._scroll_y_max); }

void scroller_step(Runtime& rt, Scroller& s, const Instance& window) {
    const Input& in = rt.engine().input();
    // Both flags describe this step only, so readers must look at them after this call and before
    // the next.
    s._scroll_deactivate_elements = false;
    s._scroll_move_elements = false;
    if (in.pointer_pressed()) {
        // Only the hit test is relative to the window. The drag keeps room coordinates, as it uses
        // nothing but differences.
        const double px = in.pointer_x() - window.x, py = in.pointer_y() - window.y;
        if (px > s._scroll_x1 && px < s._scroll_x2 && py > s._scroll_y1 && py < s._scroll_y2) {
            s._scroll_pressed = true;
            s._initial_x = in.pointer_x();
            s._initial_y = s._cur_y = s._prev_y = in.pointer_y();
            s._previous_y = s._scroll_y;
            s._scroll_passed_threshold_vertical = s._scroll_passed_threshold_horizontal = false;
            // A new press inside the area stops a running fling.
            s._scroll_fade = false;
        }
    }
    if (s._scroll_pressed) {
        if (in.pointer_held()) drag(in, s);
        if (in.pointer_released()) {
            s._scroll_pressed = false;
            // A press that never passed the vertical threshold is a tap or a sideways move and
            // starts no fling.
            if (s._scroll_passed_threshold_vertical) {
                s._scroll_fade = true;
                s._scroll_fade_dif = s._cur_y - s._prev_y;
            }
        }
    }
    fling(s);
    // Compares with the last reported position, so drags, flings and scroller_set_y are all caught
    // here.
    if (s._scroll_y != s._prev_scroll_y) {
        s._prev_scroll_y = s._scroll_y;
        s._scroll_move_elements = true;
        // Negative whenever there is something to scroll. Between -264 and -618, a position of
        // -441 gives -177 / -354 = 0.5; an empty range gives 0.
        const double range = s._scroll_y_min - s._scroll_y_max;
        s._scroll_ratio = range < 0 ? (s._scroll_y - s._scroll_y_max) / range : 0;
    }
}

void window_scroll_shadow_step(Runtime& rt, Scroller& s) {
    // Relies on the flag from scroller_step, so it has to run after it in the same step.
    if (!s._scroll_move_elements) return;
    const CurveTable& curves = rt.engine().curves();
    const double lim = s.scroll_shadow_top_alpha_ratio_lim;
    const CurveRef& c = s.shadow_top_alpha_channel;
    // Each shadow reaches full strength once the list is the limit's share away from that end.
    // With a limit of 0.1, a ratio of 0.05 feeds 0.5 to the curve for the top and 1 for the
    // bottom.
    const double top = lim > 0 ? std::clamp(s._scroll_ratio / lim, 0.0, 1.0) : 1.0;
    const double bottom = lim > 0 ? std::clamp((1 - s._scroll_ratio) / lim, 0.0, 1.0) : 1.0;
    s.scroll_shadow_top_alpha = curves.value(c.curve, c.channel, top) * s.scroll_shadow_top_alpha_max;
    s.scroll_shadow_bottom_alpha = curves.value(c.curve, c.channel, bottom) * s.scroll_shadow_top_alpha_max;
}

void draw_window_scroller(const Instance& window, const Scroller& s) {
    if (!s._show_scroller) return;
    const double x = window.x + s.scroll_rel_x, half_w = s.scroll_width / 2;
    const double frame_y = window.y + s.scroll_rel_y;
    draw_window_scroll_slider(window, x - half_w, frame_y - s.scroll_frame_height / 2, x + half_w,
                              frame_y + s.scroll_frame_height / 2, kFrameAlpha);
    // The knob's centre travels the frame less one knob, so the knob never leaves the frame. With
    // a frame of 400 and a knob of 60, ratio 0 puts the centre at -170 and the knob's top at -200,
    // the frame's own top.
    const double travel = s.scroll_frame_height - s.scroll_knob_height;
    const double knob_y = window.y + s.scroll_rel_y - travel / 2 + s._scroll_ratio * travel;
    draw_window_scroll_slider(window, x - half_w, knob_y - s.scroll_knob_height / 2, x + half_w,
                              knob_y + s.scroll_knob_height / 2, kKnobAlpha);
}

void draw_window_scroll_shadows(const Instance& window, const Scroller& s) {
    if (!s._show_scroller) return;
    Graphics& g = window.engine().gfx();
    const double tx = window.x + s.scroll_shadow_top_rel_x, ty = window.y + s.scroll_shadow_top_rel_y;
    draw_window_scroll_shadow_top(g, tx - s.scroll_shadow_top_width / 2, ty - s.scroll_shadow_top_height / 2,
                                  tx + s.scroll_shadow_top_width / 2, ty + s.scroll_shadow_top_height / 2,
                                  s.scroll_shadow_top_alpha);
    const double bx = window.x + s.scroll_shadow_bottom_rel_x, by = window.y + s.scroll_shadow_bottom_rel_y;
    draw_window_scroll_shadow_bottom(g, bx - s.scroll_shadow_bottom_width / 2, by - s.scroll_shadow_bottom_height / 2,
                                     bx + s.scroll_shadow_bottom_width / 2, by + s.scroll_shadow_bottom_height / 2,
                                     s.scroll_shadow_bottom_alpha);
}

// Checks height only, and is false when no pointer is held, even if its last position lies inside
// the area.
bool is_surface_mouse_y_in_bounds(Runtime& rt, const global_window& w, const Scroller& s) {
    const Input& in = rt.engine().input();
    if (!in.pointer_held()) return false;
    const double py = in.pointer_y();
    return py > w.y - w.height / 2 + s.scroll_area_top_margin && py < w.y + w.height / 2 - s.scroll_area_bottom_margin;
}

// On false no target is set, so the caller must skip both its list and scroller_end_list.
bool scroller_begin_list(const Instance& window, Scroller& s) {
    Graphics& g = window.engine().gfx();
    const int w = static_cast<int>(std::lround(s.surf_width)), h = static_cast<int>(std::lround(s.surf_height));
    if (w <= 0 || h <= 0) return false;
    // An existing surface is reused whatever its size; after the area changes size,
    // scroller_free_surface has to come first.
    if (!g.surface_exists(s.surf_menu)) s.surf_menu = g.surface_create(w, h);
    if (!g.surface_set_target(s.surf_menu)) return false;
    // Clears to transparent, so the last frame's items vanish and the window's body shows between
    // the new ones.
    g.draw_clear_alpha(c_black, 0);
    return true;
}

void scroller_end_list(const Instance& window, Scroller& s) {
    Graphics& g = window.engine().gfx();
    // The target goes back before the surface is drawn, as a surface cannot be drawn onto itself.
    g.surface_reset_target();
    g.draw_surface_ext(s.surf_menu, window.x - s.surf_width / 2, window.y + s.surf_rel_y - s.surf_height / 2, 1, 1, 0,
                       c_white, 1);
}

void scroller_free_surface(Engine& engine, Scroller& s) {
    if (engine.gfx().surface_exists(s.surf_menu)) engine.gfx().surface_free(s.surf_menu);
    // Forgetting the id lets the next scroller_begin_list create a new surface at the current
    // size.
    s.surf_menu = -1;
}

} // namespace kl
