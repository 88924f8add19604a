// Cat: soft cream cards with pink edges and paw prints, every ace a suit with ears and whiskers, cats
// in crowns and caps for courts; a coral back with a cat's face; paw prints and yarn on mint.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

// Draws the cat deck's card details, back, table and placeholder with cairo, and gathers those
// functions and the colours into one ThemeStyle. The drawing functions are reached through the
// callbacks that make_style stores, while cat_face and yarn serve back and background. They share
// the state of the cairo_t they are handed: a path is built, coloured, then filled or stroked, and
// a fill or stroke without preserve empties it. The order of the steps therefore decides both what
// is painted and what lies on top.
constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kPink = hex(0xf7a8bc);
constexpr Rgba kCream = hex(0xfff8ee);

void decorate(cairo_t* cr, const ThemeStyle&, int card_id) {
    rounded_rect(cr, 4, 4, kW - 8, kH - 8, CardSize::corner_radius - 3);
    set_colour(cr, with_alpha(kPink, 0.6));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The rank is card_id % 13 + 1, so ranks 11 to 13 stop here with the pink edge alone. Card 22
    // has rank 10 and gets a paw; card 23 has rank 11 and does not.
    if (card_id % 13 + 1 > 10) return;
    paw_path(cr, kW - 15, kH - 16, 15, -0.3);
    set_colour(cr, with_alpha(kPink, 0.85));
    cairo_fill(cr);
}

// The ace is a cat whose face is the suit: ears on top, eyes, a nose and whiskers.
void ace(cairo_t* cr, Ink& ink, const ThemeStyle& s, Suit suit) {
    const double cx = kW / 2, cy = 128, size = 74;
    const Rgba& c = suit_colour(s, suit);
    // Both ears come before the suit, so the suit covers their lower ends. Multiplying x offsets
    // by side mirrors them: with size 74 the tips lie 31.08 either side of cx, at y 82.12.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * size * 0.12, cy - size * 0.3);
        cairo_line_to(cr, cx + side * size * 0.42, cy - size * 0.62);
        cairo_line_to(cr, cx + side * size * 0.48, cy - size * 0.18);
        cairo_close_path(cr);
        ink.fill(c);
        cairo_move_to(cr, cx + side * size * 0.2, cy - size * 0.3);
        cairo_line_to(cr, cx + side * size * 0.4, cy - size * 0.52);
        cairo_line_to(cr, cx + side * size * 0.43, cy - size * 0.26);
        cairo_close_path(cr);
        ink.fill(kPink);
    }
    ink_suit(ink, suit, cx, cy, size, false, true);
    // The eyes, whiskers and nose all hang from ey, so this one choice moves the whole face: y 118
    // on a heart, 124 on the other suits.
    const double ey = suit == Suit::hearts ? cy - 10 : cy - 4;
    for (int side : {-1, 1}) {
        ellipse_path(cr, cx + side * 11, ey, 6, 7);
        set_colour(cr, kCream);
        cairo_fill(cr);
        ellipse_path(cr, cx + side * 11, ey + 1, 2.4, 5);
        set_colour(cr, hex(0x2a2a30));
        cairo_fill(cr);
        // The 1.5 shift is not multiplied by side, so both eyes carry the glint on their right, as
        // if lit by one lamp.
        cairo_arc(cr, cx + side * 11 + 1.5, ey - 2.5, 1.4, 0, 2 * M_PI);
        set_colour(cr, hex(0xffffff));
        cairo_fill(cr);
        // The two whiskers spread outwards: the upper goes from ey + 12 to ey + 8, the lower from
        // ey + 16 to ey + 17.
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, cx + side * 18, ey + 12 + i * 4);
            cairo_line_to(cr, cx + side * 44, ey + 8 + i * 9);
        }
        set_colour(cr, with_alpha(kCream, 0.9));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - 4, ey + 11);
    cairo_line_to(cr, cx + 4, ey + 11);
    cairo_line_to(cr, cx, ey + 15);
    cairo_close_path(cr);
    set_colour(cr, kPink);
    cairo_fill(cr);
}

// Every offset is a fraction of r, so the face scales as a whole, but the line widths are fixed
// and look heavier on a small face. The features extend past r: the ears rise to 1.25 r above the
// centre and the whiskers reach 1.15 r to each side.
void cat_face(cairo_t* cr, double cx, double cy, double r, const Rgba& fur, const Rgba& line) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * r * 0.35, cy - r * 0.75);
        cairo_line_to(cr, cx + side * r * 0.95, cy - r * 1.25);
        cairo_line_to(cr, cx + side * r * 0.98, cy - r * 0.35);
        cairo_close_path(cr);
    }
    ellipse_path(cr, cx, cy, r, r * 0.85);
    set_colour(cr, fur);
    cairo_fill_preserve(cr);
    set_colour(cr, line);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * r * 0.38, cy - r * 0.05, r * 0.16, M_PI * 1.1, M_PI * 1.9);
        cairo_new_sub_path(cr);
        // Whiskers start 0.08 r apart and end 0.2 r apart, which makes them fan out. At r = 30 the
        // top one goes from 9 to 5.4 below the centre, the bottom one from 13.8 to 17.4.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx + side * r * 0.3, cy + r * 0.3 + i * r * 0.08);
            cairo_line_to(cr, cx + side * r * 1.15, cy + r * 0.18 + i * r * 0.2);
        }
    }
    // Only the width changes here; the colour is still line, set for the head's outline.
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r * 0.12, cy + r * 0.2);
    cairo_line_to(cr, cx + r * 0.12, cy + r * 0.2);
    cairo_line_to(cr, cx, cy + r * 0.34);
    cairo_close_path(cr);
    set_colour(cr, kPink);
    cairo_fill(cr);
}

