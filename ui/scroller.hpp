#pragma once
// One-finger scrolling of a window's list. A press inside the touch box becomes a drag once it moves more
// than 20 px; the list then follows the finger and, after the release, slides on with a decaying fling.
// A scrolling window holds a Scroller, prepares its list area, creates the scroller for its content and
// runs scroller_step and window_scroll_shadow_step in its step while no window animation plays. In a step
// with _scroll_deactivate_elements it cancels its items' presses; with _scroll_move_elements it places its
// items at window y + _scroll_y + their y within the content.
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/button_global.hpp"

namespace kl {

class Runtime;
class global_window;

struct Scroller {
    // Touch box and behaviour, relative to the window centre.
    double _scroll_x1 = 0, _scroll_x2 = 0, _scroll_y1 = 0, _scroll_y2 = 0;
    bool _scroll_check_horizontal_movement = false;
    double _scroll_threshold_vertical = 20, _scroll_threshold_horizontal = 20;
    double _scroll_fade_threshold = 1;
    // List offsets: at the top, at the bottom, now; a list shorter than its area has both ends at the top.
    double _scroll_y_max = 0, _scroll_y_min = 0, _scroll_y = 0;
    double _scroll_ratio = 0;
    bool _show_scroller = false;
    // The press.
    bool _scroll_pressed = false;
    bool _scroll_passed_threshold_vertical = false, _scroll_passed_threshold_horizontal = false;
    double _initial_x = 0, _initial_y = 0, _cur_y = 0, _prev_y = 0, _previous_y = 0;
    bool _scroll_fade = false;
    double _scroll_fade_dif = 0;
    double _prev_scroll_y = 0;
    bool _scroll_deactivate_elements = false, _scroll_move_elements = false;

    // The list area.
    double scroll_area_top_margin = 0, scroll_area_bottom_margin = 0, scroll_area_height = 0;
    int surf_menu = -1;
    double surf_width = 0, surf_height = 0, surf_rel_y = 0;
    double scroll_rel_x = 0, scroll_rel_y = 0, scroll_width = 0;
    double scroll_frame_height = 0, scroll_knob_height = 0;
    double scroll_shadow_top_width = 0, scroll_shadow_bottom_width = 0;
    double scroll_shadow_top_height = 0, scroll_shadow_bottom_height = 0;
    double scroll_shadow_top_rel_x = 0, scroll_shadow_bottom_rel_x = 0;
    double scroll_shadow_top_rel_y = 0, scroll_shadow_bottom_rel_y = 0;
    double scroll_shadow_top_alpha_max = 0.3;
    double scroll_shadow_top_alpha = 0, scroll_shadow_bottom_alpha = 0.3;
    double scroll_shadow_top_alpha_ratio_lim = 0.01;
    CurveRef shadow_top_alpha_channel{24, "alpha"};
};

// The list area below the title band, from the window's final size.
void window_prepare_scroller_surface(const global_window& w, Scroller& s);
// The same with the area starting at a given distance below the window's top edge (controls above it).
void window_prepare_scroller_surface(const global_window& w, Scroller& s, double top_margin);
// The statistics window's: its area starts below its navigator; its top shadow spans the overall panel.
void window_prepare_scroller_surface_stats(const global_window& w, Scroller& s, double total_component_height,
                                           double overall_panel_width);
// The themes window's: its area starts below its preview; the slider sits in the tiles' side margin.
void window_prepare_scroller_surface_themes(const global_window& w, Scroller& s, double total_component_height,
                                            double theme_item_side_margin);

// Sets up scrolling of a content of the given height over the touch box, starting at the top.
void scroller_create(Scroller& s, double x1, double x2, double y1, double y2, double content_height,
                     bool check_horizontal = false);
// Moves the list to an offset of the window's choice, within its range; the next step reports the move.
void scroller_set_y(Scroller& s, double y);
void scroller_step(Runtime& rt, Scroller& s, const Instance& window);
void window_scroll_shadow_step(Runtime& rt, Scroller& s);
void draw_window_scroller(const Instance& window, const Scroller& s);
void draw_window_scroll_shadows(const Instance& window, const Scroller& s);

// Draws the list clipped to its area: `items` draws into the list surface, whose top-left is the area's.
template <class DrawItems>
void draw_window_list(const Instance& window, Scroller& s, DrawItems&& items);

// True when the pointer is held within the visible band of the window's list.
bool is_surface_mouse_y_in_bounds(Runtime& rt, const global_window& w, const Scroller& s);
// The same for the window of type W (which holds its Scroller as `scroller`); false when none is open.
template <class W>
bool is_surface_mouse_y_in_bounds(Runtime& rt) {
    const W* w = rt.engine().first<W>();
    return w && is_surface_mouse_y_in_bounds(rt, *w, w->scroller);
}

// Frees the list surface (a window's destroy event).
void scroller_free_surface(Engine& engine, Scroller& s);

// ---- Template definitions ----------------------------------------------------------------------------

bool scroller_begin_list(const Instance& window, Scroller& s);
void scroller_end_list(const Instance& window, Scroller& s);

template <class DrawItems>
void draw_window_list(const Instance& window, Scroller& s, DrawItems&& items) {
    if (!scroller_begin_list(window, s)) return;
    items();
    scroller_end_list(window, s);
}

} // namespace kl
