// Interface art: window body, shadow, inner stroke, title bar, stripe and shine; buttons and their
// bodies; coin box; option-switch frame and knob; scroll slider and list shadows; the soft-cornered base;
// the tick box and its tick; the pop object's star. Windows are a deep glossy blue that sits well on the
// green felt; controls are white and light blue on it.
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/ui_art.hpp"

namespace kl::art {

namespace {

namespace names = asset_names;

constexpr Rgba kWindowTop = hex(0x2f74d6);
constexpr Rgba kWindowBottom = hex(0x1d4fa8);
constexpr Rgba kNavy = hex(0x0a2258);
constexpr Rgba kWhite = hex(0xffffff);

// A vertical gradient over the current path.
void fill_vertical(cairo_t* cr, double top, double bottom, const Rgba& a, const Rgba& b) {
    PatternPtr g(cairo_pattern_create_linear(0, top, 0, bottom));
    add_stop(g.get(), 0, a);
    add_stop(g.get(), 1, b);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_new_path(cr);
}

// Strokes the current path with a vertical gradient.
void stroke_vertical(cairo_t* cr, double width, double top, double bottom, const Rgba& a, const Rgba& b) {
    PatternPtr g(cairo_pattern_create_linear(0, top, 0, bottom));
    add_stop(g.get(), 0, a);
    add_stop(g.get(), 1, b);
    cairo_set_line_width(cr, width);
    cairo_set_source(cr, g.get());
    cairo_stroke(cr);
}

// ---- Window chrome ---------------------------------------------------------------------------------------

void draw_window_body(cairo_t* cr) {
    rounded_rect(cr, 0, 0, 50, 50, 24);
    fill_vertical(cr, 0, 50, kWindowTop, kWindowBottom);
    // A bright rim along the top edge, as if lit from above.
    rounded_rect(cr, 1, 1, 48, 48, 23);
    stroke_vertical(cr, 2, 0, 22, hex(0xbfe6ff, 0.55), hex(0xbfe6ff, 0.0));
}

void draw_window_shadow(cairo_t* cr) {
    rounded_rect(cr, 20, 22, 50, 50, 18);
    set_colour(cr, hex(0x000000, 0.62));
    cairo_fill(cr);
}

void draw_window_inner_stroke(cairo_t* cr) {
    // A light line with a darker one just inside it: a bevel between the rim and the body.
    rounded_rect(cr, 3, 3, 248, 248, 14);
    cairo_set_line_width(cr, 4);
    set_colour(cr, hex(0x9fdcff, 0.55));
    cairo_stroke(cr);
    rounded_rect(cr, 6, 6, 242, 242, 11);
    cairo_set_line_width(cr, 2);
    set_colour(cr, hex(0x0a2a6a, 0.35));
    cairo_stroke(cr);
}

// 112-px title band with a soft lip below it; round at the top where it meets the inner stroke.
constexpr int kTopbarWidth = 120, kTopbarHeight = 124, kTopbarBand = 112;

void topbar_path(cairo_t* cr, double x, double y, double w, double h, double top_r, double bottom_r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - top_r, y + top_r, top_r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - bottom_r, y + h - bottom_r, bottom_r, 0, M_PI / 2);
    cairo_arc(cr, x + bottom_r, y + h - bottom_r, bottom_r, M_PI / 2, M_PI);
    cairo_arc(cr, x + top_r, y + top_r, top_r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void draw_window_topbar(cairo_t* cr) {
    // The lip: a dark soft band under the title band.
    PatternPtr lip(cairo_pattern_create_linear(0, kTopbarBand - 4, 0, kTopbarHeight));
    add_stop(lip.get(), 0, hex(0x06183f, 0.5));
    add_stop(lip.get(), 1, hex(0x06183f, 0.0));
    topbar_path(cr, 0, kTopbarBand - 8, kTopbarWidth, kTopbarHeight - kTopbarBand + 8, 4, 4);
    cairo_set_source(cr, lip.get());
    cairo_fill(cr);
    topbar_path(cr, 0, 0, kTopbarWidth, kTopbarBand, 14, 4);
    fill_vertical(cr, 0, kTopbarBand, hex(0x5fb4ff), hex(0x2c78dc));
    // Gloss over the upper half and a fine light line at the very top.
    topbar_path(cr, 3, 3, kTopbarWidth - 6, kTopbarBand * 0.46, 12, 10);
    fill_vertical(cr, 3, kTopbarBand * 0.5, hex(0xffffff, 0.28), hex(0xffffff, 0.04));
    cairo_rectangle(cr, 0, kTopbarBand - 2, kTopbarWidth, 2);
    set_colour(cr, hex(0x0d3a86, 0.8));
    cairo_fill(cr);
}

// One drifting stripe: a soft light band over the top half of the cell, nothing in the bottom half.
constexpr int kStripeWidth = 512, kStripeHeight = 56;
constexpr int kShineWidth = 512, kShineHeight = 64;

void draw_window_stripe(cairo_t* cr) {
    PatternPtr g(cairo_pattern_create_linear(0, 0, 0, kStripeHeight));
    add_stop(g.get(), 0.0, hex(0xffffff, 0.0));
    add_stop(g.get(), 0.06, hex(0xffffff, 0.3));
    add_stop(g.get(), 0.44, hex(0xffffff, 0.3));
    add_stop(g.get(), 0.5, hex(0xffffff, 0.0));
    add_stop(g.get(), 1.0, hex(0xffffff, 0.0));
    cairo_rectangle(cr, 0, 0, kStripeWidth, kStripeHeight);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// The shine: a wide soft band, brightest along its middle line.
void draw_window_shine(cairo_t* cr) {
    PatternPtr g(cairo_pattern_create_linear(0, 0, 0, kShineHeight));
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        const double d = (t - 0.5) * 2;
        add_stop(g.get(), t, hex(0xffffff, std::exp(-3.2 * d * d) * (1 - d * d)));
    }
    cairo_rectangle(cr, 0, 0, kShineWidth, kShineHeight);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// ---- Buttons ---------------------------------------------------------------------------------------------

void draw_button_blue(cairo_t* cr) { draw_raised_pill(cr, 240, 112, 36, hex(0x62c0ff), hex(0x2c7fe6), hex(0x1a4f9c)); }

void draw_button_body(cairo_t* cr) { draw_raised_pill(cr, 200, 104, 30, hex(0xffffff), hex(0xd9dde4), hex(0x9aa3b0)); }

void draw_button_close(cairo_t* cr) {
    const double c = 44;
    cairo_arc(cr, c, c + 2, 38, 0, 2 * M_PI);
    set_colour(cr, hex(0x000000, 0.3));
    cairo_fill(cr);
    cairo_arc(cr, c, c, 38, 0, 2 * M_PI);
    set_colour(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_arc(cr, c, c, 33, 0, 2 * M_PI);
    PatternPtr g(cairo_pattern_create_linear(0, c - 33, 0, c + 33));
    add_stop(g.get(), 0, hex(0xff7a6a));
    add_stop(g.get(), 1, hex(0xd2352c));
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 8);
    set_colour(cr, kWhite);
    const double r = 13;
    cairo_move_to(cr, c - r, c - r);
    cairo_line_to(cr, c + r, c + r);
    cairo_move_to(cr, c + r, c - r);
    cairo_line_to(cr, c - r, c + r);
    cairo_stroke(cr);
}

// A dark inset box for coin amounts.
void draw_coin_box(cairo_t* cr) {
    rounded_rect(cr, 0, 0, 120, 64, 20);
    set_colour(cr, with_alpha(kNavy, 0.7));
    cairo_fill(cr);
    rounded_rect(cr, 1, 1, 118, 62, 19);
    stroke_vertical(cr, 2, 0, 64, hex(0x000000, 0.35), hex(0xffffff, 0.3));
}

// ---- Option switch, slider, shadows, tick box ---------------------------------------------------------------

// The switch's frame: an inset dark track, 9 px of soft margin around it.
void draw_option_switch_frame(cairo_t* cr) {
    rounded_rect(cr, 9, 9, 84, 84, 28);
    set_colour(cr, with_alpha(kNavy, 0.62));
    cairo_fill(cr);
    rounded_rect(cr, 9, 9, 84, 84, 28);
    PatternPtr inner(cairo_pattern_create_linear(0, 9, 0, 93));
    add_stop(inner.get(), 0, hex(0x000000, 0.4));
    add_stop(inner.get(), 0.2, hex(0x000000, 0.0));
    cairo_set_source(cr, inner.get());
    cairo_fill(cr);
    rounded_rect(cr, 8, 8, 86, 86, 29);
    stroke_vertical(cr, 2, 8, 94, hex(0x000000, 0.3), hex(0xbfe6ff, 0.45));
}

void draw_option_switch_knob(cairo_t* cr) {
    rounded_rect(cr, 1, 3, 118, 72, 26);
    set_colour(cr, hex(0x000000, 0.28));
    cairo_fill(cr);
    rounded_rect(cr, 1, 1, 118, 70, 26);
    fill_vertical(cr, 1, 71, hex(0xffffff), hex(0xcfe6ff));
    rounded_rect(cr, 5, 4, 110, 28, 20);
    fill_vertical(cr, 4, 32, hex(0xffffff, 0.7), hex(0xffffff, 0.0));
}

void draw_scroll_slider(cairo_t* cr) {
    rounded_rect(cr, 0, 0, 6, 6, 3);
    set_colour(cr, kWhite);
    cairo_fill(cr);
}

// A list's edge shadow, dark at the edge it hangs from, fading in from the caps.
void draw_scroll_shadow(cairo_t* cr, bool top) {
    constexpr double w = 64, h = 28;
    PatternPtr v(cairo_pattern_create_linear(0, top ? 0 : h, 0, top ? h : 0));
    add_stop(v.get(), 0, hex(0x000000, 0.6));
    add_stop(v.get(), 0.4, hex(0x000000, 0.22));
    add_stop(v.get(), 1, hex(0x000000, 0.0));
    PatternPtr mask(cairo_pattern_create_linear(0, 0, w, 0));
    add_stop(mask.get(), 0, hex(0x000000, 0.0));
    add_stop(mask.get(), 10 / w, hex(0x000000, 1.0));
    add_stop(mask.get(), 1 - 10 / w, hex(0x000000, 1.0));
    add_stop(mask.get(), 1, hex(0x000000, 0.0));
    cairo_set_source(cr, v.get());
    cairo_mask(cr, mask.get());
}

void draw_tick_box_base(cairo_t* cr) {
    rounded_rect(cr, 0, 0, 80, 80, 28);
    set_colour(cr, hex(0x051433));
    cairo_fill(cr);
}

void draw_tick_box(cairo_t* cr) {
    rounded_rect(cr, 3, 5, 58, 58, 14);
    set_colour(cr, hex(0x000000, 0.3));
    cairo_fill(cr);
    rounded_rect(cr, 3, 3, 58, 58, 14);
    fill_vertical(cr, 3, 61, hex(0xffffff), hex(0xdbe9f7));
    rounded_rect(cr, 9, 9, 46, 46, 9);
    cairo_set_line_width(cr, 3);
    set_colour(cr, hex(0x2c78dc, 0.55));
    cairo_stroke(cr);
}

void tick_path(cairo_t* cr) {
    cairo_move_to(cr, 14, 33);
    cairo_line_to(cr, 27, 46);
    cairo_line_to(cr, 52, 15);
}

void draw_tick(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    tick_path(cr);
    cairo_set_line_width(cr, 15);
    set_colour(cr, kWhite);
    cairo_stroke(cr);
    tick_path(cr);
    cairo_set_line_width(cr, 9);
    set_colour(cr, hex(0x25b24a));
    cairo_stroke(cr);
}

void draw_pop_star(cairo_t* cr) {
    const double c = 32;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 29 : 13;
        const double a = -M_PI / 2 + i * M_PI / 5;
        if (i == 0) cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        else cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    PatternPtr g(cairo_pattern_create_linear(0, 4, 0, 60));
    add_stop(g.get(), 0, hex(0xffe680));
    add_stop(g.get(), 1, hex(0xf0a81c));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    set_colour(cr, hex(0xa86a08));
    cairo_stroke(cr);
}

} // namespace

// A raised pill: its face over a darker lip, with gloss on the upper half.
void draw_raised_pill(cairo_t* cr, double w, double h, double r, const Rgba& top, const Rgba& bottom, const Rgba& lip) {
    const double lip_h = 8;
    rounded_rect(cr, 2, 4, w - 4, h - 5, r);
    set_colour(cr, hex(0x000000, 0.25));
    cairo_fill(cr);
    rounded_rect(cr, 2, 2, w - 4, h - 5, r);
    set_colour(cr, lip);
    cairo_fill(cr);
    rounded_rect(cr, 2, 2, w - 4, h - 5 - lip_h, r);
    fill_vertical(cr, 2, h - lip_h, top, bottom);
    rounded_rect(cr, 7, 5, w - 14, (h - lip_h) * 0.42, r * 0.8);
    fill_vertical(cr, 5, (h - lip_h) * 0.5, hex(0xffffff, 0.42), hex(0xffffff, 0.06));
}

void add_ui_art(AssetWriter& out) {
    add_single_frame(out, names::kWindowBody, 50, 50, draw_window_body);
    add_blurred_frame(out, names::kWindowShadow, 90, 90, 7, draw_window_shadow);
    add_single_frame(out, names::kWindowInnerStroke, 254, 254, draw_window_inner_stroke);
    add_single_frame(out, names::kWindowTopbar, kTopbarWidth, kTopbarHeight, draw_window_topbar);
    add_single_frame(out, names::kWindowStripe, kStripeWidth, kStripeHeight, draw_window_stripe);
    add_single_frame(out, names::kWindowShine, kShineWidth, kShineHeight, draw_window_shine);
    add_single_frame(out, names::kButtonBlue, 240, 112, draw_button_blue);
    add_single_frame(out, names::kButtonBody, 200, 104, draw_button_body);
    add_single_frame(out, names::kButtonClose, 88, 88, draw_button_close);
    add_single_frame(out, names::kCoinBox, 120, 64, draw_coin_box);
    add_single_frame(out, names::kOptionSwitchFrame, 102, 102, draw_option_switch_frame);
    add_single_frame(out, names::kOptionSwitchKnob, 120, 76, draw_option_switch_knob);
    add_single_frame(out, names::kScrollSlider, 6, 6, draw_scroll_slider);
    add_single_frame(out, names::kScrollShadowTop, 64, 28, [](cairo_t* cr) { draw_scroll_shadow(cr, true); });
    add_single_frame(out, names::kScrollShadowBottom, 64, 28, [](cairo_t* cr) { draw_scroll_shadow(cr, false); });
    add_single_frame(out, names::kTickBoxBase, 80, 80, draw_tick_box_base);
    add_single_frame(out, names::kTickBox, 64, 64, draw_tick_box);
    add_single_frame(out, names::kTickBoxTick, 64, 64, draw_tick);
    add_single_frame(out, names::kPopStar, 64, 64, draw_pop_star);
}

} // namespace kl::art
