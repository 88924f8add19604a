// Roses: ivory cards with rose-gold lines, a rose at the corner and a wreath round each ace, courts
// carrying roses; a crimson back with a full-blown rose; roses in the deep wine of the table.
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
constexpr Rgba kRoseGold = hex(0xc99a7a);
constexpr Rgba kPetalLight = hex(0xf06a86);
constexpr Rgba kPetalDark = hex(0x9e0f34);
constexpr Rgba kLeafLight = hex(0x5fae62);
constexpr Rgba kLeafDark = hex(0x2d6a35);

// Draws a leaf whose base is at (x, y) and whose tip lies length units away in the direction turn.
// Two mirrored curves form the blade, which bulges to about 0.23 of the length on either side.
void leaf(cairo_t* cr, double x, double y, double length, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.32, length * 0.75, -length * 0.3, length, 0);
    cairo_curve_to(cr, length * 0.75, length * 0.3, length * 0.3, length * 0.32, 0, 0);
    cairo_close_path(cr);
    // The gradient lies in the turned space, so the light side turns with the leaf.
    PatternPtr g(cairo_pattern_create_linear(0, -length * 0.3, 0, length * 0.3));
    add_stop(g.get(), 0, kLeafLight);
    add_stop(g.get(), 1, kLeafDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x1f4a25, 0.6));
    // The lower limit keeps small leaves outlined: a length of 12 would give 0.48 and gets 0.5,
    // while 40 gives 1.6. The central vein below uses the same width.
    cairo_set_line_width(cr, std::max(0.5, length * 0.04));
    cairo_stroke(cr);
    cairo_move_to(cr, length * 0.1, 0);
    cairo_line_to(cr, length * 0.85, 0);
    set_colour(cr, hex(0xd8f0c8, 0.5));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A rose with two leaves, at the lower right of the number cards.
void decorate(cairo_t* cr, const ThemeStyle&, int card_id) {
    // Card ids run in blocks of 13: id 0 gives 1, the ace, and id 12 gives 13, the king.
    const int number = card_id % 13 + 1;
    // A thin rose-gold frame inside the edge.
    rounded_rect(cr, 4, 4, kW - 8, kH - 8, CardSize::corner_radius - 3);
    set_colour(cr, with_alpha(kRoseGold, 0.55));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Jack, queen and king stop here with the frame alone. Aces have number 1 and get the rose as
    // well.
    if (number > 10) return;
    // The y axis points down, so these turns send one leaf left and the other up, both away from
    // the card's corner. The rose follows last and covers the bases they share.
    leaf(cr, kW - 15, kH - 15, 13, M_PI * 0.95);
    leaf(cr, kW - 15, kH - 15, 12, -M_PI * 0.45);
    paint_rose(cr, kW - 15, kH - 15, 7, kPetalLight, kPetalDark, 0.4);
}