void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, kCream, hex(0xe0a0a8));
    back_panel(cr, 6, 9, hex(0xff9a7a), hex(0xe0604a));
    cairo_save(cr);
    // The clip takes the path current after back_panel, so nothing may clear or add to the path in
    // between. It also empties the path, ready for the paw prints.
    cairo_clip(cr);
    // Odd rows move 15 right and tilt the other way: row 0 starts at (14, 14), row 1 at (29, 40).
    // The prints gather in one path and are filled once, so any overlap grows no whiter.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 5; ++col)
            paw_path(cr, 14 + col * 30 + (row % 2) * 15, 14 + row * 26, 11, (row % 2 ? 0.4 : -0.4));
    set_colour(cr, hex(0xffffff, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
    rounded_rect(cr, 11, 11, kW - 22, kH - 22, 6);
    set_colour(cr, with_alpha(kCream, 0.85));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cat_face(cr, kW / 2, kH / 2 + 6, 30, kCream, hex(0x8a4a3a));
}

// Draws a ball with a loose end. Strand spacing, line widths and tail all follow r, so a ball
// keeps its look at any size.
void yarn(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set_colour(cr, colour);
    // The circle is kept after filling because the clip below needs it.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Seven strands lie 0.28 r apart, each bowed upwards by its raised control points. They run
    // the full width from x - r to x + r, and the clip trims what sticks out of the circle.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, x - r, y + i * r * 0.28);
        cairo_curve_to(cr, x - r * 0.3, y + i * r * 0.28 - r * 0.3, x + r * 0.3, y + i * r * 0.28 - r * 0.3, x + r, y + i * r * 0.28);
    }
    set_colour(cr, hex(0xffffff, 0.35));
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The tail must follow the restore, since it leaves the ball and the clip would cut it off. It
    // starts about 0.99 r from the centre, just inside the rim.
    cairo_move_to(cr, x + r * 0.7, y + r * 0.7);
    cairo_curve_to(cr, x + r * 1.6, y + r * 1.2, x + r * 1.2, y + r * 2.2, x + r * 2.4, y + r * 2.4);
    set_colour(cr, colour);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    PatternPtr g(cairo_pattern_create_radial(w / 2, h * 0.45, 60, w / 2, h * 0.45, h * 0.8));
    add_stop(g.get(), 0, hex(0x9ee0d2));
    add_stop(g.get(), 1, hex(0x4fa898));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    // Trails of paw prints crossing the table.
    Noise noise(131);
    for (int trail = 0; trail < 7; ++trail) {
        // The calls to noise.unit() run in the order x, y, heading; reordering them or adding one
        // would change the layout of the trails.
        double x = noise.unit() * w, y = noise.unit() * h;
        const double heading = noise.unit() * 2 * M_PI;
        for (int step = 0; step < 9; ++step) {
            // Prints alternate 18 to either side of the walking line, along heading + M_PI / 2.
            // With heading 0, step 0 lands at y - 18, and step 1 at y + 18, 70 further right.
            const double side = step % 2 ? 1 : -1;
            paw_path(cr, x + side * 18 * std::cos(heading + M_PI / 2), y + side * 18 * std::sin(heading + M_PI / 2), 40,
                     heading + M_PI / 2);
            x += 70 * std::cos(heading);
            y += 70 * std::sin(heading);
        }
    }
    // One fill for all the trails keeps crossing prints at the same faint white.
    set_colour(cr, hex(0xffffff, 0.22));
    cairo_fill(cr);
    scatter(w, h, 8, 137, [&](double x, double y, double scale, double, int n) {
        yarn(cr, x, y, 44 * scale, n % 2 ? hex(0xf7a8bc, 0.55) : hex(0xffd36e, 0.5));
    });
    vignette(cr, w, h, 0.25);
    // The vignette still needs the context; it is let go before add_texture works on the surface
    // itself.
    ctx.reset();
    add_texture(surface, Texture{0.02, 0.012, 0.01, 200, 12, 139});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_placeholder_outline(cr, s);
    paw_path(cr, kW / 2, kH / 2 + 4, 54, 0);
    set_colour(cr, hex(0xffffff, 0.25));
    cairo_fill(cr);
}

// Fields not assigned here keep the values a new ThemeStyle starts with.
ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "cat";
    FaceStyle& f = s.face;
    f.paper_top = hex(0xfffdf8);
    f.paper_bottom = hex(0xfbefe6);
    f.border = hex(0xe09aaa);
    f.border_width = 1.6;
    f.red = hex(0xee4a6a);
    f.black = hex(0x3a4052);
    f.index_font = "Garuda";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.figure = Figure::cat;
    c.held = {Held::fish, Held::fan, Held::sceptre};
    c.robe = {0xf28aa0, 0x6cc4b0, 0xe65a78, 0x7a86c8};
    c.accent = {0xffd36e, 0xf7a8bc, 0x7ad0c0, 0xffd36e};
    c.gold_light = 0xffe08a;
    c.gold_dark = 0xd4a020;
    c.panel_top = hex(0xfff3f6);
    c.panel_bottom = hex(0xffd9e4);
    // Zero alpha makes the frame colour fully transparent, while frame_inner stays pink.
    c.frame = hex(0, 0);
    c.frame_inner = kPink;
    c.backdrop = hex(0xee4a6a, 0.06);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = hex(0xffffff, 0.6);
    t.placeholder_fill = hex(0xffffff, 0.12);
    t.shine = hex(0xffe0ea);
    t.bar_dark = 0x0d3a36;
    t.bar_accent = 0xffb0c0;
    return s;
}

} // namespace

const ThemeStyle& cat_theme() {
    // The style is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
