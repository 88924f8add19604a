#pragma once
// The drawing routines every screen builds on: sprites laid over rectangles of any size (nine-slice,
// nine-slice with uniform corners, three-slice, stretched square sprites), the bars' filler, one-call text
// style with per-font offsets, the running instance's scale and alpha, and eased steps. Each routine
// draws at once on the current target and keeps no state.
#include <string_view>

#include "engine/types.hpp"

namespace kl {

class Graphics;
class Instance;
class Runtime;

// ---- Slicers -----------------------------------------------------------------------------------------
// Rectangles are given by their top-left (x1, y1) and bottom-right (x2, y2) corners.

// Corners keep their pixel size while the rectangle is at least the sprite's size in that direction and
// shrink with it when smaller; edges and centre stretch. corner_h < 0: the same as corner_w.
void draw_nine_slice(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2, double alpha,
                     Colour colour, double corner_w, double corner_h = -1);
// As draw_nine_slice, with one corner scale for both directions, so corners keep their shape.
void draw_nine_slice_smooth_corners(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2,
                                    double alpha, Colour colour, double corner_w, double corner_h = -1);
// A horizontal bar: the sprite's height mapped onto the rectangle's, caps at their proportions.
void draw_three_slice(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2, double alpha,
                      Colour colour, double cap_w);

// ---- Slicing wrappers (the blend colour is the calling instance's) -----------------------------------
void draw_button_body(const Instance& self, int sprite, double x1, double y1, double x2, double y2, double alpha);
void draw_button_blue(const Instance& self, double x1, double y1, double x2, double y2, double alpha);
void draw_newgame_coin_box(const Instance& self, double x1, double y1, double x2, double y2, double alpha);
void draw_window_topbar(const Instance& self, double x1, double y1, double x2, double y2, double alpha);
void draw_option_switch_knob(const Instance& self, double x1, double y1, double x2, double y2, double alpha);
void draw_window_scroll_shadow_top(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_window_scroll_shadow_bottom(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_tick_box_base(const Instance& self, double x1, double y1, double x2, double y2, double alpha);
void draw_setting_button(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2,
                         double alpha);
void draw_button_nine_slice(const Instance& self, int sprite, int frame, double x1, double y1, double x2, double y2,
                            double alpha);
void draw_selection_highlight(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2,
                              double alpha);

// ---- Stretchers ----------------------------------------------------------------------------------------
// Each lays one square sprite over the rectangle. The sprite's border ring (its rounded corners and soft
// edges) keeps its pixel size and the rest stretches, so a window of any size keeps round corners; over a
// rectangle of the sprite's own size the sprite is drawn as it is.
void draw_window(const Instance& self, double x1, double y1, double x2, double y2, double alpha);
void draw_window_shadow(Graphics& g, double x1, double y1, double x2, double y2, double angle, double alpha);
// Only its ring, for a shadow whose inside an opaque window body covers (unturned).
void draw_window_shadow_ring(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_window_inner_stroke(Graphics& g, double x1, double y1, double x2, double y2, double angle, double alpha);
void draw_window_item_blue(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_option_switch_frame(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_window_scroll_slider(const Instance& self, double x1, double y1, double x2, double y2, double alpha);

// ---- Bars ----------------------------------------------------------------------------------------------
// The sprite centred on (x, y) at its own proportions, both sides filled with its first 10-px column.
void draw_bottom_bar(const Instance& self, int sprite, double x, double y, double width, double scale, double alpha);
// The top-bar sprite at (x, y) stretched to the width and scaled by yscale.
void draw_top_bar(const Instance& self, double x, double y, double width, double yscale, double alpha);

// ---- Text ----------------------------------------------------------------------------------------------
// Sets font, alignments, colour and the drawing alpha (which later shapes use too) in one call.
void draw_set_text_properties(Graphics& g, int font, HAlign halign, VAlign valign, Colour colour, double alpha);
void draw_reset_alpha(Graphics& g);
// The per-font text offsets and the number font are the language module's (texts/language.hpp).

// ---- Instance routines ---------------------------------------------------------------------------------
void set_scale(Instance& inst, double scale);
void set_alpha_and_scale(Instance& inst, double alpha, double scale);
bool is_object_fully_opaque(const Instance& inst);
bool is_object_fully_transparent(const Instance& inst);
bool is_object_distorted(const Instance& inst);

// ---- Eased steps ---------------------------------------------------------------------------------------
// The next value of an approach that covers `fraction` of the remaining distance, at least `min_step`,
// never passing the target.
double lerp_with_min_step(double from, double to, double fraction, double min_step);
// How many such steps lead from `from` to `to` (a step that would pass the target ends the count).
// With min_step not above 0 the count could never end: that case answers -1.
int lerp_get_steps(double from, double to, double fraction, double min_step);

// The sprite of a name, or -1.
int ui_sprite(Graphics& g, std::string_view name);

} // namespace kl
