// The main set, also every kind's default: white cards with a gold-framed court, a blue lattice back
// with a star medallion, on green felt.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

// Paints the main deck's blue back and the green felt, and puts them in a ThemeStyle with the
// colours of the faces and courts. draw_back is the centre of the work: it fills the panel, clips
// to it for draw_lattice, lifts the clip, then adds the frames, corner suits and medallion, each
// over the last. paint_felt works on a whole surface and makes its own context, whereas the back
// is drawn into a cairo_t it is given.
constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kBackBlueTop = hex(0x2f6cc4);
constexpr Rgba kBackBlueBottom = hex(0x17408c);
constexpr Rgba kBackGold = hex(0xe7c25a);

// Expects the caller to have clipped to the panel: the diagonals overshoot the rectangle sideways
// by up to its height, and the diamonds are centred right up to its edges.
void draw_lattice(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const double step = 11;
    cairo_set_line_width(cr, 1);
    set_colour(cr, hex(0xffffff, 0.13));
    // One family of lines is measured from x0 and falls to the right, the other mirrors it from
    // x1. Beginning at minus the height lets the first lines reach the lower corners.
    for (double d = -(y1 - y0); d < x1 - x0; d += step) {
        cairo_move_to(cr, x0 + d, y0);
        cairo_line_to(cr, x0 + d + (y1 - y0), y1);
        cairo_move_to(cr, x1 - d, y0);
        cairo_line_to(cr, x1 - d - (y1 - y0), y1);
    }
    cairo_stroke(cr);
    // A small diamond in every other cell, for a woven look.
    int row = 0;
    // Rows are 5.5 apart and odd rows shift by 5.5, giving a staggered pattern: row 0 has diamonds
    // at x0 and x0 + 11, row 1 at x0 + 5.5 and x0 + 16.5.
    for (double y = y0; y <= y1; y += step / 2, ++row) {
        const double shift = (row % 2) * step / 2;
        for (double x = x0 + shift; x <= x1; x += step) {
            cairo_move_to(cr, x, y - 1.8);
            cairo_line_to(cr, x + 1.8, y);
            cairo_line_to(cr, x, y + 1.8);
            cairo_line_to(cr, x - 1.8, y);
            cairo_close_path(cr);
        }
    }
    set_colour(cr, hex(0xffffff, 0.16));
    cairo_fill(cr);
}

void draw_back_medallion(cairo_t* cr) {
    const double cx = kW / 2, cy = kH / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The stretch turns a circle of radius 33 into an ellipse about 40.3 high from its centre. It
    // is undone before painting, so the gold rim keeps an even width; the path itself survives the
    // restore.
    cairo_scale(cr, 1, 1.22);
    cairo_arc(cr, 0, 0, 33, 0, 2 * M_PI);
    cairo_restore(cr);
    // The gradient's bright spot sits 10 above the centre, which makes the medallion look domed
    // and lit from above.
    PatternPtr disc(cairo_pattern_create_radial(cx, cy - 10, 2, cx, cy, 44));
    add_stop(disc.get(), 0, hex(0x3b7fdb));
    add_stop(disc.get(), 1, hex(0x0f2f6e));
    cairo_set_source(cr, disc.get());
    cairo_fill_preserve(cr);
    set_colour(cr, kBackGold);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);

    star_path(cr, cx, cy, 27, 9, 8);
    // The gradient spans exactly the star's outer radius, 27 up and 27 down; resize the two
    // together.
    PatternPtr star(cairo_pattern_create_linear(cx, cy - 27, cx, cy + 27));
    add_stop(star.get(), 0, hex(0xfff3c4));
    add_stop(star.get(), 1, hex(0xd5a73a));
    cairo_set_source(cr, star.get());
    cairo_fill(cr);
    star_path(cr, cx, cy, 16, 6, 4);
    set_colour(cr, hex(0xffffff, 0.9));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
    set_colour(cr, hex(0xc62a32));
    cairo_fill(cr);
}

// Small suit marks in the four corners of the inner frame.
void draw_back_corners(cairo_t* cr) {
    const double inset = 22;
    const Suit suits[4] = {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs};
    const double xs[2] = {inset, kW - inset};
    const double ys[2] = {inset, kH - inset};
    // i % 2 picks left or right and i / 2 top or bottom: spades top left, hearts top right,
    // diamonds bottom left, clubs bottom right.
    for (int i = 0; i < 4; ++i) fill_suit(cr, suits[i], xs[i % 2], ys[i / 2], 12, hex(0xffffff, 0.55));
}

void draw_back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0xfbfbf9), hex(0x9da3ad));
    const double inset = 6;
    back_panel_path(cr, inset, CardSize::corner_radius - 4);
    PatternPtr blue(cairo_pattern_create_radial(kW / 2, kH / 2, 10, kW / 2, kH / 2, kH * 0.62));
    add_stop(blue.get(), 0, kBackBlueTop);
    add_stop(blue.get(), 1, kBackBlueBottom);
    cairo_set_source(cr, blue.get());
    // The blue fill keeps the path, which then becomes the clip for the lattice.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    draw_lattice(cr, inset, inset, kW - inset, kH - inset);
    // Besides lifting the clip, this brings back the colour and line width from before the
    // lattice.
    cairo_restore(cr);

    rounded_rect(cr, 11, 11, kW - 22, kH - 22, 5);
    set_colour(cr, hex(0xffffff, 0.6));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    rounded_rect(cr, 14.5, 14.5, kW - 29, kH - 29, 3);
    set_colour(cr, with_alpha(kBackGold, 0.7));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    draw_back_corners(cr);
    draw_back_medallion(cr);
}

// Green baize: lighter where the lamp falls, mottled and grained.
void paint_felt(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr cr = make_context(surface);
    const double cx = kBackgroundWidth / 2.0, cy = kBackgroundHeight * 0.42;
    PatternPtr g(cairo_pattern_create_radial(cx, cy, 40, cx, cy, kBackgroundHeight * 0.78));
    add_stop(g.get(), 0, hex(0x2f9250));
    add_stop(g.get(), 0.55, hex(0x1f723c));
    add_stop(g.get(), 1, hex(0x0c4322));
    cairo_set_source(cr.get(), g.get());
    cairo_paint(cr.get());
    // The context goes before add_texture grains the surface; the gradient has to be down by then.
    cr.reset();
    add_texture(surface, Texture{});
}

ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "main";
    FaceStyle& f = s.face;
    f.paper_top = hex(0xffffff);
    f.paper_bottom = hex(0xf4f2ed);
    f.border = hex(0x9da3ad);
    f.red = kSuitRed;
    f.black = kSuitBlack;
    CourtStyle& c = s.court;
    c.panel_top = hex(0xfbf4e2);
    c.panel_bottom = hex(0xf1e3c2);
    // Both this and the backdrop have zero alpha, so they are fully transparent; the inner frame
    // keeps its gold.
    c.frame = hex(0, 0);
    c.frame_inner = hex(0xc99a2e);
    c.backdrop = hex(0, 0);
    TableStyle& t = s.table;
    // No placeholder is assigned in this style, so that field keeps its starting value.
    t.back = draw_back;
    t.background = paint_felt;
    return s;
}

} // namespace

const ThemeStyle& main_theme() {
    // Built once, at the first call, and shared by reference from then on.
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
