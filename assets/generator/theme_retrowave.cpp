// Retrowave: night-violet cards with sunset-coloured suits and slanted chrome ranks, aces rising like a
// striped sun, courts in sunglasses before a sunset grid; a back of sun and grid; a synth-sunset over
// a glowing grid floor for the table.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kMagenta = hex(0xff3ea5);
constexpr Rgba kCyan = hex(0x3ee0ff);
constexpr Rgba kSunTop = hex(0xffe45a);
constexpr Rgba kSunBottom = hex(0xff3e8a);

// A sun cut by bands that widen towards its foot.
void striped_sun(cairo_t* cr, double cx, double cy, double r) {
    // The clip to the disc must not outlast this function, hence the save and restore. Clipping
    // also uses up the circle's path, so the rectangles below start from an empty one.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    PatternPtr g(cairo_pattern_create_linear(0, cy - r, 0, cy + r));
    add_stop(g.get(), 0, kSunTop);
    add_stop(g.get(), 0.55, hex(0xff8a3a));
    add_stop(g.get(), 1, kSunBottom);
    cairo_set_source(cr, g.get());
    // With r = 100 the bars start at -10, 9, 29.35, 51.7 and 76.8 from the centre, each 16 high,
    // while the gaps grow from 3 by a factor of 1.45. The first bar touches the solid upper part,
    // so the first visible gap runs from 6 to 9.
    double y = cy - r * 0.1, gap = r * 0.03;
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, r * 0.9);
    while (y < cy + r) {
        cairo_rectangle(cr, cx - r, y, 2 * r, r * 0.16);
        y += r * 0.16 + gap;
        gap *= 1.45;
    }
    // One fill for all bars lets a single gradient run through the whole sun.
    cairo_fill(cr);
    cairo_restore(cr);
}

// A floor grid running to the horizon at y0, over the box [x0, x1] x [y0, y1].
void grid_floor(cairo_t* cr, double x0, double x1, double y0, double y1, const Rgba& colour, double line) {
    // No new path is begun here, so the caller must leave the current path empty, or its leftovers
    // would be stroked with the grid.
    const double cx = (x0 + x1) / 2, depth = y1 - y0;
    for (int i = 1; i <= 10; ++i) {
        // Squaring t crowds the lines towards the horizon: with a depth of 100 they fall at 1, 4,
        // 9 and so on to 100. The count starts at 1, so no line lies on the horizon itself.
        const double t = i / 10.0;
        const double y = y0 + depth * t * t;
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    // Neighbouring rays are 0.02 of the width apart at the horizon and 0.2 at the foot. The
    // outermost end 1.6 widths from the centre, far outside the box, so a caller that wants the
    // box kept must clip, as decorate() and back() do.
    const double spread = (x1 - x0) * 1.6;
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, cx + i * (x1 - x0) * 0.02, y0);
        cairo_line_to(cr, cx + i * spread / 8, y1);
    }
    // Stroking the whole grid at once keeps a translucent colour even where lines cross.
    set_colour(cr, colour);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// A faint grid floor across the card's foot.
void decorate(cairo_t* cr, const ThemeStyle&, int) {
    cairo_save(cr);
    draw_card_outline_path(cr, 1.5);
    cairo_clip(cr);
    // The gradient extends its end colours, so everything above 0.55 of the height gets the first
    // stop, which is fully transparent.
    PatternPtr glow(cairo_pattern_create_linear(0, kH * 0.55, 0, kH));
    add_stop(glow.get(), 0, hex(0xff3ea5, 0));
    add_stop(glow.get(), 1, hex(0xff3ea5, 0.16));
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    grid_floor(cr, 0, kW, kH * 0.62, kH, hex(0xff3ea5, 0.2), 0.8);
    cairo_restore(cr);
}

void ace(cairo_t* cr, Ink& ink, const ThemeStyle&, Suit suit) {
    const double cx = kW / 2, cy = 124;
    // The sun sits 12 units higher than the suit, centred at 118 against 130, so it appears to
    // rise behind it.
    striped_sun(cr, cx, cy - 6, 50);
    cairo_new_path(cr);
    suit_path(cr, suit, cx, cy + 6, 62);
    set_colour(cr, hex(0x1a0a30));
    // Half of the 5-unit line falls inside the outline and is covered by the suit painted next,
    // which has the same centre and size. About 2.5 units remain as a dark rim against the sun.
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    ink_suit(ink, suit, cx, cy + 6, 62, false, true);
}

