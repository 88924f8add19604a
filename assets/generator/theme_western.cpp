// Western: cards of sun-browned parchment with a rope border and slab-serif ranks, aces on a sheriff's
// star, cowboys and cowgirls for courts; a tooled-leather back; a table of weathered planks.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

// Paints the western look with cairo and hands it over as one ThemeStyle: make_style fills in
// colours and numbers beside pointers to the drawing functions above it, and western_theme builds
// that style once and shares it. The face hooks add wear and the ace, the table hooks paint the
// back, the planks, the empty place and the bars, with rope and sheriff_star as common helpers.
// Cairo's path, dash, clip and source persist between calls on one context, so the order of steps
// matters throughout. Noise is seeded from constants or the card id, not from a clock.
constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kBrass = hex(0xd9a441);
constexpr Rgba kRope = hex(0xa8804a);

// A twisted rope: a line with short slanted strokes along it.
void rope(cairo_t* cr, double inset, const Rgba& colour, double width) {
    // The corner radius shrinks as the inset grows, so the rope's curve keeps its distance from
    // the card's edge: an inset of 3.2 gives the card's radius less 1.2.
    rounded_rect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, CardSize::corner_radius - inset + 2);
    set_colour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    const double twist[] = {2.2, 2.2};
    // Stroking used up the path, so the same outline is laid again for the second pass.
    rounded_rect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, CardSize::corner_radius - inset + 2);
    // Dashes of 2.2 with gaps of 2.2 at the full line width darken every other piece of the line
    // below, which gives the twist.
    cairo_set_dash(cr, twist, 2, 0);
    set_colour(cr, mix(colour, hex(0x3a2410), 0.45));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // The dash belongs to the context; left on, it would break up whatever is stroked next.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Edges browned by the sun and a few stains, then the rope.
void decorate(cairo_t* cr, const ThemeStyle&, int card_id) {
    cairo_save(cr);
    // The paints below fill the whole clip area, so the clip is what keeps the browning and stains
    // inside the card's outline.
    draw_card_outline_path(cr, 1);
    cairo_clip(cr);
    // The middle stays clear out to 0.3 of the card's height. Past 0.62 cairo repeats the last
    // stop, so the far corners keep the full 0.35 brown.
    PatternPtr burn(cairo_pattern_create_radial(kW / 2, kH / 2, kH * 0.3, kW / 2, kH / 2, kH * 0.62));
    add_stop(burn.get(), 0, hex(0x8a5a20, 0));
    add_stop(burn.get(), 1, hex(0x8a5a20, 0.35));
    cairo_set_source(cr, burn.get());
    cairo_paint(cr);
    // The id gives each card its own seed, 3 for card 0 and 10 for card 1, so stains differ from
    // card to card.
    Noise noise(static_cast<uint64_t>(card_id) * 7 + 3);
    for (int i = 0; i < 3; ++i) {
        const double x = noise.unit() * kW, y = noise.unit() * kH, r = 6 + noise.unit() * 14;
        PatternPtr stain(cairo_pattern_create_radial(x, y, 0, x, y, r));
        add_stop(stain.get(), 0, hex(0x8a6030, 0.08));
        add_stop(stain.get(), 0.8, hex(0x8a6030, 0.05));
        // A clear last stop is needed because cairo extends it beyond the radius; any alpha here
        // would tint the whole card.
        add_stop(stain.get(), 1, hex(0x8a6030, 0));
        cairo_set_source(cr, stain.get());
        cairo_paint(cr);
    }
    // Lifts the clip first, so the rope is stroked without it.
    cairo_restore(cr);
    rope(cr, 3.2, kRope, 1.8);
}

// A six-pointed sheriff's star with balled tips.
void sheriff_star(cairo_t* cr, double cx, double cy, double r) {
    star_path(cr, cx, cy, r, r * 0.55, 6);
    PatternPtr g(cairo_pattern_create_linear(cx, cy - r, cx, cy + r));
    add_stop(g.get(), 0, hex(0xffe29a));
    add_stop(g.get(), 0.5, kBrass);
    add_stop(g.get(), 1, hex(0x9a6a1a));
    cairo_set_source(cr, g.get());
    // Keeps the path so that the outline follows the same star.
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x6a4210));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        // Starts straight up and steps by 60 degrees, so i = 0 lands at (cx, cy - r) and i = 3 at
        // the bottom.
        const double a = -M_PI / 2 + i * M_PI / 3;
        cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.11, 0, 2 * M_PI);
        // The outline colour replaced the gradient, so it is set again for each ball. Its
        // coordinates span the whole star, which makes the top ball light and the bottom one dark.
        cairo_set_source(cr, g.get());
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x6a4210));
        cairo_stroke(cr);
    }
}