// The ace's suit inside a wreath of leaves and roses.
void ace(cairo_t* cr, Ink& ink, const ThemeStyle& s, Suit suit) {
    const double cx = kW / 2, cy = 124, r = 50;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    set_colour(cr, with_alpha(kRoseGold, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        // a + pi/2 follows the ring, and the extra 0.5 radians, about 29 degrees, tips each leaf
        // towards the inside.
        leaf(cr, cx + r * std::cos(a), cy + r * std::sin(a), 14, a + M_PI / 2 + 0.5);
    }
    for (int i = 0; i < 4; ++i) {
        // The roses sit at 45, 135, 225 and 315 degrees, where leaves 2, 6, 10 and 14 also start,
        // and cover those bases.
        const double a = M_PI / 4 + i * M_PI / 2;
        paint_rose(cr, cx + r * std::cos(a), cy + r * std::sin(a), 10, kPetalLight, kPetalDark, a);
    }
    ink_suit(ink, suit, cx, cy, suit == Suit::spades ? 70 : 64, false, true);
    (void)s;
}

void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0xfff7f2), hex(0xc9a08c));
    back_panel(cr, 6, 7, hex(0xb01843), hex(0x5a0a22));
    cairo_save(cr);
    // The clip uses the path that back_panel() leaves current. Starting another path in between
    // would change the clipped area.
    cairo_clip(cr);
    // Tone-on-tone blossoms in a half-drop repeat.
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 8; ++col) {
            // Odd rows shift by 9.5, half the column step of 19.
            const double x = 6 + col * 19 + (row % 2) * 9.5, y = 6 + row * 18;
            blossom_path(cr, x, y, 5, row * 0.3);
        }
    }
    // All blossoms share one path and one fill, so the faint tint stays even.
    set_colour(cr, hex(0xffc0d0, 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    rounded_rect(cr, 11, 11, kW - 22, kH - 22, 5);
    set_colour(cr, with_alpha(hex(0xf0c8a8), 0.85));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    rounded_rect(cr, 14.5, 14.5, kW - 29, kH - 29, 3);
    set_colour(cr, with_alpha(hex(0xf0c8a8), 0.45));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The big rose in the middle, framed by leaves, and buds in the corners.
    for (int i = 0; i < 6; ++i) leaf(cr, kW / 2, kH / 2, 40, i * M_PI / 3 + 0.3);
    // The rose must follow the six leaves: they all start at this centre, and it hides the point
    // where they meet.
    paint_rose(cr, kW / 2, kH / 2, 30, hex(0xff8aa2), hex(0x9a0c30), 0.2);
    const double xs[2] = {24, kW - 24}, ys[2] = {24, kH - 24};
    // x + y also serves as the turn of each bud, which varies how they lie.
    for (double x : xs)
        for (double y : ys) paint_rose(cr, x, y, 7, hex(0xff9ab0), hex(0xa0143a), x + y);
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    // Within 60 px of the centre the first colour is flat, and beyond 0.8 of the height the last
    // one continues to the corners.
    PatternPtr g(cairo_pattern_create_radial(w / 2, h * 0.45, 60, w / 2, h * 0.45, h * 0.8));
    add_stop(g.get(), 0, hex(0x8c1a36));
    add_stop(g.get(), 0.6, hex(0x5e0e24));
    add_stop(g.get(), 1, hex(0x2e0512));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    // A damask of roses and leaves, only a shade lighter than the ground.
    with_opacity(cr, 0.22, [&] {
        scatter(w, h, 46, 5, [&](double x, double y, double scale, double turn, int) {
            // Five leaves 1.25 radians apart span 6.25, almost a full circle of 6.28, so they look
            // evenly spread.
            for (int i = 0; i < 5; ++i) {
                // Restoring undoes the shift and turn but not the path, which cairo keeps outside
                // its saved state. The five outlines therefore pile up and are filled together
                // after the loop.
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, turn + i * 1.25);
                cairo_move_to(cr, 0, 0);
                const double l = 100 * scale;
                cairo_curve_to(cr, l * 0.3, -l * 0.32, l * 0.75, -l * 0.3, l, 0);
                cairo_curve_to(cr, l * 0.75, l * 0.3, l * 0.3, l * 0.32, 0, 0);
                cairo_restore(cr);
            }
            set_colour(cr, hex(0x2a0410));
            cairo_fill(cr);
            // The rose is 62 * scale against leaves of 100 * scale, so their tips stay visible
            // around it.
            paint_rose(cr, x, y, 62 * scale, hex(0xff7090), hex(0x7a0a26), turn);
        });
    });
    vignette(cr, w, h, 0.45);
    // Releases the context before the texture is applied to the surface; cr is invalid from here
    // on.
    ctx.reset();
    add_texture(surface, Texture{0.03, 0.015, 0.012, 180, 14, 21});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_placeholder_outline(cr, s);
    blossom_path(cr, kW / 2, kH / 2, 30, 0);
    // The blossom takes its colour from the theme's placeholder line, so a change to that field in
    // make_style() carries over.
    set_colour(cr, with_alpha(s.table.placeholder_line, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "roses";
    FaceStyle& f = s.face;
    f.paper_top = hex(0xfffaf7);
    f.paper_bottom = hex(0xf8e9e6);
    f.border = hex(0xc9a08c);
    f.border_width = 1.4;
    f.red = hex(0xc0143c);
    f.black = hex(0x2a1622);
    // Only the pointer is stored, so the name must live as long as the style; a string literal
    // does.
    f.index_font = "Noto Serif Display";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.held = {Held::rose, Held::bouquet, Held::sceptre};
    c.robe = {0xb3204a, 0x2f5d3a, 0x8c1c3a, 0x3a2233};
    c.accent = {0xf29bb2, 0xe8b4c0, 0xf5c0a0, 0xd46a8a};
    c.hair_red = {0x7a3a1e, 0xc0602e, 0xf0ebe2};
    c.hair_black = {0x3a2418, 0x1e1412, 0xe8e2d8};
    c.gold_light = 0xf7d8b8;
    c.gold_dark = 0xb07850;
    c.panel_top = hex(0xfdf0f2);
    c.panel_bottom = hex(0xf4d2da);
    c.frame = hex(0, 0);
    c.frame_inner = kRoseGold;
    c.backdrop = hex(0xc0143c, 0.06);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = hex(0xf6c4b8, 0.55);
    t.placeholder_fill = hex(0xffd0dc, 0.08);
    t.shine = hex(0xffd0dc);
    t.bar_dark = 0x2a0710;
    t.bar_accent = 0xf59ab0;
    t.symbol_side = 54;
    t.symbol_rim = hex(0xffe8ee);
    return s;
}

} // namespace

const ThemeStyle& roses_theme() {
    // Later calls return the same object, so references and pointers to it can be kept.
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