// The court's scenery: the sun going down behind a grid.
void scenery(cairo_t* cr, const ThemeStyle&, Suit) {
    // In the 118 x 133 design space the sun is centred across and reaches down to y = 98. The
    // floor starts at 92 and is painted afterwards, so it dims the sun's foot.
    striped_sun(cr, 59, 58, 40);
    cairo_rectangle(cr, 0, 92, 118, 41);
    set_colour(cr, hex(0x1a0a30, 0.9));
    cairo_fill(cr);
    grid_floor(cr, 0, 118, 92, 133, hex(0xff3ea5, 0.6), 0.8);
}

void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0x1a0a30), kMagenta);
    cairo_save(cr);
    back_panel_path(cr, 5, 8);
    cairo_clip(cr);
    PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, kH * 0.6));
    add_stop(sky.get(), 0, hex(0x1a0a40));
    add_stop(sky.get(), 1, hex(0x8a1a7a));
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    for (int i = 0; i < 14; ++i) {
        // Multiplying and taking remainders scatters the stars without a noise source, so they
        // stay put: star 4 lands at x = 10 + 148 % 124 = 34, y = 10 + 92 % 70 = 32. Every third
        // star is larger.
        cairo_arc(cr, 10 + (i * 37) % 124, 10 + (i * 23) % 70, i % 3 ? 0.8 : 1.4, 0, 2 * M_PI);
        set_colour(cr, hex(0xffffff, 0.8));
        cairo_fill(cr);
    }
    // The sun comes before the dark ground, which hides all of it below 0.6 of the height.
    striped_sun(cr, kW / 2, kH * 0.55, 40);
    cairo_rectangle(cr, 0, kH * 0.6, kW, kH * 0.4);
    set_colour(cr, hex(0x12062a));
    cairo_fill(cr);
    grid_floor(cr, 0, kW, kH * 0.6, kH, with_alpha(kMagenta, 0.85), 1.1);
    cairo_restore(cr);
    // The path has to be built again because clipping consumed it. Stroking after the restore lets
    // the line and its glow spread past the panel's edge.
    back_panel_path(cr, 5, 8);
    neon_stroke(cr, kCyan, 1.2);
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    const double horizon = h * 0.56;
    PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, horizon));
    add_stop(sky.get(), 0, hex(0x0e0626));
    add_stop(sky.get(), 0.55, hex(0x3a0f5e));
    add_stop(sky.get(), 0.85, hex(0x9a1f7a));
    add_stop(sky.get(), 1, hex(0xff5a7a));
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    Noise noise(201);
    for (int i = 0; i < 160; ++i) {
        cairo_arc(cr, noise.unit() * w, noise.unit() * horizon * 0.7, 1 + noise.unit() * 2.2, 0, 2 * M_PI);
        set_colour(cr, hex(0xffffff, 0.3 + 0.6 * noise.unit()));
        cairo_fill(cr);
    }
    // The centre is 60 px above the horizon and the radius 360, so the lowest 300 px are hidden by
    // the floor painted later.
    striped_sun(cr, w / 2, horizon - 60, 360);
    // Dark mountains along the horizon.
    cairo_move_to(cr, 0, horizon);
    // The ridge stays between 70 and 160 px above the horizon. The absolute values of the sines
    // give rounded tops and sharp valleys. The step of 12 may stop short of w, so the line after
    // the loop closes that side.
    for (double x = 0; x <= w; x += 12)
        cairo_line_to(cr, x, horizon - 70 - 60 * std::abs(std::sin(x / 210)) - 30 * std::abs(std::sin(x / 77 + 1)));
    cairo_line_to(cr, w, horizon);
    cairo_close_path(cr);
    set_colour(cr, hex(0x1a0834));
    cairo_fill(cr);
    // The floor and its glowing grid.
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    PatternPtr floor(cairo_pattern_create_linear(0, horizon, 0, h));
    add_stop(floor.get(), 0, hex(0x2a0a4a));
    add_stop(floor.get(), 1, hex(0x0a0420));
    cairo_set_source(cr, floor.get());
    cairo_fill(cr);
    for (int i = 1; i <= 14; ++i) {
        const double t = i / 14.0;
        const double y = horizon + (h - horizon) * t * t;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    // The 41 rays start 12 px apart and end 260 px apart. The outer ones reach 5200 px from the
    // middle, and the surface's edge cuts them off.
    for (int i = -20; i <= 20; ++i) {
        cairo_move_to(cr, w / 2 + i * 12, horizon);
        cairo_line_to(cr, w / 2 + i * 260, h);
    }
    neon_stroke(cr, with_alpha(kMagenta, 0.55), 3);
    // The haze fades to nothing at both ends of its 100 px band, so the rectangle that carries it
    // shows no edge.
    PatternPtr haze(cairo_pattern_create_linear(0, horizon - 40, 0, horizon + 60));
    add_stop(haze.get(), 0, hex(0xff5aa0, 0));
    add_stop(haze.get(), 0.5, hex(0xff5aa0, 0.35));
    add_stop(haze.get(), 1, hex(0xff5aa0, 0));
    cairo_rectangle(cr, 0, horizon - 40, w, 100);
    cairo_set_source(cr, haze.get());
    cairo_fill(cr);
    // cr points into ctx and must not be used after this. The remaining step works on the surface
    // directly.
    ctx.reset();
    add_texture(surface, Texture{0.015, 0.01, 0.01, 220, 12, 203});
}