// Painted from back to front: star, pale disc, suit. The disc's radius of 28 stays within the
// star's inner radius of 60 * 0.55 = 33, so the points remain whole around it.
void ace(cairo_t* cr, Ink& ink, const ThemeStyle&, Suit suit) {
    const double cx = kW / 2, cy = 124;
    sheriff_star(cr, cx, cy, 60);
    disc(cr, cx, cy, 28, hex(0xf6e7c8), hex(0x6a4210), 1.4);
    ink_suit(ink, suit, cx, cy, suit == Suit::spades ? 40 : 36, false, true);
}

void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0x4a2c16), hex(0x2a180a));
    back_panel(cr, 5, 8, hex(0x9a5f30), hex(0x5a3218));
    // Drops any path still open, so that only the stitching is stroked below.
    cairo_new_path(cr);
    // Stitching, and a tooled diamond pattern.
    const double stitch[] = {4, 3};
    rounded_rect(cr, 10, 10, kW - 20, kH - 20, 6);
    cairo_set_dash(cr, stitch, 2, 0);
    set_colour(cr, hex(0xf0d8a8, 0.85));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    rounded_rect(cr, 14, 14, kW - 28, kH - 28, 4);
    cairo_clip(cr);
    // Each pass adds two 45-degree lines, one falling and one rising. Starting at -kH matters: a
    // line that begins there at the top reaches x = 0 at the bottom, so the left corners are
    // covered too.
    for (double d = -kH; d < kW + kH; d += 16) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kH, kH);
        cairo_move_to(cr, d, kH);
        cairo_line_to(cr, d + kH, 0);
    }
    set_colour(cr, hex(0x3a2010, 0.35));
    cairo_set_line_width(cr, 1.2);
    // One stroke for the whole lattice keeps the crossings at the same 0.35 alpha; separate
    // strokes would darken them.
    cairo_stroke(cr);
    // The star and the studs below are drawn free of the pattern's clip.
    cairo_restore(cr);
    disc(cr, kW / 2, kH / 2, 36, hex(0x4a2a14, 0.8), hex(0xf0d8a8, 0.7), 1.2);
    sheriff_star(cr, kW / 2, kH / 2, 30);
    for (double x : {19.0, kW - 19})
        for (double y : {19.0, kH - 19}) {
            cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
            set_colour(cr, kBrass);
            cairo_fill(cr);
        }
}