void placeholder(cairo_t* cr, const ThemeStyle&) {
    draw_card_outline_path(cr, 4);
    set_colour(cr, hex(0xff3ea5, 0.08));
    // Keeping the path lets the same outline serve for the glowing stroke.
    cairo_fill_preserve(cr);
    neon_stroke(cr, with_alpha(kMagenta, 0.7), 1.4);
}

// Scanlines across the bars, as on an old screen.
void bar_texture(cairo_t* cr, const ThemeStyle&, double width, double height, bool) {
    for (double y = 2; y < height; y += 4) cairo_rectangle(cr, 0, y, width, 1.5);
    set_colour(cr, hex(0xff5fa2, 0.05));
    cairo_fill(cr);
}

ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "retrowave";
    FaceStyle& f = s.face;
    f.paper_top = hex(0x2c1a52);
    f.paper_bottom = hex(0x150a2e);
    f.border = kMagenta;
    f.border_width = 1.4;
    f.red = hex(0xff4f8a);
    // The two end colours are visible, which turns on the vertical gradient in shaded suits: red
    // runs to orange and, below, cyan to violet.
    f.red_end = hex(0xffa03a);
    f.black = kCyan;
    f.black_end = hex(0x7a5aff);
    f.index_font = "DejaVu Sans Condensed";
    f.index_italic = true;
    f.index_outline = hex(0x0a0418);
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.shades = true;
    c.held = {Held::star_wand, Held::fan, Held::sceptre};
    c.robe = {0xff4f8a, 0x3ad0ff, 0xff7a3a, 0x8a4aff};
    c.accent = {0xffd23f, 0xff4fa8, 0xffd23f, 0x3ee0ff};
    c.hair_red = {0xff3a8a, 0xffd23f, 0xe0e0ff};
    c.hair_black = {0x3ad0ff, 0x8a4aff, 0xd0d0e8};
    c.skin = 0xffc8b0;
    c.gold_light = 0xfff08a;
    c.gold_dark = 0xff9a2a;
    c.panel_top = hex(0x2a0f52);
    c.panel_bottom = hex(0x12062a);
    c.frame = hex(0, 0);
    c.frame_inner = with_alpha(kCyan, 0.7);
    // This takes the place of the striped backdrop, so no backdrop colour is set.
    c.scenery = scenery;
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.shine = hex(0xff9ad8);
    t.bar_dark = 0x1a0428;
    t.bar_accent = 0xff5fa2;
    t.bar_texture = bar_texture;
    t.symbol_side = 52;
    // This rim applies because the symbol hook stays null and the deck's own suit is used.
    t.symbol_rim = hex(0x1a0a30);
    return s;
}

} // namespace

const ThemeStyle& retrowave_theme() {
    // The style holds plain function pointers and values and is never changed after this first
    // build, so callers can share it.
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