// Weathered planks: each its own shade, with grain, knots, seams and nails.
void background(cairo_surface_t* surface, const ThemeStyle&) {
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    const double plank = 128;
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    Noise noise(61);
    // Goes on until the planks pass the bottom edge; a last plank that sticks out is simply cut
    // off by the surface.
    for (int i = 0; i * plank < h; ++i) {
        const double y = i * plank;
        const double shade = noise.signed_unit() * 0.08;
        // The sign picks the lighter or darker wood and the size says how far to go: a draw of 0.5
        // gives shade 0.04 and a mix of 0.2 towards the light one.
        const Rgba base = mix(hex(0x8a5630), shade > 0 ? hex(0xb07a48) : hex(0x5a341a), std::abs(shade) * 5);
        cairo_rectangle(cr, 0, y, w, plank);
        PatternPtr g(cairo_pattern_create_linear(0, y, 0, y + plank));
        add_stop(g.get(), 0, mix(base, hex(0xffffff), 0.05));
        add_stop(g.get(), 1, mix(base, hex(0x000000), 0.12));
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
        // Grain: long wavering lines along the plank.
        for (int k = 0; k < 14; ++k) {
            // The 6-pixel margin holds the wave's swing of 3 and half the line's width, so grain
            // stays on its own plank.
            const double gy = y + 6 + noise.unit() * (plank - 12);
            const double phase = noise.unit() * 6;
            cairo_move_to(cr, 0, gy);
            for (double x = 0; x <= w; x += 24) cairo_line_to(cr, x, gy + 3 * std::sin(x / 140 + phase));
            set_colour(cr, hex(0x3a2010, 0.12 + noise.unit() * 0.1));
            cairo_set_line_width(cr, 1 + noise.unit() * 2);
            cairo_stroke(cr);
        }
        // A knot or two.
        for (int k = 0; k < 2; ++k) {
            // Keeps the knot's centre in the middle part of the plank, since the largest ring
            // reaches 18 pixels up and down.
            const double kx = noise.unit() * w, ky = y + plank * (0.3 + 0.4 * noise.unit());
            for (int ring = 3; ring >= 1; --ring) {
                ellipse_path(cr, kx, ky, 16.0 * ring, 6.0 * ring);
                set_colour(cr, hex(0x3a2010, 0.14));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
        // The seam and nails at both ends of the room's width.
        cairo_rectangle(cr, 0, y, w, 4);
        // Laid over the grain, so the lines do not run through the gap between planks.
        set_colour(cr, hex(0x1e1008, 0.7));
        cairo_fill(cr);
        for (double nx = 90; nx < w; nx += 440) {
            for (double ny : {y + 18, y + plank - 18}) {
                // Odd planks shift their nails by 200: even rows start at 90, 530, odd ones at
                // 290, 730.
                cairo_arc(cr, nx + (i % 2) * 200, ny, 4.5, 0, 2 * M_PI);
                set_colour(cr, hex(0x2a2420));
                cairo_fill(cr);
            }
        }
    }
    vignette(cr, w, h, 0.5);
    // Lets go of the drawing context before add_texture works on the surface itself.
    ctx.reset();
    add_texture(surface, Texture{0.03, 0.03, 0.02, 160, 6, 71});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_card_outline_path(cr, 2);
    set_colour(cr, s.table.placeholder_fill);
    cairo_fill(cr);
    rope(cr, 3, with_alpha(hex(0xf0d8a8), 0.55), 2.5);
    star_path(cr, kW / 2, kH / 2, 26, 14, 6);
    set_colour(cr, hex(0xf0d8a8, 0.22));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Faint wood grain across the bars.
void bar_texture(cairo_t* cr, const ThemeStyle&, double width, double height, bool) {
    for (int k = 0; k < 9; ++k) {
        // Nine lines spread evenly from 8 to height - 8; a bar 96 high gets one every 10 pixels.
        const double y = 8 + k * (height - 16) / 8;
        cairo_move_to(cr, 0, y);
        // Adding k to the phase shifts each wave, so the lines do not run parallel.
        for (double x = 0; x <= width; x += 32) cairo_line_to(cr, x, y + 2 * std::sin(x / 120 + k));
    }
    set_colour(cr, hex(0xe3a45c, 0.05));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Fields not set here keep the defaults of ThemeStyle. Some colours go in as bare 0xRRGGBB
// numbers, others through hex, which can also carry an alpha.
ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "western";
    FaceStyle& f = s.face;
    f.paper_top = hex(0xf8ead0);
    f.paper_bottom = hex(0xebd4a6);
    f.border = hex(0x7a5a30);
    f.border_width = 1.6;
    f.red = hex(0xa8201a);
    f.black = hex(0x2b1a0e);
    f.index_font = "DejaVu Serif Condensed";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.figure = Figure::cowboy;
    c.held = {Held::lantern, Held::rose, Held::lasso};
    c.robe = {0xa8401a, 0x5a6a3a, 0x8a2a20, 0x3a3028};
    c.accent = {0xd9a050, 0x2a4a7a, 0x2a4a7a, 0xc8402a};
    c.hair_red = {0x6a3a18, 0xb0602a, 0x5a4030};
    c.hair_black = {0x2a1a10, 0x3a2414, 0x3a2c24};
    c.skin = 0xf0c8a0;
    c.gold_light = 0xf0c870;
    c.gold_dark = 0x9a6a1a;
    c.panel_top = hex(0xf6e2b8);
    c.panel_bottom = hex(0xe0bc80);
    c.frame = hex(0x6a4a2a);
    c.frame_inner = hex(0xb8864a);
    c.backdrop = hex(0x8a5a20, 0.08);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_fill = hex(0x000000, 0.12);
    t.shine = hex(0xffe0a0);
    t.bar_dark = 0x2a1608;
    t.bar_accent = 0xe3a45c;
    t.bar_texture = bar_texture;
    t.symbol_rim = hex(0xf8ead0);
    return s;
}

} // namespace

// Built on the first call, then shared; the reference stays good for the rest of the program.
const ThemeStyle& western_theme() {
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
